// Page layout against a surface with made-up widths: what lands on each page for texts that
// break lines, wrap, cut words and fill pages exactly, and a fuzzer for progress and coverage.
#include "core/page_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using core::LayoutRect;

// Every byte is `charWidth` wide unless listed in `wide`; tabs go to the next stop from the
// run's start; lines are `height` + `leading` high. Draws and measures are recorded.
class FakeSurface : public core::TextSurface {
public:
    int charWidth = 10;
    int height = 9;
    int leading = 1;
    int aveCharWidth = 10;
    // Per-byte widths overriding charWidth; if a byte is listed twice the first pair wins.
    std::vector<std::pair<unsigned char, int>> wide;
    bool doubleByte = false;  // bytes 0x81..0x9F lead a two-byte character as wide as the average
    int kerning = 0;          // exact measures are this much narrower per byte after the first

    // One DrawTabbed call: the offset into the text, the bytes drawn, the position and the tab
    // arguments as received.
    struct Draw {
        std::size_t offset;
        std::string text;
        int x;
        int y;
        int tabWidth;
        int tabOrigin;
    };
    const char* base = nullptr;  // offsets of draws are counted from here
    std::vector<Draw> draws;
    // Counts GetTabbedExtent calls, so a test can bound how often the layout asks for an exact
    // width.
    int measures = 0;

    Metrics GetFontMetrics() override { return {height, leading, aveCharWidth}; }
    // The per-byte table comes from the same Width as exact measures, so the two agree except for
    // tabs, two-byte characters and kerning.
    void GetCharWidths(int (&widths)[256]) override
    {
        for (int b = 0; b < 256; ++b)
            widths[b] = Width(static_cast<unsigned char>(b));
    }
    bool IsLeadByte(unsigned char byte) override { return doubleByte && byte >= 0x81 && byte <= 0x9F; }
    int GetTabbedExtent(const char* text, std::size_t length, int tabWidth) override
    {
        ++measures;
        // A tab width of zero or less gives stops every eight average widths, 56 when aveCharWidth
        // is 7.
        const int stop = tabWidth > 0 ? tabWidth : 8 * aveCharWidth;
        int w = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte == '\t') {
                // Jumps to the next stop strictly past w: with stops of 56, w = 0 becomes 56 and w
                // = 56 becomes 112.
                w = (w / stop + 1) * stop;
            } else if (IsLeadByte(byte) && i + 1 < length) {
                w += aveCharWidth;
                ++i;
            } else {
                w += Width(byte);
            }
        }
        // Each byte after the first is kerning narrower: ten 10-wide bytes with kerning 2 measure
        // 100 - 18 = 82. An empty run measures 0.
        return length > 0 ? w - kerning * static_cast<int>(length - 1) : 0;
    }
    void DrawTabbed(int x, int y, const char* text, std::size_t length, int tabWidth, int tabOrigin) override
    {
        // Offsets are counted from base, so base must point at the laid-out text before any draw.
        draws.push_back({static_cast<std::size_t>(text - base), std::string(text, length), x, y, tabWidth, tabOrigin});
    }
    void SaveState() override { saved.push_back(clip); }
    void RestoreState() override
    {
        clip = saved.back();
        saved.pop_back();
    }
    // Narrows the clip to its overlap with r and reports whether any area is left; IsVisible makes
    // the same test without narrowing.
    bool IntersectClip(const LayoutRect& r) override
    {
        clip = {std::max(clip.left, r.left), std::max(clip.top, r.top), std::min(clip.right, r.right),
                std::min(clip.bottom, r.bottom)};
        return !Empty(clip);
    }
    bool IsVisible(const LayoutRect& r) override
    {
        return !Empty({std::max(clip.left, r.left), std::max(clip.top, r.top), std::min(clip.right, r.right),
                       std::min(clip.bottom, r.bottom)});
    }

    // Far larger than any page here, so drawing is limited only where a test sets clip itself.
    LayoutRect clip{-100000, -100000, 100000, 100000};

