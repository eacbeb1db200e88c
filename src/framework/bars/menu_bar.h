// The menu bar: a toolbar whose buttons are the popups of a menu. Clicking a button, Alt with
// the button's letter, or Alt (or F10) and the arrow keys open its popup, drawn by the visual
// style, with its items brought up to date through the frame's command route first. The arrow
// keys and the mouse move from one popup to the next while one is open. The keyboard focus stays
// where it was (in the document window).
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "framework/bars/menu_tree.h"
#include "framework/bars/toolbar.h"

// A button that opens a popup menu: the menu bar's buttons.
class CMFCToolBarMenuButton : public CMFCToolBarButton {
public:
    CMFCToolBarMenuButton(const std::string& strText, HMENU hPopup)
        : CMFCToolBarButton(0, -1, strText), m_hPopup(hPopup)
    {
    }
    std::unique_ptr<CMFCToolBarButton> Clone() const override;
    bool OpensMenu() const override { return true; }
    SIZE OnCalculateSize(HDC hdc, SIZE sizeDefault, bool bHorz) override;
    void OnDraw(HDC hdc, CMFCToolBar* pToolBar, bool bHot, bool bPressed, bool bHorz) override;

    HMENU m_hPopup = nullptr;  // the source popup, owned by the menu the bar shows
};

// The button at the end of the menu bar that offers, in a list, the menus with no room on the
// bar (a narrow window); drawn only while some menu has no room.
class CMFCMenuBarChevron : public CMFCCustomizeButton {
public:
    CMFCMenuBarChevron() : CMFCCustomizeButton(0, std::string(), false) {}
    void OnDraw(HDC hdc, CMFCToolBar* pToolBar, bool bHot, bool bPressed, bool bHorz) override;
};

class CMFCMenuBar : public CMFCToolBar {
public:
    CMFCMenuBar() = default;

    bool Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // Shows the popups of hMenu as the bar's buttons; the menu stays its owner's.
    void CreateFromMenu(HMENU hMenu);
    HMENU GetHMenu() const { return m_hMenu; }

    // The menus the bar can show, by resource number (the frame's own, each document type's).
    // Each keeps a state of its own: its popups as saved records, in the order the bar shows
    // them, those the user hid marked so. A menu is shown as its state says whenever it comes.
    void RegisterMenu(UINT nResId, HMENU hMenu);
    std::vector<UINT> GetMenuIDs() const;
    // Empty for a menu not registered.
    std::vector<core::ToolbarButtonRecord> GetMenuRecords(UINT nResId) const;
    // Takes a saved state: every record a popup of that menu, named by its text, none twice.
    // Otherwise (or for a menu not registered) nothing changes and the result is false.
    bool SetMenuRecords(UINT nResId, std::span<const core::ToolbarButtonRecord> records);
    // What is kept of a menu at exit. While its items are as its resource has them: its popups
    // only (records as above, all at depth 0), so that a later program's own items reach the
    // user. Once the items were changed: the whole tree, the popups in the bar's order with their
    // Hidden flag, each followed by its items. Empty for a menu not registered.
    core::SavedMenu GetSavedMenu(UINT nResId) const;
    // Takes a saved state. Popups only: as SetMenuRecords. A tree rebuilds the menu's items in
    // place (the handle stays; commands isCommand refuses are skipped one by one, a popup's
    // subtree with it), then the popups are ordered and hidden as saved. False for a menu not
    // registered or a state that does not fit it; nothing changes then.
    bool SetSavedMenu(UINT nResId, const core::SavedMenu& saved, const MenuCommandTest& isCommand = {});
    // Whether the menu's items differ from its resource's.
    bool IsMenuEdited(UINT nResId) const;
    // The menu's items and the order of its popups back to its resource's; shown so at once when
    // it is the menu the bar shows.
    void ResetMenu(UINT nResId);

    // Called with a popup (after its items were brought up to date) before it is shown: the
    // frame adds what it lists at run time (the document windows in the Window menu).
    std::function<void(HMENU hPopup)> m_pfnPreparePopup;
    // The item with this command in the popups is replaced by the menu the function makes
    // (the frame's bar list in place of View's placeholder).
    UINT m_nPlaceholderID = 0;
    std::function<HMENU()> m_pfnExpandPlaceholder;

