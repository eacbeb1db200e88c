// Menus edited while the program is customized. A menu (a popup of the menu bar, a context
// menu) shows in menu windows that stay open without a loop of their own, beside the Customize
// dialog: commands are dropped into them, their items are dragged elsewhere or off to be
// removed, a submenu opens when its item is clicked or a drag rests on it, and the button
// context menu edits an item. Every change is made in the menu itself, which is what the menu
// shows from then on and what is saved.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMFCToolBarMenuItem;
class CPopupMenuWnd;

class CMenuEditor {
public:
    static CMenuEditor& Get();

    // Where a dropped item would go: a menu and the position it would take there.
    struct DropPlace {
        HMENU hMenu = nullptr;
        int nPosition = -1;
    };

    // Shows hMenu with its top-left corner at pt (kept on the work area), its windows owned by
    // hWndOwner; a menu shown before closes.
    void Open(HMENU hMenu, POINT pt, HWND hWndOwner);
    void Close();
    bool IsOpen() const { return !m_levels.empty(); }
    // The top menu shown, nullptr when none.
    HMENU GetMenu() const;
    // Whether a window is one of the shown menus' windows.
    bool OwnsWindow(HWND hWnd) const;
    // The window of the deepest level shown (for tests), nullptr when none.
    HWND GetDeepestWindow() const;
    // Where the item at a position of a shown menu lies on the screen; false when that menu is
    // not shown or the item is not shown in it.
    bool GetItemScreenRect(HMENU hMenu, int nPosition, RECT& rect) const;

    // While a drag goes over the shown menus: where a drop at a point of the screen would put
    // the item, with the line shown there. A submenu whose item the point rests on opens.
    // nullopt when the point is over no shown menu (the line goes).
    std::optional<DropPlace> TrackDrop(POINT ptScreen);
    void HideDropLine();

    // ---- Changes (each shows the menus again) ----
    // A command item with its text ("" for the command's own menu text).
    bool InsertCommand(const DropPlace& place, UINT nID, const std::string& text);
    // A submenu item opening hSubMenu (which the menu then owns). Refused (false) when hSubMenu
    // is the menu dropped into or holds it.
    bool InsertSubmenu(const DropPlace& place, const std::string& text, HMENU hSubMenu);
    // Removes the item at a position; bDestroy also destroys its submenu.
    bool RemoveItem(HMENU hMenu, int nPosition, bool bDestroy);

    // A press on an item of a shown menu: chooses it, opens its submenu, drags it when the
    // mouse moves far enough. A right press shows the button context menu for it.
    void OnMouse(int nLevel, UINT msg, POINT ptScreen);

    // Runs a choice of the button context menu on an item (also for tests); false when the item
    // is not there or the choice does not apply to menu items.
    bool DoItemCommand(HMENU hMenu, int nPosition, UINT nCmd);

    // Whether an item of a menu shows in the editor (not what the program adds at run time:
    // the window list, the recent files after the first; not an item the saved state hides).
    static bool IsEditableEntry(const MENUITEMINFOA& info);

private:
    struct Level {
        HMENU hSource = nullptr;
        HMENU hShown = nullptr;
        std::vector<std::unique_ptr<CMFCToolBarMenuItem>> items;
        std::vector<int> positions;  // the source position of each shown item
        std::unique_ptr<CPopupMenuWnd> wnd;
        POINT pt{};
    };

    CMenuEditor() = default;
    bool OpenLevel(HMENU hSource, POINT pt);
    void BuildShown(Level& level);
    void CloseLevelsFrom(size_t nLevel);
    // Opens the submenu of a shown item of a level, if it has one and it is not open already.
    void OpenSubmenuOf(size_t nLevel, int nShown);
    // Builds every level again from its menu after a change; levels whose menu is gone close.
    void Refresh();
    POINT SubmenuPoint(size_t nLevel, int nShown, SIZE size) const;
    int SourcePosition(const Level& level, int nShown) const;
    void DragItem(size_t nLevel, int nShown);
    void ShowItemContextMenu(size_t nLevel, int nShown, POINT ptScreen);

    HWND m_hWndOwner = nullptr;
    HACCEL m_hAccel = nullptr;
    std::vector<Level> m_levels;
    int m_nLineLevel = -1;
};

// The button context menu for a menu item or a menu of the menu bar, with the image choices grey:
// the choice made, 0 when none.
struct MenuItemChoices {
    bool bReset = false;        // back to the command's own text
    bool bStartGroup = false;   // a separator may go before it
    bool bStartsGroup = false;  // one is there
};
UINT AfxTrackMenuItemMenu(POINT ptScreen, HWND hWndOwner, const MenuItemChoices& choices);

// Asks for a menu item's text in the Button Appearance dialog; false when cancelled or empty.
bool AfxAskMenuItemText(HWND hWndOwner, UINT nID, std::string& text);
