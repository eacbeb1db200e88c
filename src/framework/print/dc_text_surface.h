// The page layout's surface on a device context: measuring with GDI in the context's current
// font, drawing with tabs expanded, and the context's clip region.
#pragma once

#include <windows.h>

#include <vector>

#include "core/page_layout.h"

class CDCTextSurface : public core::TextSurface {
public:
    explicit CDCTextSurface(HDC hDC) : m_hDC(hDC) {}

    Metrics GetFontMetrics() override;
    void GetCharWidths(int (&widths)[256]) override;
    bool IsLeadByte(unsigned char byte) override { return IsDBCSLeadByte(byte) != FALSE; }
    int GetTabbedExtent(const char* text, std::size_t length, int tabWidth) override;
    void DrawTabbed(int x, int y, const char* text, std::size_t length, int tabWidth, int tabOrigin) override;
    void SaveState() override { m_savedStates.push_back(::SaveDC(m_hDC)); }
    void RestoreState() override;
    bool IntersectClip(const core::LayoutRect& rect) override;
    bool IsVisible(const core::LayoutRect& rect) override;

private:
    HDC m_hDC;
    std::vector<int> m_savedStates;
};
