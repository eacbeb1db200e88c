// The text surface's own logic: the gap buffer, hard and visual lines, character boundaries in
// double-byte code pages, and the edit control's one-step undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/edit_undo.h"
#include "core/text_buffer.h"
#include "core/text_layout.h"

using namespace core;

namespace {

// A fixed-pitch font: 10 pixels a character, 20 a double-byte one, tab stops every 80 (eight
// characters), lead bytes as in code page 932.
CharWidths FixedPitch()
{
    CharWidths widths;
    widths.single.fill(10);
    widths.doubleByte = 20;
    widths.tabStop = 80;
    for (int b = 0x81; b <= 0x9F; ++b) widths.lead[b] = true;
    for (int b = 0xE0; b <= 0xFC; ++b) widths.lead[b] = true;
    return widths;
}

TextBuffer BufferOf(const std::string& bytes)
{
    TextBuffer buffer;
    EXPECT_TRUE(buffer.Assign(bytes));
    return buffer;
}

std::vector<std::size_t> Starts(const std::vector<std::uint32_t>& starts)
{
    return std::vector<std::size_t>(starts.begin(), starts.end());
}

TEST(TextBufferTest, EditsAnywhereKeepTheBytesInOrder)
{
    TextBuffer buffer;
    ASSERT_TRUE(buffer.Insert(0, "hello world"));
    ASSERT_TRUE(buffer.Insert(5, ","));          // gap moves left
    ASSERT_TRUE(buffer.Insert(buffer.size(), "!"));  // and right again
    buffer.Erase(0, 1);
    ASSERT_TRUE(buffer.Replace(0, 4, "J"));
    EXPECT_EQ(buffer.Text(), "J, world!");
    EXPECT_EQ(buffer.at(1), ',');

    // A range across the gap comes in two spans that join to the text.
    ASSERT_TRUE(buffer.Insert(3, "big "));
    const auto [first, second] = buffer.Spans(1, 8);
    EXPECT_EQ(std::string(first) + std::string(second), ", big wo");
    EXPECT_EQ(buffer.Text(2, 100), " big world!") << "a range past the end is cut to the text";
    EXPECT_EQ(buffer.Contiguous(), "J, big world!");
    // Bytes of every value, NUL-free text or not, are kept as they are.
    const std::string all = std::string("\r\n\t\x80\xff\x01", 6);
    ASSERT_TRUE(buffer.Assign(all));
    EXPECT_EQ(buffer.Text(), all);
}

// An allocator that gives out a fixed number of blocks, then none.
int g_blocksLeft = 0;
char* Rationed(std::size_t bytes)
{
    if (g_blocksLeft <= 0) return nullptr;
    --g_blocksLeft;
    return TextBuffer::AllocateFromHeap(bytes);
}

TEST(TextBufferTest, RunningOutOfMemoryLeavesTheTextAsItWas)
{
    g_blocksLeft = 1;
    TextBuffer buffer(Rationed);
    ASSERT_TRUE(buffer.Assign("kept"));
    const std::string big(100000, 'x');
    EXPECT_FALSE(buffer.Insert(2, big));
    EXPECT_EQ(buffer.Text(), "kept");
    EXPECT_FALSE(buffer.Replace(0, 1, big));
    EXPECT_EQ(buffer.Text(), "kept");
    EXPECT_FALSE(buffer.Assign(big));
    EXPECT_EQ(buffer.Text(), "kept");
    // What fits in the gap already needs no memory.
    EXPECT_TRUE(buffer.Insert(4, "!"));
    EXPECT_EQ(buffer.Text(), "kept!");
}

TEST(TextBufferTest, AsACStringTheTextEndsInANulAndStaysEditable)
{
    TextBuffer empty;
    ASSERT_NE(empty.CString(), nullptr) << "an empty text is an empty string";
    EXPECT_STREQ(empty.CString(), "");

    TextBuffer buffer;
    ASSERT_TRUE(buffer.Assign("abcdef"));
    ASSERT_TRUE(buffer.Insert(2, "XY"));  // the gap sits inside the text
    EXPECT_STREQ(buffer.CString(), "abXYcdef");
    ASSERT_TRUE(buffer.Insert(0, ">"));
    EXPECT_EQ(buffer.Text(), ">abXYcdef") << "the NUL lives in the gap, not in the text";
    EXPECT_STREQ(buffer.CString(), ">abXYcdef");

    // A text that fills its block exactly needs one byte more, and without it there is no string.
    g_blocksLeft = 1;
    TextBuffer full(Rationed);
    ASSERT_TRUE(full.Assign(std::string(4096 + 1, 'z')));
    while (full.capacity() > full.size()) ASSERT_TRUE(full.Insert(0, "z"));
    EXPECT_EQ(full.CString(), nullptr);
    EXPECT_EQ(full.Text(), std::string(full.size(), 'z')) << "the text is untouched";
}

TEST(TextBufferTest, GrowsByAShareOfTheTextNotByTheKeystroke)
{
    TextBuffer buffer;
    ASSERT_TRUE(buffer.Assign(std::string(1 << 20, 'a')));
    const std::size_t capacity = buffer.capacity();
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(buffer.Insert(500000, "b"));
    EXPECT_EQ(buffer.capacity(), capacity) << "a thousand keys fit in the gap";
    EXPECT_LT(buffer.capacity(), 2u * buffer.size());
}

TEST(HardLinesTest, LineFeedsBreakLinesAndCarriageReturnsBelongToTheBreak)
{
    struct Case {
        const char* text;
        std::vector<std::size_t> starts;
        std::vector<std::size_t> ends;  // where each line's own bytes end
    };
    const Case cases[] = {
        {"", {0}, {0}},
        {"ab\r\ncd", {0, 4}, {2, 6}},
        {"ab\ncd\n", {0, 3, 6}, {2, 5, 6}},
        {"ab\rcd", {0}, {5}},               // a lone CR breaks nothing
        {"ab\r\r\ncd", {0, 5}, {2, 7}},     // CR CR LF: the soft break
        {"ab\r\r\r\ncd", {0, 6}, {3, 8}},   // only two CRs belong to it
        {"\n\n", {0, 1, 2}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        const TextBuffer text = BufferOf(c.text);
        HardLines lines;
        lines.Build(text);
        EXPECT_EQ(Starts(lines.Starts()), c.starts) << c.text;
        std::vector<std::size_t> ends;
        for (std::size_t i = 0; i < lines.Count(); ++i) ends.push_back(lines.TextEnd(text, i));
        EXPECT_EQ(ends, c.ends) << c.text;
    }
}

TEST(WrapLayoutTest, WrapsAtTheLastSpaceThatFitsOrBetweenCharacters)
{
    struct Case {
        const char* label;
        std::string text;
        int width;
        std::vector<std::size_t> starts;
    };
    const Case cases[] = {
        {"words", "aaa bbb ccc", 50, {0, 4, 8}},
        {"exact fit", "aaaaa", 50, {0}},
        {"a word wider than the line", "abcdefghijkl", 50, {0, 5, 10}},
        {"spaces hang past the edge", "aaaa      b", 50, {0, 10}},
        {"a tab reaches the next stop and breaks like a space", "a\tb", 50, {0, 2}},
        {"hard lines wrap each on their own", "aaa bbb\r\nccc", 50, {0, 4, 9}},
        {"no width: no wrapping", "aaa bbb ccc\nd", 0, {0, 12}},
        {"a double-byte character is never cut", "a\x82\xa0\x82\xa0\x82\xa0", 50, {0, 5}},
        {"a stray lead byte at the end stands alone", "aaaa\x82", 50, {0}},
        {"a text ending with a break has an empty last line", "ab\n", 50, {0, 3}},
        {"a character wider than the line still goes on one", "\x82\xa0\x82\xa0", 10, {0, 2}},
    };
    const CharWidths widths = FixedPitch();
    for (const Case& c : cases) {
        const TextBuffer text = BufferOf(c.text);
        HardLines lines;
        lines.Build(text);
        WrapLayout layout;
        layout.Build(text, lines, widths, c.width);
        EXPECT_EQ(Starts(layout.Starts()), c.starts) << c.label;
    }
}

TEST(WrapLayoutTest, VisualLineEndsLeaveOutTheLineBreak)
{
    const TextBuffer text = BufferOf("aaa bbb\r\ncc");
    HardLines lines;
    lines.Build(text);
    WrapLayout layout;
    layout.Build(text, lines, FixedPitch(), 50);
    ASSERT_EQ(layout.Count(), 3u);
    EXPECT_EQ(layout.TextEnd(text, lines, 0), 4u);
    EXPECT_EQ(layout.TextEnd(text, lines, 1), 7u);
    EXPECT_EQ(layout.TextEnd(text, lines, 2), 11u);
    EXPECT_EQ(layout.LineOf(4), 1u) << "a wrap's offset belongs to the line that begins there";
    EXPECT_EQ(layout.LineOf(8), 1u) << "inside the break";
    EXPECT_EQ(layout.LineOf(11), 2u);
}

TEST(WrapLayoutTest, AnEditLaysOutOnlyWhatItChanges)
{
    // A long paragraph of words: typing a letter at its start moves every break after it, but
    // an edit in the last line of a long hard line leaves the lines above where they were.
    std::string paragraph;
    for (int i = 0; i < 2000; ++i) paragraph += "word ";
    TextBuffer text = BufferOf(paragraph + "\r\nnext line");
    const CharWidths widths = FixedPitch();
    HardLines lines;
    lines.Build(text);
    WrapLayout layout;
    layout.Build(text, lines, widths, 90);

    // Each edit gives the number of visual lines laid out again; the kept lines must equal a
    // layout of the whole text.
    const auto edit = [&](std::size_t pos, std::size_t removed, const std::string& bytes) {
        EXPECT_TRUE(text.Replace(pos, removed, bytes));
        lines.Update(text, pos, removed, bytes.size());
        const std::size_t redone = layout.Update(text, lines, widths, pos, removed, bytes.size());
        HardLines freshLines;
        freshLines.Build(text);
        WrapLayout fresh;
        fresh.Build(text, freshLines, widths, 90);
        EXPECT_EQ(lines.Starts(), freshLines.Starts());
        EXPECT_EQ(layout.Starts(), fresh.Starts());
        return redone;
    };
    // Lines of exactly two words ("word word", the space hanging), 1000 of them, then "next line".
    ASSERT_EQ(layout.Count(), 1001u);
    EXPECT_EQ(edit(5000, 1, "W"), 2u) << "a letter changed in place: its line and the one before";
    EXPECT_GE(edit(0, 0, "x"), 1000u) << "a letter typed at the start pushes a word down every line";
    edit(0, 1, "");
    edit(5000, 0, "a much longer word than any ");
    edit(3, 10, "");
    EXPECT_LE(edit(text.size() - 12, 4, "\n"), 3u) << "an edit at the paragraph's end";
}

TEST(CharBoundaryTest, DoubleByteCharactersAreNeverSplit)
{
    // a, a pair, a stray lead byte before a CR, a pair whose trail looks like a lead byte, b.
    const TextBuffer text = BufferOf("a\x82\xa0\x82\r\x88\x88" "b");
    const CharWidths widths = FixedPitch();
    struct Case {
        std::size_t offset, atOrBefore, previous, nextEnd;
    };
    const Case cases[] = {
        {0, 0, 0, 1}, {1, 1, 0, 3}, {2, 1, 1, 3}, {3, 3, 1, 4}, {4, 4, 3, 5},
        {5, 5, 4, 7}, {6, 5, 5, 7}, {7, 7, 5, 8}, {8, 8, 7, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharStartAtOrBefore(text, widths, c.offset), c.atOrBefore) << c.offset;
        EXPECT_EQ(PreviousCharStart(text, widths, c.offset), c.previous) << c.offset;
        EXPECT_EQ(NextCharEnd(text, widths, c.offset), c.nextEnd) << c.offset;
    }
}

TEST(CharBoundaryTest, PositionsWithinALineFollowTheWidths)
{
    const TextBuffer text = BufferOf("a\tb\x82\xa0" "c");
    const CharWidths widths = FixedPitch();
    // a at 0, the tab to 80, b at 80, the pair at 90 (20 wide), c at 110.
    EXPECT_EQ(XOf(text, widths, 0, 1), 10);
    EXPECT_EQ(XOf(text, widths, 0, 2), 80);
    EXPECT_EQ(XOf(text, widths, 0, 3), 90);
    EXPECT_EQ(XOf(text, widths, 0, 5), 110);
    EXPECT_EQ(OffsetAtX(text, widths, 0, 6, 84), 2u) << "the left half of b goes before it";
    EXPECT_EQ(OffsetAtX(text, widths, 0, 6, 86), 3u) << "its right half after it";
    EXPECT_EQ(OffsetAtX(text, widths, 0, 6, 99), 3u) << "the left half of the pair goes before it";
    EXPECT_EQ(OffsetAtX(text, widths, 0, 6, 101), 5u) << "its right half after it, never inside";
    EXPECT_EQ(OffsetAtX(text, widths, 0, 6, 500), 6u);
    EXPECT_EQ(OffsetAtX(text, widths, 0, 6, -5), 0u);
}

TEST(EditUndoTest, TypingAndDeletingAtOnePlaceAreOneStepThatUndoingTwiceRestores)
{
    struct Edit {
        std::size_t pos, removed;
        std::string inserted;
    };
    struct Case {
        const char* label;
        std::string start;
        std::vector<Edit> edits;
        std::string afterUndo;
    };
    const Case cases[] = {
        {"typing a word", "ab", {{2, 0, "c"}, {3, 0, "d"}, {4, 0, "e"}}, "ab"},
        {"Backspace three times", "abcdef", {{5, 1, ""}, {4, 1, ""}, {3, 1, ""}}, "abcdef"},
        {"Delete three times", "abcdef", {{1, 1, ""}, {1, 1, ""}, {1, 1, ""}}, "abcdef"},
        {"typing over a selection, then on", "hello world", {{0, 5, "J"}, {1, 0, "o"}}, "hello world"},
        {"typing elsewhere starts a new step", "abc", {{3, 0, "x"}, {0, 0, "y"}}, "abcx"},
        {"a deletion after typing undoes only the deletion", "ab", {{2, 0, "c"}, {3, 0, "d"}, {3, 1, ""}}, "abcd"},
    };
    for (const Case& c : cases) {
        TextBuffer text = BufferOf(c.start);
        EditUndo undo;
        EXPECT_FALSE(undo.CanUndo()) << c.label;
        for (const Edit& e : c.edits) {
            const std::string removed = text.Text(e.pos, e.removed);
            ASSERT_TRUE(text.Replace(e.pos, e.removed, e.inserted)) << c.label;
            undo.Record(e.pos, removed, e.inserted.size());
        }
        const std::string edited = text.Text();
        ASSERT_TRUE(undo.CanUndo()) << c.label;
        ASSERT_TRUE(undo.Undo(text)) << c.label;
        EXPECT_EQ(text.Text(), c.afterUndo) << c.label;
        ASSERT_TRUE(undo.Undo(text)) << c.label;
        EXPECT_EQ(text.Text(), edited) << c.label << ": undoing the undo";
    }
}

TEST(EditUndoTest, AnUndoSelectsWhatItPutBack)
{
    TextBuffer text = BufferOf("one two");
    EditUndo undo;
    undo.Record(4, text.Text(4, 3), 3);
    ASSERT_TRUE(text.Replace(4, 3, "six"));
    EditUndo::Step step;
    ASSERT_TRUE(undo.Undo(text, &step));
    EXPECT_EQ(text.Text(), "one two");
    EXPECT_EQ(step.pos, 4u);
    EXPECT_EQ(step.text, "two");
    undo.Clear();
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.Undo(text));
    EXPECT_EQ(text.Text(), "one two");
}

}  // namespace
