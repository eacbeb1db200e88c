// Where the lines of a text begin: the hard lines its line feeds make, and the visual lines they
// wrap into at a given width. Both are kept up to date after an edit without laying out the
// whole text again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/text_buffer.h"

namespace core {

// Hard lines: a line begins at offset 0 and after every LF, as the platform's edit control shows
// them. A CR before the LF (and a second one before that: the soft break "CR CR LF") is part of
// the break, not of the line; a lone CR is shown as a character and breaks nothing.
class HardLines {
public:
    void Build(const TextBuffer& text);
    // After text[pos, pos + removed) was replaced by `inserted` bytes, now at [pos, pos + inserted).
    void Update(const TextBuffer& text, std::size_t pos, std::size_t removed, std::size_t inserted);

    std::size_t Count() const { return m_starts.size(); }
    std::size_t Start(std::size_t line) const { return m_starts[line]; }
    // The line holding the byte at `offset` (the last line for the text's end).
    std::size_t LineOf(std::size_t offset) const;
    // Where the line's own bytes end: before its line break, or at the text's end.
    std::size_t TextEnd(const TextBuffer& text, std::size_t line) const;

    const std::vector<std::uint32_t>& Starts() const { return m_starts; }

private:
    std::vector<std::uint32_t> m_starts{0};
};

// How wide each character is, in pixels, for laying a text out.
class CharWidths {
public:
    virtual ~CharWidths() = default;

    std::array<int, 256> single{};  // the width of each single-byte character
    std::array<bool, 256> lead{};   // bytes that begin a double-byte character
    int tabStop = 0;                // tab stops fall at every multiple of this (8 average widths)

    // The width of the double-byte character lead, trail. Asked only for lead bytes.
    virtual int DoubleByte(unsigned char leadByte, unsigned char trailByte) const;
    int doubleByte = 0;  // what DoubleByte gives unless overridden
};

// Visual lines: each hard line wrapped at `width` pixels, at the last space or tab that lets the
// line fit, or between two characters when a word alone is wider than the line. Spaces may hang
// past the edge. A width of zero or less does not wrap: one visual line per hard line.
class WrapLayout {
public:
    void Build(const TextBuffer& text, const HardLines& lines, const CharWidths& widths, int width);
    // After an edit (as for HardLines::Update, which must have run first): lays out again only from
    // the visual line the edit can change until the breaks fall where they fell before. Gives the
    // number of visual lines laid out again.
    std::size_t Update(const TextBuffer& text, const HardLines& lines, const CharWidths& widths, std::size_t pos,
                       std::size_t removed, std::size_t inserted);

    int Width() const { return m_width; }
    std::size_t Count() const { return m_starts.size(); }
    std::size_t Start(std::size_t line) const { return m_starts[line]; }
    // The visual line holding `offset`; at a wrap, the line that begins there.
    std::size_t LineOf(std::size_t offset) const;
    // Where the visual line's own bytes end: before the next visual line, or before a line break.
    std::size_t TextEnd(const TextBuffer& text, const HardLines& lines, std::size_t line) const;

    const std::vector<std::uint32_t>& Starts() const { return m_starts; }

private:
    // Wraps from `from` (the start of a visual line) to the end of the text, calling `emit` with
    // the start of every visual line after the first until it returns false.
    void WrapFrom(const TextBuffer& text, const HardLines& lines, const CharWidths& widths, std::size_t from,
                  const std::function<bool(std::size_t)>& emit) const;

    std::vector<std::uint32_t> m_starts{0};
    int m_width = 0;
};

// Measures within one visual line, from its start; tabs reach the next tab stop from there.
// The x of `offset` (the left edge of the character there).
int XOf(const TextBuffer& text, const CharWidths& widths, std::size_t lineStart, std::size_t offset);
// The character boundary in [lineStart, lineEnd] nearest to x.
std::size_t OffsetAtX(const TextBuffer& text, const CharWidths& widths, std::size_t lineStart, std::size_t lineEnd,
                      int x);

// Character boundaries in double-byte code pages, read backwards only over the run of lead bytes
// before the offset. A lead byte pairs with the next byte unless that is a control character.
// `offset`, or the start of the double-byte character it falls inside.
std::size_t CharStartAtOrBefore(const TextBuffer& text, const CharWidths& widths, std::size_t offset);
// The start of the character before `offset`, and the end of the character at it.
std::size_t PreviousCharStart(const TextBuffer& text, const CharWidths& widths, std::size_t offset);
std::size_t NextCharEnd(const TextBuffer& text, const CharWidths& widths, std::size_t offset);

}  // namespace core