    // Opens the popup of button nIndex; bKeyboard lights its first item. Returns when the
    // menus are closed, after the chosen command was sent to the frame.
    void OpenMenu(int nIndex, bool bKeyboard);
    // The button whose mnemonic is ch ("&File": 'f'), or -1.
    int FindMnemonic(char ch) const;
    // Keyboard mode: Alt or F10 lights the first button; arrows move, Enter or Down opens,
    // Esc leaves. Keys go here from the frame while the mode is on.
    void EnterKeyboardMode(int nIndex = 0);
    void LeaveKeyboardMode();
    bool IsInKeyboardMode() const { return m_bKeyboardMode; }
    // A key while in keyboard mode; true when the bar used it.
    bool OnKeyboardModeKey(UINT vk);
    bool OnKeyboardModeChar(char ch);
    // Offered each message of the frame's loop before it is translated, while the bar is shown:
    // Alt alone or F10 turns keyboard mode on and off, Alt with a letter opens that popup, and
    // keys go to keyboard mode while it is on; a click ends it. True when the bar took the
    // message (the window's own menu loop is then never started).
    bool PreTranslateFrameMessage(const MSG& msg);
    // The index of the open popup, -1 when none is open.
    int GetOpenMenu() const { return m_iOpen; }

    // ---- Editing the menus while the program is customized ----
    // Shows the menu of button nIndex for editing, under its button; with bToggle a menu shown
    // already closes instead.
    void OpenMenuForEditing(int nIndex, bool bToggle);
    // Puts hPopup on the bar at button place nIndex, as a menu of the menu shown, named text
    // (with a number added when another menu has that name); the menu then owns hPopup. False
    // when the bar shows no menu.
    bool InsertPopup(int nIndex, const std::string& text, HMENU hPopup);
    // Takes the menu of button nIndex off the bar and out of the menu shown: destroyed with
    // bDestroy, else handed back. nullptr when there is none.
    HMENU RemovePopup(int nIndex, bool bDestroy);
    // A choice of the button menu for the menu of button nIndex: Delete, or Button Appearance
    // (which asks for its new name). False when nothing changed.
    bool DoMenuCommand(int nIndex, UINT nCmd);

    SIZE CalcFixedLayout(bool bStretch, bool bHorz) override;
    // Commands are not dropped on the menu bar: it holds the menu's popups.
    bool CanAcceptButtons() const override { return false; }
    bool IsMenuBar() const override { return true; }
    // The menu bar's buttons come from the menu it shows, never from saved records.
    bool SetButtonRecords(std::span<const core::ToolbarButtonRecord>) override { return false; }
    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHandler) override;

protected:
    void OnClickButton(int nIndex) override;
    // The chevron: the menus with no room on the bar, each as a submenu of a list.
    void OnClickCustomizeButton() override;
    bool StretchesAlongEdge() const override { return true; }
    bool IsHotHeld() const override { return m_iOpen != -1 || m_bKeyboardMode; }
    SIZE GetButtonSize() const override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Offered each message of an open popup's loop.
    bool FilterMenuMessage(MSG& msg);
    int NextButton(int nIndex, int nStep) const;
    // Orders and hides the buttons as the shown menu's state says.
    void ApplyMenuState();
    // The shown menu's buttons again, in the order and with the hidden ones the records give.
    void ShowMenuInOrder(std::vector<core::ToolbarButtonRecord> records);
    // A press on a menu's button while customizing: the menu shows for editing; a drag moves
    // the menu along the bar, into another menu, or off the bar.
    void OnCustomizePress(int nIndex, POINT ptClient);
    // text, or text with a number added when a menu on the bar has that name (menus are saved
    // by their names).
    std::string UniqueMenuName(const std::string& text) const;
    // Where a popup lies in the menu shown, -1 when it is not there.
    int PositionOfPopup(HMENU hPopup) const;
    // The button menu of a menu while customizing: renamed, deleted, or a group started before it.
    void OnCustomizeContextMenu(int nIndex, POINT ptScreen) override;

    struct MenuState {
        HMENU hMenu = nullptr;
        std::vector<core::ToolbarButtonRecord> records;  // empty: as the menu has them
    };
    std::map<UINT, MenuState> m_menuStates;
    HMENU m_hMenu = nullptr;
    bool m_bKeyboardMode = false;
    bool m_bAltAlone = false;   // Alt went down and nothing else yet
    int m_iOpen = -1;
    int m_iSwitchTo = -1;       // the popup to open once the current one is closed
    bool m_bSwitchByKey = false;
    bool m_bEscaped = false;    // the open popup was closed with Esc
};
