// The application object of Tessaro Editor.
#pragma once

#include "framework/app/win_app_ex.h"

class CVantorDoc;

class CVantorApp : public CWinAppEx {
public:
    CVantorApp();

    bool InitInstance() override;
    int ExitInstance() override;

    // Read by the main frame when it loads its toolbar.
    bool m_bHiColorIcons = true;

    // Registers the one document type: text documents in document windows with a text view.
    void RegisterDocTemplate();

private:
    bool m_bOleInitialized = false;
};

extern CVantorApp theApp;
