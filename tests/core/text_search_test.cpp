/*
 * Tests the find, selection and replace-all helpers of core text search, using hand-picked tables
 * and a seeded comparison with a plain byte-by-byte search. Each find table goes through
 * RunFindCases, which calls FindText with one set of CodePageRules and names the failing row.
 * Three rule sets are used. The default CodePageRules folds ASCII only. The Western one also folds
 * accented capitals. In the double-byte one, 0x81 begins a two-byte character, so its trail byte
 * can never start a match. All expected results are byte offsets into the text.
 */
#include "core/text_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {

using core::CodePageRules;
using core::TextSelection;

// Names the empty optional that FindText returns when there is no occurrence, so the case tables
// read plainly.
constexpr std::optional<std::size_t> kNotFound = std::nullopt;

// A double-byte code page in miniature: 0x81 begins a two-byte character; 'É' (0xC9) folds
// to 'é' (0xE9) as on the Western code page.
CodePageRules DoubleByteRules()
{
    std::array<unsigned char, 256> fold{};
    std::array<bool, 256> lead{};
    // Every byte folds to itself except A to Z, which move up by 32: 'A' (65) folds to 'a' (97).
    for (int c = 0; c < 256; ++c)
        fold[c] = static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    // This is the only lead byte, so 0x81 and the byte after it make one character. That is why
    // the 'A' in "\x81\x41" below is a trail byte that a search has to skip.
    lead[0x81] = true;
    return CodePageRules(fold, lead);
}

