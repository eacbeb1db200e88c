// The application object of Tessaro Editor.
#pragma once

#include "framework/app/win_app_ex.h"
#include "framework/dialog/dialog.h"

class CVantorDoc;

class CVantorApp : public CWinAppEx {
public:
    CVantorApp();

    bool InitInstance() override;
    int ExitInstance() override;
    // Registers the Edit context menu while the main frame loads its workspace state.
    void PreLoadState() override;

    // Read by the main frame when it loads its toolbar.
    bool m_bHiColorIcons = true;
    // The current look: a look command 205-219, persisted as "ApplicationLook".
    UINT m_nLookId = 0;

    // Registers the one document type: text documents in document windows with a text view.
    void RegisterDocTemplate();

protected:
    void OnAppAbout();

    DECLARE_COMMAND_TABLE(CVantorApp)

private:
    bool m_bOleInitialized = false;
};

// The About box: the program's icon, name, version and copyright; it only closes.
class CAboutDlg : public CDialogEx {
public:
    CAboutDlg();
};

extern CVantorApp theApp;
