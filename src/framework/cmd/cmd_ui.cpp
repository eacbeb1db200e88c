/*
 * Applies one command's update state to a menu item and brings a whole popup menu up to date.
 * DoUpdate first asks the route for an Update handler. If none took the item and none set its
 * enablement, it asks whether any command handler exists and enables the item to match. The
 * setters act only on plain menu items; popups, and items that are not in a menu, are left alone.
 */
#include "framework/cmd/cmd_ui.h"

#include <string>

#include "framework/cmd/cmd_target.h"

namespace {
// Ids from here up are system commands, which DoUpdate never enables or disables by itself.
constexpr unsigned kFirstSystemCommand = 0xF000;
}

void CCmdUI::Enable(bool bOn)
{
    if (m_hMenu != nullptr) {
        if (m_hSubMenu != nullptr)
            return;  // popups are never greyed by a command
        EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    // Recorded even without a menu, so DoUpdate knows an update handler already decided the
    // enablement.
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_hMenu != nullptr && m_hSubMenu == nullptr)
        CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(bool bOn)
{
    if (m_hMenu == nullptr || m_hSubMenu != nullptr)
        return;
    if (bOn)
        CheckMenuRadioItem(m_hMenu, m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
    else
        CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
}

void CCmdUI::SetText(const char* pszText)
{
    if (m_hMenu == nullptr || m_hSubMenu != nullptr || pszText == nullptr)
        return;
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    // Copied because dwTypeData needs a writable buffer.
    std::string text(pszText);
    info.dwTypeData = text.data();
    SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
}

bool CCmdUI::DoUpdate(CCmdTarget* pTarget, bool bDisableIfNoHandler)
{
    // Id 0 has no command behind it, so the item counts as handled.
    if (m_nID == 0 || pTarget == nullptr)
        return true;
    m_bEnableChanged = false;
    if (pTarget->OnCmdMsg(m_nID, CmdRequest::Update, this))
        return true;
    // A handler that called Enable and then ContinueRouting keeps the state it chose.
    if (bDisableIfNoHandler && !m_bEnableChanged && m_nID < kFirstSystemCommand) {
        const bool bHandler = pTarget->OnCmdMsg(m_nID, CmdRequest::HasHandler, nullptr);
        Enable(bHandler);
        return bHandler;
    }
    return false;
}

void UpdateMenuCommandState(HMENU hMenu, CCmdTarget* pTarget, bool bDisableIfNoHandler)
{
    int count = GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        CCmdUI state;
        state.m_hMenu = hMenu;
        state.m_nIndex = static_cast<unsigned>(i);
        state.m_hSubMenu = GetSubMenu(hMenu, i);
        if (state.m_hSubMenu != nullptr)
            continue;
        state.m_nID = GetMenuItemID(hMenu, i);
        if (state.m_nID == 0 || state.m_nID == static_cast<unsigned>(-1))
            continue;  // separators
        state.DoUpdate(pTarget, bDisableIfNoHandler);
        // A handler may insert or remove items (the recent files) and tell where it stopped.
        i = static_cast<int>(state.m_nIndex);
        count = GetMenuItemCount(hMenu);
    }
}
