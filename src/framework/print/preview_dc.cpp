/*
 * Maps printer coordinates to screen pixels for the preview and gives the page layout a text
 * surface that measures on the printer context (m_hAttribDC) and draws on the screen context
 * (m_hDC). Callers set the printer once with SetAttribDC, then for each paint set the output
 * context, the scale ratio and the origin. PrinterToScreen multiplies by ratio × screen PPI /
 * printer PPI, rounds down and adds the origin. DrawTabbed first works out each byte's printer x,
 * reports it through m_onDrawRun when that is set, then draws each tab-free run at those places
 * scaled. GetScreenFont keeps one screen font, keyed on the printer font handle and the scaled
 * height.
 */
#include "framework/print/preview_dc.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/page_layout.h"
#include "framework/print/dc_text_surface.h"

namespace {

// Floor of a × b / c for c > 0, without overflow for page-sized numbers.
int ScaleFloor(long long a, long long b, long long c)
{
    // The product is taken in 64 bits, so page sizes times PPI ratios cannot overflow it.
    const long long product = a * b;
    long long q = product / c;
    // Integer division truncates toward zero, so a negative quotient with a remainder is stepped
    // down once to give the floor: −7 × 1 / 2 gives −3, then −4.
    if ((product % c != 0) && ((product < 0) != (c < 0)))
        --q;
    // The result is clamped to half the int range, which leaves room to add a screen origin
    // afterwards.
    return static_cast<int>(std::clamp<long long>(q, INT_MIN / 2, INT_MAX / 2));
}

// The page layout's surface over the preview: measuring by the printer, drawing on the screen.
class CPreviewTextSurface : public core::TextSurface {
public:
    // m_printer wraps the printer context, and every measuring call below goes to it, so widths
    // and breaks match the paper.
    explicit CPreviewTextSurface(CPreviewDC& dc) : m_dc(dc), m_printer(dc.m_hAttribDC) {}

    Metrics GetFontMetrics() override { return m_printer.GetFontMetrics(); }
    void GetCharWidths(int (&widths)[256]) override { m_printer.GetCharWidths(widths); }
    bool IsLeadByte(unsigned char byte) override { return m_printer.IsLeadByte(byte); }
    int GetTabbedExtent(const char* text, std::size_t length, int tabWidth) override
    {
        return m_printer.GetTabbedExtent(text, length, tabWidth);
    }

    void DrawTabbed(int x, int y, const char* text, std::size_t length, int tabWidth, int tabOrigin) override
    {
        // An empty run is still reported, with no positions, and nothing is drawn.
        if (length == 0) {
            if (m_dc.m_onDrawRun)
                m_dc.m_onDrawRun({std::string(), x, y, {}, {}});
            return;
        }

        // Where the printer puts each character: its own partial extents, tabs at its stops.
        std::vector<int> pos(length + 1, x);
        std::vector<int> extents;
        int cur = x;
        std::size_t i = 0;
        // With no tab width given, stops fall every eight average printer character widths. The
        // value is at least 1, so the stop computation below never divides by zero.
        const int tab = tabWidth > 0 ? tabWidth : std::max(1, 8 * m_printer.GetFontMetrics().aveCharWidth);
        while (i < length) {
            pos[i] = cur;
            if (text[i] == '\t') {
                // A tab moves cur to the next stop counted from tabOrigin. With tab 100, origin 0
                // and cur 250: (250 / 100 + 1) × 100 = 300. With cur exactly 300 it goes to 400.
                cur = tabOrigin + ((cur - tabOrigin) / tab + 1) * tab;
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < length && text[j] != '\t')
                ++j;
            const int n = static_cast<int>(std::min<std::size_t>(j - i, INT_MAX));
            extents.assign(static_cast<std::size_t>(n), 0);
            SIZE size{};
            // extents[k] receives the width of the first k+1 characters of the run. If the call
            // fails, all extents are 0 and the run's bytes collapse onto cur.
            if (!::GetTextExtentExPointA(m_dc.m_hAttribDC, text + i, n, 0, nullptr, extents.data(), &size))
                extents.assign(static_cast<std::size_t>(n), 0);
            // Character k starts where the first k characters end. For extents 7, 14, 20, the
            // characters sit at cur, cur+7 and cur+14, and the run ends at cur+20.
            for (int k = 1; k < n; ++k)
                pos[i + static_cast<std::size_t>(k)] = cur + extents[static_cast<std::size_t>(k - 1)];
            cur += n > 0 ? extents[static_cast<std::size_t>(n - 1)] : 0;
            i = j;
        }
        // pos holds length+1 entries. The last one is the end of the text, which the screen pass
        // needs for the width of the final character.
        pos[length] = cur;
        if (m_dc.m_onDrawRun) {
            // printerX drops that end entry, so it holds one start per byte.
            CPreviewDC::DrawnRun run{std::string(text, length), x, y, std::vector<int>(pos.begin(), pos.end() - 1), {}};
            for (std::size_t k = 0; k < length; ++k)
                run.screenX.push_back(m_dc.PrinterToScreen(POINT{pos[k], 0}).x);
            m_dc.m_onDrawRun(run);
        }
        // Without a screen context, only the report is made.
        if (m_dc.m_hDC == nullptr)
            return;

        // The same places on the screen, run by run between the tabs.
        HDC hdc = m_dc.m_hDC;
        // The scaled copy of the printer font is selected for drawing, and the previous font is
        // put back at the end.
        HGDIOBJ hOldFont = ::SelectObject(hdc, m_dc.GetScreenFont());
        const int sy = m_dc.PrinterToScreen(POINT{x, y}).y;
        std::vector<INT> dx;
        // Tabs are never drawn. Each tab-free run is drawn from the scaled position of its first
        // byte.
        for (i = 0; i < length;) {
            if (text[i] == '\t') {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < length && text[j] != '\t')
                ++j;
            // Each dx is the difference between neighbouring scaled positions, not a scaled width,
            // so rounding does not build up along the line. Every character lands on the floor of
            // its own printer place.
            dx.resize(j - i);
            for (std::size_t k = i; k < j; ++k)
                dx[k - i] = m_dc.PrinterToScreen(POINT{pos[k + 1], 0}).x - m_dc.PrinterToScreen(POINT{pos[k], 0}).x;
            ::ExtTextOutA(hdc, m_dc.PrinterToScreen(POINT{pos[i], 0}).x, sy, 0, nullptr, text + i,
                          static_cast<UINT>(j - i), dx.data());
            i = j;
        }
        ::SelectObject(hdc, hOldFont);
    }

