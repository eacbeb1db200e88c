/*
 * Keeps the recently used paths in a core::RecentFileOrder, reads and writes them as numbered
 * entries of a profile section, builds the File-menu items for them, and reports added paths to
 * the shell's recent documents. Add changes the order at once but only queues the shell report;
 * ReportPendingToShell later drains the queue into m_reportedToShell, and both lists are checked
 * with the case-insensitive SamePath so a path is reported at most once per run. UpdateMenu
 * remembers the placeholder's text on its first call, then replaces earlier items with one item
 * per leading non-empty entry.
 */
#include "framework/settings/recent_file_list.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdio>

#include "framework/app/win_app.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/files/paths.h"

namespace {

// Empty when GetCurrentDirectoryA fails (it returns 0) or the directory needs MAX_PATH or more
// characters, since the returned count is then not below MAX_PATH; the result is passed to
// core::RecentDisplayName.
std::string CurrentDirectoryWithBackslash()
{
    char buffer[MAX_PATH] = {};
    const DWORD n = GetCurrentDirectoryA(MAX_PATH, buffer);
    std::string directory(buffer, n < MAX_PATH ? n : 0);
    if (!directory.empty() && directory.back() != '\\')
        directory += '\\';
    return directory;
}

// Also tags the report with the application's identity, where the shell knows identities.
void ReportToShellNow(const char* pszPathName)
{
    // The plain report always goes out; the report tagged with the app id follows only when the
    // app has an id and every step below succeeds.
    SHAddToRecentDocs(SHARD_PATHA, pszPathName);

    const std::string& appId = AfxGetApp()->GetAppID();
    if (appId.empty())
        return;
    using CreateItemFn = HRESULT(WINAPI*)(PCWSTR, IBindCtx*, REFIID, void**);
    // Looked up at run time; when the lookup fails, only the plain report has been made.
    auto pfnCreateItem = reinterpret_cast<CreateItemFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("shell32.dll"), "SHCreateItemFromParsingName")));
    if (pfnCreateItem == nullptr)
        return;
    // MultiByteToWideChar returns 0 when the text plus its terminator does not fit the fixed
    // buffer, and the tagged report is then dropped.
    wchar_t widePath[MAX_PATH];
    wchar_t wideId[256];
    if (MultiByteToWideChar(CP_ACP, 0, pszPathName, -1, widePath, MAX_PATH) == 0 ||
        MultiByteToWideChar(CP_ACP, 0, appId.c_str(), -1, wideId, 256) == 0)
        return;
    IShellItem* pItem = nullptr;
    if (FAILED(pfnCreateItem(widePath, nullptr, IID_IShellItem, reinterpret_cast<void**>(&pItem))))
        return;
    // SHARDAPPIDINFO pairs the shell item with the id; the item is released only after the shell
    // has received it.
    SHARDAPPIDINFO info{pItem, wideId};
    SHAddToRecentDocs(SHARD_APPIDINFO, &info);
    pItem->Release();
}

}  // namespace

// A negative nSize gives an order of size 0; GetSize, and with it every loop over entries, takes
// its count from m_order.
CRecentFileList::CRecentFileList(UINT nStart, const char* pszSection, const char* pszEntryFormat, int nSize,
                                 int nMaxDisplayLength)
    : m_strSectionName(pszSection), m_strEntryFormat(pszEntryFormat), m_nMaxDisplayLength(nMaxDisplayLength),
      m_nStart(nStart), m_order(static_cast<size_t>(nSize > 0 ? nSize : 0))
{
}

// The format receives index + 1, so slot 0 is saved under the name made with 1; snprintf cuts
// longer names at 63 characters.
std::string CRecentFileList::EntryName(int index) const
{
    char name[64];
    std::snprintf(name, sizeof(name), m_strEntryFormat.c_str(), index + 1);
    return name;
}

void CRecentFileList::Add(const char* pszPathName)
{
    if (pszPathName == nullptr || *pszPathName == '\0')
        return;
    std::string fullPath;
    // When making the path absolute fails, the text as given is kept. The shell still receives the
    // caller's original text, not fullPath.
    if (!AfxFullPath(fullPath, pszPathName))
        fullPath = pszPathName;
    m_order.Add(fullPath, SamePath);
    QueueShellReport(pszPathName);
}

