// Dragging buttons and menu items while the program is customized: a toolbar button moved within
// its bar or to another bar or into a menu, or removed when dropped where nothing takes it; a
// command or a new menu from the Customize dialog dropped onto a bar or into a menu. The bar or
// menu under the mouse shows where the item would go; the menu bar opens the menu of the button
// the mouse is over. Esc, the right button or a lost capture cancels.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

class CMFCToolBar;
class CMFCToolBarButton;

// What a drag ended in.
enum class ButtonDropResult {
    Cancelled,  // Esc, a lost capture, or dropped where nothing changes
    Moved,      // onto a bar or into a menu (the same or another)
    Removed,    // a bar's button dropped where nothing takes it
    Added,      // a new button dropped onto a bar or into a menu
};

// Where a dragged item would go.
struct ItemDropTarget {
    CMFCToolBar* pBar = nullptr;  // a toolbar, or the menu bar (which takes menus only)
    int nIndex = -1;              // the place on that bar
    HMENU hMenu = nullptr;        // or a menu shown for editing
    int nMenuPosition = -1;       // the place in that menu
    bool bRefused = false;        // over a bar that cannot take the item: nothing changes
    bool IsNowhere() const { return pBar == nullptr && hMenu == nullptr && !bRefused; }
};

// Follows the mouse, with the capture on hWndCapture, until the left button goes up: where the
// item would go then, or nullopt when the drag was cancelled. A menu (bMenu) goes into menus and
// onto the menu bar only; a command into menus and onto toolbars.
std::optional<ItemDropTarget> AfxTrackItemDrop(HWND hWndCapture, bool bMenu);

// Puts a dragged item at a target: a command button, or a button that opens a menu (one with no
// menu yet gets a new, empty one). False, and nothing changed, when the target cannot take it.
bool AfxDropItem(const ItemDropTarget& target, std::unique_ptr<CMFCToolBarButton> pItem);

// Drags button nIndex of pSource (already pressed); returns when the mouse button goes up.
ButtonDropResult AfxDragToolbarButton(CMFCToolBar* pSource, int nIndex);

// Drags a new item (a command or a new menu from the dialog) with the capture on hWndCapture.
ButtonDropResult AfxDragNewButton(HWND hWndCapture, std::unique_ptr<CMFCToolBarButton> pButton);
