// The record of one print or preview run, the user-abort flag shared by all runs, and the abort
// procedure the spooler and the page loop call between pages.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/print/print_dialog.h"

struct CPrintJob {
    // The page range of a run: the number of pages is found only while printing.
    static constexpr unsigned kMinPage = 1;
    static constexpr unsigned kMaxPage = 0xFFFF;

    CPrintJob();
    ~CPrintJob();  // deletes the printer surface, then the print settings
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    unsigned GetMinPage() const { return m_pPD->m_pd.nMinPage; }
    unsigned GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
    void SetMinPage(unsigned nMinPage) { m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage); }
    void SetMaxPage(unsigned nMaxPage) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
    unsigned GetFromPage() const { return m_pPD->GetFromPage(); }
    unsigned GetToPage() const { return m_pPD->GetToPage(); }

    std::unique_ptr<CPrintDialog> m_pPD;  // the print settings
    bool m_bPreview = false;
    bool m_bDirect = false;              // no Print dialog (Quick Print)
    bool m_bContinuePrinting = true;     // cleared by the view when the requested page does not exist
    unsigned m_nCurPage = 1;
    unsigned m_nNumPreviewPages = 0;
    std::string m_strPageDesc;
    RECT m_rectDraw{};
    int m_nJobNumber = -1;               // the spooler's number of the started document
};

// Process-wide state of the printing runs.
struct AfxWinState {
    // Set by the status window's Cancel button, cleared when a status window is made.
    bool m_bUserAbort = false;
    // Takes and dispatches one message the way the running job wants it (the application's own
    // pump, with its key translation); false when the message was the request to quit, whose
    // code it then gives. The job sets it for its run; without one, a plain pump serves.
    std::function<bool(int& nQuitCode)> m_pumpMessage;
};
AfxWinState& AfxGetWinState();

// Dispatches waiting messages (so the status window stays live) and tells whether to go on:
// false once the user cancelled or the application was asked to quit.
BOOL CALLBACK AfxAbortProc(HDC hDC, int nCode);
