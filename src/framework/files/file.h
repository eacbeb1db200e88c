// A file on disk through a Win32 handle. Failures throw CFileException (Open reports instead).
#pragma once

#include <windows.h>

#include <string>

#include "framework/files/exceptions.h"

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile();
    // Works on a handle the caller opened; the caller keeps ownership, so destruction leaves it
    // open (Close still closes it).
    explicit CFile(HANDLE hFile);
    // Closes a file it opened, ignoring errors.
    virtual ~CFile();

    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False and *pError filled (cause, system error, the name as given) on failure; never throws.
    virtual bool Open(const char* pszFileName, unsigned nOpenFlags, CFileException* pError = nullptr);

    // Bytes read; fewer than n only at the end of the file.
    virtual unsigned Read(void* p, unsigned n);
    // All n bytes or an error; a short write is diskFull.
    virtual void Write(const void* p, unsigned n);

    // New position from the start of the file.
    virtual unsigned long long Seek(long long off, unsigned from);
    virtual void SeekToBegin();
    virtual unsigned long long GetPosition() const;
    virtual unsigned long long GetLength() const;

    virtual void Flush();
    virtual void Close();
    // Closes ignoring every error; never throws. Nothing happens when the file is not open.
    virtual void Abort();

    // The name as given to Open (kept after Close, so a close failure can still name the file).
    const std::string& GetFilePath() const;

    HANDLE m_hFile;
    std::string m_strFileName;
    bool m_bCloseOnDelete;

protected:
    [[noreturn]] void ThrowLastError() const;
};
