#include "framework/print/print_job.h"

#include "framework/app/win_app.h"

CPrintJob::CPrintJob()
    : m_pPD(std::make_unique<CPrintDialog>(false, PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION))
{
    SetMinPage(kMinPage);
    SetMaxPage(kMaxPage);
}

CPrintJob::~CPrintJob()
{
    if (m_pPD && m_pPD->m_pd.hDC != nullptr) {
        ::DeleteDC(m_pPD->m_pd.hDC);
        m_pPD->m_pd.hDC = nullptr;
    }
    m_pPD.reset();
}

AfxWinState& AfxGetWinState()
{
    static AfxWinState state;
    return state;
}

BOOL CALLBACK AfxAbortProc(HDC, int)
{
    AfxWinState& state = AfxGetWinState();
    MSG msg;
    while (!state.m_bUserAbort && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!AfxGetApp()->PumpMessage()) {
            // The quit request was taken here; put it back so the message loop still ends.
            PostQuitMessage(static_cast<int>(AfxGetApp()->GetCurrentMessage().wParam));
            return FALSE;
        }
    }
    return !state.m_bUserAbort;
}
