/*
 * Cuts a text into printed pages on a caller's surface. Logical lines end at carriage returns
 * (EndOfLine, NextLine); within each, ClipLine finds how many bytes fit the width and PaginatePage
 * backs that up to whitespace to make word-wrapped VisualLines. LayOutPage paginates first and
 * only then draws through DrawLines, so printing and measuring share one layout. The constructor
 * reads the font metrics, byte widths, lead-byte mode and tab width once, and every later call
 * relies on them.
 */
#include "core/page_layout.h"

namespace core {

namespace {
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

unsigned char ByteAt(const char* text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}
}  // namespace

std::size_t EndOfLine(const char* text, std::size_t i, std::size_t stop)
{
    // Only a carriage return ends a line; a lone line feed stays inside it.
    while (i < stop && text[i] != kCarriageReturn)
        ++i;
    return i;
}

std::size_t NextLine(const char* text, std::size_t endOfLine, std::size_t length)
{
    std::size_t i = endOfLine;
    // A run such as "\r\r\n" counts as one line break.
    while (i < length && text[i] == kCarriageReturn)
        ++i;
    if (i < length && text[i] == kLineFeed)
        ++i;
    return i;
}

int PrintTabWidth(int tabStops, int tabByteWidth)
{
    // Integer division truncates at each step: 32 stops and a 64-pixel tab byte give 32 * 64 / 8 /
    // 4 = 64.
    return tabStops * tabByteWidth / 8 / 4;
}

PageLayout::PageLayout(TextSurface& surface, int tabStops) : m_surface(surface)
{
    const TextSurface::Metrics metrics = surface.GetFontMetrics();
    m_nLineHeight = metrics.height + metrics.externalLeading;
    m_nAveCharWidth = metrics.aveCharWidth;
    surface.GetCharWidths(m_widths);
    // Double-byte mode turns on as soon as any byte value is a lead byte, and the scan stops
    // there.
    for (int byte = 0; byte < 256 && !m_bDoubleByte; ++byte)
        m_bDoubleByte = surface.IsLeadByte(static_cast<unsigned char>(byte));
    const char tab = '\t';
    // The tab byte is measured with the default stops (tab width 0) before the print tab width is
    // known.
    m_nTabWidth = PrintTabWidth(tabStops, surface.GetTabbedExtent(&tab, 1, 0));
}

std::size_t PageLayout::NextChar(const char* text, std::size_t i, std::size_t e) const
{
    // A lead byte at the last position of the range steps by one, so a character never runs past
    // e.
    if (m_bDoubleByte && i + 1 < e && m_surface.IsLeadByte(ByteAt(text, i)))
        return i + 2;
    return i + 1;
}

std::size_t PageLayout::PrevChar(const char* text, std::size_t lineStart, std::size_t i) const
{
    if (!m_bDoubleByte)
        return i - 1;
    // Only a walk from a known character start tells a trail byte from a lead byte.
    std::size_t p = lineStart;
    // Walks forward from lineStart and returns the start of the character that reaches or crosses
    // i.
    for (;;) {
        const std::size_t next = NextChar(text, p, i);
        if (next >= i)
            return p;
        p = next;
    }
}

int PageLayout::Measure(const char* text, std::size_t i, std::size_t e)
{
    // An empty or reversed range measures 0 without asking the surface.
    return e > i ? m_surface.GetTabbedExtent(text + i, e - i, m_nTabWidth) : 0;
}

std::size_t PageLayout::ClipLine(const char* text, std::size_t i, std::size_t e, int width)
{
    // A cheap estimate from the width table first, so only a few lengths are measured exactly.
    long long w = 0;
    std::size_t p = i;
    while (p < e) {
        const unsigned char byte = ByteAt(text, p);
        if (byte == '\t') {
            // A tab advances the estimate to the next multiple of the tab width: at 70 with a
            // width of 64 it adds 58 to reach 128.
            w += m_nTabWidth > 0 ? m_nTabWidth - w % m_nTabWidth : 0;
        } else if (m_bDoubleByte && p + 1 < e && m_surface.IsLeadByte(byte)) {
            // Double-byte characters are estimated at the average width, since the table holds
            // only single bytes.
            w += m_nAveCharWidth;
            ++p;
        } else {
            w += m_widths[byte];
        }
        ++p;
        // The estimate stops just past the character that first exceeds width.
        if (w > width)
            break;
    }

    int measured = Measure(text, i, p);
    // The exact measurement then corrects the estimate, stepping back whole characters while too
    // wide or forward while the next one still fits.
    if (measured > width) {
        while (p > i) {
            p = PrevChar(text, i, p);
            if (Measure(text, i, p) <= width)
                break;
        }
    } else if (measured < width) {
        while (p < e) {
            const std::size_t next = NextChar(text, p, e);
            if (Measure(text, i, next) > width)
                break;
            p = next;
        }
    }
    return p;
}

std::size_t PageLayout::LayOutPage(const char* text, std::size_t length, std::size_t i0, std::size_t stop,
                                   LayoutRect& rect)
{
    std::vector<VisualLine> lines;
    const LayoutRect area = rect;
    // The rect is copied first because PaginatePage overwrites its bottom, and drawing needs the
    // full area.
    const std::size_t next = PaginatePage(text, length, i0, stop, rect, &lines);
    if (i0 < length)
        DrawLines(text, lines.data(), lines.size(), area);
    return next;
}

std::size_t PageLayout::PaginatePage(const char* text, std::size_t length, std::size_t i0, std::size_t stop,
                                     LayoutRect& rect, std::vector<VisualLine>* lines)
{
    if (i0 >= length)
        return length;

    const int lineWidth = rect.right - rect.left;
    int y = rect.top;
    std::size_t i = i0;
    do {
        const std::size_t eol = EndOfLine(text, i, stop);
        // An empty logical line still takes one line height but records no visual line.
        if (i == eol) {
            y += m_nLineHeight;
        } else {
            do {
                std::size_t fit = ClipLine(text, i, eol, lineWidth);
                // Even a character wider than the whole line takes a line of its own, so every
                // visual line, and so every page, moves on through the text.
                if (fit == i)
                    fit = NextChar(text, i, eol);
                std::size_t brk = fit;
                if (fit != eol) {
                    // fit points at the first byte that does not fit; backing up to a whitespace
                    // byte ends the line before it. With "ab cd" and room for "ab c", fit is 4 and
                    // brk becomes 2.
                    while (brk > i && !IsLayoutWhitespace(ByteAt(text, brk)))
                        --brk;
                    if (brk == i)
                        brk = fit;  // one word longer than the line: cut where it overflows
                }
                if (lines != nullptr)
                    lines->push_back({i, brk, y});
                y += m_nLineHeight;
                i = brk;
                // Whitespace at the break is dropped so the next visual line starts on a word.
                while (i < eol && IsLayoutWhitespace(ByteAt(text, i)))
                    ++i;
            } while (i < eol && y + m_nLineHeight <= rect.bottom);
        }
        // Only a finished logical line moves past its line break; a page that ends mid-line lets
        // the next page resume at i.
        if (i == eol)
            i = NextLine(text, eol, length);
    } while (i < stop && y + m_nLineHeight <= rect.bottom);

    rect.bottom = y;
    return i;
}

void PageLayout::DrawLines(const char* text, const VisualLine* lines, std::size_t count, const LayoutRect& rect)
{
    // SaveState and RestoreState bracket the narrowed clip region, so the surface's clip is
    // unchanged after drawing.
    m_surface.SaveState();
    if (m_surface.IntersectClip(rect)) {
        for (std::size_t k = 0; k < count; ++k) {
            const VisualLine& line = lines[k];
            // Lines outside the clip are skipped; tab stops count from rect.left, the same origin
            // the measurement used.
            if (m_surface.IsVisible({rect.left, line.y, rect.right, line.y + m_nLineHeight}))
                m_surface.DrawTabbed(rect.left, line.y, text + line.start, line.end - line.start, m_nTabWidth,
                                     rect.left);
        }
    }
    m_surface.RestoreState();
}

}  // namespace core
