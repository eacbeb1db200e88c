#include "core/style_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using core::ReadStyleTable;
using core::StyleTableReading;
using core::StyleValue;

TEST(StyleTableTest, ReadsColoursNumbersCommentsAndBothLineEnds)
{
    const StyleTableReading reading = ReadStyleTable(
        "# Office 2007, blue\r\n"
        "\r\n"
        "BarFace = #DDE9F7\r\n"
        "  MenuHighlight\t=\t#ffe7a2   # warm yellow\n"
        "MenuItemHeight=23\n"
        "Tab_Border_2 = 0");
    ASSERT_TRUE(reading.ok) << reading.error << " on line " << reading.errorLine;
    EXPECT_EQ(reading.table.Entries().size(), 4u);
    EXPECT_EQ(reading.table.Colour("BarFace"), 0xDDE9F7u);
    EXPECT_EQ(reading.table.Colour("MenuHighlight"), 0xFFE7A2u);
    EXPECT_EQ(reading.table.Number("MenuItemHeight"), 23);
    EXPECT_EQ(reading.table.Number("Tab_Border_2"), 0);
    // A value of the other kind, or a key that is not there, reads as missing.
    EXPECT_FALSE(reading.table.Number("BarFace"));
    EXPECT_FALSE(reading.table.Colour("MenuItemHeight"));
    EXPECT_FALSE(reading.table.Colour("barface"));
}

TEST(StyleTableTest, RefusesFaultyLinesAndNamesTheFirst)
{
    struct Case {
        std::string text;
        size_t line;
    };
    const Case cases[] = {
        {"A = #123456\nB #123456\n", 2},          // no '='
        {"A = #12345\n", 1},                      // colour too short
        {"A = #1234567\n", 1},                    // colour too long
        {"A = #12345G\n", 1},                     // not hex
        {"A = 10000\n", 1},                       // number too large
        {"A = -1\n", 1},                          // no sign
        {"A = \n", 1},                            // no value
        {"A = 12 13\n", 1},                       // two values
        {"1A = 1\n", 1},                          // key must begin with a letter
        {"A-B = 1\n", 1},                         // no '-' in keys
        {" = 1\n", 1},                            // empty key
        {"A = 1\nB = 2\nA = 3\n", 3},             // repeated key
        {std::string("A = 1\nB = 2") + std::string(1, '\0') + "\n", 2},  // NUL byte
        {"A = 1\n" + std::string(core::kLongestStyleLine + 1, '#') + "\n", 2},
        {std::string(core::kLongestStyleKey + 1, 'K') + " = 1\n", 1},
    };
    for (const Case& c : cases) {
        const StyleTableReading reading = ReadStyleTable(c.text);
        EXPECT_FALSE(reading.ok) << c.text;
        EXPECT_EQ(reading.errorLine, c.line) << c.text;
        EXPECT_TRUE(reading.table.Entries().empty()) << c.text;
    }
}

TEST(StyleTableTest, LimitsAreExactBounds)
{
    // The longest line, the longest key and the most entries are still read.
    std::string longLine = "A = 1 #";
    longLine += std::string(core::kLongestStyleLine - longLine.size(), 'x');
    EXPECT_TRUE(ReadStyleTable(longLine).ok);
    EXPECT_TRUE(ReadStyleTable(std::string(core::kLongestStyleKey, 'K') + " = #000000").ok);
    EXPECT_TRUE(ReadStyleTable("A = 9999").ok);

    std::string many;
    for (size_t i = 0; i < core::kMostStyleEntries; ++i) many += "K" + std::to_string(i) + " = 1\n";
    EXPECT_TRUE(ReadStyleTable(many).ok);
    const StyleTableReading tooMany = ReadStyleTable(many + "Last = 1\n");
    EXPECT_FALSE(tooMany.ok);
    EXPECT_EQ(tooMany.errorLine, core::kMostStyleEntries + 1);

    // Text past the largest size is refused whole, before any line is read.
    std::string big(core::kLargestStyleText, '\n');
    EXPECT_TRUE(ReadStyleTable(big).ok);
    big += "\n";
    const StyleTableReading tooBig = ReadStyleTable(big);
    EXPECT_FALSE(tooBig.ok);
    EXPECT_EQ(tooBig.errorLine, 0u);
}

TEST(StyleTableTest, WrittenTableReadsBackEqual)
{
    core::StyleTable table;
    ASSERT_TRUE(table.Add("Face", StyleValue{StyleValue::Kind::Colour, 0x0A0B0C}));
    ASSERT_TRUE(table.Add("Height", StyleValue{StyleValue::Kind::Number, 9999}));
    ASSERT_FALSE(table.Add("Face", StyleValue{StyleValue::Kind::Number, 1}));
    const StyleTableReading reading = ReadStyleTable(core::WriteStyleTable(table));
    ASSERT_TRUE(reading.ok) << reading.error;
    EXPECT_EQ(reading.table, table);
}

// Random damage to a valid table: the reader must stay inside its input (the sanitizers watch),
// and whatever it accepts must be a well-formed table that writes and reads back the same.
TEST(StyleTableFuzzTest, DamagedTablesAreRefusedOrReadSoundly)
{
    const std::string seed =
        "# seed\r\n"
        "BarFaceLight = #E3EFFF\r\n"
        "BarFaceDark  = #AFD2FF   # lower edge\r\n"
        "MenuItemHeight = 22\r\n"
        "\r\n"
        "TabActive = #FFFFFF\n";
    const std::string alphabet = std::string("#=\r\n\t 0123456789ABCDEFabcdefXYZ_-") + '\0' + '\xff';
    std::mt19937 random(20261216);
    size_t accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = seed;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            const size_t at = text.empty() ? 0 : random() % (text.size() + 1);
            switch (random() % 5) {
            case 0:  // overwrite a byte
                if (at < text.size()) text[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:  // insert bytes
                text.insert(at, 1 + random() % 4, alphabet[random() % alphabet.size()]);
                break;
            case 2:  // delete a run
                if (at < text.size()) text.erase(at, 1 + random() % 8);
                break;
            case 3:  // any byte at all
                if (at < text.size()) text[at] = static_cast<char>(random() % 256);
                break;
            case 4:  // a long run, to reach the line limit
                text.insert(at, random() % 300, 'k');
                break;
            }
        }
        const StyleTableReading reading = ReadStyleTable(text);
        const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (!reading.ok) {
            ASSERT_TRUE(reading.table.Entries().empty());
            ASSERT_LE(reading.errorLine, lines);
            ASSERT_FALSE(reading.error.empty());
            continue;
        }
        ++accepted;
        ASSERT_LE(reading.table.Entries().size(), core::kMostStyleEntries);
        for (const core::StyleEntry& entry : reading.table.Entries()) {
            ASSERT_TRUE(core::IsStyleKey(entry.key)) << entry.key;
            if (entry.value.kind == StyleValue::Kind::Colour)
                ASSERT_LE(entry.value.value, 0xFFFFFFu);
            else
                ASSERT_LE(entry.value.value, static_cast<uint32_t>(core::kLargestStyleNumber));
        }
        const StyleTableReading again = ReadStyleTable(core::WriteStyleTable(reading.table));
        ASSERT_TRUE(again.ok) << again.error;
        ASSERT_EQ(again.table, reading.table);
    }
    // The damage is mild enough that some tables survive, so the acceptance path is exercised.
    EXPECT_GT(accepted, 100u);
}

}  // namespace
