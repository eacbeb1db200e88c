/*
 * Turns paths into absolute form with the case their volume keeps, resolves shell shortcuts
 * through the shell-link object, and gets file titles from the common-dialog call. Each function
 * works within MAX_PATH buffers and reports failure rather than cutting a path short.
 * CoCreateInstance fails when COM is not initialized on the calling thread, and the shortcut
 * lookup then returns false.
 */
#include "framework/files/paths.h"

#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "core/document_names.h"

bool AfxFullPath(std::string& out, const char* pszPath)
{
    char full[MAX_PATH];
    char* pFilePart = nullptr;
    // Zero means failure; when the buffer is too small the call returns the size it needs, so any
    // length of MAX_PATH or more is refused rather than cut.
    const DWORD length = GetFullPathNameA(pszPath, MAX_PATH, full, &pFilePart);
    if (length == 0 || length >= MAX_PATH)
        return false;

    char root[MAX_PATH];
    lstrcpynA(root, full, MAX_PATH);
    // PathStripToRootA leaves "\\server\share" without a trailing backslash, which
    // GetVolumeInformationA needs in a root.
    if (PathIsUNCA(root)) {
        // \\server\share\ is the root of a network path.
        if (!PathStripToRootA(root))
            return false;
        lstrcatA(root, "\\");
    } else if (!PathStripToRootA(root)) {
        return false;
    }
    DWORD flags = 0;
    if (!GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        return false;

    if ((flags & FS_CASE_IS_PRESERVED) == 0) {
        CharUpperA(full);
    } else if ((flags & FS_UNICODE_STORED_ON_DISK) == 0 && pFilePart != nullptr) {
        // Take the file name's case from the directory entry.
        WIN32_FIND_DATAA data;
        HANDLE hFind = FindFirstFileA(full, &data);
        if (hFind != INVALID_HANDLE_VALUE) {
            FindClose(hFind);
            // The found name replaces only the last component, from pFilePart on, and only when it
            // still fits the buffer.
            const size_t offset = static_cast<size_t>(pFilePart - full);
            if (offset + lstrlenA(data.cFileName) < MAX_PATH)
                lstrcpyA(full + offset, data.cFileName);
        }
    }
    out = full;
    return true;
}

bool AfxResolveShortcut(HWND hWndOwner, const char* pszPath, std::string& target)
{
    SHFILEINFOA info{};
    if (SHGetFileInfoA(pszPath, 0, &info, sizeof(info), SHGFI_ATTRIBUTES) == 0 ||
        (info.dwAttributes & SFGAO_LINK) == 0)
        return false;

    IShellLinkA* pLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&pLink))))
        return false;
    bool resolved = false;
    IPersistFile* pFile = nullptr;
    if (SUCCEEDED(pLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile)))) {
        wchar_t wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, pszPath, -1, wide, MAX_PATH);
        // Resolve may search for a moved target and show its own window, owned by hWndOwner.
        if (SUCCEEDED(pFile->Load(wide, STGM_READ)) && SUCCEEDED(pLink->Resolve(hWndOwner, SLR_ANY_MATCH))) {
            char buffer[MAX_PATH] = {};
            // An empty path, as for a shortcut to something that is not a file, counts as
            // unresolved.
            if (SUCCEEDED(pLink->GetPath(buffer, MAX_PATH, nullptr, 0)) && buffer[0] != '\0') {
                target = buffer;
                resolved = true;
            }
        }
        pFile->Release();
    }
    pLink->Release();
    return resolved;
}

std::string AfxGetFileTitle(const char* pszPath)
{
    char title[MAX_PATH] = {};
    // GetFileTitleA returns zero on success; any other result, including a buffer too small, takes
    // the fallback.
    if (GetFileTitleA(pszPath, title, MAX_PATH) == 0)
        return title;
    return core::AfterLastSeparator(pszPath);
}
