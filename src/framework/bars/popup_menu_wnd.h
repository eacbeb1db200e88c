// The window of one open popup menu (the menu and each open submenu have one): a tool window
// that never takes the activation or the keyboard focus, showing the items of a menu handle as
// the visual style draws them, with a soft shadow and an opening animation as the options say.
// The menu's loop (CMFCPopupMenu) drives it; it asks the window where items are and what is lit.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "core/customize_state.h"
#include "core/menu_navigation.h"

class CMFCToolBarMenuItem;

// A rectangle of the screen as menu placement takes it.
core::ScreenRect AfxScreenRect(const RECT& rect);
// The work area of the monitor holding a point of the screen: where menus must lie wholly.
core::ScreenRect AfxWorkAreaAt(POINT pt);

class CPopupMenuWnd {
public:
    static constexpr const char* kClassName = "AfxPopupMenu";
    // The frame around the items (the item at index 0 starts this far from the window's top).
    static constexpr int kBorder = 3;

    // hMenu's items carry their CMFCToolBarMenuItem as item data.
    CPopupMenuWnd(HMENU hMenu, HWND hWndOwner);
    ~CPopupMenuWnd();
    CPopupMenuWnd(const CPopupMenuWnd&) = delete;
    CPopupMenuWnd& operator=(const CPopupMenuWnd&) = delete;

    // Measures the items and makes the window, hidden.
    bool Create();
    // Another menu in the same window (the full menu after the short one): measured again.
    void SetMenu(HMENU hMenu);
    HMENU GetMenu() const { return m_hMenu; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    SIZE GetSize() const { return m_size; }

    // Shows the window with its top-left corner at pt, opening as the animation says, then with
    // its shadow. Moves it there when shown already.
    void ShowAt(POINT pt, core::MenuAnimation animation, bool bShadow);

    int GetCount() const { return static_cast<int>(m_items.size()); }
    CMFCToolBarMenuItem* GetItem(int nIndex) const;
    // The item's MF_ state in the menu handle (grey, checked, popup).
    UINT GetItemState(int nIndex) const;
    std::vector<core::MenuItemKind> GetItemKinds() const;

    // The item at a point of the screen, -1 when none (or a point outside the window).
    int HitTest(POINT ptScreen) const;
    bool Contains(POINT ptScreen) const;
    RECT GetItemScreenRect(int nIndex) const;
    RECT GetScreenRect() const;

    int GetSelected() const { return m_iSelected; }
    void SetSelected(int nIndex);
    // Whether mnemonic letters are underlined (once the keyboard is used in the menu).
    void SetNoAccelPrefix(bool bNoAccel);

    // Called with the id of each timer of the window other than its own animation.
    std::function<void(UINT_PTR)> m_onTimer;
    // Called with the button presses and moves of the mouse over the window (a menu shown
    // without a loop of its own, while the menus are edited), at a point of the screen.
    std::function<void(UINT msg, POINT ptScreen)> m_onMouse;

    // The line that shows where a dropped item would go: before item nIndex, or after the last
    // for GetCount(); -1 shows none.
    void SetDropLine(int nIndex);
    int GetDropLine() const { return m_nDropLine; }

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Layout();
    void Paint(HDC hdc, const RECT& clip);
    void PaintDropLine(HDC hdc) const;
    void OnPaint();
    void StepAnimation();
    void ShowShadow();
    void HideShadow();

    HMENU m_hMenu = nullptr;
    HWND m_hWndOwner = nullptr;
    HWND m_hWnd = nullptr;
    std::vector<CMFCToolBarMenuItem*> m_items;
    std::vector<RECT> m_itemRects;  // client coordinates
    SIZE m_size{};
    int m_iSelected = -1;
    bool m_bNoAccelPrefix = true;
    int m_nDropLine = -1;

    core::MenuAnimation m_animation = core::MenuAnimation::None;
    DWORD m_animationStart = 0;
    double m_progress = 1.0;  // of the opening animation, 1 when done
    bool m_bShadow = false;
    POINT m_pt{};
    HWND m_hShadows[2] = {nullptr, nullptr};  // right and bottom strips
};
