/*
 * Edits menus in place while the program is customized. A stack of levels holds each open menu:
 * its source menu, a shown popup copy built from the source's editable items, a map from shown
 * index to source position, and the window that displays the copy. Open closes any earlier stack
 * and opens level 0. Presses in a window reach OnMouse through a callback that carries the level's
 * index. Each change is made to the source menus and is followed by Refresh, which rebuilds the
 * copies and closes any level whose opening item has gone. TrackDrop turns a screen point into a
 * source position, and m_nLineLevel records which level shows the drop line.
 */
#include "framework/customize/menu_editor.h"

#include <algorithm>

#include "core/menu_navigation.h"
#include "core/toolbar_layout.h"
#include "framework/bars/menu_bar.h"
#include "framework/bars/menu_item_button.h"
#include "framework/bars/menu_tree.h"
#include "framework/bars/popup_menu.h"
#include "framework/bars/popup_menu_wnd.h"
#include "framework/customize/button_appearance_dialog.h"
#include "framework/customize/button_drag.h"
#include "framework/customize/command_catalogue.h"
#include "framework/frame/frame_wnd.h"
#include "framework/res/framework_res.h"
#include "framework/wnd/wnd.h"

namespace {

// Commands the program lists in its menus at run time, not the user's items.
constexpr UINT kFirstRecentFile = 0xE110;
constexpr UINT kLastRecentFile = 0xE11F;
constexpr UINT kFirstWindowItem = 0xFF00;

// ReadEntry points info.dwTypeData at this object's own text buffer, so a copy made afterwards
// still points at the original's buffer.
struct SourceEntry {
    MENUITEMINFOA info{};
    char text[512] = {};
};

// The info is reset on every call, so fields from an earlier read do not carry over. cch is one
// less than the buffer size, which leaves room for the terminator; longer text is cut short.
bool ReadEntry(HMENU hMenu, int nPosition, SourceEntry& entry)
{
    entry.info = MENUITEMINFOA{};
    entry.info.cbSize = sizeof(entry.info);
    entry.info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING | MIIM_DATA;
    entry.info.dwTypeData = entry.text;
    entry.info.cch = sizeof(entry.text) - 1;
    return GetMenuItemInfoA(hMenu, static_cast<UINT>(nPosition), TRUE, &entry.info) != FALSE;
}

// Whether hMenu is hOuter or one of its submenus, at any depth.
bool IsWithin(HMENU hMenu, HMENU hOuter)
{
    // The search goes depth first through every submenu. InsertSubmenu uses it to refuse an insert
    // that would make a menu contain itself.
    if (hMenu == hOuter)
        return true;
    for (int i = 0; hOuter != nullptr && i < GetMenuItemCount(hOuter); ++i) {
        if (HMENU hSub = GetSubMenu(hOuter, i); hSub != nullptr && IsWithin(hMenu, hSub))
            return true;
    }
    return false;
}

// The menu text of an item: the text before its key.
std::string ItemLabel(const char* pszText)
{
    // If there is no tab, find returns npos and the whole text is kept. For example,
    // "&Open\tCtrl+O" gives "&Open".
    const std::string text = pszText != nullptr ? pszText : "";
    return text.substr(0, text.find('\t'));
}

// Position 0 never starts a group. Otherwise the answer depends only on whether the item just
// before it is a separator.
bool StartsGroup(HMENU hMenu, int nPosition)
{
    return nPosition > 0 &&
           (GetMenuState(hMenu, static_cast<UINT>(nPosition - 1), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

}  // namespace

// A single editor for the process, built on the first call.
CMenuEditor& CMenuEditor::Get()
{
    static CMenuEditor editor;
    return editor;
}

bool CMenuEditor::IsEditableEntry(const MENUITEMINFOA& info)
{
    // What the program lists at run time, and what the user hid from a menu's saved state.
    if (info.dwItemData == kRunTimeMenuItem || info.dwItemData == kHiddenMenuItem)
        return false;
    // Submenus and separators are editable whatever their ID. Command IDs are checked against the
    // ranges only after that.
    if (info.hSubMenu != nullptr || (info.fType & MFT_SEPARATOR) != 0)
        return true;
    // The first recent-file ID passes, because the test is strictly greater. Later recent-file IDs
    // and anything from the window-list ID upward do not pass.
    return info.wID < kFirstWindowItem && !(info.wID > kFirstRecentFile && info.wID <= kLastRecentFile);
}

HMENU CMenuEditor::GetMenu() const
{
    return m_levels.empty() ? nullptr : m_levels.front().hSource;
}

bool CMenuEditor::OwnsWindow(HWND hWnd) const
{
    return std::any_of(m_levels.begin(), m_levels.end(),
                       [hWnd](const Level& level) { return level.wnd && level.wnd->GetSafeHwnd() == hWnd; });
}

HWND CMenuEditor::GetDeepestWindow() const
{
    return m_levels.empty() ? nullptr : m_levels.back().wnd->GetSafeHwnd();
}

// Maps the source position to a shown index through positions. An item the editor hides gives
// false, and the first level showing hMenu is the one used.
bool CMenuEditor::GetItemScreenRect(HMENU hMenu, int nPosition, RECT& rect) const
{
    for (const Level& level : m_levels) {
        if (level.hSource != hMenu)
            continue;
        const auto shown = std::find(level.positions.begin(), level.positions.end(), nPosition);
        if (shown == level.positions.end())
            return false;
        rect = level.wnd->GetItemScreenRect(static_cast<int>(shown - level.positions.begin()));
        return true;
    }
    return false;
}

void CMenuEditor::Open(HMENU hMenu, POINT pt, HWND hWndOwner)
{
    Close();
    // Close runs first, so an invalid handle leaves nothing open.
    if (hMenu == nullptr || !IsMenu(hMenu))
        return;
    m_hWndOwner = hWndOwner;
    // The keys shown are those in force, as in the menus themselves.
    CWnd* pOwner = CWnd::FromHandlePermanent(hWndOwner);
    CFrameWnd* pFrame = pOwner != nullptr ? pOwner->AsFrameWnd() : nullptr;
    // If the owner is not a frame, m_hAccel stays null, and the items are built without a key
    // table.
    m_hAccel = pFrame != nullptr ? pFrame->m_hAccelTable : nullptr;
    OpenLevel(hMenu, pt);
}

void CMenuEditor::Close()
{
    CloseLevelsFrom(0);
    m_nLineLevel = -1;
}

// Levels close from the deepest one up. Each window is released before its shown menu is
// destroyed, and the level's item objects go with pop_back.
void CMenuEditor::CloseLevelsFrom(size_t nLevel)
{
    while (m_levels.size() > nLevel) {
        Level& level = m_levels.back();
        level.wnd.reset();
        if (level.hShown != nullptr)
            DestroyMenu(level.hShown);
        m_levels.pop_back();
    }
    // A drop line recorded on a level that has closed is forgotten.
    if (m_nLineLevel >= static_cast<int>(m_levels.size()))
        m_nLineLevel = -1;
}

// Builds the shown copy again from scratch. Skipped entries leave gaps in positions; for example,
// source items Open, a later recent file and Exit give positions {0, 2}, so shown index 1 means
// source position 2.
void CMenuEditor::BuildShown(Level& level)
{
    if (level.hShown != nullptr)
        DestroyMenu(level.hShown);
    level.hShown = CreatePopupMenu();
    level.items.clear();
    level.positions.clear();
    for (int i = 0; i < GetMenuItemCount(level.hSource); ++i) {
        SourceEntry entry;
        if (!ReadEntry(level.hSource, i, entry) || !IsEditableEntry(entry.info))
            continue;
        // Every item shows as it is: enabled, no hidden ones, no run-time lists.
        entry.info.fState &= ~(MFS_GRAYED | MFS_DISABLED);
        // The item objects are kept in level.items for as long as the shown menu that uses them.
        auto item = CMFCToolBarMenuItem::FromMenuEntry(entry.info, entry.text, m_hAccel);
        item->AppendTo(level.hShown, entry.info, nullptr);
        level.items.push_back(std::move(item));
        level.positions.push_back(i);
    }
}

// The level is pushed only after its window has been created. If creation fails, the shown menu is
// destroyed and the local level drops its items.
bool CMenuEditor::OpenLevel(HMENU hSource, POINT pt)
{
    Level level;
    level.hSource = hSource;
    BuildShown(level);
    level.wnd = std::make_unique<CPopupMenuWnd>(level.hShown, m_hWndOwner);
    if (!level.wnd->Create()) {
        DestroyMenu(level.hShown);
        return false;
    }
    // Kept wholly on the work area, opening upwards or leftwards where it must.
    const SIZE size = level.wnd->GetSize();
    const core::ScreenPoint at = core::PlaceMenu(size.cx, size.cy, core::ScreenPoint{pt.x, pt.y}, core::MenuAlign::Start,
                                                 core::MenuAlign::Start, nullptr, AfxWorkAreaAt(pt));
    pt = POINT{at.x, at.y};
    level.pt = pt;
    // The index this level will have once pushed. The callback passes it to OnMouse, which checks
    // it against the levels that still exist.
    const size_t nLevel = m_levels.size();
    level.wnd->m_onMouse = [this, nLevel](UINT msg, POINT ptScreen) { OnMouse(static_cast<int>(nLevel), msg, ptScreen); };
    const core::BarOptions& options = CMFCCommandCatalogue::Get().Options();
    level.wnd->ShowAt(pt, core::MenuAnimation::None, options.menuShadows);
    m_levels.push_back(std::move(level));
    return true;
}

POINT CMenuEditor::SubmenuPoint(size_t nLevel, int nShown, SIZE size) const
{
    // Beside the item, on the side with room, as the menus themselves open theirs.
    const RECT item = m_levels[nLevel].wnd->GetItemScreenRect(nShown);
    const RECT menu = m_levels[nLevel].wnd->GetScreenRect();
    const POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    const core::ScreenPoint at =
        core::PlaceSubmenu(size.cx, size.cy, AfxScreenRect(item), AfxScreenRect(menu), CPopupMenuWnd::kBorder,
                           CPopupMenuWnd::kBorder, AfxWorkAreaAt(centre));
    return POINT{at.x, at.y};
}

// Nothing happens if the next level already shows this submenu, so a drag resting on the item does
// not reopen it. Otherwise the deeper levels close first, even when the item has no submenu.
void CMenuEditor::OpenSubmenuOf(size_t nLevel, int nShown)
{
    if (nLevel >= m_levels.size() || nShown < 0 || nShown >= static_cast<int>(m_levels[nLevel].positions.size()))
        return;
    HMENU hSub = GetSubMenu(m_levels[nLevel].hSource, m_levels[nLevel].positions[static_cast<size_t>(nShown)]);
    if (nLevel + 1 < m_levels.size() && m_levels[nLevel + 1].hSource == hSub)
        return;
    CloseLevelsFrom(nLevel + 1);
    if (hSub == nullptr)
        return;
    m_levels[nLevel].wnd->SetSelected(nShown);
    // Placed once its size is known: beside the item, on the side with room.
    if (!OpenLevel(hSub, POINT{0, 0}))
        return;
    Level& sub = m_levels.back();
    sub.pt = SubmenuPoint(nLevel, nShown, sub.wnd->GetSize());
    sub.wnd->ShowAt(sub.pt, core::MenuAnimation::None, CMFCCommandCatalogue::Get().Options().menuShadows);
}

// Levels are rebuilt from the top down, so each level's opener is looked for in a level that has
// already been rebuilt.
void CMenuEditor::Refresh()
{
    for (size_t nLevel = 0; nLevel < m_levels.size(); ++nLevel) {
        Level& level = m_levels[nLevel];
        // A submenu is shown while the item that opens it is still in the menu above.
        int nOpener = -1;
        if (nLevel > 0) {
            const Level& above = m_levels[nLevel - 1];
            for (size_t i = 0; i < above.positions.size(); ++i) {
                // If several items of the level above open the same submenu, the last one found
                // becomes the opener.
                if (GetSubMenu(above.hSource, above.positions[i]) == level.hSource)
                    nOpener = static_cast<int>(i);
            }
            // The opening item is gone, so this level and every deeper one close, and the loop
            // stops.
            if (nOpener < 0) {
                CloseLevelsFrom(nLevel);
                break;
            }
        }
        // The new copy is handed to the window before the old menu is destroyed and the old items
        // are cleared, so the window never shows a destroyed menu.
        HMENU hOld = level.hShown;
        level.hShown = nullptr;
        auto oldItems = std::move(level.items);
        BuildShown(level);
        level.wnd->SetMenu(level.hShown);
        DestroyMenu(hOld);
        oldItems.clear();
        // Level 0 keeps its original point. A submenu is placed again next to its opener, whose
        // place may have moved.
        if (nLevel > 0)
            level.pt = SubmenuPoint(nLevel - 1, nOpener, level.wnd->GetSize());
        level.wnd->ShowAt(level.pt, core::MenuAnimation::None, CMFCCommandCatalogue::Get().Options().menuShadows);
        if (nLevel > 0)
            m_levels[nLevel - 1].wnd->SetSelected(nOpener);
    }
}

// The shown index can run from 0 to the count of shown items. An index past the last shown item
// maps to one past the last shown source position. With positions {0, 2}, index 2 gives 3; with no
// items shown it gives 0; a negative index is treated the same way as one past the end.
int CMenuEditor::SourcePosition(const Level& level, int nShown) const
{
    if (nShown >= 0 && nShown < static_cast<int>(level.positions.size()))
        return level.positions[static_cast<size_t>(nShown)];
    // After the last item shown (before what the program adds at run time).
    return level.positions.empty() ? 0 : level.positions.back() + 1;
}

std::optional<CMenuEditor::DropPlace> CMenuEditor::TrackDrop(POINT ptScreen)
{
    int nLevel = -1;
    // The search runs from the deepest level, so a submenu lying over its parent wins.
    for (int i = static_cast<int>(m_levels.size()) - 1; i >= 0 && nLevel < 0; --i) {
        if (m_levels[static_cast<size_t>(i)].wnd->Contains(ptScreen))
            nLevel = i;
    }
    if (nLevel < 0) {
        HideDropLine();
        return std::nullopt;
    }
    Level& level = m_levels[static_cast<size_t>(nLevel)];
    const int nItem = level.wnd->HitTest(ptScreen);
    int nLine = static_cast<int>(level.positions.size());
    if (nItem >= 0) {
        // The upper half of an item puts the drop before it, the lower half after it.
        const RECT rect = level.wnd->GetItemScreenRect(nItem);
        // Example: for an item spanning y 100 to 120, y 105 gives a line before it and y 115 a
        // line after it.
        nLine = ptScreen.y < (rect.top + rect.bottom) / 2 ? nItem : nItem + 1;
        if (GetSubMenu(level.hSource, level.positions[static_cast<size_t>(nItem)]) != nullptr)
            OpenSubmenuOf(static_cast<size_t>(nLevel), nItem);
        else
            CloseLevelsFrom(static_cast<size_t>(nLevel) + 1);
    } else if (ptScreen.y < level.wnd->GetItemScreenRect(0).top) {
        nLine = 0;
    }
    // The line is cleared from the level that showed it before, so only one level shows a line at
    // a time.
    if (m_nLineLevel >= 0 && m_nLineLevel != nLevel && m_nLineLevel < static_cast<int>(m_levels.size()))
        m_levels[static_cast<size_t>(m_nLineLevel)].wnd->SetDropLine(-1);
    m_nLineLevel = nLevel;
    level.wnd->SetDropLine(nLine);
    return DropPlace{level.hSource, SourcePosition(level, nLine)};
}

void CMenuEditor::HideDropLine()
{
    if (m_nLineLevel >= 0 && m_nLineLevel < static_cast<int>(m_levels.size()))
        m_levels[static_cast<size_t>(m_nLineLevel)].wnd->SetDropLine(-1);
    m_nLineLevel = -1;
}

bool CMenuEditor::InsertCommand(const DropPlace& place, UINT nID, const std::string& text)
{
    if (place.hMenu == nullptr || !IsMenu(place.hMenu) || nID == 0)
        return false;
    const std::string label = text.empty() ? CMFCCommandCatalogue::Get().GetCommandMenuText(nID) : text;
    if (label.empty())
        return false;
    // Example: the default DropPlace position of -1 is clamped to 0, so the item goes at the top
    // of the menu.
    const int position = std::clamp(place.nPosition, 0, GetMenuItemCount(place.hMenu));
    if (!InsertMenuA(place.hMenu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, nID, label.c_str()))
        return false;
    Refresh();
    return true;
}

bool CMenuEditor::InsertSubmenu(const DropPlace& place, const std::string& text, HMENU hSubMenu)
{
    // Refused when hSubMenu is the target menu or holds it at any depth, because the insert would
    // make a menu contain itself.
    if (place.hMenu == nullptr || !IsMenu(place.hMenu) || hSubMenu == nullptr || text.empty() ||
        IsWithin(place.hMenu, hSubMenu))
        return false;
    const int position = std::clamp(place.nPosition, 0, GetMenuItemCount(place.hMenu));
    if (!InsertMenuA(place.hMenu, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                     reinterpret_cast<UINT_PTR>(hSubMenu), text.c_str()))
        return false;
    Refresh();
    return true;
}

bool CMenuEditor::RemoveItem(HMENU hMenu, int nPosition, bool bDestroy)
{
    if (hMenu == nullptr || nPosition < 0 || nPosition >= GetMenuItemCount(hMenu))
        return false;
    // DeleteMenu also destroys the item's submenu. RemoveMenu only detaches it and leaves the
    // handle alive. Refresh runs once the bounds check passes, whether or not the removal worked.
    const bool bRemoved = bDestroy ? DeleteMenu(hMenu, static_cast<UINT>(nPosition), MF_BYPOSITION) != FALSE
                                   : RemoveMenu(hMenu, static_cast<UINT>(nPosition), MF_BYPOSITION) != FALSE;
    Refresh();
    return bRemoved;
}

void CMenuEditor::OnMouse(int nLevel, UINT msg, POINT ptScreen)
{
    // Moves are ignored, and so is a press that lands on no item.
    if (nLevel < 0 || nLevel >= static_cast<int>(m_levels.size()) || msg == WM_MOUSEMOVE)
        return;
    const auto level = static_cast<size_t>(nLevel);
    const int nShown = m_levels[level].wnd->HitTest(ptScreen);
    if (nShown < 0)
        return;
    m_levels[level].wnd->SetSelected(nShown);
    // The submenu opens, or the deeper levels close, before the context menu or the drag starts.
    const bool bSubmenu = GetSubMenu(m_levels[level].hSource, m_levels[level].positions[static_cast<size_t>(nShown)]);
    if (bSubmenu)
        OpenSubmenuOf(level, nShown);
    else
        CloseLevelsFrom(level + 1);
    if (msg == WM_RBUTTONDOWN) {
        ShowItemContextMenu(level, nShown, ptScreen);
        return;
    }
    // DragDetect returns true only if the mouse leaves the drag rectangle while the left button is
    // held; a plain click does not drag.
    if (msg == WM_LBUTTONDOWN && DragDetect(m_levels[level].wnd->GetSafeHwnd(), ptScreen))
        DragItem(level, nShown);
}

void CMenuEditor::DragItem(size_t nLevel, int nShown)
{
    HMENU hSource = m_levels[nLevel].hSource;
    const int position = m_levels[nLevel].positions[static_cast<size_t>(nShown)];
    SourceEntry entry;
    // The entry is read before the drag starts. After it ends, the source menu and position are
    // checked again, because the drop may have changed the menus.
    if (!ReadEntry(hSource, position, entry))
        return;
    const HWND hWndCapture = m_levels[nLevel].wnd->GetSafeHwnd();
    const bool bSubmenu = entry.info.hSubMenu != nullptr;
    const std::optional<ItemDropTarget> target = AfxTrackItemDrop(hWndCapture, bSubmenu);
    if (!target || target->bRefused || !IsMenu(hSource) || GetMenuItemCount(hSource) <= position)
        return;
    if (target->IsNowhere()) {
        // Dropped where nothing takes it: the item goes.
        RemoveItem(hSource, position, true);
        return;
    }
    if (target->hMenu == hSource) {
        // A negative result means the item does not move.
        const int to = core::IndexAfterMove(position, target->nMenuPosition);
        if (to < 0)
            return;
        RemoveMenu(hSource, static_cast<UINT>(position), MF_BYPOSITION);
        // The state read from the old item is left out of the mask, so it is not applied to the
        // item inserted again. The submenu handle, kept by RemoveMenu, goes back with it.
        entry.info.fMask &= ~MIIM_STATE;
        InsertMenuItemA(hSource, static_cast<UINT>(to), TRUE, &entry.info);
        Refresh();
        return;
    }
    if (entry.info.fType & MFT_SEPARATOR) {
        if (target->hMenu == nullptr)
            return;  // a separator goes into menus only
        // The separator is inserted into the target before it is removed from the source.
        InsertMenuA(target->hMenu, static_cast<UINT>(target->nMenuPosition), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        RemoveItem(hSource, position, true);
        return;
    }
    const std::string label = ItemLabel(entry.text);
    std::unique_ptr<CMFCToolBarButton> pItem;
    if (bSubmenu) {
        pItem = std::make_unique<CMFCToolBarMenuButton>(label, entry.info.hSubMenu);
    } else {
        // On a toolbar the button shows the command's own name and image.
        const bool bToBar = target->pBar != nullptr;
        pItem = std::make_unique<CMFCToolBarButton>(entry.info.wID, CMFCCommandCatalogue::Get().GetCmdImage(entry.info.wID),
                                                    bToBar ? std::string() : label);
    }
    // Taken out first, so that the place dropped at counts without it; put back when refused.
    RemoveMenu(hSource, static_cast<UINT>(position), MF_BYPOSITION);
    // If the drop is refused, the item goes back at its old position.
    if (!AfxDropItem(*target, std::move(pItem))) {
        entry.info.fMask &= ~MIIM_STATE;
        InsertMenuItemA(hSource, static_cast<UINT>(position), TRUE, &entry.info);
    }
    Refresh();
}

bool CMenuEditor::DoItemCommand(HMENU hMenu, int nPosition, UINT nCmd)
{
    SourceEntry entry;
    if (hMenu == nullptr || !ReadEntry(hMenu, nPosition, entry) || (entry.info.fType & MFT_SEPARATOR) != 0)
        return false;
    const bool bCommand = entry.info.hSubMenu == nullptr;
    switch (nCmd) {
    case AFX_IDM_BUTTON_DELETE:
        return RemoveItem(hMenu, nPosition, true);
    // Only command items can be reset, back to the command's menu text from the catalogue; an
    // empty text refuses the reset.
    case AFX_IDM_BUTTON_RESET: {
        if (!bCommand)
            return false;
        const std::string label = CMFCCommandCatalogue::Get().GetCommandMenuText(entry.info.wID);
        if (label.empty())
            return false;
        ModifyMenuA(hMenu, static_cast<UINT>(nPosition), MF_BYPOSITION | MF_STRING, entry.info.wID, label.c_str());
        break;
    }
    // Example: if the item at position 3 has a separator at 2, the separator is deleted and the
    // item moves to 2. Starting a group instead moves the item from 3 to 4.
    case AFX_IDM_BUTTON_START_GROUP:
        // A group starts with a separator before the item; choosing it again takes it away.
        if (StartsGroup(hMenu, nPosition))
            DeleteMenu(hMenu, static_cast<UINT>(nPosition - 1), MF_BYPOSITION);
        else if (nPosition > 0)
            InsertMenuA(hMenu, static_cast<UINT>(nPosition), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        else
            return false;
        break;
    case AFX_IDM_BUTTON_APPEARANCE: {
        std::string text = ItemLabel(entry.text);
        // A submenu passes command ID 0.
        if (!AfxAskMenuItemText(m_hWndOwner, bCommand ? entry.info.wID : 0, text))
            return false;
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        info.dwTypeData = text.data();
        // The text set is only what the dialog returned. The part after a tab in the old text is
        // not carried over.
        SetMenuItemInfoA(hMenu, static_cast<UINT>(nPosition), TRUE, &info);
        break;
    }
    default:
        return false;
    }
    // Refresh runs only on the paths that made a change.
    Refresh();
    return true;
}

void CMenuEditor::ShowItemContextMenu(size_t nLevel, int nShown, POINT ptScreen)
{
    HMENU hSource = m_levels[nLevel].hSource;
    const int position = m_levels[nLevel].positions[static_cast<size_t>(nShown)];
    SourceEntry entry;
    if (!ReadEntry(hSource, position, entry) || (entry.info.fType & MFT_SEPARATOR) != 0)
        return;
    MenuItemChoices choices;
    choices.bReset = entry.info.hSubMenu == nullptr;
    // Position 0 cannot start a group, because no separator could go before it.
    choices.bStartGroup = position > 0;
    choices.bStartsGroup = StartsGroup(hSource, position);
    const UINT nCmd = AfxTrackMenuItemMenu(ptScreen, m_hWndOwner, choices);
    if (nCmd != 0)
        DoItemCommand(hSource, position, nCmd);
}

UINT AfxTrackMenuItemMenu(POINT ptScreen, HWND hWndOwner, const MenuItemChoices& choices)
{
    // The resource menu is loaded for each call and destroyed after tracking, which also destroys
    // the submenu that was shown.
    HMENU hResource = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(AFX_IDR_BUTTON_MENU));
    CWnd* pOwner = CWnd::FromHandlePermanent(hWndOwner);
    // With no resource menu, or an owner that is not a permanent window, no menu is shown and 0 is
    // returned.
    if (hResource == nullptr || pOwner == nullptr) {
        if (hResource != nullptr)
            DestroyMenu(hResource);
        return 0;
    }
    HMENU hMenu = GetSubMenu(hResource, 0);
    // A menu item shows its text and its command's image: the image choices are not its own.
    for (UINT nID : {AFX_IDM_BUTTON_COPY_IMAGE, AFX_IDM_BUTTON_PASTE_IMAGE, AFX_IDM_BUTTON_EDIT_IMAGE,
                     AFX_IDM_BUTTON_IMAGE, AFX_IDM_BUTTON_TEXT, AFX_IDM_BUTTON_IMAGE_AND_TEXT})
        EnableMenuItem(hMenu, nID, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(hMenu, AFX_IDM_BUTTON_RESET, MF_BYCOMMAND | (choices.bReset ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(hMenu, AFX_IDM_BUTTON_START_GROUP, MF_BYCOMMAND | (choices.bStartGroup ? MF_ENABLED : MF_GRAYED));
    CheckMenuItem(hMenu, AFX_IDM_BUTTON_START_GROUP, MF_BYCOMMAND | (choices.bStartsGroup ? MF_CHECKED : 0));
    const UINT nCmd = CMFCPopupMenu::Track(hMenu, ptScreen.x, ptScreen.y, pOwner);
    DestroyMenu(hResource);
    return nCmd;
}

bool AfxAskMenuItemText(HWND hWndOwner, UINT nID, std::string& text)
{
    // The Button Appearance dialog, for its text: a menu item shows its command's image
    // whatever is chosen there.
    CMFCToolBarButton button(nID, -1, text);
    // A temporary button with the image off and the text on. The dialog edits its text, and an
    // empty result counts as a refusal.
    button.m_bImage = false;
    button.m_bText = true;
    CMFCButtonAppearanceDialog dialog(&button, nullptr);
    dialog.SetOwnerWindow(hWndOwner);
    if (dialog.DoModal() != IDOK || dialog.m_strText.empty())
        return false;
    text = dialog.m_strText;
    return true;
}
