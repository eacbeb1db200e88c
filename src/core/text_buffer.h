// The bytes of a text being edited, as a gap buffer: one block of memory holding the text with a
// hole at the place of the last edit.
//
// Why a gap buffer and not a piece table: edits come where the caret is, one after another, so
// almost every edit lands at the gap and costs only the bytes it adds. Moving the gap to an edit
// elsewhere is one memmove of at most the whole text (1 MiB: about 50 us on this machine, far
// below a frame). And the text is always two plain spans, so search, store and print read it in
// place, or as one span after the gap is moved to the end, instead of walking pieces. Memory is
// the text plus the gap (the gap grows by an eighth of the text, so at most about 1.2 bytes per
// byte), against a piece table's pieces and the original file kept whole beside the edits.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace core {

class TextBuffer {
public:
    // Hands out memory for the buffer; nullptr when there is none. Tests give one that runs out.
    using Allocate = char* (*)(std::size_t bytes);
    static char* AllocateFromHeap(std::size_t bytes);

    explicit TextBuffer(Allocate allocate = AllocateFromHeap) : m_allocate(allocate) {}

    std::size_t size() const { return m_size - (m_gapEnd - m_gapStart); }
    bool empty() const { return size() == 0; }
    // Bytes held, text and gap together.
    std::size_t capacity() const { return m_size; }

    char at(std::size_t pos) const { return pos < m_gapStart ? m_data[pos] : m_data[pos + (m_gapEnd - m_gapStart)]; }

    // [pos, pos + n) as the part before the gap and the part after it (either may be empty);
    // the range is clipped to the text.
    std::pair<std::string_view, std::string_view> Spans(std::size_t pos, std::size_t n) const;
    std::string Text(std::size_t pos, std::size_t n) const;
    std::string Text() const { return Text(0, size()); }
    // The whole text as one span: moves the gap to the end. Valid until the next edit.
    std::string_view Contiguous();
    // The same followed by a NUL byte kept in the gap, for readers that want a C string;
    // nullptr when no memory for that byte could be had.
    const char* CString();

    // Each returns false and leaves the text exactly as it was when memory cannot be had. The
    // bytes given must not lie in this buffer: growing it may move them.
    bool Assign(std::string_view bytes);
    bool Insert(std::size_t pos, std::string_view bytes);
    bool Replace(std::size_t pos, std::size_t n, std::string_view bytes);
    void Erase(std::size_t pos, std::size_t n);

private:
    void MoveGap(std::size_t pos);
    // Makes the gap at least `bytes` long; false when memory cannot be had.
    bool Reserve(std::size_t bytes);

    Allocate m_allocate;
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;  // bytes held
    std::size_t m_gapStart = 0;
    std::size_t m_gapEnd = 0;
};

}  // namespace core
