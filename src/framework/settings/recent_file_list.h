// The recent-file list: the last files documents were opened from or saved to, read from the
// application profile at start-up, written back at exit, and shown in the File menu.
#pragma once

#include "framework/res/framework_ids.h"

#include <windows.h>

#include <string>
#include <vector>

#include "core/recent_files.h"

class CCmdUI;

class CRecentFileList {
public:
    CRecentFileList(UINT nStart, const char* pszSection, const char* pszEntryFormat, int nSize,
                    int nMaxDisplayLength = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_order.size()); }
    const std::string& operator[](int index) const { return m_order[static_cast<size_t>(index)]; }

    // Puts the path (made absolute) at the top at once; the report to the shell's recent
    // documents waits for ReportPendingToShell, and a path is reported once per run.
    virtual void Add(const char* pszPathName);
    // Reports the paths added since the last call; false when there were none. Called when the
    // program is idle, and at exit for what is still waiting.
    bool ReportPendingToShell();
    virtual void Remove(int index);
    virtual void ReadList();
    virtual void WriteList();
    // The menu text of an entry; false for an empty one.
    virtual bool GetDisplayName(std::string& name, int index, const std::string& currentDirectory) const;
    // The classic menu: replaces the placeholder (or the previous entries) by one item per entry.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

    std::string m_strSectionName;
    std::string m_strEntryFormat;
    int m_nMaxDisplayLength;
    UINT m_nStart;
    std::string m_strOriginal;  // the placeholder's text, remembered at the first update

protected:
    // One report of a path, unchanged from the caller, to the shell's recent documents.
    virtual void ReportToShell(const char* pszPathName);

private:
    std::string EntryName(int index) const;
    void QueueShellReport(const char* pszPathName);
    static bool SamePath(const std::string& a, const std::string& b);

    std::vector<std::string> m_pendingShellReports;
    std::vector<std::string> m_reportedToShell;  // in this run

    core::RecentFileOrder m_order;
};

