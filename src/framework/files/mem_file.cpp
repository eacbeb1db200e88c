/*
 * Emulates a file over a byte vector: m_position is a cursor that Read, Write and Seek move, and
 * it may lie past the end of the data.
 */
#include "framework/files/mem_file.h"

#include <algorithm>
#include <cstring>

#include "framework/files/exceptions.h"

unsigned CMemFile::Read(void* p, unsigned n)
{
    // From a cursor at or past the end nothing is available, so Read returns 0 as at end of file.
    const size_t available = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
    const auto count = static_cast<unsigned>(std::min<size_t>(n, available));
    if (count != 0)
        std::memcpy(p, m_bytes.data() + m_position, count);
    m_position += count;
    return count;
}

void CMemFile::Write(const void* p, unsigned n)
{
    // Writing past the end zero-fills any gap: 3 bytes at position 10 of a 4-byte file leave bytes
    // 4 to 9 zero and the size at 13.
    if (m_position + n > m_bytes.size())
        m_bytes.resize(m_position + n);
    if (n != 0)
        std::memcpy(m_bytes.data() + m_position, p, n);
    m_position += n;
}

unsigned long long CMemFile::Seek(long long off, unsigned from)
{
    // Any from other than current or end counts from the start.
    long long base = 0;
    if (from == current)
        base = static_cast<long long>(m_position);
    else if (from == end)
        base = static_cast<long long>(m_bytes.size());
    if (base + off < 0)
        AfxThrowFileException(CFileException::badSeek, -1, nullptr);
    m_position = static_cast<size_t>(base + off);
    return m_position;
}