bool CRecentFileList::SamePath(const std::string& a, const std::string& b)
{
    // Compared with NORM_IGNORECASE in the system default locale, so "C:\A.txt" and "c:\a.TXT"
    // count as one path.
    return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

void CRecentFileList::QueueShellReport(const char* pszPathName)
{
    // The shell writes a shortcut file for every report (30 ms each under Wine, 100 ms for the
    // first of a process): a path already reported in this run, or already waiting, is not
    // reported again, and the rest waits for the idle pass (ReportPendingToShell).
    const std::string path = pszPathName;
    const auto known = [&](const std::string& other) { return SamePath(other, path); };
    if (std::any_of(m_reportedToShell.begin(), m_reportedToShell.end(), known) ||
        std::any_of(m_pendingShellReports.begin(), m_pendingShellReports.end(), known))
        return;
    m_pendingShellReports.push_back(path);
}

bool CRecentFileList::ReportPendingToShell()
{
    if (m_pendingShellReports.empty())
        return false;
    // Taken out first: the shell may pump messages, and a nested idle pass must not report twice.
    std::vector<std::string> pending = std::move(m_pendingShellReports);
    // A moved-from vector is only valid, not certainly empty; clear makes the emptiness sure
    // before the loop.
    m_pendingShellReports.clear();
    for (const std::string& path : pending) {
        ReportToShell(path.c_str());
        // Recorded whether or not the shell accepted it, since ReportToShell reports nothing back.
        m_reportedToShell.push_back(path);
    }
    return true;
}

void CRecentFileList::ReportToShell(const char* pszPathName)
{
    ReportToShellNow(pszPathName);
}

void CRecentFileList::Remove(int index)
{
    m_order.Remove(static_cast<size_t>(index));
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    // Every slot is overwritten; an entry missing from the profile reads as "", which empties that
    // slot.
    for (int i = 0; i < GetSize(); ++i)
        m_order.Set(static_cast<size_t>(i),
                    pApp->GetProfileString(m_strSectionName.c_str(), EntryName(i).c_str(), ""));
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    // A null entry name clears the section first, so a slot that is empty now leaves no older
    // entry behind.
    pApp->WriteProfileString(m_strSectionName.c_str(), nullptr, nullptr);
    for (int i = 0; i < GetSize(); ++i) {
        // Empty slots are skipped, but each kept entry is saved under the name of its own index.
        if (!(*this)[i].empty())
            pApp->WriteProfileString(m_strSectionName.c_str(), EntryName(i).c_str(), (*this)[i].c_str());
    }
}

bool CRecentFileList::GetDisplayName(std::string& name, int index, const std::string& currentDirectory) const
{
    const std::string& path = (*this)[index];
    if (path.empty())
        return false;
    // The comparison passed here matches SamePath; an entry the core cannot name makes this false
    // like an empty one.
    const auto display = core::RecentDisplayName(
        path, currentDirectory, AfxGetFileTitle(path.c_str()), static_cast<size_t>(m_nMaxDisplayLength),
        [](const std::string& a, const std::string& b) {
            return CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) ==
                   CSTR_EQUAL;
        });
    if (!display)
        return false;
    name = *display;
    return true;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    // Read only while nothing is remembered, so this is the menu item at m_nIndex before any entry
    // replaced it.
    if (m_strOriginal.empty() && pCmdUI->m_hMenu != nullptr) {
        char text[256] = {};
        GetMenuStringA(pCmdUI->m_hMenu, pCmdUI->m_nIndex, text, sizeof(text), MF_BYPOSITION);
        m_strOriginal = text;
    }

    // An empty first entry counts as an empty list: the placeholder text is put back and the item
    // is disabled.
    if ((*this)[0].empty()) {
        if (!m_strOriginal.empty())
            pCmdUI->SetText(m_strOriginal.c_str());
        pCmdUI->Enable(false);
        return;
    }
    if (pCmdUI->m_hMenu == nullptr)
        return;

    // Deletes the item of every entry command, whether or not an earlier update inserted it.
    for (int i = 0; i < GetSize(); ++i)
        DeleteMenu(pCmdUI->m_hMenu, ID_FILE_MRU_FILE1 + static_cast<UINT>(i), MF_BYCOMMAND);

    const std::string currentDirectory = CurrentDirectoryWithBackslash();
    std::string name;
    int i = 0;
    // Stops at the first entry without a display name. Each insert advances m_nIndex, so items
    // keep list order: three entries from position 5 go to 5, 6 and 7, leaving m_nIndex at 8
    // before the decrement below.
    for (; i < GetSize() && GetDisplayName(name, i, currentDirectory); ++i) {
        const std::string label = core::PlainMenuLabel(i, static_cast<int>(m_nStart), name);
        InsertMenuA(pCmdUI->m_hMenu, pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION,
                    ID_FILE_MRU_FILE1 + static_cast<UINT>(i), label.c_str());
    }
    // The update goes on after the last inserted item.
    pCmdUI->m_nIndex--;
    pCmdUI->m_bEnableChanged = true;
}
