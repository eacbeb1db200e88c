// A buffered byte stream over a CFile, opened either for loading or for storing.
#pragma once

#include <memory>

#include "framework/files/exceptions.h"
#include "framework/files/file.h"

class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    // Throws CMemoryException when the buffer cannot be allocated. The file stays the caller's.
    CArchive(CFile* pFile, unsigned nMode, int nBufSize = 4096);
    // When neither Close nor Abort ran, a storing archive closes (writes its buffer) unless
    // bNoFlushOnDelete is set or a write has already failed; errors are swallowed.
    ~CArchive();

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // Bytes read; fewer than n only at the end of the file. Throws writeOnly on a storing archive.
    unsigned Read(void* p, unsigned n);
    // Throws readOnly on a loading archive; after a failed write, generic without writing.
    void Write(const void* p, unsigned n);

    // Storing: writes the buffer to the file. Loading: drops what was read ahead and moves the
    // file back to the archive's position.
    void Flush();
    // Storing: writes what is left in the buffer. The archive is finished even when that throws.
    // After a failed write it writes nothing and throws CArchiveException generic.
    void Close();
    // Finishes without writing anything; never throws.
    void Abort();

    bool IsLoading() const;
    bool IsStoring() const;
    CFile* GetFile() const;

    CDocument* m_pDocument = nullptr;

private:
    void WriteToFile(const unsigned char* p, unsigned n);
    void WriteBuffer();
    unsigned ReadFromFile(unsigned char* p, unsigned n, unsigned atLeast);
    void EnsureOpen() const;
    [[noreturn]] void Fail(int cause) const;

    CFile* m_pFile;
    unsigned m_nMode;
    unsigned m_nBufSize;
    std::unique_ptr<unsigned char[]> m_buffer;
    unsigned char* m_pCur;  // next byte to hand out (loading) or to fill (storing)
    unsigned char* m_pMax;  // end of the bytes read ahead (loading) or of the buffer (storing)
    bool m_bFinished = false;     // Close or Abort ran
    bool m_bWriteFailed = false;  // a write to the file threw: never write again
};
