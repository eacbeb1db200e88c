// The application object with the extended frame services: workspace state and the hooks
// around loading and saving it.
#pragma once

#include <string>

#include "framework/app/win_app.h"

class CWinAppEx : public CWinApp {
public:
    explicit CWinAppEx(const char* pszAppName = nullptr) : CWinApp(pszAppName) {}

    // Called first when the workspace state is loaded, while the main frame is being created.
    virtual void PreLoadState() {}
    // Called last when the workspace state is loaded or saved.
    virtual void LoadCustomState() {}
    virtual void SaveCustomState() {}

    std::string m_strRegSection = "Workspace";
    bool m_bSaveState = true;
    bool m_bLoadUserToolbars = true;
    bool m_bLoadSaveFrameBarsOnly = false;  // false: bars of every frame, not only the main frame's
    bool m_bReloadWindowPlacement = true;
    bool m_bDetectToolbarResourceChanges = true;
    bool m_bForceDockStateLoad = false;
    bool m_bResetToolbarImages = false;
};