    // A 0 is pushed when there is no screen, so saves and restores stay paired.
    void SaveState() override { m_saved.push_back(m_dc.m_hDC != nullptr ? ::SaveDC(m_dc.m_hDC) : 0); }
    void RestoreState() override
    {
        if (m_saved.empty())
            return;
        // A 0 entry is popped without restoring anything.
        if (m_dc.m_hDC != nullptr && m_saved.back() != 0)
            ::RestoreDC(m_dc.m_hDC, m_saved.back());
        m_saved.pop_back();
    }
    bool IntersectClip(const core::LayoutRect& rect) override
    {
        // The result is true when no screen context is attached.
        if (m_dc.m_hDC == nullptr)
            return true;  // no screen: only the record of what would be drawn
        const RECT r = m_dc.PrinterToScreen(RECT{rect.left, rect.top, rect.right, rect.bottom});
        // Each side is widened to at least one pixel, so a rectangle that scales below a pixel
        // does not clip everything away. The result is false when the remaining region is empty.
        return ::IntersectClipRect(m_dc.m_hDC, r.left, r.top, std::max(r.right, r.left + 1),
                                   std::max(r.bottom, r.top + 1)) != NULLREGION;
    }
    bool IsVisible(const core::LayoutRect& rect) override
    {
        if (m_dc.m_hDC == nullptr)
            return true;
        RECT r = m_dc.PrinterToScreen(RECT{rect.left, rect.top, rect.right, rect.bottom});
        // A line shrunk below a pixel still counts as a pixel.
        r.right = std::max(r.right, r.left + 1);
        r.bottom = std::max(r.bottom, r.top + 1);
        return ::RectVisible(m_dc.m_hDC, &r) != FALSE;
    }

private:
    CPreviewDC& m_dc;
    CDCTextSurface m_printer;
    std::vector<int> m_saved;
};

}  // namespace

// Reads the screen's pixels per inch once from the desktop context. A reported 0 becomes 1, so the
// scale denominators in ScaleX and ScaleY are never zero.
CPreviewDC::CPreviewDC()
{
    m_bPrinting = true;
    HDC hScreen = ::GetDC(nullptr);
    m_sizeScreenPPI = SIZE{std::max(1, ::GetDeviceCaps(hScreen, LOGPIXELSX)), std::max(1, ::GetDeviceCaps(hScreen, LOGPIXELSY))};
    ::ReleaseDC(nullptr, hScreen);
}

CPreviewDC::~CPreviewDC()
{
    // The cached screen font is created in GetScreenFont and is the only GDI object this class
    // deletes.
    if (m_hScreenFont != nullptr)
        ::DeleteObject(m_hScreenFont);
    // Neither context is ours to delete.
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
}

void CPreviewDC::SetAttribDC(HDC hPrinterDC)
{
    m_hAttribDC = hPrinterDC;
    // A null printer keeps the previous resolution, which is 96 per inch at start.
    if (hPrinterDC != nullptr)
        m_sizePrinterPPI = SIZE{std::max(1, ::GetDeviceCaps(hPrinterDC, LOGPIXELSX)),
                                std::max(1, ::GetDeviceCaps(hPrinterDC, LOGPIXELSY))};
}