private:
    // Zero width or height counts as empty, so a 0-by-0 clip hides everything.
    static bool Empty(const LayoutRect& r) { return r.left >= r.right || r.top >= r.bottom; }
    int Width(unsigned char byte) const
    {
        for (const auto& [b, w] : wide)
            if (b == byte)
                return w;
        return charWidth;
    }
    std::vector<LayoutRect> saved;
};

struct Page {
    std::size_t start;
    std::vector<FakeSurface::Draw> draws;
};

// Prints every page as the view does: page k starts where page k - 1 ended, and a page exists
// only when the one before it left text over.
std::vector<Page> PrintAll(FakeSurface& surface, const std::string& text, int width, int height)
{
    surface.base = text.c_str();
    core::PageLayout layout(surface, 32);
    std::vector<std::size_t> starts{0};
    std::vector<Page> pages;
    // starts grows inside the loop, so a page is laid out only once the one before it has returned
    // a start still inside the text.
    for (std::size_t page = 1; page <= starts.size(); ++page) {
        surface.draws.clear();
        LayoutRect rect{0, 0, width, height};
        // Each page gets a fresh rectangle, since LayOutPage moves its bottom to just below the
        // last line laid out.
        const std::size_t next = layout.LayOutPage(text.c_str(), text.size(), starts[page - 1], text.size(), rect);
        pages.push_back({starts[page - 1], surface.draws});
        if (page == starts.size() && next < text.size()) {
            // A start that does not move forward, or more pages than bytes plus one, could loop
            // for ever, so the helper fails the test and stops.
            if (next <= starts.back() || starts.size() > text.size() + 1) {
                ADD_FAILURE() << "page " << page << " does not move on";
                break;
            }
            starts.push_back(next);
        }
    }
    return pages;
}

// A page as "line:text|line:text", the line being the draw's y in line heights.
std::string Describe(const Page& page, int lineHeight)
{
    std::string out;
    for (const auto& d : page.draws) {
        if (!out.empty())
            out += '|';
        out += std::to_string(d.y / lineHeight) + ":" + d.text;
    }
    return out;
}

struct LayoutCase {
    const char* name;
    std::string text;
    int columns;  // page width in ordinary characters (10 units each)
    int rows;     // page height in lines (10 units each)
    std::vector<std::string> pages;
};

