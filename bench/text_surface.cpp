// The text surface's core on the largest text (1,048,575 bytes) in five shapes: ordinary lines,
// one paragraph, 10-byte lines, lines full of tabs, and double-byte text. Times laying the text
// out, a typed key at the start, middle and end (buffer, hard lines and visual lines brought up
// to date), a change of width, and Replace All of 'e' by 'E' through the same search the Replace
// dialog uses; prints the memory the surface holds per byte of text. Medians of several runs.
// Run with tools/bench (under Wine); never part of the tests.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/text_buffer.h"
#include "core/text_layout.h"
#include "core/text_search.h"
#include "support/text_shapes.h"
#include "support/side_by_side.h"

namespace {

constexpr std::size_t kSize = bench::kLargestText;
constexpr int kRuns = 9;

// About a 9-pixel proportional font: widths from 3 to 11, double-byte characters 16 wide.
core::CharWidths Widths(bool doubleByte)
{
    core::CharWidths widths;
    for (int b = 0; b < 256; ++b) widths.single[b] = 3 + (b * 7) % 9;
    widths.tabStop = 8 * 7;
    widths.doubleByte = 16;
    if (doubleByte) {
        for (int b = 0x81; b <= 0x9F; ++b) widths.lead[b] = true;
        for (int b = 0xE0; b <= 0xFC; ++b) widths.lead[b] = true;
    }
    return widths;
}

double TimeMs(const std::function<void()>& work)
{
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return bench::Median(runs);
}

}  // namespace

int main()
{
    std::printf("text surface core, %zu bytes, median of %d runs (goals: layout < 50 ms, key < 2 ms,\n"
                "width change < 20 ms, Replace All < 100 ms, memory < 4 bytes per byte)\n\n",
                kSize, kRuns);
    std::printf("%-14s %10s %10s %10s %10s %10s %12s %10s\n", "shape", "layout ms", "key start", "key mid",
                "key end", "width ms", "replace ms", "bytes/byte");
    for (const bench::TextShape& shape : bench::TextShapes()) {
        const core::CharWidths widths = Widths(shape.doubleByte);
        core::TextBuffer text;
        core::HardLines lines;
        core::WrapLayout layout;
        const int width = 950;

        const double layoutMs = TimeMs([&] {
            text.Assign(shape.text);
            lines.Build(text);
            layout.Build(text, lines, widths, width);
        });

        auto keyAt = [&](std::size_t pos) {
            return TimeMs([&] {
                text.Insert(pos, "x");
                lines.Update(text, pos, 0, 1);
                layout.Update(text, lines, widths, pos, 0, 1);
                text.Erase(pos, 1);
                lines.Update(text, pos, 1, 0);
                layout.Update(text, lines, widths, pos, 1, 0);
            }) / 2;  // a key typed and taken back: two edits
        };
        const double keyStart = keyAt(0);
        const double keyMiddle = keyAt(text.size() / 2);
        const double keyEnd = keyAt(text.size());

        int nextWidth = 700;
        const double widthMs = TimeMs([&] {
            layout.Build(text, lines, widths, nextWidth);
            nextWidth = nextWidth == 700 ? 950 : 700;
        });

        const core::CodePageRules rules;
        const double replaceMs = TimeMs([&] {
            const core::ReplaceAllResult result =
                core::ReplaceAll(text.Contiguous(), "e", "E", true, rules, kSize + 1);
            if (result.nReplaced > 0) text.Assign(result.text);
            lines.Build(text);
            layout.Build(text, lines, widths, width);
            text.Assign(shape.text);  // the next run replaces again
        });

        text.Assign(shape.text);
        lines.Build(text);
        layout.Build(text, lines, widths, width);
        const double perByte =
            static_cast<double>(text.capacity() + 4 * (lines.Count() + layout.Count())) / static_cast<double>(kSize);
        std::printf("%-14s %10.2f %10.3f %10.3f %10.3f %10.2f %12.2f %10.2f   (%zu hard lines, %zu visual)\n",
                    shape.name, layoutMs, keyStart, keyMiddle, keyEnd, widthMs, replaceMs, perByte, lines.Count(),
                    layout.Count());
    }
    return 0;
}
