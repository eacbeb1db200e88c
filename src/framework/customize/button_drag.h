// Dragging toolbar buttons: a button of a bar moved within it or to another bar, or removed
// when dropped where no bar takes it; a command from the customization dialog dropped onto a
// bar. The bar under the mouse shows where the button would go. Esc or a lost capture cancels.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

class CMFCToolBar;
class CMFCToolBarButton;

// What a drag ended in.
enum class ButtonDropResult {
    Cancelled,  // Esc, a lost capture, or dropped where nothing changes
    Moved,      // onto a bar (the same or another)
    Removed,    // a bar's button dropped where no bar takes it
    Added,      // a new button dropped onto a bar
};

// Drags button nIndex of pSource (already pressed); returns when the mouse button goes up.
ButtonDropResult AfxDragToolbarButton(CMFCToolBar* pSource, int nIndex);

// Drags a new button (a command from the dialog) with the capture on hWndCapture.
ButtonDropResult AfxDragNewButton(HWND hWndCapture, std::unique_ptr<CMFCToolBarButton> pButton);

// The bar that would take a button dropped at a screen point, or nullptr.
CMFCToolBar* AfxToolbarForDrop(POINT ptScreen);
