// Popup menus drawn by the visual style. A menu (a resource menu, the bar list, a customize
// list) is shown as an owner-drawn copy: the system runs the menu's keyboard and mouse loop,
// the style draws every item with its check or radio mark, its command's toolbar image, its
// text and its accelerator text right-aligned. The source menu is not changed.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

class CWnd;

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
    // 0 when the menu was dismissed. The caller carries the command out.
    static UINT Track(HMENU hMenu, int x, int y, CWnd* pOwner, const TrackOptions& options);
    static UINT Track(HMENU hMenu, int x, int y, CWnd* pOwner) { return Track(hMenu, x, y, pOwner, TrackOptions{}); }

    // The owner passes these messages here first while a menu is shown; true when handled.
    static bool HandleOwnerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // True while a menu shown by Track is open.
    static bool IsTracking();
    // Closes the menu being shown (as Esc would, all levels).
    static void CancelTracking();

    // Whether opening a menu moves the keyboard focus to it (application-wide). Our menus never
    // take the focus; the setting is kept for those who ask.
    static void SetForceMenuFocus(bool bForce) { s_bForceMenuFocus = bForce; }
    static bool GetForceMenuFocus() { return s_bForceMenuFocus; }

    // The menu being shown: the copy's handle for a source popup (for tests and the menu bar).
    static HMENU GetShownMenu();

    // The item last highlighted in the menu being shown (from WM_MENUSELECT): its menu and
    // flags (MF_POPUP when it opens a submenu). Before any highlight: the top menu and 0.
    static void GetLastSelection(HMENU& hMenu, UINT& nFlags);

    // Width of item text as measured for layout (the text part before the tab).
    static int MeasureText(const std::string& text);

    // Personalized menus: the item at the bottom of a menu that hides rarely used commands,
    // which shows them all; and the time after which a menu shows them by itself (when the
    // option says so).
    static constexpr UINT kExpandCommand = 0xE8FE;
    static constexpr UINT kFullMenuDelayMs = 2000;
    // Whether the menu being shown hides some of its items now.
    static bool IsShowingShortMenu();

private:
    struct Item {
        std::string text;
        std::string accel;
        UINT nID = 0;
        bool bSeparator = false;
        bool bPopup = false;
        bool bRadio = false;
        int iImage = -1;
        bool bRarelyUsed = false;  // shown only in the full menu: drawn lighter
        bool bExpand = false;      // the expand arrow
    };

    CMFCPopupMenu() = default;
    // Shows the menu once (short or full); the command, or 0.
    UINT TrackOnce(HMENU hMenu, int x, int y, CWnd* pOwner, const TrackOptions& options);
    HMENU BuildCopy(HMENU hSource);
    void AppendCopies(HMENU hCopy, HMENU hSource, bool bExpandPlaceholder = true);
    UINT m_nPlaceholderID = 0;
    std::function<HMENU()> m_expandPlaceholder;
    HACCEL m_hAccel = nullptr;    // the keys the items' labels show
    bool m_bShowAll = false;      // the full menu: rarely used items too (always, unless personalized)
    bool m_bPersonalized = false;
    int m_nHidden = 0;            // items left out of the menu being shown
    bool m_bExpandRequested = false;
    // The mnemonics of the items a menu leaves out: pressing one shows the full menu and
    // chooses the item there, as the key would in the full menu.
    std::vector<std::pair<HMENU, std::string>> m_hiddenMnemonics;
    char m_chReplay = 0;
    static void CALLBACK OnFullMenuTimer(HWND, UINT, UINT_PTR nID, DWORD);
    void Destroy();
    bool OnMeasureItem(MEASUREITEMSTRUCT* pMeasure);
    bool OnDrawItem(DRAWITEMSTRUCT* pDraw);
    LRESULT OnMenuChar(char ch, HMENU hMenu);
    bool IsCopy(HMENU hMenu) const;

    std::vector<std::unique_ptr<Item>> m_items;
    std::vector<HMENU> m_copies;  // every menu made, the top one first
    MessageFilter m_filter;
    HHOOK m_hHook = nullptr;
    HMENU m_hLastSelected = nullptr;
    UINT m_nLastSelectedFlags = 0;

    static inline bool s_bForceMenuFocus = true;
    static LRESULT CALLBACK MessageFilterHook(int code, WPARAM wParam, LPARAM lParam);
};
