// Popup menus of our own: a menu (a resource menu, the bar list, a customize list) is shown in
// windows of the program's own (one per open level), made of menu-item buttons built from the
// source menu as it opens, each drawn by the visual style with its check or radio mark, its
// command's toolbar image, its text and its key right-aligned. The menu runs its own modal loop
// for the keyboard and the mouse, as Windows menus do, and tells the owner what Windows tells it
// (WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_ENTERIDLE, WM_EXITMENULOOP). The source
// menu is not changed; a copy of it as shown (ids, texts, states) answers MN_GETHMENU.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

class CWnd;
class CMFCToolBarMenuItem;
class CPopupMenuWnd;

// The mnemonic letter of a menu or button text ("&File" gives 'f'), lower case; 0 when none.
char MenuMnemonic(const std::string& text);
char LowerMenuChar(char ch);

class CMFCPopupMenu {
public:
    // Offered every message of the menu's loop before the menu sees it; true swallows it.
    // The menu bar uses it to move between its menus with the arrow keys and the mouse.
    using MessageFilter = std::function<bool(MSG& msg)>;

    struct TrackOptions {
        UINT nFlags = TPM_LEFTALIGN | TPM_TOPALIGN;  // TPM_ alignment flags
        const RECT* pExclude = nullptr;               // screen area the menu must not cover
        bool bSelectFirst = false;                    // opened from the keyboard: first item lit
        // A menu of the menu bar: rarely used commands wait behind the expand arrow while the
        // option to show recently used commands first is on (other menus show every item).
        bool bPersonalized = false;
        MessageFilter filter;
        // An item with this command is replaced by the items of the menu expandPlaceholder
        // makes (the bar list in place of View's placeholder); that menu is destroyed after.
        UINT nPlaceholderID = 0;
        std::function<HMENU()> expandPlaceholder;
    };

    // Shows hMenu (a popup) at (x, y) in screen coordinates, owned by pOwner, which receives
    // WM_MENUSELECT as items are highlighted (for the status prompt). Returns the command chosen,
    // 0 when the menu was dismissed. The caller carries the command out. The menu never takes
    // the activation or the keyboard focus.
    static UINT Track(HMENU hMenu, int x, int y, CWnd* pOwner, const TrackOptions& options);
    static UINT Track(HMENU hMenu, int x, int y, CWnd* pOwner) { return Track(hMenu, x, y, pOwner, TrackOptions{}); }

    // The owner passes its messages here first while a menu is shown; true when handled (the
    // WM_INITMENUPOPUP the menu sends for its copies, already up to date, goes no further).
    static bool HandleOwnerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // True while a menu shown by Track is open.
    static bool IsTracking();
    // Closes the menu being shown (all levels), as a click outside it would.
    static void CancelTracking();

    // Whether opening a menu moves the keyboard focus to it (application-wide). Our menus never
    // take the focus; the setting is kept for those who ask.
    static void SetForceMenuFocus(bool bForce) { s_bForceMenuFocus = bForce; }
    static bool GetForceMenuFocus() { return s_bForceMenuFocus; }

    // The menu being shown: the copy's handle for a source popup (for tests and the menu bar);
    // its window answers MN_GETHMENU with it too.
    static HMENU GetShownMenu();

    // The item last highlighted in the menu being shown (from WM_MENUSELECT): its menu and
    // flags (MF_POPUP when it opens a submenu). Before any highlight: the top menu and 0.
    static void GetLastSelection(HMENU& hMenu, UINT& nFlags);

    // Personalized menus: the item at the bottom of a menu that hides rarely used commands,
    // which shows them all; and the time after which a menu shows them by itself (when the
    // option says so).
    static constexpr UINT kExpandCommand = 0xE8FE;
    static constexpr UINT kFullMenuDelayMs = 2000;
    // Whether the menu being shown hides some of its items now.
    static bool IsShowingShortMenu();
    // Where item nIndex of hMenu (the shown copy or one of its open submenus) lies on the
    // screen; false when that menu is not open.
    static bool GetItemScreenRect(HMENU hMenu, int nIndex, RECT& rect);
    // The window of the deepest open level of the menu being shown, nullptr when none.
    static HWND GetShownWindow();
    // How long the mouse rests on an item with a submenu before the submenu opens.
    static constexpr UINT kSubmenuDelayMs = 400;

private:
    CMFCPopupMenu();
    ~CMFCPopupMenu();
    UINT Run(HMENU hMenu, int x, int y, CWnd* pOwner, const TrackOptions& options);
    HMENU BuildCopy(HMENU hSource);
    void AppendCopies(HMENU hCopy, HMENU hSource, bool bExpandPlaceholder = true);
    bool IsCopy(HMENU hMenu) const;
    void DestroyCopies();

    // ---- The loop ----
    bool OpenTop();
    void PlaceTop();
    void OpenSubmenu(int nLevel, int nItem, bool bSelectFirst);
    void CloseLevelsBelow(int nLevel);
    // Closes the deepest open submenu (nDeepest > 0), lighting the item that opened it again.
    void CloseDeepestLevel(int nDeepest);
    void Select(int nLevel, int nItem, bool bByMouse);
    // Carries out an item: opens its submenu, shows the full menu, or ends with its command.
    void Execute(int nLevel, int nItem, bool bByKeyboard);
    void ShowFullMenu(char chReplay);
    void End(UINT nCmd);
    void OnInput(MSG& msg);
    void OnMouse(const MSG& msg);
    void OnKeyDown(UINT vk, MSG& msg);
    void OnChar(char ch);
    void OnLevelTimer(int nLevel, UINT_PTR nID);
    void UseKeyboardCues();
    // The deepest level whose window holds the point, -1 when none does.
    int LevelAt(POINT ptScreen) const;

    HMENU m_hSource = nullptr;
    HWND m_hWndOwner = nullptr;
    UINT m_nFlags = 0;
    POINT m_ptAt{};
    bool m_bHasExclude = false;
    RECT m_rectExclude{};
    UINT m_nPlaceholderID = 0;
    std::function<HMENU()> m_expandPlaceholder;
    HACCEL m_hAccel = nullptr;    // the keys the items' labels show
    bool m_bShowAll = false;      // the full menu: rarely used items too (always, unless personalized)
    bool m_bPersonalized = false;
    int m_nHidden = 0;            // items left out of the menu being shown
    // The mnemonics of the items a menu leaves out: pressing one shows the full menu and
    // chooses the item there, as the key would in the full menu.
    std::vector<std::pair<HMENU, char>> m_hiddenMnemonics;
    bool m_bKeyboardCues = false;  // mnemonics underlined: opened or driven by the keyboard
    bool m_bEnd = false;
    UINT m_nResult = 0;
    int m_nHoverLevel = -1;        // the level whose lit item opens its submenu when the hover timer fires

    std::vector<std::unique_ptr<CMFCToolBarMenuItem>> m_items;
    std::vector<HMENU> m_copies;  // every menu made, the top one first
    std::vector<std::unique_ptr<CPopupMenuWnd>> m_levels;  // the open windows, the top one first
    MessageFilter m_filter;
    HMENU m_hLastSelected = nullptr;
    UINT m_nLastSelectedFlags = 0;

    static inline bool s_bForceMenuFocus = true;
};
