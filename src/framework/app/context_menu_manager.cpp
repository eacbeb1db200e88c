#include "framework/app/context_menu_manager.h"

#include "framework/app/win_app.h"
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

UINT CContextMenuManager::ShowPopupMenu(UINT nMenuResId, int x, int y, CWnd* pWnd, bool bOwnMessage)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || !HasMenu(nMenuResId))
        return 0;
    HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nMenuResId));
    HMENU hPopup = hMenu != nullptr ? GetSubMenu(hMenu, 0) : nullptr;
    if (hPopup == nullptr) {
        if (hMenu != nullptr)
            DestroyMenu(hMenu);
        return 0;
    }
    if (x == -1 && y == -1) {
        POINT corner{5, 5};
        ClientToScreen(pWnd->m_hWnd, &corner);
        x = corner.x;
        y = corner.y;
    }

    // The items show what the window's route would do with them.
    UpdateMenuCommandState(hPopup, pWnd, true);
    const UINT nCmd = static_cast<UINT>(TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD |
                                                                   TPM_NONOTIFY,
                                                       x, y, 0, pWnd->m_hWnd, nullptr));
    DestroyMenu(hMenu);
    if (nCmd == 0)
        return 0;
    CWnd* pTarget = bOwnMessage ? pWnd : AfxGetApp()->m_pMainWnd;
    if (pTarget != nullptr)
        pTarget->SendMessage(WM_COMMAND, nCmd, 0);
    return nCmd;
}
