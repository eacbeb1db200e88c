// The platform's modeless Find and Replace dialogs. The object is bound to the dialog window,
// sends every request to the window that created it, and deletes itself when the window goes.
#pragma once

#include <windows.h>

#include <commdlg.h>
#undef FindText  // a commdlg.h macro that would rename the edit view's search


#include <string>

#include "framework/wnd/wnd.h"

// The message the dialog sends its owner for every request ("commdlg_FindReplace").
UINT AfxFindReplaceMessage();

class CFindReplaceDialog : public CWnd {
public:
    // Each text holds at most this many bytes, less its terminating NUL.
    static constexpr int kBufferSize = 128;

    CFindReplaceDialog();
    ~CFindReplaceDialog() override;

    // Creates the dialog, Find or Replace, with its texts (cut to fit the buffers) and FR_
    // options; pParentWnd receives the requests. False when the platform could not make it;
    // the object is then the caller's to delete.
    bool Create(bool bFindDialogOnly, const char* pszFindWhat, const char* pszReplaceWith, DWORD dwFlags,
                CWnd* pParentWnd);

    // The dialog that sent a request, from the request's message parameter.
    static CFindReplaceDialog* GetNotifier(LPARAM lParam);

    // The state a request carries.
    std::string GetFindString() const { return m_szFindWhat; }
    std::string GetReplaceString() const { return m_szReplaceWith; }
    bool SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    bool MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    bool FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    bool ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    bool ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    bool IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    FINDREPLACEA m_fr{};

protected:
    // Dialog keys (Tab, Enter, Escape) work the dialog before anyone's accelerators see them.
    bool PreTranslateMessage(MSG* pMsg) override;
    // Buttons belong to the platform's dialog procedure, not to the command route.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    char m_szFindWhat[kBufferSize]{};
    char m_szReplaceWith[kBufferSize]{};
    bool m_bCreating = false;
};
