/*
 * Carries out the page layout's text surface with GDI calls on one device context. Saved states
 * sit on a stack, so each RestoreState undoes the latest SaveState that has not been undone.
 * Measuring and drawing pass a single tab stop only when the tab width is positive; otherwise
 * GDI's default stops apply.
 */
#include "framework/print/dc_text_surface.h"

#include <climits>

namespace {
int RunLength(std::size_t length)
{
    // GDI takes an int count, so a longer length is cut to INT_MAX.
    return length > INT_MAX ? INT_MAX : static_cast<int>(length);
}
}  // namespace

core::TextSurface::Metrics CDCTextSurface::GetFontMetrics()
{
    TEXTMETRICA tm{};
    ::GetTextMetricsA(m_hDC, &tm);
    return {static_cast<int>(tm.tmHeight), static_cast<int>(tm.tmExternalLeading), static_cast<int>(tm.tmAveCharWidth)};
}

void CDCTextSurface::GetCharWidths(int (&widths)[256])
{
    // If the call fails, every width reads 0 and none is left unset.
    if (!::GetCharWidthA(m_hDC, 0, 255, widths)) {
        for (int& width : widths)
            width = 0;
    }
}

int CDCTextSurface::GetTabbedExtent(const char* text, std::size_t length, int tabWidth)
{
    INT stop = tabWidth;
    const DWORD extent = ::GetTabbedTextExtentA(m_hDC, text, RunLength(length), tabWidth > 0 ? 1 : 0,
                                                tabWidth > 0 ? &stop : nullptr);
    // The low word of the result is the width; the high word is the height, which is dropped.
    return LOWORD(extent);
}

void CDCTextSurface::DrawTabbed(int x, int y, const char* text, std::size_t length, int tabWidth, int tabOrigin)
{
    INT stop = tabWidth;
    ::TabbedTextOutA(m_hDC, x, y, text, RunLength(length), tabWidth > 0 ? 1 : 0, tabWidth > 0 ? &stop : nullptr,
                     tabOrigin);
}

void CDCTextSurface::RestoreState()
{
    // A restore without a matching save does nothing.
    if (m_savedStates.empty())
        return;
    ::RestoreDC(m_hDC, m_savedStates.back());
    m_savedStates.pop_back();
}

bool CDCTextSurface::IntersectClip(const core::LayoutRect& rect)
{
    return ::IntersectClipRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom) != NULLREGION;
}

bool CDCTextSurface::IsVisible(const core::LayoutRect& rect)
{
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    return ::RectVisible(m_hDC, &r) != FALSE;
}
