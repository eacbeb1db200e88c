#include "framework/app/context_menu_manager.h"

#include "framework/app/win_app.h"
#include "framework/bars/popup_menu.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/wnd/wnd.h"

namespace {

// Brings every item of a popup and of its submenus up to date through the route.
void UpdatePopupTree(HMENU hMenu, CCmdTarget* pTarget)
{
    UpdateMenuCommandState(hMenu, pTarget, true);
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        if (HMENU hSub = GetSubMenu(hMenu, i))
            UpdatePopupTree(hSub, pTarget);
    }
}

// The route of a context menu's commands: the window's own first, then the main window's, for
// a command the window does not take (one the user added to the menu, Find say).
class CContextMenuRoute : public CCmdTarget {
public:
    CContextMenuRoute(CCmdTarget* pOwn, CCmdTarget* pMain) : m_pOwn(pOwn), m_pMain(pMain) {}
    bool OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI) override
    {
        if (m_pOwn != nullptr && m_pOwn->OnCmdMsg(nID, request, pCmdUI))
            return true;
        return m_pMain != nullptr && m_pMain != m_pOwn && m_pMain->OnCmdMsg(nID, request, pCmdUI);
    }

private:
    CCmdTarget* m_pOwn;
    CCmdTarget* m_pMain;
};

}  // namespace

CContextMenuManager::~CContextMenuManager()
{
    for (auto& [nMenuResId, menu] : m_menus)
        DestroyMenu(menu.hMenu);
}

bool CContextMenuManager::AddMenu(const char* pszName, UINT nMenuResId)
{
    HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nMenuResId));
    if (hMenu == nullptr)
        return false;
    HMENU hPopup = GetSubMenu(hMenu, 0);
    if (hPopup == nullptr) {
        DestroyMenu(hMenu);
        return false;
    }
    const std::string name = pszName != nullptr ? pszName : "";
    // A name registered again leaves its old resource.
    for (auto it = m_menus.begin(); it != m_menus.end(); ++it) {
        if (it->second.name == name) {
            DestroyMenu(it->second.hMenu);
            m_menus.erase(it);
            break;
        }
    }
    if (const auto same = m_menus.find(nMenuResId); same != m_menus.end())
        DestroyMenu(same->second.hMenu);
    m_menus[nMenuResId] = Menu{name, hMenu, hPopup};
    return true;
}

bool CContextMenuManager::HasMenu(UINT nMenuResId) const
{
    return Find(nMenuResId) != nullptr;
}

const CContextMenuManager::Menu* CContextMenuManager::Find(UINT nMenuResId) const
{
    const auto found = m_menus.find(nMenuResId);
    return found != m_menus.end() ? &found->second : nullptr;
}

HMENU CContextMenuManager::GetMenuForEditing(UINT nMenuResId) const
{
    const Menu* pMenu = Find(nMenuResId);
    return pMenu != nullptr ? pMenu->hPopup : nullptr;
}

std::map<UINT, std::string> CContextMenuManager::GetMenus() const
{
    std::map<UINT, std::string> menus;
    for (const auto& [nMenuResId, menu] : m_menus)
        menus[nMenuResId] = menu.name;
    return menus;
}

std::vector<core::MenuTreeRecord> CContextMenuManager::GetMenuRecords(UINT nMenuResId) const
{
    const Menu* pMenu = Find(nMenuResId);
    if (pMenu == nullptr)
        return {};
    const CResourceMenu resource(nMenuResId);
    return AfxMenuTreeOf(pMenu->hPopup, resource.FirstPopup());
}

bool CContextMenuManager::SetMenuRecords(UINT nMenuResId, std::span<const core::MenuTreeRecord> records,
                                         const MenuCommandTest& isCommand)
{
    const Menu* pMenu = Find(nMenuResId);
    if (pMenu == nullptr || !core::IsMenuTree(records))
        return false;
    const CResourceMenu resource(nMenuResId);
    AfxFillMenuFromTree(pMenu->hPopup, records, resource.FirstPopup(), isCommand, HiddenMenuItems::Keep);
    return true;
}

void CContextMenuManager::ResetMenu(UINT nMenuResId)
{
    if (const Menu* pMenu = Find(nMenuResId))
        AfxResetMenuItems(pMenu->hPopup, nMenuResId, true);
}

UINT CContextMenuManager::ShowPopupMenu(UINT nMenuResId, int x, int y, CWnd* pWnd, bool bOwnMessage)
{
    const Menu* pMenu = Find(nMenuResId);
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || pMenu == nullptr)
        return 0;
    // Items the user hid stay in the menu but are not shown.
    HMENU hShown = AfxHasHiddenMenuItems(pMenu->hPopup) ? AfxCreateShownCopy(pMenu->hPopup) : nullptr;
    HMENU hPopup = hShown != nullptr ? hShown : pMenu->hPopup;
    if (x == -1 && y == -1) {
        POINT corner{5, 5};
        ClientToScreen(pWnd->m_hWnd, &corner);
        x = corner.x;
        y = corner.y;
    }

    // The items show what the route their command takes would do with them.
    CWnd* pMainWnd = AfxGetApp() != nullptr ? AfxGetApp()->m_pMainWnd : nullptr;
    CContextMenuRoute route(bOwnMessage ? pWnd : nullptr, pMainWnd != nullptr ? pMainWnd : pWnd);
    UpdatePopupTree(hPopup, &route);
    // Drawn as the menus of the menu bar are; the window's frame shows the items' prompts.
    CWnd* pOwner = CWnd::FromHandlePermanent(GetAncestor(pWnd->m_hWnd, GA_ROOT));
    const UINT nCmd = CMFCPopupMenu::Track(hPopup, x, y, pOwner != nullptr ? pOwner : pWnd);
    if (hShown != nullptr)
        DestroyMenu(hShown);
    if (nCmd == 0)
        return 0;
    CWnd* pTarget = bOwnMessage ? pWnd : pMainWnd;
    if (bOwnMessage && pMainWnd != nullptr && !pWnd->OnCmdMsg(nCmd, CmdRequest::HasHandler, nullptr))
        pTarget = pMainWnd;
    if (pTarget != nullptr)
        pTarget->SendMessage(WM_COMMAND, nCmd, 0);
    return nCmd;
}
