/*
 * Implements the gap buffer's reads and edits. Reads go through Spans, which splits a range where
 * it crosses the gap. Edits go through Replace, which reserves room, moves the gap to the edit and
 * writes into it. Reserve reallocates with the text before the gap at the front of the new block
 * and the text after it at the back. Contiguous and CString first move the gap to the end.
 */
#include "core/text_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace core {

char* TextBuffer::AllocateFromHeap(std::size_t bytes)
{
    // The nothrow form gives nullptr on failure, which Reserve turns into false instead of an
    // exception.
    return new (std::nothrow) char[bytes];
}

std::pair<std::string_view, std::string_view> TextBuffer::Spans(std::size_t pos, std::size_t n) const
{
    const std::size_t length = size();
    pos = std::min(pos, length);
    n = std::min(n, length - pos);
    const std::size_t end = pos + n;
    const char* data = m_data.get();
    if (end <= m_gapStart)
        return {std::string_view(data + pos, n), {}};
    const std::size_t gap = m_gapEnd - m_gapStart;
    if (pos >= m_gapStart)
        return {std::string_view(data + pos + gap, n), {}};
    // For a range across the gap, e.g. gap [4, 10), pos 2, n 5: the first span is data + 2, length
    // 2, and the second is data + 10, length 3.
    return {std::string_view(data + pos, m_gapStart - pos), std::string_view(data + m_gapEnd, end - m_gapStart)};
}

std::string TextBuffer::Text(std::size_t pos, std::size_t n) const
{
    const auto [first, second] = Spans(pos, n);
    std::string text;
    text.reserve(first.size() + second.size());
    text.append(first);
    text.append(second);
    return text;
}

std::string_view TextBuffer::Contiguous()
{
    MoveGap(size());
    return std::string_view(m_data.get(), m_gapStart);
}

const char* TextBuffer::CString()
{
    if (!Reserve(1))
        return nullptr;
    MoveGap(size());
    // The NUL sits in the gap, so size() is unchanged and the next edit may overwrite it.
    m_data[m_gapStart] = '\0';
    return m_data.get();
}

void TextBuffer::MoveGap(std::size_t pos)
{
    if (pos == m_gapStart)
        return;
    char* data = m_data.get();
    const std::size_t gap = m_gapEnd - m_gapStart;
    // Moving left shifts [pos, gapStart) up against the gap's end; moving right pulls bytes from
    // after the gap down. memmove is used because the regions may overlap.
    if (pos < m_gapStart)
        std::memmove(data + pos + gap, data + pos, m_gapStart - pos);
    else
        std::memmove(data + m_gapStart, data + m_gapEnd, pos - m_gapStart);
    m_gapStart = pos;
    m_gapEnd = pos + gap;
}

bool TextBuffer::Reserve(std::size_t bytes)
{
    const std::size_t gap = m_gapEnd - m_gapStart;
    if (gap >= bytes)
        return true;
    const std::size_t length = size();
    // Room for the new bytes and an eighth of the text more, so typing rarely copies the text.
    const std::size_t capacity = length + bytes + std::max<std::size_t>(length / 8, 4096);
    char* fresh = m_allocate(capacity);
    if (fresh == nullptr)
        return false;
    const std::size_t after = m_size - m_gapEnd;
    if (m_data) {
        std::memcpy(fresh, m_data.get(), m_gapStart);
        // The text after the gap goes to the end of the new block, so the gap keeps its start and
        // takes all the added room.
        std::memcpy(fresh + capacity - after, m_data.get() + m_gapEnd, after);
    }
    m_data.reset(fresh);
    m_size = capacity;
    m_gapEnd = capacity - after;
    return true;
}

bool TextBuffer::Assign(std::string_view bytes)
{
    // Filling a separate buffer means a failed allocation leaves this one untouched.
    TextBuffer fresh(m_allocate);
    if (!fresh.Insert(0, bytes))
        return false;
    std::swap(m_data, fresh.m_data);
    std::swap(m_size, fresh.m_size);
    std::swap(m_gapStart, fresh.m_gapStart);
    std::swap(m_gapEnd, fresh.m_gapEnd);
    return true;
}

bool TextBuffer::Insert(std::size_t pos, std::string_view bytes)
{
    return Replace(pos, 0, bytes);
}

bool TextBuffer::Replace(std::size_t pos, std::size_t n, std::string_view bytes)
{
    const std::size_t length = size();
    pos = std::min(pos, length);
    n = std::min(n, length - pos);
    // The bytes removed give their room to the new ones, so only the difference is reserved.
    if (bytes.size() > n && !Reserve(bytes.size() - n))
        return false;
    MoveGap(pos);
    // Widening the gap over the n bytes deletes them. The new bytes are then written at the gap's
    // start.
    m_gapEnd += n;
    if (!bytes.empty())
        std::memcpy(m_data.get() + m_gapStart, bytes.data(), bytes.size());
    m_gapStart += bytes.size();
    return true;
}

void TextBuffer::Erase(std::size_t pos, std::size_t n)
{
    // Replace with no bytes never reserves, so it cannot fail here.
    Replace(pos, n, {});
}

}  // namespace core
