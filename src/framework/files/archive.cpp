#include "framework/files/archive.h"

#include <algorithm>
#include <cstring>
#include <new>

CArchive::CArchive(CFile* pFile, unsigned nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(nBufSize > 0 ? static_cast<unsigned>(nBufSize) : 4096u)
{
    m_buffer.reset(new (std::nothrow) unsigned char[m_nBufSize]);
    if (!m_buffer) AfxThrowMemoryException();
    m_pCur = m_buffer.get();
    m_pMax = IsLoading() ? m_buffer.get() : m_buffer.get() + m_nBufSize;
}

CArchive::~CArchive()
{
    if (m_bFinished) return;
    if (IsStoring() && (m_nMode & bNoFlushOnDelete) == 0 && !m_bWriteFailed) {
        // A destructor must not throw; whoever needs to know about the failure calls Close.
        try {
            Close();
        } catch (...) {
        }
    }
    m_bFinished = true;
}

bool CArchive::IsLoading() const
{
    return (m_nMode & load) != 0;
}

bool CArchive::IsStoring() const
{
    return (m_nMode & load) == 0;
}

CFile* CArchive::GetFile() const
{
    return m_pFile;
}

void CArchive::Fail(int cause) const
{
    AfxThrowArchiveException(cause, m_pFile != nullptr ? m_pFile->GetFilePath().c_str() : nullptr);
}

void CArchive::EnsureOpen() const
{
    if (m_bFinished || m_pFile == nullptr) Fail(CArchiveException::generic);
}

unsigned CArchive::Read(void* p, unsigned n)
{
    if (IsStoring()) Fail(CArchiveException::writeOnly);
    EnsureOpen();
    auto* out = static_cast<unsigned char*>(p);
    unsigned total = 0;

    const unsigned buffered = std::min(n, static_cast<unsigned>(m_pMax - m_pCur));
    if (buffered != 0) {
        std::memcpy(out, m_pCur, buffered);
        m_pCur += buffered;
        out += buffered;
        n -= buffered;
        total += buffered;
    }
    if (n == 0) return total;

    // The buffer is empty: a request of a buffer or more goes straight into the caller's memory,
    // whole, so a load of a whole file is one request. Nothing needs buffering after it.
    if (n >= m_nBufSize)
        return total + ReadFromFile(out, n, n);

    // Only the remainder goes through the buffer, which reads ahead up to its size.
    const unsigned filled = ReadFromFile(m_buffer.get(), m_nBufSize, n);
    m_pCur = m_buffer.get();
    m_pMax = m_buffer.get() + filled;
    const unsigned rest = std::min(n, filled);
    std::memcpy(out, m_pCur, rest);
    m_pCur += rest;
    return total + rest;
}

// Reads into p up to n bytes, going on until at least atLeast bytes came or the file ends.
unsigned CArchive::ReadFromFile(unsigned char* p, unsigned n, unsigned atLeast)
{
    unsigned got = 0;
    while (got < atLeast) {
        const unsigned part = m_pFile->Read(p + got, n - got);
        if (part == 0) break;
        got += part;
    }
    return got;
}

void CArchive::Write(const void* p, unsigned n)
{
    if (IsLoading()) Fail(CArchiveException::readOnly);
    EnsureOpen();
    if (n == 0) return;
    const auto* in = static_cast<const unsigned char*>(p);

    if (m_pCur != m_buffer.get()) {
        // Top up what is already buffered so the file gets whole buffers.
        const unsigned room = static_cast<unsigned>(m_pMax - m_pCur);
        const unsigned part = std::min(n, room);
        std::memcpy(m_pCur, in, part);
        m_pCur += part;
        in += part;
        n -= part;
        if (n == 0) return;
        WriteBuffer();
    }

    // The buffer is empty: whole buffer-sized blocks go straight to the file, in one request.
    const unsigned direct = n - n % m_nBufSize;
    if (direct != 0) {
        WriteToFile(in, direct);
        in += direct;
        n -= direct;
    }
    std::memcpy(m_pCur, in, n);
    m_pCur += n;
}

void CArchive::WriteToFile(const unsigned char* p, unsigned n)
{
    // After one failed write the file's contents are unknown; writing more could only make a
    // broken file look complete.
    if (m_bWriteFailed) Fail(CArchiveException::generic);
    try {
        m_pFile->Write(p, n);
    } catch (...) {
        m_bWriteFailed = true;
        throw;
    }
}

void CArchive::WriteBuffer()
{
    const auto pending = static_cast<unsigned>(m_pCur - m_buffer.get());
    if (pending == 0) return;
    WriteToFile(m_buffer.get(), pending);
    m_pCur = m_buffer.get();
}

void CArchive::Flush()
{
    EnsureOpen();
    if (IsStoring()) {
        WriteBuffer();
        return;
    }
    const auto readAhead = static_cast<long long>(m_pMax - m_pCur);
    m_pCur = m_pMax = m_buffer.get();
    if (readAhead != 0) m_pFile->Seek(-readAhead, CFile::current);
}

void CArchive::Close()
{
    if (m_bFinished) return;
    // Finished from here on, even if the last write throws: nothing may try it again.
    m_bFinished = true;
    if (!IsStoring() || m_pFile == nullptr) return;
    // Data was lost earlier, so the stream cannot close as complete even with an empty buffer.
    if (m_bWriteFailed) Fail(CArchiveException::generic);
    WriteBuffer();
}

void CArchive::Abort()
{
    m_bFinished = true;
    m_pCur = m_buffer.get();
    m_pMax = IsLoading() ? m_buffer.get() : m_buffer.get() + m_nBufSize;
}