CodePageRules WesternRules()
{
    std::array<unsigned char, 256> fold{};
    std::array<bool, 256> lead{};
    for (int c = 0; c < 256; ++c)
        fold[c] = static_cast<unsigned char>((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c);
    // With every lead flag false, each byte is a character of its own.
    return CodePageRules(fold, lead);
}

// One row of a find table: the text, the current selection as start and end offsets, the search
// text, the direction and case setting, and the expected offset or kNotFound.
struct FindCase {
    const char* name;
    std::string text;
    TextSelection sel;
    std::string find;
    bool bDown;
    bool bMatchCase;
    std::optional<std::size_t> expected;
};

void RunFindCases(const std::vector<FindCase>& cases, const CodePageRules& rules)
{
    for (const FindCase& c : cases) {
        // The row's name is streamed into the failure message so a mismatch can be traced to its
        // row.
        EXPECT_EQ(core::FindText(c.text, c.sel, c.find, c.bDown, c.bMatchCase, rules), c.expected) << c.name;
    }
}

TEST(FindTextTest, SingleByteRules)
{
    const std::string twice = "one two one two";  // 'one' at 0 and 8
    // Going down, a selection equal to the search text is stepped past by one character, so in
    // "aaaa" with [0,2) selected the next match is at 1 and overlaps it. A selection that does not
    // match is searched from its own start. Going up, the first candidate is one character before
    // the selection's start: with the caret at 3 in "abcd", "cd" is tried at 2 and found although
    // it runs past the caret. A selection beyond the text, such as {9,9} in "abc", is clamped to
    // 3, so "c" is found at 2.
    RunFindCases(
        {
            // Overlapping occurrences, one after another: the matching selection moves on by one.
            {"aaaa: from [0,2)", "aaaa", {0, 2}, "aa", true, false, 1},
            {"aaaa: from [1,3)", "aaaa", {1, 3}, "aa", true, false, 2},
            {"aaaa: from [2,4) there is no more", "aaaa", {2, 4}, "aa", true, false, kNotFound},
            {"caret before the text finds the first", "aaaa", {0, 0}, "aa", true, false, 0},
            // Upwards from the end: the later occurrence first, then the earlier one, then none.
            {"up from the end", twice, {15, 15}, "one", false, false, 8},
            {"up from the later one", twice, {8, 11}, "one", false, false, 0},
            {"up from the earlier one", twice, {0, 3}, "one", false, false, kNotFound},
            {"up from offset 0", twice, {0, 0}, "one", false, false, kNotFound},
            {"up from offset 0 with a selection", twice, {0, 5}, "two", false, false, kNotFound},
            // Upwards the first candidate is one character before the selection's start, even
            // when the occurrence reaches past it.
            {"up finds an occurrence across the caret", "abcd", {3, 3}, "cd", false, false, 2},
            {"up from the end, text ends in it", "abcd", {4, 4}, "cd", false, false, 2},
            {"up with a text shorter than the search", "ab", {2, 2}, "abc", false, false, kNotFound},
            // Downwards a selection that does not hold the search text is searched itself.
            {"non-matching selection: its own start", "abcabc", {0, 2}, "abc", true, false, 0},
            {"matching selection: the next one", "abcabc", {0, 3}, "abc", true, false, 3},
            {"longer selection starting with it", "abcabc", {0, 4}, "abc", true, false, 0},
            {"down: no room left", "abc", {2, 2}, "bc", true, false, kNotFound},
            {"down from the end", "abc", {3, 3}, "c", true, false, kNotFound},
            {"no wrap-around downwards", "xx abc", {4, 4}, "abc", true, false, kNotFound},
            {"no wrap-around upwards", "abc xx", {2, 2}, "xx", false, false, kNotFound},
            // Case.
            {"case off: ABC finds abc", "xx abc", {0, 0}, "ABC", true, false, 3},
            {"case on: ABC does not find abc", "xx abc", {0, 0}, "ABC", true, true, kNotFound},
            {"case on: exact", "xx ABC abc", {0, 0}, "abc", true, true, 7},
            {"case off upwards", "ABC xx", {6, 6}, "abc", false, false, 0},
            {"case off: a matching selection in other case moves on", "ABCabc", {0, 3}, "abc", true, false, 3},
            {"case on: the selection in other case does not match", "ABCabc", {0, 3}, "abc", true, true, 3},
            {"case on: selection in other case, search starts at it", "abcABC", {3, 6}, "abc", true, true,
             kNotFound},
            // A selection is compared by its first line: one with a line break never matches.
            {"selection across a line break is searched itself", "ab\r\nab", {0, 4}, "ab\r\n", true, false, 0},
            {"search text with a line break", "x\r\ny\r\ny", {0, 0}, "\r\ny", true, true, 1},
            {"empty search text", "abc", {0, 0}, "", true, false, kNotFound},
            {"empty text", "", {0, 0}, "a", true, false, kNotFound},
            {"selection past the end is taken as the end", "abc", {9, 9}, "c", false, false, 2},
        },
        CodePageRules());
}

// With the Western rules "CAF\xC9" finds "caf\xE9" only when case is off. The default rules leave
// 0xC9 unfolded, so the same search fails.
TEST(FindTextTest, CodePageCaseFolding)
{
    const CodePageRules western = WesternRules();
    RunFindCases(
        {
            {"É finds é with case off", "caf\xE9", {0, 0}, "CAF\xC9", true, false, 0},
            {"É does not find é with case on", "caf\xE9", {0, 0}, "CAF\xC9", true, true, kNotFound},
            {"× and ÷ are no letters", "\xF7", {0, 0}, "\xD7", true, false, kNotFound},
        },
        western);
    // The portable default folds ASCII only.
    EXPECT_EQ(core::FindText("caf\xE9", {0, 0}, "CAF\xC9", true, false, CodePageRules()), kNotFound);
}

TEST(FindTextTest, DoubleByteRulesGoByCharacters)
{
    const CodePageRules dbcs = DoubleByteRules();
    // Bytes 0x81 and 'A' form one character, so an 'A' search must not stop at offset 1.
    const std::string kanji = "\x81\x41";              // one character whose trail byte is 'A'
    // Characters start at 0, 2 and 4. A search that steps past a matching selection moves on by a
    // whole character, two bytes.
    const std::string three = kanji + kanji + kanji;  // offsets 0, 2, 4
    // In "A" + kanji + "A" + kanji the 'A' bytes sit at 0, 2, 3 and 5, but 2 and 5 are trail
    // bytes. Searching up from 6 therefore finds 3. "\x81" "a" would equal the kanji if its trail
    // byte were folded; double-byte characters compare exactly instead.
    RunFindCases(
        {
            {"a trail byte is never a match", kanji + "xA", {0, 0}, "A", true, true, 3},
            {"nor with case off", kanji + "xA", {0, 0}, "a", true, false, 3},
            {"upwards a trail byte is never a match", "A" + kanji + "x", {4, 4}, "A", false, true, 0},
            {"matching selection moves one character on", three, {0, 2}, kanji, true, true, 2},
            {"from the second", three, {2, 4}, kanji, true, true, 4},
            {"from the third", three, {4, 6}, kanji, true, true, kNotFound},
            {"up: one character back", three, {4, 6}, kanji, false, true, 2},
            {"up from the end", three, {6, 6}, kanji, false, true, 4},
            {"up: the nearest before the start", "A" + kanji + "A" + kanji, {6, 6}, "A", false, true, 3},
            {"double-byte characters compare exactly", kanji, {0, 0}, "\x81" "a", true, false, kNotFound},
            {"single-byte characters still fold", kanji + "Ab", {0, 0}, kanji + "aB", true, false, 0},
        },
        dbcs);
}

TEST(SelectionTextTest, FirstLineAndMatch)
{
    const CodePageRules rules;
    // The selection's bytes are taken up to its first line break and clamped to the text. [3,8)
    // begins at the CR and gives "", and [1,99) in "one" gives "ne".
    EXPECT_EQ(core::SelectionFirstLine("one\r\ntwo", {0, 8}), "one");
    EXPECT_EQ(core::SelectionFirstLine("one\r\ntwo", {5, 8}), "two");
    EXPECT_EQ(core::SelectionFirstLine("one\r\ntwo", {3, 8}), "");
    EXPECT_EQ(core::SelectionFirstLine("one", {2, 2}), "");
    EXPECT_EQ(core::SelectionFirstLine("one", {1, 99}), "ne");

    // The selection's first line must equal the whole search text. A selection longer than the
    // search text, or an empty search text, never matches.
    EXPECT_TRUE(core::SelectionMatches("xABCx", {1, 4}, "abc", false, rules));
    EXPECT_FALSE(core::SelectionMatches("xABCx", {1, 4}, "abc", true, rules));
    EXPECT_FALSE(core::SelectionMatches("xabcx", {1, 5}, "abc", true, rules)) << "longer";
    EXPECT_FALSE(core::SelectionMatches("xabcx", {1, 1}, "", true, rules)) << "empty";
}

TEST(SelectionTextTest, CutToTheDialogsBuffer)
{
    const std::string twoHundred(200, 'q');
    // The limit of 127 is a byte count, and a text shorter than it comes back unchanged.
    EXPECT_EQ(core::CutToBytes(twoHundred, 127, CodePageRules()).size(), 127u);
    EXPECT_EQ(core::CutToBytes("short", 127, CodePageRules()), "short");
    // A double-byte character across the cut is left out whole.
    const std::string text = std::string(126, 'q') + "\x81\x41" + "z";
    // The double-byte character starts at 126 and needs bytes 126 and 127. A limit of 127 leaves
    // it out whole, while 128 keeps it.
    EXPECT_EQ(core::CutToBytes(text, 127, DoubleByteRules()), std::string(126, 'q'));
    EXPECT_EQ(core::CutToBytes(text, 128, DoubleByteRules()), std::string(126, 'q') + "\x81\x41");
}

// Matching runs left to right and resumes after each replacement, so inserted text is never
// searched again. result.text is empty both when nothing matched and when the result would exceed
// nMax bytes; bTooLong tells the two apart. Example: "aXa" becomes "aaaXaaa", 7 bytes, which fits
// nMax 7 but not 6.
TEST(ReplaceAllTest, Cases)
{
    const struct {
        const char* name;
        std::string text, find, replace;
        bool bMatchCase;
        std::size_t nMax;
        std::string expected;
        std::size_t nReplaced;
        bool bTooLong;
    } cases[] = {
        {"inserted text is not searched again", "aXa", "a", "aa", false, 100, "aaXaa", 2, false},
        {"no occurrence", "xyz", "a", "b", false, 100, "", 0, false},
        {"left to right, never overlapping", "aaaaa", "aa", "b", false, 100, "bba", 2, false},
        {"shrinking to nothing", "e-e-e", "e", "", false, 100, "--", 3, false},
        {"case off", "Ee", "e", "x", false, 100, "xx", 2, false},
        {"case on", "Ee", "e", "x", true, 100, "Ex", 1, false},
        {"exactly at the limit", "aXa", "a", "aaa", false, 7, "aaaXaaa", 2, false},
        {"one byte over the limit", "aXa", "a", "aaa", false, 6, "", 2, true},
        {"over the limit only at the end", "a" + std::string(10, '-'), "a", "aa", false, 11, "", 1, true},
        {"occurrence at the very end", "--ab", "ab", "c", false, 100, "--c", 1, false},
    };
    for (const auto& c : cases) {
        const auto result = core::ReplaceAll(c.text, c.find, c.replace, c.bMatchCase, CodePageRules(), c.nMax);
        EXPECT_EQ(result.text, c.expected) << c.name;
        EXPECT_EQ(result.bTooLong, c.bTooLong) << c.name;
        // The count is only compared for rows whose result fit within nMax.
        if (!c.bTooLong) {
            EXPECT_EQ(result.nReplaced, c.nReplaced) << c.name;
        }
    }
}

TEST(ReplaceAllTest, DoubleByteTrailBytesAreLeftAlone)
{
    // The 'A' inside "\x81\x41" is a trail byte, so only the standalone 'A' at offset 2 is
    // replaced.
    const auto result = core::ReplaceAll("\x81\x41" "A", "A", "B", true, DoubleByteRules(), 100);
    EXPECT_EQ(result.text, "\x81\x41" "B");
    EXPECT_EQ(result.nReplaced, 1u);
}

}  // namespace

