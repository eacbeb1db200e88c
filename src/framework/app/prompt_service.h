// Every modal question the program asks goes through one replaceable service: the platform's
// dialogs in production, scripted answers in tests.
#pragma once

#include <windows.h>
#include <commdlg.h>
#undef FindText  // commdlg.h's name for FindTextA would rename the text search

#include <string>

struct MessageBoxRequest {
    HWND hWndOwner = nullptr;
    std::string text;
    std::string caption;
    UINT nType = MB_OK;         // buttons and icon, as for MessageBox
    DWORD dwHelpContext = 0;    // the help context in force while the box is up
};

struct FileDialogRequest {
    HWND hWndOwner = nullptr;
    bool bOpen = true;          // the Open dialog, else Save As
    std::string title;
    std::string filter;         // pairs of "name\0pattern\0", ending in an extra "\0"
    std::string defaultExt;     // without the dot; empty for none
    DWORD dwFlags = 0;          // OFN_ options
    std::string fileName;       // the name offered; the chosen full path on return
};

class CPromptService {
public:
    virtual ~CPromptService() = default;
    // Shows a message box and returns the button chosen (IDOK, IDYES, ...).
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Runs the Open or Save As dialog; true when the user confirmed a name (then in fileName).
    virtual bool ShowFileDialog(FileDialogRequest& request) = 0;
    // Runs the Print or Print Setup dialog on the request, which it may change as the platform
    // dialog does (records, flags, range, surface); IDOK, IDCANCEL, or -1 when it failed.
    virtual int ShowPrintDialog(PRINTDLGA& request) = 0;
};

// The real thing: the platform's message box and common file dialogs.
class CPlatformPromptService : public CPromptService {
public:
    int ShowMessageBox(const MessageBoxRequest& request) override;
    bool ShowFileDialog(FileDialogRequest& request) override;
    int ShowPrintDialog(PRINTDLGA& request) override;
};
