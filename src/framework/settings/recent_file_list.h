// The recent-file list: the last files documents were opened from or saved to, read from the
// application profile at start-up, written back at exit, and shown in the File menu.
#pragma once

#include "framework/res/framework_ids.h"

#include <windows.h>

#include <string>

#include "core/recent_files.h"

class CCmdUI;

class CRecentFileList {
public:
    CRecentFileList(UINT nStart, const char* pszSection, const char* pszEntryFormat, int nSize,
                    int nMaxDisplayLength = 30);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_order.size()); }
    const std::string& operator[](int index) const { return m_order[static_cast<size_t>(index)]; }

    // Puts the path (made absolute) at the top and reports it to the shell's recent documents.
    virtual void Add(const char* pszPathName);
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

private:
    std::string EntryName(int index) const;

    core::RecentFileOrder m_order;
};

