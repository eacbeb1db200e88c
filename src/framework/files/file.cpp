/*
 * Wraps a Win32 file handle. Open checks the path, turns the mode and share flags into CreateFileA
 * arguments and reports failures through an optional CFileException; most other operations throw
 * one built from GetLastError. m_hFile is INVALID_HANDLE_VALUE whenever no file is open, and
 * m_bCloseOnDelete tells whether this object opened the handle and so must close it on destruction
 * or on a new Open.
 */
#include "framework/files/file.h"

#include <cstring>
#include <vector>

namespace {

// A null pError means the caller wants no details, so the report is dropped.
void Report(CFileException* pError, int cause, long osError, const char* pszFileName)
{
    if (pError == nullptr) return;
    pError->m_cause = cause;
    pError->m_lOsError = osError;
    pError->m_strFileName = pszFileName != nullptr ? pszFileName : "";
}

void ReportOsError(CFileException* pError, DWORD osError, const char* pszFileName)
{
    const auto code = static_cast<long>(osError);
    Report(pError, CFileException::OsErrorToException(code), code, pszFileName);
}

// Both the name as given and its absolute form must stay below MAX_PATH: the rest of the
// program stores paths in MAX_PATH buffers.
bool PathFits(const char* pszFileName, DWORD& osError)
{
    if (std::strlen(pszFileName) >= MAX_PATH) {
        osError = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    // The first call, with no buffer, only asks for the size needed including the terminator; the
    // second fills a buffer one larger and returns the length without it.
    const DWORD needed = GetFullPathNameA(pszFileName, 0, nullptr, nullptr);
    if (needed == 0) {
        // Some failures leave the last error at ERROR_SUCCESS; ERROR_INVALID_NAME is reported
        // then, so a failure never carries a zero error number.
        osError = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_INVALID_NAME;
        return false;
    }
    std::vector<char> full(needed + 1);
    const DWORD length = GetFullPathNameA(pszFileName, static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
        osError = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_INVALID_NAME;
        return false;
    }
    if (length >= MAX_PATH) {
        osError = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    return true;
}

}  // namespace

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(false)
{
}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(false)
{
}

CFile::~CFile()
{
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) CFile::Abort();
}

bool CFile::Open(const char* pszFileName, unsigned nOpenFlags, CFileException* pError)
{
    // pError is reset first, so a successful open leaves it at cause none with no name.
    Report(pError, CFileException::none, -1, nullptr);
    // A CFile holds one file at a time; opening again lets go of the previous one.
    if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) CFile::Abort();
    // Cleared even when the handle belonged to the caller: that handle is let go, not closed.
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = false;

    if (pszFileName == nullptr) pszFileName = "";
    m_strFileName = pszFileName;

    DWORD osError = ERROR_SUCCESS;
    if (!PathFits(pszFileName, osError)) {
        Report(pError, CFileException::badPath, static_cast<long>(osError), pszFileName);
        return false;
    }

    DWORD access = 0;
    // The low two bits pick the access; the value 3 matches no mode and fails with
    // ERROR_INVALID_PARAMETER.
    switch (nOpenFlags & 3u) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default:
        ReportOsError(pError, ERROR_INVALID_PARAMETER, pszFileName);
        return false;
    }

    DWORD share = 0;
    // Bits 0x10 to 0x70 pick the sharing; shareCompat (0) shares like shareDenyNone, and 0x50,
    // 0x60 and 0x70 are rejected.
    switch (nOpenFlags & 0x70u) {
    case shareCompat:
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    default:
        ReportOsError(pError, ERROR_INVALID_PARAMETER, pszFileName);
        return false;
    }

    SECURITY_ATTRIBUTES security{};
    security.nLength = sizeof security;
    security.lpSecurityDescriptor = nullptr;
    security.bInheritHandle = (nOpenFlags & modeNoInherit) == 0;

    DWORD creation = OPEN_EXISTING;
    // modeCreate alone creates or truncates (CREATE_ALWAYS); with modeNoTruncate it keeps existing
    // content (OPEN_ALWAYS). modeNoTruncate without modeCreate changes nothing.
    if ((nOpenFlags & modeCreate) != 0) creation = (nOpenFlags & modeNoTruncate) != 0 ? OPEN_ALWAYS : CREATE_ALWAYS;

    const HANDLE handle =
        CreateFileA(pszFileName, access, share, &security, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        ReportOsError(pError, GetLastError(), pszFileName);
        return false;
    }
    m_hFile = handle;
    m_bCloseOnDelete = true;
    return true;
}

unsigned CFile::Read(void* p, unsigned n)
{
    if (n == 0) return 0;
    DWORD read = 0;
    if (!ReadFile(m_hFile, p, n, &read, nullptr)) ThrowLastError();
    // ReadFile succeeds with a short count, down to 0, at the end of the file, so 0 here means end
    // of file rather than an error.
    return read;
}

void CFile::Write(const void* p, unsigned n)
{
    if (n == 0) return;
    DWORD written = 0;
    if (!WriteFile(m_hFile, p, n, &written, nullptr)) ThrowLastError();
    // A write the system accepted only in part carries no error number, hence -1 with cause
    // diskFull.
    if (written != n) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName.c_str());
}

unsigned long long CFile::Seek(long long off, unsigned from)
{
    LARGE_INTEGER distance;
    distance.QuadPart = off;
    LARGE_INTEGER position;
    position.QuadPart = 0;
    // begin, current and end equal the Win32 FILE_BEGIN, FILE_CURRENT and FILE_END values and are
    // passed straight through; anything above end is refused first.
    if (from > end) CFileException::ThrowOsError(ERROR_INVALID_PARAMETER, m_strFileName.c_str());
    if (!SetFilePointerEx(m_hFile, distance, &position, from)) ThrowLastError();
    return static_cast<unsigned long long>(position.QuadPart);
}

void CFile::SeekToBegin()
{
    Seek(0, begin);
}

unsigned long long CFile::GetPosition() const
{
    LARGE_INTEGER distance;
    distance.QuadPart = 0;
    LARGE_INTEGER position;
    position.QuadPart = 0;
    // Moving by zero from the current position reads the position without changing it.
    if (!SetFilePointerEx(m_hFile, distance, &position, FILE_CURRENT)) ThrowLastError();
    return static_cast<unsigned long long>(position.QuadPart);
}

unsigned long long CFile::GetLength() const
{
    LARGE_INTEGER size;
    size.QuadPart = 0;
    if (!GetFileSizeEx(m_hFile, &size)) ThrowLastError();
    return static_cast<unsigned long long>(size.QuadPart);
}

void CFile::Flush()
{
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    if (!FlushFileBuffers(m_hFile)) ThrowLastError();
}

void CFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    const HANDLE handle = m_hFile;
    // The object is closed whatever CloseHandle says: the handle is gone either way.
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = false;
    if (!CloseHandle(handle)) ThrowLastError();
}

void CFile::Abort()
{
    if (m_hFile == INVALID_HANDLE_VALUE) return;
    // The result of CloseHandle is ignored so that Abort never throws.
    CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = false;
}

const std::string& CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::ThrowLastError() const
{
    CFileException::ThrowOsError(static_cast<long>(GetLastError()), m_strFileName.c_str());
}