namespace {

// The plainest search there is: every candidate from the start, compared byte by byte.
std::optional<std::size_t> NaiveFirst(const std::string& text, const std::string& find, bool bMatchCase)
{
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values.
    // In the C locale, tolower folds ASCII only, the same as the default CodePageRules.
    const auto fold = [&](char c) { return bMatchCase ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // The bound runs no candidate at all when find is longer than text. find is never empty here
    // (1 + next() % 4): this loop would return 0 for it, while FindText finds nothing for an empty
    // search.
    for (std::size_t q = 0; q + find.size() <= text.size(); ++q) {
        bool same = true;
        for (std::size_t i = 0; i < find.size() && same; ++i)
            same = fold(text[q + i]) == fold(find[i]);
        if (same)
            return q;
    }
    return std::nullopt;
}

// The scan that rules out eight candidates at a time must find exactly what the plain one does,
// wherever the occurrence falls against those groups of eight and the text's end.
TEST(FindTextTest, AgreesWithThePlainSearchEverywhere)
{
    unsigned seed = 12345;
    // The fixed seed makes every run produce the same 4000 texts. Each call returns bits 16 to 30
    // of the new seed.
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    // Letters in both cases plus a CR, so case folding and line breaks both come up. The closing
    // NUL is never picked because the index is taken mod 5.
    const char alphabet[] = "aAbB\r";
    for (int round = 0; round < 4000; ++round) {
        // Texts run from 0 to 39 bytes and searches from 1 to 4, so occurrences land at every
        // position against the groups of eight. Some searches are longer than their text.
        std::string text(next() % 40, ' ');
        for (char& c : text)
            c = alphabet[next() % 5];
        std::string find(1 + next() % 4, ' ');
        for (char& c : find)
            c = alphabet[next() % 5];
        for (bool bMatchCase : {true, false}) {
            // Searching down from an empty selection at 0 makes FindText return the first
            // occurrence, which is what NaiveFirst computes.
            EXPECT_EQ(core::FindText(text, {0, 0}, find, true, bMatchCase, CodePageRules()),
                      NaiveFirst(text, find, bMatchCase))
                << "text \"" << text << "\", find \"" << find << "\", case " << bMatchCase;
        }
    }
}

}  // namespace
