// The application object with the extended frame services: the workspace store under
// "Workspace", the workspace state saved when the main window closes and loaded while it is
// created, and the main window's placement between runs.
#pragma once

#include <memory>
#include <string>

#include "framework/app/context_menu_manager.h"
#include "framework/app/win_app.h"

class CFrameWnd;

class CWinAppEx : public CWinApp {
public:
    explicit CWinAppEx(const char* pszAppName = nullptr) : CWinApp(pszAppName) {}
    ~CWinAppEx() override;

    // Called first when the workspace state is loaded, while the main frame is being created.
    virtual void PreLoadState() {}
    // Called last when the workspace state is loaded or saved.
    virtual void LoadCustomState() {}
    virtual void SaveCustomState() {}

    // The context-menu service, created once; a second request is refused.
    bool InitContextMenuManager();
    CContextMenuManager* GetContextMenuManager() const { return m_pContextMenuManager.get(); }

    // Loads the workspace state for the main frame being created; saves it when it closes.
    virtual bool LoadState(CFrameWnd* pFrame);
    virtual bool SaveState(CFrameWnd* pFrame);

    // Removes a bar's saved keys (a user toolbar that was deleted).
    void DeleteBarState(UINT nBarID);

    // "SOFTWARE\<registry key>\<profile>\Workspace\<sub-key>\", the full path of a workspace key.
    std::string GetRegSectionPath(const char* pszSubKey = "") const;
    // Values directly in the "Workspace" key.
    int GetInt(const char* pszEntry, int nDefault = 0);
    bool WriteInt(const char* pszEntry, int nValue);
    std::string GetString(const char* pszEntry, const char* pszDefault = "");
    bool WriteString(const char* pszEntry, const char* pszValue);

    // The main window's placement: written at save and close, applied before the main window
    // is created and again after the workspace state is loaded.
    bool StoreWindowPlacement(HWND hWnd);
    bool LoadWindowPlacement(RECT& rectNormal, int& nFlags, int& nShowCmd);
    void ApplyWindowPlacementBeforeCreate(CREATESTRUCTA& cs);
    bool ReloadWindowPlacement(HWND hWnd);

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
    // The keyboard shortcuts loaded from the workspace, in force in the main frame.
    HACCEL m_hSavedAccelTable = nullptr;

    // True when another program started this one (embedded or automation); the saved
    // placement is then not applied a second time.
    virtual bool IsStartedByAnotherProgram() const;
};
