// Showing a surface's text: the font's widths, the layout at the window's width, painting, the
// caret and scrolling.
#include <algorithm>
#include <vector>

#include "framework/text/text_surface_state.h"

namespace text_surface {

void FontWidths::Measure(HFONT hFont, int tabStopsDialogUnits)
{
    m_hFont = hFont;
    m_doubleByte.clear();
    HDC hdc = GetDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hFont != nullptr ? static_cast<HGDIOBJ>(hFont) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(hdc, &metrics);
    lineHeight = std::max(1, static_cast<int>(metrics.tmHeight));
    averageWidth = std::max(1, static_cast<int>(metrics.tmAveCharWidth));
    // Tab stops are given in dialog units, four to a dialog base unit: the font's average width
    // over the 52 Latin letters, rounded to the nearest pixel, as the system computes it for
    // dialogs. The edit control measures its tab stops the same way (a stop of 32 units is
    // 48 pixels in the default GUI font, whose tmAveCharWidth would give 56).
    SIZE alphabet{};
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int baseUnit = GetTextExtentPoint32A(hdc, kLetters, 52, &alphabet) && alphabet.cx > 0
                             ? (alphabet.cx / 26 + 1) / 2
                             : averageWidth;
    // Half a dialog base unit on either side for an outline font, none for a bitmap font.
    fontMargin = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0 ? baseUnit / 2 : 0;
    INT measured[256] = {};
    if (!GetCharWidth32A(hdc, 0, 255, measured))
        std::fill(std::begin(measured), std::end(measured), averageWidth);
    for (int c = 0; c < 256; ++c)
        single[c] = measured[c];
    // A line break takes no room, nor does a lone CR, which the edit control does not show.
    single['\n'] = 0;
    single['\r'] = 0;
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);

    lead.fill(false);
    CPINFO info{};
    if (GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1)
        for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
            for (int b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b)
                lead[b] = true;
    tabStop = std::max(1, tabStopsDialogUnits * baseUnit / 4);
}

int FontWidths::DoubleByte(unsigned char leadByte, unsigned char trailByte) const
{
    const unsigned key = (static_cast<unsigned>(leadByte) << 8) | trailByte;
    if (const auto it = m_doubleByte.find(key); it != m_doubleByte.end())
        return it->second;
    HDC hdc = GetDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, m_hFont != nullptr ? static_cast<HGDIOBJ>(m_hFont) : GetStockObject(SYSTEM_FONT));
    const char pair[2] = {static_cast<char>(leadByte), static_cast<char>(trailByte)};
    SIZE size{};
    GetTextExtentPoint32A(hdc, pair, 2, &size);
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    m_doubleByte.emplace(key, static_cast<int>(size.cx));
    return static_cast<int>(size.cx);
}

void Surface::SetFont(HFONT hFont, bool bRedraw)
{
    m_hFont = hFont;
    m_widths.Measure(hFont, m_tabStops);
    m_leftMargin = m_rightMargin = m_widths.fontMargin;
    UpdateFormatRect();
    LayOut();
    if (m_bFocused && m_bCaretMade) {
        DestroyCaret();
        m_bCaretMade = false;
        PlaceCaret();
    }
    if (bRedraw)
        InvalidateRect(m_hWnd, nullptr, FALSE);
}

