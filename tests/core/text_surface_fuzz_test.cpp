// Seeded fuzzing of the text surface's logic against a plain model: random edits and undos, with
// bytes chosen to hit line breaks, lone CRs, tabs, spaces and double-byte pairs and stray lead
// bytes. After every step the buffer must hold the model's text, and the kept hard and visual
// lines must be exactly what laying out the whole text again gives.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/edit_undo.h"
#include "core/text_buffer.h"
#include "core/text_layout.h"

using namespace core;

namespace {

constexpr unsigned kSeeds[] = {1, 7, 2026, 99991};
constexpr int kStepsPerSeed = 2000;

// Widths that differ per byte, so a break depends on what exactly is in the line.
CharWidths UnevenWidths()
{
    CharWidths widths;
    for (int b = 0; b < 256; ++b) widths.single[b] = 3 + b % 7;
    for (int b = 0x81; b <= 0x9F; ++b) widths.lead[b] = true;
    widths.doubleByte = 14;
    widths.tabStop = 32;
    return widths;
}

std::string RandomBytes(std::mt19937& random)
{
    static const char kAlphabet[] = {'a', 'b', 'w', ' ', ' ', '\t', '\r', '\n', '\x82', '\xa0', '\x9f', 'Z'};
    std::string bytes;
    const int length = static_cast<int>(random() % 6 == 0 ? random() % 200 : random() % 5);
    for (int i = 0; i < length; ++i) bytes.push_back(kAlphabet[random() % sizeof(kAlphabet)]);
    return bytes;
}

TEST(TextSurfaceFuzzTest, KeptLinesAlwaysEqualAFreshLayout)
{
    const CharWidths widths = UnevenWidths();
    for (const unsigned seed : kSeeds) {
        std::mt19937 random(seed);
        const int width = 20 + static_cast<int>(random() % 200);
        std::string model;
        TextBuffer text;
        HardLines lines;
        lines.Build(text);
        WrapLayout layout;
        layout.Build(text, lines, widths, width);
        EditUndo undo;

        for (int step = 0; step < kStepsPerSeed; ++step) {
            const std::size_t size = model.size();
            std::size_t pos = size == 0 ? 0 : random() % (size + 1);
            std::size_t removed = 0;
            std::string inserted;
            if (random() % 8 == 0 && undo.CanUndo()) {
                const EditUndo::Step pending = undo.Pending();
                ASSERT_TRUE(undo.Undo(text));
                pos = pending.pos;
                removed = pending.length;
                inserted = pending.text;
                model.replace(pos, removed, inserted);
            } else {
                removed = size == pos ? 0 : random() % std::min<std::size_t>(size - pos + 1, 40);
                inserted = RandomBytes(random);
                const std::string was = model.substr(pos, removed);
                ASSERT_TRUE(text.Replace(pos, removed, inserted));
                undo.Record(pos, was, inserted.size());
                model.replace(pos, removed, inserted);
            }
            lines.Update(text, pos, removed, inserted.size());
            layout.Update(text, lines, widths, pos, removed, inserted.size());

            ASSERT_EQ(text.Text(), model) << "seed " << seed << " step " << step;
            HardLines freshLines;
            freshLines.Build(text);
            ASSERT_EQ(lines.Starts(), freshLines.Starts()) << "seed " << seed << " step " << step;
            WrapLayout fresh;
            fresh.Build(text, freshLines, widths, width);
            ASSERT_EQ(layout.Starts(), fresh.Starts()) << "seed " << seed << " step " << step << " edit at " << pos
                                                        << " -" << removed << " +" << inserted.size();
            for (const std::uint32_t start : layout.Starts())
                ASSERT_EQ(CharStartAtOrBefore(text, widths, start), start)
                    << "a visual line begins inside a double-byte character, seed " << seed << " step " << step;
        }
    }
}

}  // namespace
