// The workspace: what the user made of the main frame, kept between runs under the application's
// "Workspace" key. Loaded while the main frame is created and saved when it closes: the bars
// (their buttons, places and visibility), the menus of the menu bar and the context menus, the
// keyboard shortcuts, the toolbars the user made, the customization options and the docking
// layout, and the main window's placement. Every value goes through the settings store.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/bars/menu_tree.h"

class CContextMenuManager;
class CFrameWnd;
class CWinAppEx;

class CWorkspace {
public:
    // The workspace of app: its registry names, the section it keeps the workspace in, the
    // switches of what is saved and loaded, and the state hooks it is called with.
    explicit CWorkspace(CWinAppEx& app) : m_app(app) {}
    ~CWorkspace();
    CWorkspace(const CWorkspace&) = delete;
    CWorkspace& operator=(const CWorkspace&) = delete;

    // Loads the state into the main frame being created; the application's PreLoadState is
    // called first and LoadCustomState last. Damaged parts are skipped one by one.
    bool Load(CFrameWnd* pFrame);
    // Saves the state of the main frame as it closes (unless saving is switched off); the
    // application's SaveCustomState is called last.
    bool Save(CFrameWnd* pFrame);
    // Removes a bar's saved keys (a user toolbar that was deleted).
    void DeleteBarState(UINT nBarID);
    // The registered context menus the workspace saves and loads; nullptr when there are none.
    CContextMenuManager* GetContextMenuManager() const;

    // "SOFTWARE\<registry key>\<profile>\Workspace\<sub-key>\", the full path of a workspace key.
    std::string GetRegSectionPath(const char* pszSubKey = "") const;
    // Values directly in the "Workspace" key.
    int GetInt(const char* pszEntry, int nDefault = 0) const;
    bool WriteInt(const char* pszEntry, int nValue);
    std::string GetString(const char* pszEntry, const char* pszDefault = "") const;
    bool WriteString(const char* pszEntry, const char* pszValue);

    // The main window's placement: written at save and close, applied before the main window
    // is created and again after the rest of the workspace is loaded.
    bool StoreWindowPlacement(HWND hWnd);
    bool LoadWindowPlacement(RECT& rectNormal, int& nFlags, int& nShowCmd) const;
    void ApplyWindowPlacementBeforeCreate(CREATESTRUCTA& cs);
    bool ReloadWindowPlacement(HWND hWnd);

private:
    // Whether the application has its registry key and profile named (the summary of old-style
    // bars lives in the application profile, which needs both).
    bool HasRegistryKey() const;
    // The key of a bar's state ("Pane-" and 59393: "...\Workspace\Pane-59393\"), and of one menu's
    // state kept by a bar (the menu's resource number in hexadecimal after the bar's number).
    std::string BarPath(const char* pszPrefix, UINT nBar) const;
    std::string MenuPath(const char* pszPrefix, UINT nBar, UINT nMenuResId) const;
    void LoadBars(CFrameWnd& frame, bool& bResourceChanged, const MenuCommandTest& isCommand);
    void LoadUserToolbars(CFrameWnd& frame);
    void LoadKeyboard(CFrameWnd& frame, const std::vector<HMENU>& programMenus, const MenuCommandTest& isCommand);
    void SaveBars(CFrameWnd& frame);

    CWinAppEx& m_app;
    // The keyboard shortcuts loaded from the workspace, in force in the main frame.
    HACCEL m_hSavedAccelTable = nullptr;
};

// The workspace of the application object, or nullptr when it keeps none.
CWorkspace* AfxGetWorkspace();
