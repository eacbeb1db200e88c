// Every modal question the program asks goes through one replaceable service: the platform's
// dialogs in production, scripted answers in tests.
#pragma once

#include <windows.h>

#include <string>

struct MessageBoxRequest {
    HWND hWndOwner = nullptr;
    std::string text;
    std::string caption;
    UINT nType = MB_OK;         // buttons and icon, as for MessageBox
    DWORD dwHelpContext = 0;    // the help context in force while the box is up
};

class CPromptService {
public:
    virtual ~CPromptService() = default;
    // Shows a message box and returns the button chosen (IDOK, IDYES, ...).
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
};

// The real thing: the platform's message box.
class CPlatformPromptService : public CPromptService {
public:
    int ShowMessageBox(const MessageBoxRequest& request) override;
};