void CPreviewDC::SetScaleRatio(int nNumerator, int nDenominator)
{
    // A negative numerator becomes 0, which sends every point to the origin. A denominator below 1
    // becomes 1.
    m_nScaleNum = std::max(0, nNumerator);
    m_nScaleDen = std::max(1, nDenominator);
}

int CPreviewDC::ScaleX(int x) const
{
    // Example: ratio 1/2, screen 96 ppi, printer 600 ppi. x = 600 becomes floor(600 × 96 / 1200) =
    // 48.
    return ScaleFloor(x, static_cast<long long>(m_nScaleNum) * m_sizeScreenPPI.cx,
                      static_cast<long long>(m_nScaleDen) * m_sizePrinterPPI.cx);
}

int CPreviewDC::ScaleY(int y) const
{
    return ScaleFloor(y, static_cast<long long>(m_nScaleNum) * m_sizeScreenPPI.cy,
                      static_cast<long long>(m_nScaleDen) * m_sizePrinterPPI.cy);
}

POINT CPreviewDC::PrinterToScreen(POINT pt) const
{
    return POINT{m_ptOrigin.x + ScaleX(pt.x), m_ptOrigin.y + ScaleY(pt.y)};
}

RECT CPreviewDC::PrinterToScreen(const RECT& rect) const
{
    // The two corners are mapped separately. The width is therefore a difference of floors and can
    // differ by one from ScaleX of the width.
    const POINT tl = PrinterToScreen(POINT{rect.left, rect.top});
    const POINT br = PrinterToScreen(POINT{rect.right, rect.bottom});
    return RECT{tl.x, tl.y, br.x, br.y};
}

HFONT CPreviewDC::GetScreenFont()
{
    // The printer's font is read again only when another one is selected.
    HFONT hPrinterFont = m_hAttribDC != nullptr ? static_cast<HFONT>(::GetCurrentObject(m_hAttribDC, OBJ_FONT)) : nullptr;
    // Metrics and face name are read on the first call and whenever the font handle selected in
    // the printer changes.
    if (hPrinterFont != m_hPrinterFontSeen || !m_bPrinterFontRead) {
        m_tmPrinter = TEXTMETRICA{};
        m_strPrinterFace.clear();
        if (m_hAttribDC != nullptr) {
            char face[LF_FACESIZE] = {};
            ::GetTextMetricsA(m_hAttribDC, &m_tmPrinter);
            ::GetTextFaceA(m_hAttribDC, LF_FACESIZE, face);
            m_strPrinterFace = face;
        }
        m_bPrinterFontRead = true;
    }
    const TEXTMETRICA& tm = m_tmPrinter;
    // The character height (the cell less its internal leading), scaled, never below a pixel:
    // a height of 0 would ask for the font's default size.
    const int height = std::max(1, ScaleY(tm.tmHeight - tm.tmInternalLeading));
    // The cached font is reused only when both the scaled height and the printer font are
    // unchanged, so a new zoom creates a new font.
    if (m_hScreenFont != nullptr && height == m_nScreenFontHeight && hPrinterFont == m_hPrinterFontSeen)
        return m_hScreenFont;
    if (m_hScreenFont != nullptr)
        ::DeleteObject(m_hScreenFont);
    LOGFONTA lf{};
    // A negative height requests that character height rather than a cell height.
    lf.lfHeight = -height;
    lf.lfWeight = tm.tmWeight;
    lf.lfItalic = tm.tmItalic;
    lf.lfUnderline = tm.tmUnderlined;
    lf.lfStrikeOut = tm.tmStruckOut;
    lf.lfCharSet = tm.tmCharSet;
    // The pitch bits of a text metric are the opposite of a logical font's: a set bit there
    // means variable pitch.
    lf.lfPitchAndFamily = static_cast<BYTE>(((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH) |
                                            (tm.tmPitchAndFamily & 0xF0));
    // Asks the font mapper to prefer a TrueType font when several fonts share the face name.
    lf.lfOutPrecision = OUT_TT_PRECIS;
    // The face name is cut to fit LF_FACESIZE, terminator included.
    lstrcpynA(lf.lfFaceName, m_strPrinterFace.c_str(), LF_FACESIZE);
    m_hScreenFont = ::CreateFontIndirectA(&lf);
    m_nScreenFontHeight = height;
    m_hPrinterFontSeen = hPrinterFont;
    return m_hScreenFont;
}

// The surface holds a reference to this object and must not outlive it.
std::unique_ptr<core::TextSurface> CPreviewDC::CreateTextSurface()
{
    return std::make_unique<CPreviewTextSurface>(*this);
}
