// The menu bar's menus as they are kept between runs: each menu's popups in the bar's order with
// those the user hid, and, once the user changed a menu's items, the whole menu as a tree.
#include "framework/bars/menu_bar.h"

#include <algorithm>

#include "framework/bars/popup_menu.h"

namespace {

// The popups of a menu, in its own order, with their texts.
std::vector<std::pair<HMENU, std::string>> PopupsOf(HMENU hMenu)
{
    // Collects only entries that have a submenu, so top-level commands and separators are skipped
    // and result indices can differ from menu positions. Texts are read into a 256-byte buffer, so
    // a longer name comes back truncated.
    std::vector<std::pair<HMENU, std::string>> popups;
    // A null menu gives an empty list instead of a failing call.
    const int count = hMenu != nullptr ? GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < count; ++i) {
        HMENU hPopup = GetSubMenu(hMenu, i);
        if (hPopup == nullptr)
            continue;
        char text[256] = {};
        GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        popups.emplace_back(hPopup, text);
    }
    return popups;
}

// A menu's popups as records, as the menu itself has them.
std::vector<core::ToolbarButtonRecord> PopupRecords(HMENU hMenu)
{
    // Each record has only the Popup flag and the text, with no Hidden flag, so it describes the
    // menu before any ordering by the user.
    std::vector<core::ToolbarButtonRecord> records;
    for (const auto& [hPopup, text] : PopupsOf(hMenu)) {
        core::ToolbarButtonRecord record;
        record.flags = core::ToolbarButtonRecord::Popup;
        record.text = text;
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

void CMFCMenuBar::RegisterMenu(UINT nResId, HMENU hMenu)
{
    // A null handle is ignored, so no entry in the map ever lacks a menu.
    if (hMenu == nullptr)
        return;
    // The first registration creates the entry. Registering the same handle again keeps the saved
    // order. A new handle under the same number drops the records, because they named the old
    // menu's popups.
    MenuState& state = m_menuStates[nResId];
    if (state.hMenu != hMenu)
        state = MenuState{hMenu, {}};
}

std::vector<UINT> CMFCMenuBar::GetMenuIDs() const
{
    // Ids come out ascending, in the map's key order.
    std::vector<UINT> ids;
    for (const auto& [nResId, state] : m_menuStates)
        ids.push_back(nResId);
    return ids;
}

std::vector<core::ToolbarButtonRecord> CMFCMenuBar::GetMenuRecords(UINT nResId) const
{
    const auto found = m_menuStates.find(nResId);
    if (found == m_menuStates.end())
        return {};
    // For the menu on a created bar, the live buttons are read, so drags and hides made since the
    // state was stored are included.
    if (found->second.hMenu == m_hMenu && m_hWnd != nullptr)
        return GetButtonRecords();
    // Empty records mean the menu was never reordered, so its own popup order is reported.
    return found->second.records.empty() ? PopupRecords(found->second.hMenu) : found->second.records;
}

bool CMFCMenuBar::SetMenuRecords(UINT nResId, std::span<const core::ToolbarButtonRecord> records)
{
    const auto found = m_menuStates.find(nResId);
    if (found == m_menuStates.end())
        return false;
    // The valid names are the current popup texts of the registered menu.
    std::vector<std::string> popups;
    for (const core::ToolbarButtonRecord& popup : PopupRecords(found->second.hMenu))
        popups.push_back(popup.text);
    std::vector<std::string> seen;
    for (const core::ToolbarButtonRecord& record : records) {
        // The whole set is rejected, with nothing stored, if any record lacks Popup, has a flag
        // other than Popup or Hidden, names no popup, or repeats a name. With popups File, Edit,
        // View, the records {Edit, File|Hidden} pass, and {Edit, Edit} fails at the second record.
        // Records need not name every popup.
        constexpr uint8_t kAllowed = core::ToolbarButtonRecord::Popup | core::ToolbarButtonRecord::Hidden;
        if ((record.flags & core::ToolbarButtonRecord::Popup) == 0 || (record.flags & ~kAllowed) != 0 ||
            std::find(popups.begin(), popups.end(), record.text) == popups.end() ||
            std::find(seen.begin(), seen.end(), record.text) != seen.end())
            return false;
        seen.push_back(record.text);
    }
    found->second.records.assign(records.begin(), records.end());
    // The buttons are rebuilt so that the shown menu takes the new records at once.
    if (found->second.hMenu == m_hMenu && m_hWnd != nullptr) {
        CreateFromMenu(m_hMenu);
    }
    return true;
}

void CMFCMenuBar::ApplyMenuState()
{
    // The state is found by handle, because the bar knows only the HMENU it shows.
    const auto found = std::find_if(m_menuStates.begin(), m_menuStates.end(),
                                    [this](const auto& entry) { return entry.second.hMenu == m_hMenu; });
    // With no state or no records, the buttons keep the menu's own order.
    if (found == m_menuStates.end() || found->second.records.empty())
        return;
    // The saved order first, then any popup the state does not name (the menu grew since).
    std::vector<std::unique_ptr<CMFCToolBarButton>> ordered;
    std::vector<bool> hidden;
    for (const core::ToolbarButtonRecord& record : found->second.records) {
        // Matching is by text. Moved slots are left null and skipped, so when two popups share a
        // name, each record takes the next unmoved button of that name.
        const auto button = std::find_if(m_buttons.begin(), m_buttons.end(), [&record](const auto& pButton) {
            return pButton != nullptr && pButton->m_strText == record.text;
        });
        // A record that names a popup the menu no longer has is dropped.
        if (button == m_buttons.end())
            continue;
        ordered.push_back(std::move(*button));
        hidden.push_back((record.flags & core::ToolbarButtonRecord::Hidden) != 0);
    }
    // Buttons that no record named follow in their old relative order and are not hidden. With
    // buttons File, Edit, View, Help and records {View, File|Hidden}, the result is View, File
    // (hidden), Edit, Help.
    for (auto& pButton : m_buttons) {
        if (pButton != nullptr) {
            ordered.push_back(std::move(pButton));
            hidden.push_back(false);
        }
    }
    m_buttons = std::move(ordered);
    // hidden runs in step with the new m_buttons, so index i flags the same button.
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        if (hidden[i])
            m_buttons[i]->m_nStyle |= TBBS_HIDDEN;
    }
}

bool CMFCMenuBar::IsMenuEdited(UINT nResId) const
{
    const auto found = m_menuStates.find(nResId);
    // An unregistered id counts as unedited.
    if (found == m_menuStates.end())
        return false;
    const CResourceMenu resource(nResId);
    // This is also false when the resource menu cannot be loaded, so such a menu is saved as
    // popups only.
    return resource.Get() != nullptr && AfxMenuDiffers(found->second.hMenu, resource.Get());
}

core::SavedMenu CMFCMenuBar::GetSavedMenu(UINT nResId) const
{
    core::SavedMenu saved;
    const auto found = m_menuStates.find(nResId);
    if (found == m_menuStates.end())
        return saved;
    // top gives the bar's order and Hidden flags, from the live buttons or from the stored
    // records.
    const std::vector<core::ToolbarButtonRecord> top = GetMenuRecords(nResId);
    if (!IsMenuEdited(nResId)) {
        for (const core::ToolbarButtonRecord& record : top)
            saved.records.push_back(core::MenuTreeRecord{0, record});
        return saved;
    }
    saved.withItems = true;
    const CResourceMenu resource(nResId);
    // Each popup as the bar orders it: a shown menu's buttons hold their popups; another menu's
    // state names them by text, in turn for popups of the same name.
    std::vector<std::pair<HMENU, std::string>> popups = PopupsOf(found->second.hMenu);
    // taken stops a popup from being written twice, and lets popups that share a name be matched
    // one after another.
    std::vector<bool> taken(popups.size(), false);
    const auto add = [&](size_t index, bool bHidden) {
        taken[index] = true;
        core::ToolbarButtonRecord record;
        record.flags = core::ToolbarButtonRecord::Popup | (bHidden ? core::ToolbarButtonRecord::Hidden : 0);
        record.text = popups[index].second;
        // A popup without text is marked taken but is left out of the saved tree.
        if (record.text.empty())
            return;
        saved.records.push_back(core::MenuTreeRecord{0, record});
        // The popup's items follow its depth-0 record, starting at depth 1.
        auto items = AfxMenuTreeOf(popups[index].first, resource.Get(), 1);
        saved.records.insert(saved.records.end(), items.begin(), items.end());
    };
    const bool bShown = found->second.hMenu == m_hMenu && m_hWnd != nullptr;
    if (bShown) {
        // For the shown menu, buttons are matched to popups by handle, which separates popups that
        // share a name.
        for (int i = 0; i < GetCount(); ++i) {
            const auto* pButton = dynamic_cast<const CMFCToolBarMenuButton*>(GetButton(i));
            if (pButton == nullptr)
                continue;
            for (size_t p = 0; p < popups.size(); ++p) {
                if (!taken[p] && popups[p].first == pButton->m_hPopup) {
                    add(p, pButton->IsHidden());
                    break;
                }
            }
        }
    } else {
        // Otherwise each record takes the first untaken popup with its text.
        for (const core::ToolbarButtonRecord& record : top) {
            for (size_t p = 0; p < popups.size(); ++p) {
                if (!taken[p] && popups[p].second == record.text) {
                    add(p, (record.flags & core::ToolbarButtonRecord::Hidden) != 0);
                    break;
                }
            }
        }
    }
    // Popups the bar does not show yet (put into the menu since) follow in the menu's order.
    for (size_t p = 0; p < popups.size(); ++p) {
        if (!taken[p])
            add(p, false);
    }
    return saved;
}

bool CMFCMenuBar::SetSavedMenu(UINT nResId, const core::SavedMenu& saved, const MenuCommandTest& isCommand)
{
    const auto found = m_menuStates.find(nResId);
    // The tree's shape is checked before anything changes.
    if (found == m_menuStates.end() || !core::IsMenuTree(saved.records))
        return false;
    // A popups-only state goes through SetMenuRecords and its checks.
    if (!saved.withItems) {
        std::vector<core::ToolbarButtonRecord> records;
        for (const core::MenuTreeRecord& record : saved.records)
            records.push_back(record.item);
        return SetMenuRecords(nResId, records);
    }
    // The bar shows popups only: commands and separators at the top are left out. The popups'
    // Hidden flags are the bar's, applied to its buttons.
    std::vector<core::MenuTreeRecord> tree;
    std::vector<core::ToolbarButtonRecord> top;
    bool bSkipping = false;
    // A top-level record without Popup starts skipping, and every deeper record after it is
    // dropped until the next top-level record.
    for (const core::MenuTreeRecord& record : saved.records) {
        if (record.depth == 0) {
            bSkipping = (record.item.flags & core::ToolbarButtonRecord::Popup) == 0;
            if (bSkipping)
                continue;
            top.push_back(record.item);
            core::MenuTreeRecord popup = record;
            // Hidden is cleared in the tree so that the popup itself is filled in. It is kept in
            // top, where it hides the bar's button.
            popup.item.flags &= static_cast<uint8_t>(~core::ToolbarButtonRecord::Hidden);
            tree.push_back(std::move(popup));
        } else if (!bSkipping) {
            tree.push_back(record);
        }
    }
    const CResourceMenu resource(nResId);
    const bool bShown = found->second.hMenu == m_hMenu && m_hWnd != nullptr;
    // An open popup is closed first, because its items are about to be rebuilt.
    if (bShown && m_iOpen != -1)
        CMFCPopupMenu::CancelTracking();
    AfxFillMenuFromTree(found->second.hMenu, tree, resource.Get(), isCommand, HiddenMenuItems::Skip);
    // The saved top-level records become the stored order that ApplyMenuState uses.
    found->second.records = std::move(top);
    // The buttons held the popups the menu had before.
    if (bShown)
        CreateFromMenu(m_hMenu);
    return true;
}

void CMFCMenuBar::ResetMenu(UINT nResId)
{
    const auto found = m_menuStates.find(nResId);
    if (found == m_menuStates.end())
        return;
    const bool bShown = found->second.hMenu == m_hMenu && m_hWnd != nullptr;
    // As in SetSavedMenu, an open popup is closed before the items under it are replaced.
    if (bShown && m_iOpen != -1)
        CMFCPopupMenu::CancelTracking();
    AfxResetMenuItems(found->second.hMenu, nResId, false);
    // Clearing the records brings back the menu's own popup order.
    found->second.records.clear();
    if (bShown)
        CreateFromMenu(m_hMenu);
}
