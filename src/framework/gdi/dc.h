// A device context: the surface that text is measured on and drawn to, for the screen or a
// printer. The object owns its handle only when it made it (or was given it with Attach).
//
// Measuring and drawing may go to two contexts: m_hAttribDC answers the questions (device
// capabilities, font metrics) and m_hDC takes the drawing. For an ordinary surface both are
// the same context; the print preview's surface measures on the printer and draws on the screen.
#pragma once

#include <windows.h>

#include <memory>

namespace core {
class TextSurface;
}

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

    void Attach(HDC hDC) { m_hDC = m_hAttribDC = hDC; }
    HDC Detach();
    bool DeleteDC();

    // True for a surface that prints (or previews a print); the views lay out pages on it.
    bool IsPrinting() const { return m_bPrinting; }
    bool m_bPrinting = false;

    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    bool RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC) != FALSE; }
    // Returns the kind of region left: NULLREGION when nothing can be drawn any more.
    int IntersectClipRect(int left, int top, int right, int bottom)
    {
        return ::IntersectClipRect(m_hDC, left, top, right, bottom);
    }
    int SetBkMode(int nMode) { return ::SetBkMode(m_hDC, nMode); }
    // The whole printable area of a printer surface in its logical units.
    RECT GetPrintableArea() const;

    // The page layout's view of this surface: measuring in its current font, drawing with tabs
    // expanded, its clip region.
    virtual std::unique_ptr<core::TextSurface> CreateTextSurface();
};
