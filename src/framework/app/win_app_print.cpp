// The application's current printer: following the system's default, lending it to the Print
// and Print Setup dialogs and keeping what the user chose there.
#include <cderr.h>

#include "framework/app/win_app.h"
#include "framework/print/print_dialog.h"
#include "framework/wnd/wnd.h"
#include "framework/print/print_spooler.h"

namespace {

void FreeBlock(HGLOBAL& hBlock)
{
    if (hBlock != nullptr)
        GlobalFree(hBlock);
    hBlock = nullptr;
}

}  // namespace

void CWinApp::SetPrintSpooler(std::unique_ptr<CPrintSpooler> pSpooler)
{
    m_pPrintSpooler = pSpooler ? std::move(pSpooler) : std::make_unique<CPlatformPrintSpooler>();
}

void CWinApp::UpdatePrinterSelection(bool bForceDefaults)
{
    if (bForceDefaults || m_hDevNames == nullptr) {
        CPrintDialog defaults(true);
        defaults.GetDefaults();  // both stay none when the system has no printer
        FreeBlock(m_hDevMode);
        FreeBlock(m_hDevNames);
        m_hDevMode = defaults.m_pd.hDevMode;
        m_hDevNames = defaults.m_pd.hDevNames;
        return;
    }

    PrinterNames current;
    if (!ReadPrinterNames(m_hDevNames, current) || !current.isDefault)
        return;  // a printer the user chose stays

    CPrintDialog defaults(true);
    if (!defaults.GetDefaults()) {
        // No default printer any more; any other failure of the request keeps what we have.
        if (const DWORD error = CommDlgExtendedError(); error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES) {
            FreeBlock(m_hDevMode);
            FreeBlock(m_hDevNames);
        }
        return;
    }
    PrinterNames fresh;
    if (!ReadPrinterNames(defaults.m_pd.hDevNames, fresh)) {
        FreeBlock(defaults.m_pd.hDevMode);
        FreeBlock(defaults.m_pd.hDevNames);
        FreeBlock(m_hDevMode);
        FreeBlock(m_hDevNames);
        return;
    }
    // Exact comparison: a default that differs in any way is a different printer, and its own
    // settings replace the old paper and orientation.
    if (fresh.driver != current.driver || fresh.device != current.device || fresh.port != current.port) {
        FreeBlock(m_hDevMode);
        FreeBlock(m_hDevNames);
        m_hDevMode = defaults.m_pd.hDevMode;
        m_hDevNames = defaults.m_pd.hDevNames;
    } else {
        FreeBlock(defaults.m_pd.hDevMode);
        FreeBlock(defaults.m_pd.hDevNames);
    }
}

bool CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg)
{
    UpdatePrinterSelection(m_hDevNames == nullptr);
    if (m_hDevNames == nullptr)
        return false;
    pPrintDlg->hDevMode = m_hDevMode;
    pPrintDlg->hDevNames = m_hDevNames;
    return true;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    UpdatePrinterSelection(false);
    pPD->m_pd.hDevMode = m_hDevMode;
    pPD->m_pd.hDevNames = m_hDevNames;
    HWND hWndOwner = nullptr;
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        hWndOwner = GetLastActivePopup(m_pMainWnd->m_hWnd);
    INT_PTR nResponse = pPD->DoModal(GetPromptService(), hWndOwner);
    if (nResponse != IDOK)
        nResponse = IDCANCEL;
    // The dialog may have replaced (and freed) the records it was lent: take what it holds now.
    m_hDevMode = pPD->m_pd.hDevMode;
    m_hDevNames = pPD->m_pd.hDevNames;
    return nResponse;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(true);
    DoPrintDialog(&pd);
}
