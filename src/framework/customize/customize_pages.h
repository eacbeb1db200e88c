// The pages of the customization dialog: Commands, Toolbars, Keyboard, Menu and Options. Each
// works on the frame the dialog belongs to; what a page changes takes effect at once.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/dialog/property_sheet.h"

class CFrameWnd;
class CMDIFrameWndEx;
class CMFCToolBar;
class CMFCToolBarsCustomizeDialog;

class CMFCCustomizePage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;
    CMFCToolBarsCustomizeDialog* GetDialog() const;
    CMDIFrameWndEx* GetFrame() const;
    // The page's control with this id (tests drive the pages through them).
    HWND GetControl(UINT nID) const { return Item(nID); }
};

// Commands: the categories and their commands, each with its image; a command is dragged from
// the list onto a toolbar.
class CMFCCustomizeCommandsPage : public CMFCCustomizePage {
public:
    CMFCCustomizeCommandsPage();
    // The category shown and its commands, as listed.
    std::vector<std::string> GetCategoryNames() const;
    std::vector<UINT> GetListedCommands() const { return m_listed; }
    void SelectCategory(int nIndex);

protected:
    bool OnInitDialog() override;
    bool OnControlCommand(UINT nID, UINT nCode, HWND hWndCtrl) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void FillCommands();
    void ShowDescription();
    std::vector<std::string> m_categories;
    std::vector<UINT> m_listed;
    class CCommandList;
    CCommandList* m_pList = nullptr;
};

// Toolbars: every bar with a check box that shows it, text labels, new, rename, delete, reset.
class CMFCCustomizeToolbarsPage : public CMFCCustomizePage {
public:
    CMFCCustomizeToolbarsPage();
    // The bars as listed, in order.
    std::vector<CMFCToolBar*> GetListedToolbars() const { return m_toolbars; }
    void SelectToolbar(int nIndex);
    int GetSelectedToolbar() const;
    // The buttons' work, callable from tests; each asks what the user would be asked.
    void OnNewToolbar();
    void OnRenameToolbar();
    void OnDeleteToolbar();
    void OnResetToolbar();
    void OnResetAllToolbars();
    void FillList();

    // Asks for a toolbar name (the "Toolbar Name" dialog); false when cancelled. Replaceable
    // for tests.
    static bool (*s_pfnAskName)(HWND hWndOwner, std::string& name);

protected:
    bool OnInitDialog() override;
    void OnSetActive() override;
    bool OnControlCommand(UINT nID, UINT nCode, HWND hWndCtrl) override;
    bool OnNotify(NMHDR* pHeader, LRESULT* pResult) override;

private:
    void UpdateButtons();
    std::vector<CMFCToolBar*> m_toolbars;
    bool m_bFilling = false;
};

// Keyboard: the keys of a command, a new key pressed into a field, Assign, Remove, Reset All.
class CMFCCustomizeKeyboardPage : public CMFCCustomizePage {
public:
    CMFCCustomizeKeyboardPage();
    void SelectCategory(int nIndex);
    void SelectCommand(UINT nCmd);
    UINT GetSelectedCommand() const;
    // The key in the new-key field (as if pressed there).
    void SetNewKey(BYTE fVirt, WORD key);
    std::string GetAssignedToText() const;
    std::vector<std::string> GetCurrentKeys() const;
    void OnAssign();
    void OnRemove();
    void OnResetAll();

protected:
    bool OnInitDialog() override;
    bool OnControlCommand(UINT nID, UINT nCode, HWND hWndCtrl) override;

private:
    void FillCommands();
    void ShowCommand();
    class CKeyField;
    CKeyField* m_pKeyField = nullptr;
    std::vector<UINT> m_listed;
    BYTE m_fNewVirt = 0;
    WORD m_newKey = 0;
};

// Menu: the menus of the frame and the context menus, with their reset; animation and shadows.
class CMFCCustomizeMenuPage : public CMFCCustomizePage {
public:
    CMFCCustomizeMenuPage();
    // Shows the context menu chosen in the list beside the dialog, for editing.
    void ShowContextMenuForEditing();

protected:
    bool OnInitDialog() override;
    bool OnControlCommand(UINT nID, UINT nCode, HWND hWndCtrl) override;
};

// Options: personalized menus, large icons, ScreenTips.
class CMFCCustomizeOptionsPage : public CMFCCustomizePage {
public:
    CMFCCustomizeOptionsPage();
    // A check box clicked (tests click them through BM_CLICK too).
    void OnOptionChanged();
    void OnResetUsage();

protected:
    bool OnInitDialog() override;
    bool OnControlCommand(UINT nID, UINT nCode, HWND hWndCtrl) override;

private:
    void EnableDependents();
};

// The "Toolbar Name" dialog: an empty name cannot be confirmed; the name comes back cleaned.
bool AfxAskToolbarName(HWND hWndOwner, std::string& name);
