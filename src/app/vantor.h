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

    // Creates a document with its window and view, new when pszPathName is null, else loaded
    // from the file. On failure the user has been told why and nothing is left open.
    CVantorDoc* OpenDocumentFile(const char* pszPathName);

private:
    int m_nUntitledCount = 0;
    bool m_bOleInitialized = false;
};

extern CVantorApp theApp;