void Surface::UpdateFormatRect()
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // As the edit control: inside a sunken edge a pixel all round (top and bottom only when a line
    // still fits), inside a border the border's width and a pixel; then the margins, and only
    // whole lines.
    RECT format = client;
    const int lineHeight = m_widths.lineHeight;
    if ((GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) {
        InflateRect(&format, -1, 0);
        if (format.bottom - format.top >= lineHeight + 2)
            InflateRect(&format, 0, -1);
    } else if ((m_style & WS_BORDER) != 0) {
        const int bw = GetSystemMetrics(SM_CXBORDER) + 1;
        const int bh = GetSystemMetrics(SM_CYBORDER) + 1;
        InflateRect(&format, -bw, 0);
        if (format.bottom - format.top >= lineHeight + 2 * bh)
            InflateRect(&format, 0, -bh);
    }
    format.left += m_leftMargin;
    format.right = std::max(format.left, format.right - m_rightMargin);
    const long lines = std::max(1L, (format.bottom - format.top) / lineHeight);
    format.bottom = format.top + lines * lineHeight;
    const int oldWidth = m_format.right - m_format.left;
    m_format = format;
    if (WordWrap() && oldWidth != format.right - format.left) {
        LayOut();
    } else {
        m_topLine = std::min(m_topLine, MaxTopLine());
        UpdateScrollBars();
        PlaceCaret();
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

void Surface::LayOut()
{
    // The line at the top keeps its first character in view through a new width.
    const std::size_t firstShown = m_topLine < m_layout.Count() ? m_layout.Start(m_topLine) : 0;
    const int width = WordWrap() ? std::max(1, static_cast<int>(m_format.right - m_format.left)) : 0;
    // A layout reads every byte: read them in one run, the gap moved out of the way (one move of
    // at most the text, a small part of the layout's time).
    m_text.Contiguous();
    m_layout.Build(m_text, m_lines, m_widths, width);
    m_widest = 0;
    if (!WordWrap())
        for (std::size_t line = 0; line < m_layout.Count(); ++line)
            m_widest = std::max(m_widest, core::XOf(m_text, m_widths, m_layout.Start(line),
                                                    m_layout.TextEnd(m_text, m_lines, line)));
    m_topLine = std::min(m_layout.LineOf(std::min(firstShown, m_text.size())), MaxTopLine());
    UpdateScrollBars();
    PlaceCaret();
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

int Surface::VisibleLines() const
{
    return std::max(1, static_cast<int>((m_format.bottom - m_format.top) / m_widths.lineHeight));
}

std::size_t Surface::MaxTopLine() const
{
    const auto visible = static_cast<std::size_t>(VisibleLines());
    return m_layout.Count() > visible ? m_layout.Count() - visible : 0;
}

void Surface::UpdateScrollBars()
{
    if (m_style & WS_VSCROLL) {
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
        info.nMin = 0;
        info.nMax = static_cast<int>(m_layout.Count()) - 1;
        info.nPage = static_cast<UINT>(VisibleLines());
        info.nPos = static_cast<int>(m_topLine);
        // Setting a bar is a trip to the server and a repaint of the bar: not for every key.
        if (info.nMax != m_shownBar.nMax || info.nPage != m_shownBar.nPage || info.nPos != m_shownBar.nPos ||
            m_shownBar.cbSize == 0) {
            SetScrollBar(SB_VERT, info);
            m_shownBar = info;
        }
    }
    if (m_style & WS_HSCROLL) {
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL};
        info.nMin = 0;
        info.nMax = std::max(0, m_widest + m_widths.averageWidth);
        info.nPage = static_cast<UINT>(std::max(0L, m_format.right - m_format.left));
        info.nPos = m_xOffset;
        SetScrollBar(SB_HORZ, info);
    }
}

void Surface::SetScrollBar(int bar, const SCROLLINFO& info)
{
    // Set without drawing, and the bar marked to be drawn with the next paint: however often it
    // changes before then (a new width, a scroll and the caret's move), it is drawn once. Under
    // Wine drawing a scroll bar costs more than drawing the text in view.
    SetScrollInfo(m_hWnd, bar, &info, FALSE);
    SCROLLBARINFO shown{sizeof(shown)};
    if (!GetScrollBarInfo(m_hWnd, bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &shown) ||
        (shown.rgstate[0] & STATE_SYSTEM_INVISIBLE) != 0)
        return;
    RECT area = shown.rcScrollBar;
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&area), 2);
    RedrawWindow(m_hWnd, &area, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void Surface::ScrollTo(std::size_t topLine, int xOffset, bool bNotify)
{
    topLine = std::min(topLine, MaxTopLine());
    xOffset = WordWrap() ? 0 : std::max(0, xOffset);
    if (topLine == m_topLine && xOffset == m_xOffset)
        return;
    // The parent hears of every scroll before the screen shows it, as from the edit control,
    // except while the user drags a scroll box.
    if (bNotify && topLine != m_topLine)
        Notify(EN_VSCROLL);
    if (bNotify && xOffset != m_xOffset)
        Notify(EN_HSCROLL);
    m_topLine = topLine;
    m_xOffset = xOffset;
    UpdateScrollBars();
    PlaceCaret();
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void Surface::InvalidateLines(std::size_t first, std::size_t last)
{
    if (last < m_topLine || first >= m_topLine + static_cast<std::size_t>(VisibleLines()) + 1)
        return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const long lineHeight = m_widths.lineHeight;
    RECT band = client;
    if (first > m_topLine)
        band.top = m_format.top + static_cast<long>(first - m_topLine) * lineHeight;
    if (last != kToTheEnd && last < m_topLine + static_cast<std::size_t>(VisibleLines()))
        band.bottom = m_format.top + static_cast<long>(last - m_topLine + 1) * lineHeight;
    InvalidateRect(m_hWnd, &band, FALSE);
}

void Surface::ScrollCaretIntoView()
{
    const std::size_t line = m_layout.LineOf(m_caret);
    std::size_t top = m_topLine;
    const auto visible = static_cast<std::size_t>(VisibleLines());
    if (line < top)
        top = line;
    else if (line >= top + visible)
        top = line - visible + 1;
    int x = m_xOffset;
    if (!WordWrap()) {
        const int caretX = core::XOf(m_text, m_widths, m_layout.Start(line), m_caret);
        const int width = m_format.right - m_format.left;
        if (caretX < x)
            x = std::max(0, caretX - width / 4);
        else if (caretX >= x + width)
            x = caretX - width + width / 4;
    }
    ScrollTo(top, x);
}

POINT Surface::PosOf(std::size_t offset) const
{
    const std::size_t line = m_layout.LineOf(offset);
    const long row = static_cast<long>(line) - static_cast<long>(m_topLine);
    return POINT{m_format.left - m_xOffset + core::XOf(m_text, m_widths, m_layout.Start(line), offset),
                 m_format.top + row * m_widths.lineHeight};
}

std::size_t Surface::OffsetAt(POINT point) const
{
    long row = (point.y - m_format.top) / m_widths.lineHeight;
    if (point.y < m_format.top)
        row = -1 - (m_format.top - point.y - 1) / m_widths.lineHeight;
    const long line = std::clamp(static_cast<long>(m_topLine) + row, 0L, static_cast<long>(m_layout.Count()) - 1);
    const auto l = static_cast<std::size_t>(line);
    return core::OffsetAtX(m_text, m_widths, m_layout.Start(l), m_layout.TextEnd(m_text, m_lines, l),
                           point.x - m_format.left + m_xOffset);
}

void Surface::PlaceCaret()
{
    if (!m_bFocused)
        return;
    if (!m_bCaretMade) {
        CreateCaret(m_hWnd, nullptr, 1, m_widths.lineHeight);
        ShowCaret(m_hWnd);
        m_bCaretMade = true;
    }
    const POINT point = PosOf(m_caret);
    SetCaretPos(point.x, point.y);
    if (m_bComposing)
        PlaceComposition();
}

void Surface::PlaceComposition() const
{
    // The input method's composition window opens at the caret, in the surface's font.
    HIMC hImc = ImmGetContext(m_hWnd);
    if (hImc == nullptr)
        return;
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos = PosOf(m_caret);
    ImmSetCompositionWindow(hImc, &form);
    LOGFONTA font{};
    if (GetObjectA(m_hFont != nullptr ? static_cast<HGDIOBJ>(m_hFont) : GetStockObject(SYSTEM_FONT), sizeof(font), &font) != 0)
        ImmSetCompositionFontA(hImc, &font);
    ImmReleaseContext(m_hWnd, hImc);
}

LRESULT Surface::OnScroll(int bar, WORD code)
{
    SCROLLINFO info{sizeof(info), SIF_ALL};
    GetScrollInfo(m_hWnd, bar, &info);
    if (bar == SB_VERT) {
        const long page = VisibleLines();
        long top = static_cast<long>(m_topLine);
        switch (code) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        // A page is every line in view.
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = static_cast<long>(MaxTopLine()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = info.nTrackPos; break;  // the 32-bit position, past 65535 too
        default: return 0;
        }
        const std::size_t target = std::min(static_cast<std::size_t>(std::max(0L, top)), MaxTopLine());
        // The box let go where it already stands still tells the parent the drag ended.
        if (code == SB_THUMBPOSITION && target == m_topLine)
            Notify(EN_VSCROLL);
        ScrollTo(target, m_xOffset, code != SB_THUMBTRACK);
    } else {
        int x = m_xOffset;
        const int page = m_format.right - m_format.left;
        switch (code) {
        case SB_LINELEFT: x -= m_widths.averageWidth; break;
        case SB_LINERIGHT: x += m_widths.averageWidth; break;
        case SB_PAGELEFT: x -= page; break;
        case SB_PAGERIGHT: x += page; break;
        case SB_LEFT: x = 0; break;
        case SB_RIGHT: x = m_widest; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: x = info.nTrackPos; break;
        default: return 0;
        }
        x = std::clamp(x, 0, std::max(0, m_widest));
        if (code == SB_THUMBPOSITION && x == m_xOffset)
            Notify(EN_HSCROLL);
        ScrollTo(m_topLine, x, code != SB_THUMBTRACK);
    }
    return 0;
}

void Surface::Paint(HDC hdc, const RECT& dirty)
{
    const bool bGrey = (m_style & ES_READONLY) != 0 || !IsWindowEnabled(m_hWnd);
    // Drawn off the screen first, only as much as is dirty, then copied in one go: no flicker.
    HDC hMem = CreateCompatibleDC(hdc);
    HBITMAP hBitmap = CreateCompatibleBitmap(hdc, std::max(1L, dirty.right - dirty.left), std::max(1L, dirty.bottom - dirty.top));
    HGDIOBJ hOldBitmap = SelectObject(hMem, hBitmap);
    SetViewportOrgEx(hMem, -dirty.left, -dirty.top, nullptr);
    HGDIOBJ hOldFont = SelectObject(hMem, m_hFont != nullptr ? static_cast<HGDIOBJ>(m_hFont) : GetStockObject(SYSTEM_FONT));
    SetTextColor(hMem, GetSysColor(bGrey && !IsWindowEnabled(m_hWnd) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    SetBkColor(hMem, GetSysColor(bGrey ? COLOR_3DFACE : COLOR_WINDOW));
    // The parent chooses the colours, as for an edit control.
    auto hBack = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(m_hWnd), bGrey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                       reinterpret_cast<WPARAM>(hMem), reinterpret_cast<LPARAM>(m_hWnd)));
    if (hBack == nullptr)
        hBack = GetSysColorBrush(bGrey ? COLOR_3DFACE : COLOR_WINDOW);
    FillRect(hMem, &dirty, hBack);
    const COLORREF text = GetTextColor(hMem);
    const COLORREF back = GetBkColor(hMem);

    const int lineHeight = m_widths.lineHeight;
    for (std::size_t line = m_topLine; line < m_layout.Count(); ++line) {
        const int y = m_format.top + static_cast<int>(line - m_topLine) * lineHeight;
        if (y >= dirty.bottom || y >= m_format.bottom)
            break;
        if (y + lineHeight > dirty.top)
            PaintLine(hMem, line, y, text, back);
    }
    SetViewportOrgEx(hMem, 0, 0, nullptr);
    BitBlt(hdc, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, hMem, 0, 0, SRCCOPY);
    SelectObject(hMem, hOldFont);
    SelectObject(hMem, hOldBitmap);
    DeleteObject(hBitmap);
    DeleteDC(hMem);
}

void Surface::PaintLine(HDC hdc, std::size_t line, int y, COLORREF text, COLORREF back)
{
    const std::size_t start = m_layout.Start(line);
    const std::size_t end = m_layout.TextEnd(m_text, m_lines, line);
    const bool bShowSelection = m_bFocused || (m_style & ES_NOHIDESEL) != 0;
    const std::size_t selStart = bShowSelection ? SelStart() : 0;
    const std::size_t selEnd = bShowSelection ? SelEnd() : 0;
    const std::string bytes = m_text.Text(start, end - start);

    // Every character where the layout measured it: widths from the same table the wrap used.
    std::vector<INT> dx(bytes.size(), 0);
    std::vector<int> left(bytes.size() + 1, 0);
    int x = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 1;
        int w = 0;
        if (m_widths.lead[c] && i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) >= 0x20) {
            length = 2;
            w = m_widths.DoubleByte(c, static_cast<unsigned char>(bytes[i + 1]));
        } else if (c == '\t') {
            w = m_widths.tabStop - x % m_widths.tabStop;
        } else {
            w = m_widths.single[c];
        }
        left[i] = x;
        dx[i] = w;
        if (length == 2)
            left[i + 1] = x;
        x += w;
        i += length;
    }
    left[bytes.size()] = x;

    const int originX = m_format.left - m_xOffset;
    const int lineHeight = m_widths.lineHeight;
    // Runs of the same colour, tabs drawn as blank space.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const bool bSelected = start + i >= selStart && start + i < selEnd;
        std::size_t j = i;
        while (j < bytes.size() && (start + j >= selStart && start + j < selEnd) == bSelected && bytes[j] != '\t' &&
               bytes[j] != '\r')
            ++j;
        if (j == i)
            ++j;  // a tab or a lone CR on its own
        SetTextColor(hdc, bSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        SetBkColor(hdc, bSelected ? GetSysColor(COLOR_HIGHLIGHT) : back);
        RECT run{originX + left[i], y, originX + left[j], y + lineHeight};
        if (bytes[i] == '\t' || bytes[i] == '\r')
            ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &run, "", 0, nullptr);
        else
            ExtTextOutA(hdc, run.left, y, ETO_OPAQUE | ETO_CLIPPED, &run, bytes.data() + i, static_cast<UINT>(j - i),
                        dx.data() + i);
        i = j;
    }
    // A selected line break shows as a little selected space after the line's text.
    if (selEnd > end && selStart <= end && end != m_text.size() &&
        (line + 1 >= m_layout.Count() || m_layout.Start(line + 1) > end)) {
        RECT mark{originX + x, y, originX + x + m_widths.averageWidth / 2 + 1, y + lineHeight};
        SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
        ExtTextOutA(hdc, 0, 0, ETO_OPAQUE, &mark, "", 0, nullptr);
    }
}

}  // namespace text_surface