TEST(PageLayout, PagesOfTextsAsTheLayoutRulesCutThem)
{
    // Twelve two-byte characters, each a lead byte in the 0x81 to 0x9F range and a trail byte;
    // with doubleByte on each measures 10, so ten of them, 20 bytes, fill a 10-column line.
    const std::string dbcsWord = [] {
        std::string s;
        for (int i = 0; i < 12; ++i)
            s += "\x81\x40";
        return s;
    }();
    // Lines end at a CR plus at most one LF, a lone LF is drawn as text, and wrapping happens at
    // whitespace before the first byte that does not fit. In the spill-over case page one holds a
    // and two empty lines, so page two opens with the last empty line and b on row 1.
    const LayoutCase cases[] = {
        {"empty document: one blank page", "", 10, 3, {""}},
        {"three lines fill the page exactly", "a\r\nb\r\nc", 10, 3, {"0:a|1:b|2:c"}},
        {"a break at the very end adds no line", "a\r\nb\r\nc\r\n", 10, 3, {"0:a|1:b|2:c"}},
        {"one more break after a full page: a blank second page", "a\r\nb\r\nc\r\n\r\n", 10, 3,
         {"0:a|1:b|2:c", ""}},
        {"an empty line takes one line height", "a\r\n\r\nb", 10, 3, {"0:a|2:b"}},
        {"a lone LF is an ordinary byte, a lone CR breaks", "a\nb\rc", 10, 3, {"0:a\nb|1:c"}},
        {"CR CR LF ends one line", "a\r\r\nb", 10, 3, {"0:a|1:b"}},
        {"a line exactly as wide as the page", "aaaaaaaaaa\r\nb", 10, 3, {"0:aaaaaaaaaa|1:b"}},
        {"wrap at the last space", "aaaa bbbb cccc", 10, 3, {"0:aaaa bbbb|1:cccc"}},
        {"only the space at the break goes", "aaaaaaa   bbb", 10, 3, {"0:aaaaaaa  |1:bbb"}},
        {"wrap at a tab", "aaaa\tbbbbbbbb", 10, 3, {"0:aaaa|1:bbbbbbbb"}},
        {"a continuation starts at the next non-space byte", "aaaaaaaaa \t  b", 10, 3, {"0:aaaaaaaaa |1:b"}},
        {"first visual line keeps its leading spaces", "  a", 10, 3, {"0:  a"}},
        {"a word longer than the line is cut", "abcdefghijklmnop", 10, 3, {"0:abcdefghij|1:klmnop"}},
        {"a paragraph continues on the next page without a blank line", "a b c d e", 1, 3,
         {"0:a|1:b|2:c", "0:d|1:e"}},
        {"a line that does not fit below the last one moves to the next page", "aaaaaaaaaaaaaaaaaaaa x\r\nyy\r\nz",
         10, 3, {"0:aaaaaaaaaa|1:aaaaaaaaaa|2:x", "0:yy|1:z"}},
        {"empty lines at the bottom spill over", "a\r\n\r\n\r\n\r\nb", 10, 3, {"0:a", "1:b"}},
        {"double-byte word cut between characters", dbcsWord, 10, 3,
         {"0:" + dbcsWord.substr(0, 20) + "|1:" + dbcsWord.substr(20)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSurface surface;
        surface.doubleByte = true;
        const auto pages = PrintAll(surface, c.text, c.columns * 10, c.rows * 10);
        std::vector<std::string> described;
        for (const auto& p : pages)
            described.push_back(Describe(p, 10));
        EXPECT_EQ(described, c.pages);
    }
}

TEST(PageLayout, PagesOnSurfacesWithBigAndSmallFontsAndOversizedCharacters)
{
    struct SurfaceCase {
        const char* name;
        int charWidth;
        int lineHeight;
        std::vector<std::pair<unsigned char, int>> wide;
        std::string text;
        int width;
        int height;
        std::vector<std::string> pages;  // lines numbered in line heights
    };
    // When not even one byte fits, a line still takes one byte, or one oversized character, so
    // every page moves on; with width 0 no line is drawn, yet the same two pages come back.
    const SurfaceCase cases[] = {
        {"a character wider than the page takes a line of its own", 10, 10, {{'W', 150}}, "WW a", 100, 30,
         {"0:W|1:W|2:a"}},
        {"one character per page when it is wider and taller than the page", 10, 10, {{'W', 150}}, "WWW", 100, 10,
         {"0:W", "0:W", "0:W"}},
        {"a line taller than the page: one line per page", 10, 50, {}, "a\r\nb\r\nc", 100, 30, {"0:a", "0:b", "0:c"}},
        {"a page narrower than any character still moves on", 10, 10, {}, "ab cd", 5, 30, {"0:a|1:b|2:c", "0:d"}},
        {"a page of no width at all lays out without drawing and ends", 10, 10, {}, "ab cd", 0, 30, {"", ""}},
        {"small font: everything on one line", 1, 1, {}, "aaaa bbbb cccc", 100, 30, {"0:aaaa bbbb cccc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSurface surface;
        surface.charWidth = c.charWidth;
        surface.aveCharWidth = c.charWidth;
        surface.height = c.lineHeight;
        // Without leading the line height is exactly lineHeight, the divisor Describe uses.
        surface.leading = 0;
        surface.wide = c.wide;
        const auto pages = PrintAll(surface, c.text, c.width, c.height);
        std::vector<std::string> described;
        for (const auto& p : pages)
            described.push_back(Describe(p, c.lineHeight));
        EXPECT_EQ(described, c.pages);
    }
}

TEST(PageLayout, TabsStopAtEightAverageWidthsFromTheLeftEdgeOnEveryVisualLine)
{
    FakeSurface surface;
    surface.aveCharWidth = 7;  // a tab byte measures 56 with the default stops: T = 32 * 56 / 8 / 4
    const std::string text = "a\tb a\tb a\tb";
    surface.base = text.c_str();
    core::PageLayout layout(surface, 32);
    EXPECT_EQ(layout.TabWidth(), 56);
    // The page runs from x = 20 and is 70 wide: 'a', a tab to 56 and 'b' measure 66 and fit, while
    // the following space reaches 76, so each group gets its own line.
    LayoutRect rect{20, 0, 20 + 70, 100};
    layout.LayOutPage(text.c_str(), text.size(), 0, text.size(), rect);
    ASSERT_EQ(surface.draws.size(), 3u);
    for (const auto& d : surface.draws) {
        EXPECT_EQ(d.text, "a\tb");
        EXPECT_EQ(d.x, 20);
        EXPECT_EQ(d.tabWidth, 56);
        // The tab origin is the page's left edge on each line, not where the line's text begins.
        EXPECT_EQ(d.tabOrigin, 20);
    }
    EXPECT_EQ(rect.bottom, 30) << "the rectangle's bottom is the y below the last line";

    // PrintTabWidth(n, w) is n * w / 8 / 4 by these checks: 32 * 80 / 8 / 4 = 80, and 16 * 81 =
    // 1296, / 8 = 162, / 4 = 40.
    EXPECT_EQ(core::PrintTabWidth(32, 80), 80);
    EXPECT_EQ(core::PrintTabWidth(16, 81), 40) << "each division truncates";
}

TEST(PageLayout, StartPastTheEndDrawsNothingAndLeavesTheRectangle)
{
    FakeSurface surface;
    const std::string text = "abc";
    surface.base = text.c_str();
    core::PageLayout layout(surface, 32);
    LayoutRect rect{0, 0, 100, 100};
    // A start at the text's length returns that same offset and leaves rect.bottom at 100 instead
    // of moving it.
    EXPECT_EQ(layout.LayOutPage(text.c_str(), text.size(), 3, text.size(), rect), 3u);
    EXPECT_EQ(rect.bottom, 100);
    EXPECT_TRUE(surface.draws.empty());
}

TEST(PageLayout, AnEmptyClipLaysOutWithoutDrawing)
{
    FakeSurface surface;
    const std::string text = "aaaa bbbb cccc dddd";
    surface.base = text.c_str();
    // With a 0-by-0 clip nothing is drawn, yet layout still finds the page's end: one 10-high
    // line, 100 wide, holds 'aaaa bbbb ', so the next page starts at offset 10.
    surface.clip = {0, 0, 0, 0};
    core::PageLayout layout(surface, 32);
    LayoutRect rect{0, 0, 100, 10};
    EXPECT_EQ(layout.LayOutPage(text.c_str(), text.size(), 0, text.size(), rect), 10u);
    EXPECT_TRUE(surface.draws.empty());
    EXPECT_EQ(rect.bottom, 10);
}

TEST(PageLayout, LineStructureAndClipping)
{
    const std::string t = "ab\r\r\ncd\nef\r";
    // In t, 'ab' ends at the CR at 2; NextLine skips both CRs and the LF to reach 'c' at 5.
    EXPECT_EQ(core::EndOfLine(t.c_str(), 0, t.size()), 2u);
    EXPECT_EQ(core::NextLine(t.c_str(), 2, t.size()), 5u);
    EXPECT_EQ(core::EndOfLine(t.c_str(), 5, t.size()), 10u) << "a lone LF does not end the line";
    EXPECT_EQ(core::EndOfLine(t.c_str(), 5, 7), 7u) << "the stop ends the search";
    EXPECT_EQ(core::NextLine(t.c_str(), 10, t.size()), 11u);
    EXPECT_EQ(core::NextLine("\r\n\n", 0, 3), 2u) << "at most one LF";

    FakeSurface surface;
    surface.wide = {{'m', 25}};
    const std::string s = "aammaa";
    core::PageLayout layout(surface, 32);
    const struct {
        int width;
        std::size_t fit;
    } clips[] = {{0, 0}, {9, 0}, {10, 1}, {44, 2}, {45, 3}, {70, 4}, {89, 5}, {90, 6}, {1000, 6}};
    for (const auto& c : clips)
        EXPECT_EQ(layout.ClipLine(s.c_str(), 0, s.size(), c.width), c.fit) << "width " << c.width;

    // Where the table overestimates, the exact measure steps forward past the estimate.
    FakeSurface kerned;
    kerned.kerning = 2;  // n bytes measure 8n + 2
    core::PageLayout kernedLayout(kerned, 32);
    const std::string k = "aaaaaaaaaa";
    // The table estimates 10 per byte, so 60 suggests 6 bytes; exact measures give 7 bytes 58 and
    // 8 bytes 66, so 7 fit. At 57 the seventh byte would reach 58 and 6 stay; at 82 all 10 measure
    // exactly 82.
    EXPECT_EQ(kernedLayout.ClipLine(k.c_str(), 0, k.size(), 60), 7u);
    EXPECT_EQ(kernedLayout.ClipLine(k.c_str(), 0, k.size(), 57), 6u);
    EXPECT_EQ(kernedLayout.ClipLine(k.c_str(), 0, k.size(), 82), 10u);
}

TEST(PageLayout, ASmallNumberOfExactMeasuresPerVisualLine)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "the quick brown fox jumps over the lazy dog and keeps on running\r\n";
    FakeSurface surface;
    surface.wide = {{'m', 14}, {'i', 4}, {' ', 5}};
    const auto pages = PrintAll(surface, text, 300, 600);
    std::size_t lines = 0;
    for (const auto& p : pages)
        lines += p.draws.size();
    ASSERT_GT(lines, 300u);
    // At most three exact measures per drawn line, plus one: a layout measuring byte by byte would
    // exceed this.
    EXPECT_LE(surface.measures, static_cast<int>(3 * lines + 1)) << lines << " visual lines";
}

// Random texts on random surfaces: every page moves on, and every byte that is not whitespace
// is drawn exactly once, in order.
TEST(PageLayout, FuzzedTextsAlwaysAdvanceAndCoverTheTextOnce)
{
    // A fixed seed keeps every round repeatable, so the round number in a failure trace can be
    // rerun.
    std::mt19937 random(20260516);
    // Spaces are listed twice to weight them; '\x81' then '\x40' forms a two-byte character only
    // on double-byte surfaces, and 'W' gets a random width up to 299.
    const char alphabet[] = {'a', 'b', 'c', ' ', ' ', '\t', '\r', '\n', 'W', '\x81', '\x40'};
    for (int round = 0; round < 600; ++round) {
        std::string text(random() % 120, ' ');
        for (char& ch : text)
            ch = alphabet[random() % sizeof(alphabet)];
        FakeSurface surface;
        surface.charWidth = 1 + static_cast<int>(random() % 20);
        surface.aveCharWidth = 1 + static_cast<int>(random() % 20);
        surface.height = static_cast<int>(random() % 30);
        surface.leading = static_cast<int>(random() % 3);
        surface.wide = {{'W', static_cast<int>(random() % 300)}};
        surface.doubleByte = random() % 2 == 0;
        const int width = static_cast<int>(random() % 250);
        const int height = static_cast<int>(random() % 250);
        SCOPED_TRACE("round " + std::to_string(round));

        const auto pages = PrintAll(surface, text, width, height);
        // At most one page per byte plus one, whatever the surface, on top of PrintAll's own check
        // that each page moves forward.
        ASSERT_LE(pages.size(), text.size() + 1);
        // Nothing can be drawn on a page or in a line of no size; it must still end.
        if (width == 0 || height == 0 || surface.height + surface.leading == 0)
            continue;
        // How many draws covered each byte, found from each draw's offset and length.
        std::vector<int> drawn(text.size(), 0);
        std::size_t last = 0;
        for (const auto& page : pages) {
            for (const auto& d : page.draws) {
                // Each draw must start at or after the end of the previous one, so order is kept
                // and no byte is drawn twice.
                ASSERT_GE(d.offset, last) << "draws go forward through the text";
                last = d.offset + d.text.size();
                for (std::size_t k = d.offset; k < last; ++k)
                    ++drawn[k];
            }
        }
        for (std::size_t k = 0; k < text.size(); ++k) {
            const auto byte = static_cast<unsigned char>(text[k]);
            // CRs are never drawn, other non-whitespace bytes exactly once, and whitespace at most
            // once because the space or tab at a wrap may be left out.
            if (byte == '\r')
                ASSERT_EQ(drawn[k], 0) << "a line break is never drawn, offset " << k;
            else if (!core::IsLayoutWhitespace(byte))
                ASSERT_EQ(drawn[k], 1) << "offset " << k;
            else
                ASSERT_LE(drawn[k], 1) << "offset " << k;
        }
    }
}

TEST(PageLayout, PaginatingFindsTheLinesThatDrawingThenDrawsWithoutMeasuring)
{
    std::mt19937 random(20261217);
    const char alphabet[] = {'a', 'b', ' ', '\t', '\r', '\n', 'W', 'x'};
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 200, ' ');
        for (char& ch : text)
            ch = alphabet[random() % sizeof(alphabet)];
        const int width = 1 + static_cast<int>(random() % 200);
        const int height = 1 + static_cast<int>(random() % 120);
        SCOPED_TRACE("round " + std::to_string(round) + " text \"" + text + "\"");

        FakeSurface printed;
        printed.wide = {{'W', 35}};
        const auto pages = PrintAll(printed, text, width, height);

        // A second surface repeats each page with PaginatePage, which draws nothing and fills
        // VisualLine records, then draws them with DrawLines; the result must match PrintAll's
        // draws page by page.
        FakeSurface surface;
        surface.wide = {{'W', 35}};
        surface.base = text.c_str();
        core::PageLayout layout(surface, 32);
        std::size_t start = 0;
        for (std::size_t page = 0; page < pages.size(); ++page) {
            ASSERT_EQ(start, pages[page].start) << "page " << page + 1 << " starts where printing started it";
            std::vector<core::VisualLine> lines;
            LayoutRect rect{0, 0, width, height};
            LayoutRect bare = rect;
            const std::size_t next = layout.PaginatePage(text.c_str(), text.size(), start, text.size(), rect, &lines);
            // Asking for the lines or passing nullptr must give the same next start and the same
            // rectangle bottom.
            EXPECT_EQ(layout.PaginatePage(text.c_str(), text.size(), start, text.size(), bare, nullptr), next);
            EXPECT_EQ(bare.bottom, rect.bottom);
            EXPECT_TRUE(surface.draws.empty()) << "paginating draws nothing";

            // DrawLines must make no GetTabbedExtent call, so all measuring happens while
            // paginating.
            const int measuresBefore = surface.measures;
            layout.DrawLines(text.c_str(), lines.data(), lines.size(), LayoutRect{0, 0, width, height});
            EXPECT_EQ(surface.measures, measuresBefore) << "drawing a laid-out page measures nothing";
            ASSERT_EQ(surface.draws.size(), pages[page].draws.size()) << "page " << page + 1;
            for (std::size_t k = 0; k < surface.draws.size(); ++k) {
                EXPECT_EQ(surface.draws[k].offset, pages[page].draws[k].offset);
                EXPECT_EQ(surface.draws[k].text, pages[page].draws[k].text);
                EXPECT_EQ(surface.draws[k].y, pages[page].draws[k].y);
            }
            surface.draws.clear();
            start = next;
        }
        // After the last page, start must have reached the end of the text.
        EXPECT_TRUE(start >= text.size() || pages.empty()) << "the last page ends the text";
    }
}

}  // namespace
