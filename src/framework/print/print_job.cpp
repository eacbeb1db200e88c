/*
 * Builds the per-run print record around a Print request and holds the process-wide printing
 * state. AfxAbortProc drains waiting messages through the job's pump, or a plain one, until the
 * user aborts or a quit request arrives.
 */
#include "framework/print/print_job.h"


CPrintJob::CPrintJob()
    : m_pPD(std::make_unique<CPrintDialog>(false, PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION))
{
    SetMinPage(kMinPage);
    SetMaxPage(kMaxPage);
}

CPrintJob::~CPrintJob()
{
    // The surface is deleted first, while the settings object that holds its handle still exists.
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

namespace {

bool PumpOneMessage(int& nQuitCode)
{
    MSG msg;
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
        nQuitCode = static_cast<int>(msg.wParam);
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

}  // namespace

BOOL CALLBACK AfxAbortProc(HDC, int)
{
    AfxWinState& state = AfxGetWinState();
    MSG msg;
    // Messages are only peeked here; the pump removes each one, so the loop ends once the queue is
    // empty or the flag is set.
    while (!state.m_bUserAbort && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        int nQuitCode = 0;
        const bool bGoOn = state.m_pumpMessage ? state.m_pumpMessage(nQuitCode) : PumpOneMessage(nQuitCode);
        if (!bGoOn) {
            // The quit request was taken here; put it back so the message loop still ends.
            PostQuitMessage(nQuitCode);
            return FALSE;
        }
    }
    return !state.m_bUserAbort;
}
