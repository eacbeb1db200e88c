// The print preview's surface: every question (device capabilities, font metrics, character
// widths, text extents) is answered by the printer, every drawing goes to the screen, one printer
// pixel becoming ratio × (screen pixels per inch / printer pixels per inch) screen pixels. Text is
// drawn in a screen font copied from the printer's at the scaled height, each character placed
// where the printer's own widths put it, so lines on screen break where they break on paper.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/gdi/dc.h"

class CPreviewDC : public CDC {
public:
    CPreviewDC();
    ~CPreviewDC() override;

    // The printer that measures (owned by the print job) and the screen that is drawn on
    // (owned by whoever painted: a paint's context, for its length).
    void SetAttribDC(HDC hPrinterDC);
    void SetOutputDC(HDC hScreenDC) { m_hDC = hScreenDC; }
    void ReleaseOutputDC() { m_hDC = nullptr; }

    // The zoom of the page being drawn, and where the printer's (0, 0) lands on the screen.
    void SetScaleRatio(int nNumerator, int nDenominator);
    void SetTopLeftOffset(POINT ptScreen) { m_ptOrigin = ptScreen; }
    POINT GetTopLeftOffset() const { return m_ptOrigin; }

    // Printer units to screen pixels: lengths, and points and rectangles (with the origin).
    int ScaleX(int x) const;
    int ScaleY(int y) const;
    POINT PrinterToScreen(POINT pt) const;
    RECT PrinterToScreen(const RECT& rect) const;

    SIZE GetScreenPPI() const { return m_sizeScreenPPI; }
    SIZE GetPrinterPPI() const { return m_sizePrinterPPI; }

    // The screen font that copies the printer's current font at the current scale.
    HFONT GetScreenFont();

    std::unique_ptr<core::TextSurface> CreateTextSurface() override;

    // What the preview draws, run by run, in printer units: for a test that holds the screen
    // against the paper. Each call of the page layout's drawing reports its bytes and place.
    struct DrawnRun {
        std::string text;
        int x = 0;
        int y = 0;
        // Where each byte starts: on the printer, by its widths and tab stops, and on the screen.
        std::vector<int> printerX;
        std::vector<int> screenX;
    };
    std::function<void(const DrawnRun&)> m_onDrawRun;

private:
    POINT m_ptOrigin{0, 0};
    int m_nScaleNum = 1;
    int m_nScaleDen = 1;
    SIZE m_sizeScreenPPI{96, 96};
    SIZE m_sizePrinterPPI{96, 96};
    HFONT m_hScreenFont = nullptr;
    int m_nScreenFontHeight = 0;
    HFONT m_hPrinterFontSeen = nullptr;
    bool m_bPrinterFontRead = false;
    TEXTMETRICA m_tmPrinter{};
    std::string m_strPrinterFace;
};
