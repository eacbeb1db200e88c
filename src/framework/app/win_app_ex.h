// The application object with the extended frame services: the context menus, and the
// workspace (under "Workspace") that the main frame loads while it is created and saves when it
// closes, with the main window's placement between runs.
#pragma once

#include <memory>
#include <string>

#include "framework/app/context_menu_manager.h"
#include "framework/app/win_app.h"
#include "framework/settings/workspace.h"

class CFrameWnd;

class CWinAppEx : public CWinApp {
public:
    explicit CWinAppEx(const char* pszAppName = nullptr) : CWinApp(pszAppName) {}

    // Called first when the workspace is loaded, while the main frame is being created.
    virtual void PreLoadState() {}
    // Called last when the workspace is loaded or saved.
    virtual void LoadCustomState() {}
    virtual void SaveCustomState() {}

    // The context-menu service, created once; a second request is refused.
    bool InitContextMenuManager();
    CContextMenuManager* GetContextMenuManager() const { return m_pContextMenuManager.get(); }

    CWorkspace* GetWorkspace() override { return &m_workspace; }
    // The workspace's load and save for a frame (the main frame calls the workspace itself).
    bool LoadState(CFrameWnd* pFrame) { return m_workspace.Load(pFrame); }
    bool SaveState(CFrameWnd* pFrame) { return m_workspace.Save(pFrame); }
    // Removes a bar's saved keys (a user toolbar that was deleted).
    void DeleteBarState(UINT nBarID) { m_workspace.DeleteBarState(nBarID); }

    // "SOFTWARE\<registry key>\<profile>\Workspace\<sub-key>\", the full path of a workspace key.
    std::string GetRegSectionPath(const char* pszSubKey = "") const { return m_workspace.GetRegSectionPath(pszSubKey); }

    // The main window's placement (see CWorkspace).
    bool StoreWindowPlacement(HWND hWnd) { return m_workspace.StoreWindowPlacement(hWnd); }
    bool LoadWindowPlacement(RECT& rectNormal, int& nFlags, int& nShowCmd) const
    {
        return m_workspace.LoadWindowPlacement(rectNormal, nFlags, nShowCmd);
    }
    void ApplyWindowPlacementBeforeCreate(CREATESTRUCTA& cs) { m_workspace.ApplyWindowPlacementBeforeCreate(cs); }
    bool ReloadWindowPlacement(HWND hWnd) { return m_workspace.ReloadWindowPlacement(hWnd); }

    // True when another program started this one (embedded or automation); the saved
    // placement is then not applied a second time.
    virtual bool IsStartedByAnotherProgram() const;

    std::string m_strRegSection = "Workspace";
    bool m_bSaveState = true;
    bool m_bLoadUserToolbars = true;
    bool m_bLoadSaveFrameBarsOnly = false;  // false: bars of every frame, not only the main frame's
    bool m_bReloadWindowPlacement = true;
    bool m_bDetectToolbarResourceChanges = true;
    bool m_bForceDockStateLoad = false;
    bool m_bResetToolbarImages = false;
    // The layout version found in the store; -1, -1 until the workspace state is loaded.
    int m_iSavedVersionMajor = -1;
    int m_iSavedVersionMinor = -1;

protected:
    std::unique_ptr<CContextMenuManager> m_pContextMenuManager;

private:
    CWorkspace m_workspace{*this};
};
