#include "framework/files/mirror_file.h"

#include <cstring>
#include <vector>

CMirrorFile::~CMirrorFile()
{
    if ((m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) || !m_strMirrorName.empty())
        CMirrorFile::Abort();
}

bool CMirrorFile::Open(const char* pszFileName, unsigned nOpenFlags, CFileException* pError)
{
    // A new open lets go of a twin still pending from an earlier one; the handle itself is
    // released by CFile::Open.
    if (!m_strMirrorName.empty())
        Abort();
    m_bWritesDirectly = false;
    m_strTargetPath.clear();

    const bool creates = (nOpenFlags & modeCreate) != 0 && (nOpenFlags & modeNoTruncate) == 0;
    if (creates && pszFileName != nullptr) {
        switch (OpenTwin(pszFileName, nOpenFlags, pError)) {
        case TwinOpen::opened:
            return true;
        case TwinOpen::volumeFull:
            CFile::Abort();  // a file still open from an earlier open goes as with any open
            m_strFileName = pszFileName;
            return false;
        case TwinOpen::unavailable:
            break;
        }
    }

    if (!CFile::Open(pszFileName, nOpenFlags, pError))
        return false;
    m_bWritesDirectly = true;
    return true;
}

namespace {

bool IsVolumeFull(DWORD osError)
{
    return osError == ERROR_DISK_FULL || osError == ERROR_HANDLE_DISK_FULL;
}

void ReportVolumeFull(CFileException* pError, DWORD osError, const char* pszFileName)
{
    if (pError == nullptr)
        return;
    pError->m_cause = CFileException::diskFull;
    pError->m_lOsError = static_cast<long>(osError);
    pError->m_strFileName = pszFileName;
}

}  // namespace

