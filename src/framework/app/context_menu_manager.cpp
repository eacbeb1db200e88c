#include "framework/app/context_menu_manager.h"

#include <set>

#include "framework/app/win_app.h"
#include "framework/bars/popup_menu.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/wnd/wnd.h"

bool CContextMenuManager::AddMenu(const char* pszName, UINT nMenuResId)
{
    HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nMenuResId));
    if (hMenu == nullptr)
        return false;
    DestroyMenu(hMenu);
    m_menus[pszName != nullptr ? pszName : ""] = nMenuResId;
    return true;
}

bool CContextMenuManager::HasMenu(UINT nMenuResId) const
{
    for (const auto& [name, resId] : m_menus) {
        if (resId == nMenuResId)
            return true;
    }
    return false;
}

namespace {

// The first popup of a menu resource, as the caller's own menu (to destroy), with the popup in it.
struct LoadedPopup {
    HMENU hMenu = nullptr;
    HMENU hPopup = nullptr;
    explicit LoadedPopup(UINT nMenuResId)
        : hMenu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nMenuResId))),
          hPopup(hMenu != nullptr ? GetSubMenu(hMenu, 0) : nullptr)
    {
    }
    ~LoadedPopup()
    {
        if (hMenu != nullptr)
            DestroyMenu(hMenu);
    }
    LoadedPopup(const LoadedPopup&) = delete;
    LoadedPopup& operator=(const LoadedPopup&) = delete;
};

std::vector<core::ToolbarButtonRecord> RecordsOfPopup(HMENU hPopup)
{
    std::vector<core::ToolbarButtonRecord> records;
    const int count = hPopup != nullptr ? GetMenuItemCount(hPopup) : 0;
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof(text) - 1;
        if (!GetMenuItemInfoA(hPopup, static_cast<UINT>(i), TRUE, &info))
            continue;
        core::ToolbarButtonRecord record;
        if ((info.fType & MFT_SEPARATOR) != 0) {
            record.flags = core::ToolbarButtonRecord::Separator;
        } else if (info.hSubMenu != nullptr) {
            record.flags = core::ToolbarButtonRecord::Popup;
            record.text = text;
        } else {
            record.nID = static_cast<uint16_t>(info.wID);  // the text stays the command's own
        }
        records.push_back(std::move(record));
    }
    return records;
}

// The resource's own text of a command in a popup ("Cu&t\tCtrl+X").
std::string ItemText(HMENU hPopup, UINT nID)
{
    char text[256] = {};
    GetMenuStringA(hPopup, nID, text, sizeof(text), MF_BYCOMMAND);
    return text;
}

}  // namespace

std::map<UINT, std::string> CContextMenuManager::GetMenus() const
{
    std::map<UINT, std::string> menus;
    for (const auto& [name, resId] : m_menus)
        menus[resId] = name;
    return menus;
}

std::vector<core::ToolbarButtonRecord> CContextMenuManager::GetMenuRecords(UINT nMenuResId) const
{
    if (!HasMenu(nMenuResId))
        return {};
    if (const auto saved = m_savedItems.find(nMenuResId); saved != m_savedItems.end())
        return saved->second;
    const LoadedPopup loaded(nMenuResId);
    return RecordsOfPopup(loaded.hPopup);
}

bool CContextMenuManager::SetMenuRecords(UINT nMenuResId, std::span<const core::ToolbarButtonRecord> records)
{
    if (!HasMenu(nMenuResId))
        return false;
    const LoadedPopup loaded(nMenuResId);
    std::set<uint16_t> commands;
    for (const core::ToolbarButtonRecord& record : RecordsOfPopup(loaded.hPopup)) {
        if (record.nID != 0)
            commands.insert(record.nID);
    }
    std::set<uint16_t> seen;
    for (const core::ToolbarButtonRecord& record : records) {
        const bool bSeparator = (record.flags & core::ToolbarButtonRecord::Separator) != 0;
        // Sub-menus cannot be rebuilt from a record, so a state with one is not taken.
        if ((record.flags & core::ToolbarButtonRecord::Popup) != 0)
            return false;
        if (!bSeparator && (!commands.contains(record.nID) || !seen.insert(record.nID).second))
            return false;
    }
    m_savedItems[nMenuResId].assign(records.begin(), records.end());
    return true;
}

UINT CContextMenuManager::ShowPopupMenu(UINT nMenuResId, int x, int y, CWnd* pWnd, bool bOwnMessage)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || !HasMenu(nMenuResId))
        return 0;
    const LoadedPopup loaded(nMenuResId);
    if (loaded.hPopup == nullptr)
        return 0;
    HMENU hPopup = loaded.hPopup;
    // A saved state shows the items as the user arranged them.
    HMENU hArranged = nullptr;
    if (const auto saved = m_savedItems.find(nMenuResId); saved != m_savedItems.end()) {
        hArranged = CreatePopupMenu();
        for (const core::ToolbarButtonRecord& record : saved->second) {
            if ((record.flags & core::ToolbarButtonRecord::Hidden) != 0)
                continue;
            if ((record.flags & core::ToolbarButtonRecord::Separator) != 0)
                AppendMenuA(hArranged, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenuA(hArranged, MF_STRING, record.nID,
                            (record.text.empty() ? ItemText(loaded.hPopup, record.nID) : record.text).c_str());
        }
        hPopup = hArranged;
    }
    if (x == -1 && y == -1) {
        POINT corner{5, 5};
        ClientToScreen(pWnd->m_hWnd, &corner);
        x = corner.x;
        y = corner.y;
    }

    // The items show what the window's route would do with them.
    UpdateMenuCommandState(hPopup, pWnd, true);
    // Drawn as the menus of the menu bar are; the window's frame shows the items' prompts.
    CWnd* pOwner = CWnd::FromHandlePermanent(GetAncestor(pWnd->m_hWnd, GA_ROOT));
    const UINT nCmd = CMFCPopupMenu::Track(hPopup, x, y, pOwner != nullptr ? pOwner : pWnd);
    if (hArranged != nullptr)
        DestroyMenu(hArranged);
    if (nCmd == 0)
        return 0;
    CWnd* pTarget = bOwnMessage ? pWnd : AfxGetApp()->m_pMainWnd;
    if (pTarget != nullptr)
        pTarget->SendMessage(WM_COMMAND, nCmd, 0);
    return nCmd;
}
