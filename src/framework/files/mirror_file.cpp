#include "framework/files/mirror_file.h"

#include <shlwapi.h>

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
    if (creates && pszFileName != nullptr && OpenTwin(pszFileName, nOpenFlags, pError))
        return true;

    if (!CFile::Open(pszFileName, nOpenFlags, pError))
        return false;
    m_bWritesDirectly = true;
    return true;
}

bool CMirrorFile::OpenTwin(const char* pszFileName, unsigned nOpenFlags, CFileException* pError)
{
    // A name that does not fit goes to the plain open, which reports it as badPath.
    if (std::strlen(pszFileName) >= MAX_PATH)
        return false;
    char full[MAX_PATH];
    char* pszFilePart = nullptr;
    const DWORD length = GetFullPathNameA(pszFileName, MAX_PATH, full, &pszFilePart);
    if (length == 0 || length >= MAX_PATH || pszFilePart == nullptr)
        return false;

    WIN32_FILE_ATTRIBUTE_DATA target;
    if (!GetFileAttributesExA(full, GetFileExInfoStandard, &target) ||
        (target.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    const unsigned long long size =
        (static_cast<unsigned long long>(target.nFileSizeHigh) << 32) | target.nFileSizeLow;

    char root[MAX_PATH + 1];
    std::memcpy(root, full, length + 1);
    if (!PathStripToRootA(root))
        return false;
    // A UNC root ("\\server\share") is only accepted with its trailing backslash.
    const std::size_t rootLength = std::strlen(root);
    if (rootLength == 0)
        return false;
    if (root[rootLength - 1] != '\\') {
        root[rootLength] = '\\';
        root[rootLength + 1] = '\0';
    }
    // The twin and the old file coexist until the replace, and the free-space figure is only a
    // snapshot: without room for both, writing over the target is the lesser evil.
    unsigned long long freeBytes = 0;
    if (!QueryFreeSpace(root, freeBytes) || freeBytes <= 2 * size)
        return false;

    const std::string folder(full, static_cast<std::size_t>(pszFilePart - full));
    char twin[MAX_PATH];
    if (GetTempFileNameA(folder.c_str(), "MFC", 0, twin) == 0)
        return false;
    if (!CFile::Open(twin, nOpenFlags, pError)) {
        // GetTempFileNameA has already created it.
        DeleteFileA(twin);
        return false;
    }

    m_strMirrorName = twin;
    m_strFileName = pszFileName;
    // The file dialogs may move the current folder before Close, so the replace uses the
    // absolute path; errors still name the file as given.
    m_strTargetPath = full;
    CopyTargetAttributes(target.ftCreationTime);
    return true;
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
    // Attributes or ACLs that cannot be merged must not stop the store: the fallback below would
    // lose them all the same.
    return ReplaceFileA(pszTarget, pszTwin, nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                        nullptr, nullptr) != FALSE;
}

bool CMirrorFile::QueryFreeSpace(const char* pszRoot, unsigned long long& bytes)
{
    ULARGE_INTEGER available;
    if (!GetDiskFreeSpaceExA(pszRoot, &available, nullptr, nullptr))
        return false;
    bytes = available.QuadPart;
    return true;
}