CMirrorFile::TwinOpen CMirrorFile::OpenTwin(const char* pszFileName, unsigned nOpenFlags, CFileException* pError)
{
    // A name that does not fit goes to the plain open, which reports it as badPath.
    if (std::strlen(pszFileName) >= MAX_PATH)
        return TwinOpen::unavailable;
    char full[MAX_PATH];
    char* pszFilePart = nullptr;
    const DWORD length = GetFullPathNameA(pszFileName, MAX_PATH, full, &pszFilePart);
    if (length == 0 || length >= MAX_PATH || pszFilePart == nullptr)
        return TwinOpen::unavailable;

    WIN32_FILE_ATTRIBUTE_DATA target;
    if (!GetFileAttributesExA(full, GetFileExInfoStandard, &target) ||
        (target.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return TwinOpen::unavailable;

    // There is no free-space test: the twin is tried whatever the volume reports. When the
    // twin does not fit, the target must not be written over either, since a write that runs
    // out of room half-way through the target leaves neither the old text nor the new one.
    const std::string folder(full, static_cast<std::size_t>(pszFilePart - full));
    std::string twin;
    if (const DWORD error = CreateTwinFile(folder.c_str(), twin); error != ERROR_SUCCESS) {
        if (!IsVolumeFull(error))
            return TwinOpen::unavailable;
        ReportVolumeFull(pError, error, pszFileName);
        return TwinOpen::volumeFull;
    }
    CFileException twinError;
    if (!CFile::Open(twin.c_str(), nOpenFlags, &twinError)) {
        // The twin's name was taken by creating it.
        DeleteFileA(twin.c_str());
        if (!IsVolumeFull(static_cast<DWORD>(twinError.m_lOsError)))
            return TwinOpen::unavailable;
        ReportVolumeFull(pError, static_cast<DWORD>(twinError.m_lOsError), pszFileName);
        return TwinOpen::volumeFull;
    }

    m_strMirrorName = twin;
    m_strFileName = pszFileName;
    // The file dialogs may move the current folder before Close, so the replace uses the
    // absolute path; errors still name the file as given.
    m_strTargetPath = full;
    CopyTargetAttributes(target.ftCreationTime);
    return TwinOpen::opened;
}

void CMirrorFile::CopyTargetAttributes(const FILETIME& creationTime)
{
    // Best effort: a store must not fail because an attribute could not be carried over.
    SetFileTime(m_hFile, &creationTime, nullptr, nullptr);

    DWORD needed = 0;
    GetFileSecurityA(m_strTargetPath.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    if (needed == 0)
        return;
    // DWORD elements keep the descriptor aligned.
    std::vector<DWORD> descriptor((needed + sizeof(DWORD) - 1) / sizeof(DWORD));
    if (GetFileSecurityA(m_strTargetPath.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(),
                         static_cast<DWORD>(descriptor.size() * sizeof(DWORD)), &needed))
        SetFileSecurityA(m_strMirrorName.c_str(), DACL_SECURITY_INFORMATION, descriptor.data());
}

void CMirrorFile::Close()
{
    if (m_strMirrorName.empty()) {
        CFile::Close();
        return;
    }
    // A failure here leaves the twin pending for Abort, and the target untouched.
    if (m_hFile != INVALID_HANDLE_VALUE) {
        FlushTwin();
        CFile::Close();
    }

    const char* pszTarget = m_strTargetPath.c_str();
    const char* pszTwin = m_strMirrorName.c_str();
    if (!ReplaceTarget(pszTarget, pszTwin)) {
        if (!DeleteFileA(pszTarget)) {
            const DWORD error = GetLastError();
            // A target that vanished meanwhile needs no deleting; the twin simply takes its name.
            if (error != ERROR_FILE_NOT_FOUND)
                CFileException::ThrowOsError(static_cast<long>(error), m_strFileName.c_str());
        }
        if (!MoveFileA(pszTwin, pszTarget)) {
            const DWORD error = GetLastError();
            // The old file is gone, so the twin now holds the only copy of the text: keep it.
            m_strMirrorName.clear();
            CFileException::ThrowOsError(static_cast<long>(error), m_strFileName.c_str());
        }
    }
    m_strMirrorName.clear();
}

void CMirrorFile::Abort()
{
    CFile::Abort();
    if (!m_strMirrorName.empty()) {
        // A replace that failed half-way may have given the twin the target's attributes, a
        // read-only one included; the twin is ours, so it goes anyway.
        if (!DeleteFileA(m_strMirrorName.c_str()) && SetFileAttributesA(m_strMirrorName.c_str(), FILE_ATTRIBUTE_NORMAL))
            DeleteFileA(m_strMirrorName.c_str());
        m_strMirrorName.clear();
    }
}

void CMirrorFile::FlushTwin()
{
    if (!FlushFileBuffers(m_hFile))
        ThrowLastError();
}

bool CMirrorFile::ReplaceTarget(const char* pszTarget, const char* pszTwin)
{
    // A file another program holds without letting others delete it must stay as it is. Windows
    // refuses the rename below for such a file by itself; Wine renames over it all the same, so
    // ask first, as Windows would. The fallback then reports the sharing violation.
    const HANDLE hProbe = CreateFileA(pszTarget, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hProbe == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_SHARING_VIOLATION)
            return false;
    } else {
        CloseHandle(hProbe);
    }

    // The twin takes over the target's attributes first (hidden, system...), as a replace that
    // keeps the target's identity would. Read-only is left out: a read-only target cannot be
    // replaced anyway, and a read-only twin would only be harder to clean up. The archive mark is
    // always set: the file has just been written, and a backup must see that.
    const DWORD attributes = GetFileAttributesA(pszTarget);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Nor does Wine keep a read-only file from being renamed over, as Windows does.
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        SetFileAttributesA(pszTwin, (attributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE);
    }

    // One rename over the existing name: at every moment the target's name holds either the old
    // text or the new one. ReplaceFileA is not used because Wine carries it out as move the
    // target aside, delete it, rename the twin, which leaves no file under the name in between.
    return MoveFileExA(pszTwin, pszTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

DWORD CMirrorFile::CreateTwinFile(const char* pszFolder, std::string& strTwin)
{
    char twin[MAX_PATH];
    SetLastError(ERROR_SUCCESS);
    if (GetTempFileNameA(pszFolder, "MFC", 0, twin) == 0)
        return GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_CANNOT_MAKE;
    strTwin = twin;
    return ERROR_SUCCESS;
}
