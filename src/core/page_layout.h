// Cutting a text into printed pages: the line structure of the text, the tab width, fitting a
// line into a width, and laying out (and drawing) one page. The surface that measures and draws
// is the caller's; print and preview both go through here, so a page always looks the same.
#pragma once

#include <cstddef>
#include <vector>

namespace core {

struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the layout needs of a drawing surface: measuring in its current font, drawing with tabs
// expanded, and its clip region.
class TextSurface {
public:
    struct Metrics {
        int height = 0;
        int externalLeading = 0;
        int aveCharWidth = 0;
    };

    virtual ~TextSurface() = default;

    virtual Metrics GetFontMetrics() = 0;
    // The widths of the 256 byte values in the current font.
    virtual void GetCharWidths(int (&widths)[256]) = 0;
    // True for the lead byte of a double-byte character (only on a double-byte system).
    virtual bool IsLeadByte(unsigned char byte) = 0;
    // The width of a run with tabs expanded: with the default stops (every eight average
    // character widths) when tabWidth is 0, else with stops at multiples of tabWidth from the
    // run's start.
    virtual int GetTabbedExtent(const char* text, std::size_t length, int tabWidth) = 0;
    // Draws a run at (x, y), tab stops at multiples of tabWidth counted from tabOrigin.
    virtual void DrawTabbed(int x, int y, const char* text, std::size_t length, int tabWidth, int tabOrigin) = 0;
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    // Narrows the clip region to rect; false when nothing is left to draw into.
    virtual bool IntersectClip(const LayoutRect& rect) = 0;
    // Whether any part of rect can be drawn.
    virtual bool IsVisible(const LayoutRect& rect) = 0;
};

// Bytes 9 to 13 and the space.
constexpr bool IsLayoutWhitespace(unsigned char byte)
{
    return byte == ' ' || (byte >= 9 && byte <= 13);
}

// The first offset at or after i whose byte is a carriage return, or stop when there is none.
std::size_t EndOfLine(const char* text, std::size_t i, std::size_t stop);
// The start of the line after an end of line: every carriage return is skipped, then at most
// one line feed. A line feed without a carriage return before it is an ordinary byte.
std::size_t NextLine(const char* text, std::size_t endOfLine, std::size_t length);

// The printing tab width from the view's tab stops (quarters of an average character width,
// in eighths of the width of a tab byte measured with the default stops).
int PrintTabWidth(int tabStops, int tabByteWidth);

// One visual line of a laid-out page: the bytes [start, end) of the text, drawn at y.
struct VisualLine {
    std::size_t start = 0;
    std::size_t end = 0;
    int y = 0;
    bool operator==(const VisualLine&) const = default;
};

// The layout of pages on one surface in its current font; the width table and the tab width
// are read once when it is made.
class PageLayout {
public:
    PageLayout(TextSurface& surface, int tabStops);

    // The longest prefix of [i, e) whose measured width is at most width: the offset of the
    // first byte that does not fit (e when everything fits).
    std::size_t ClipLine(const char* text, std::size_t i, std::size_t e, int width);

    // Lays out from i0 up to stop into rect, drawing what the clip region lets through, and
    // returns where the next page starts; rect.bottom becomes the y below the last line.
    std::size_t LayOutPage(const char* text, std::size_t length, std::size_t i0, std::size_t stop,
                           LayoutRect& rect);

    // The same page found without drawing anything: its visual lines are appended to lines
    // (when given), rect.bottom becomes the y below the last line, and the result is where the
    // next page starts. Measuring only, so it is the same on every surface that measures alike.
    std::size_t PaginatePage(const char* text, std::size_t length, std::size_t i0, std::size_t stop,
                             LayoutRect& rect, std::vector<VisualLine>* lines);
    // Draws lines found by PaginatePage for this rect: the clip region narrowed to rect, and of
    // each line only what may be visible.
    void DrawLines(const char* text, const VisualLine* lines, std::size_t count, const LayoutRect& rect);

    int TabWidth() const { return m_nTabWidth; }
    int LineHeight() const { return m_nLineHeight; }

private:
    std::size_t NextChar(const char* text, std::size_t i, std::size_t e) const;
    std::size_t PrevChar(const char* text, std::size_t lineStart, std::size_t i) const;
    int Measure(const char* text, std::size_t i, std::size_t e);

    TextSurface& m_surface;
    int m_widths[256] = {};
    bool m_bDoubleByte = false;
    int m_nAveCharWidth = 0;
    int m_nTabWidth = 0;
    int m_nLineHeight = 0;
};

}  // namespace core
