// A view's print job: preparing it, asking for an output file, starting the document, the
// status window and its Cancel button, the page loop, and ending or abandoning the document.
#include <algorithm>
#include <string>

#include "core/command_line.h"
#include "framework/app/win_app.h"
#include "framework/docview/document.h"
#include "framework/docview/view.h"
#include "framework/frame/frame_wnd.h"
#include "framework/gdi/dc.h"
#include "framework/print/print_job.h"
#include "framework/print/print_spooler.h"
#include "framework/print/printing_dialog.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

namespace {

// The page indicator: the format's "%u" replaced by the number, at most 79 characters.
std::string FormatPageNumber(const std::string& format, unsigned nPage)
{
    std::string text = format;
    const size_t at = text.find("%u");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(nPage));
    if (text.size() > 79)
        text.resize(79);
    return text;
}

// A file name without its folder.
std::string DisplayName(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Asks where the printer's output goes; false when the user cancelled.
bool PromptForOutputFile(std::string& path)
{
    CWinApp* pApp = AfxGetApp();
    FileDialogRequest request;
    request.bOpen = false;
    request.title = AfxLoadString(AFX_IDS_PRINTCAPTION);
    request.fileName = AfxLoadString(AFX_IDS_PRINTDEFAULT);
    request.defaultExt = AfxLoadString(AFX_IDS_PRINTDEFAULTEXT);
    request.filter = AfxLoadString(AFX_IDS_PRINTFILTER);
    std::replace(request.filter.begin(), request.filter.end(), '|', '\0');
    request.dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr)
        request.hWndOwner = GetLastActivePopup(pApp->m_pMainWnd->m_hWnd);
    if (!pApp->GetPromptService().ShowFileDialog(request))
        return false;
    path = request.fileName;
    return true;
}

void EnableMainWindow(bool bEnable)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr)
        ::EnableWindow(pApp->m_pMainWnd->m_hWnd, bEnable ? TRUE : FALSE);
}

}  // namespace

bool CView::DoPreparePrinting(CPrintJob* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    CPrintDialog* pPD = pInfo->m_pPD.get();
    if (pPD->m_pd.nMinPage > pPD->m_pd.nMaxPage)
        pPD->m_pd.nMaxPage = pPD->m_pd.nMinPage;

    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (pPD->m_pd.hDC == nullptr) {
            // No printer at all: the user gets the dialog to pick or install one.
            if (!pApp->GetPrinterDeviceDefaults(&pPD->m_pd) && pApp->DoPrintDialog(pPD) != IDOK)
                return false;
            if (pPD->m_pd.hDC == nullptr && pPD->CreatePrinterDC() == nullptr)
                return false;
        }
        pPD->m_pd.nFromPage = pPD->m_pd.nMinPage;
        pPD->m_pd.nToPage = pPD->m_pd.nMaxPage;
    } else {
        pPD->m_pd.nFromPage = pPD->m_pd.nMinPage;
        pPD->m_pd.nToPage = pPD->m_pd.nMaxPage;
        if (pApp->DoPrintDialog(pPD) != IDOK)
            return false;
    }
    if (pPD->m_pd.hDC == nullptr)
        return false;

    pInfo->m_nNumPreviewPages = static_cast<unsigned>(pApp->m_nNumPreviewPages);
    pInfo->m_strPageDesc = AfxLoadString(AFX_IDS_PREVIEWPAGEDESC);
    return true;
}

void CView::OnFilePrint(unsigned nID)
{
    CWinApp* pApp = AfxGetApp();
    CPrintJob printInfo;
    CPrintDialog& settings = *printInfo.m_pPD;

    // The command line's print-to names its own printer, driver and port.
    std::string printToDevice;
    std::string printToPort;
    if (nID == ID_FILE_PRINT_DIRECT) {
        const core::CCommandLineInfo* pCmdInfo = pApp->m_pCmdInfo;
        if (pCmdInfo != nullptr && pCmdInfo->m_nShellCommand == core::CCommandLineInfo::FilePrintTo) {
            settings.m_pd.hDC = CreateDCA(pCmdInfo->m_strDriverName.c_str(), pCmdInfo->m_strPrinterName.c_str(),
                                          pCmdInfo->m_strPortName.c_str(), nullptr);
            if (settings.m_pd.hDC == nullptr) {
                AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
                return;
            }
            printToDevice = pCmdInfo->m_strPrinterName;
            printToPort = pCmdInfo->m_strPortName;
        }
        printInfo.m_bDirect = true;
    }

    if (!OnPreparePrinting(&printInfo))
        return;  // cancelled, or no printer: the user has seen what there was to see

    std::string outputFile;
    if (settings.PrintToFile() && !PromptForOutputFile(outputFile))
        return;

    // The job name is passed whole, however long the title.
    std::string jobName;
    if (m_pDocument != nullptr)
        jobName = m_pDocument->GetTitle();
    else if (CFrameWnd* pFrame = GetParentFrame())
        jobName = pFrame->GetWindowText();
    const std::string deviceName = settings.m_pd.hDevNames != nullptr ? settings.GetDeviceName() : printToDevice;
    std::string portText = settings.m_pd.hDevNames != nullptr ? settings.GetPortName() : printToPort;
    if (!outputFile.empty())
        portText = DisplayName(outputFile);

    CDC dcPrint;
    dcPrint.Attach(settings.m_pd.hDC);
    dcPrint.m_bPrinting = true;
    OnBeginPrinting(&dcPrint, &printInfo);
    // Between pages the application's own pump runs, with its key translation.
    struct PumpScope {
        explicit PumpScope(CWinApp* pApp)
        {
            AfxGetWinState().m_pumpMessage = [pApp](int& nQuitCode) {
                if (pApp->PumpMessage())
                    return true;
                nQuitCode = static_cast<int>(pApp->GetCurrentMessage().wParam);
                return false;
            };
        }
        ~PumpScope() { AfxGetWinState().m_pumpMessage = nullptr; }
    } pumpScope(pApp);
    SetAbortProc(dcPrint.m_hDC, &AfxAbortProc);

    EnableMainWindow(false);
    CPrintingDialog status(this, pApp->m_pszAppName != nullptr ? pApp->m_pszAppName : "");
    status.Create();
    status.SetField(AFX_IDC_PRINT_DOCNAME, jobName);
    status.SetField(AFX_IDC_PRINT_PRINTERNAME, deviceName);
    status.SetField(AFX_IDC_PRINT_PORTNAME, portText);
    status.ShowWindow(SW_SHOW);
    ::UpdateWindow(status.m_hWnd);

    CPrintSpooler& spooler = pApp->GetPrintSpooler();
    DOCINFOA docInfo{};
    docInfo.cbSize = sizeof(docInfo);
    docInfo.lpszDocName = jobName.c_str();
    docInfo.lpszOutput = outputFile.empty() ? nullptr : outputFile.c_str();
    printInfo.m_nJobNumber = spooler.StartDoc(dcPrint.m_hDC, docInfo);
    if (printInfo.m_nJobNumber <= 0) {
        EnableMainWindow(true);
        OnEndPrinting(&dcPrint, &printInfo);
        status.DestroyWindow();
        dcPrint.Detach();
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }

    // Pages from the from-page towards the to-page; a to-page of 65535 means "to the end".
    const auto clamp = [&](unsigned nPage) {
        return std::clamp(nPage, printInfo.GetMinPage(), printInfo.GetMaxPage());
    };
    const unsigned nEndPage = clamp(printInfo.GetToPage());
    const unsigned nStartPage = clamp(printInfo.GetFromPage());
    const unsigned nStep = nEndPage >= nStartPage ? 1u : static_cast<unsigned>(-1);
    const unsigned nSentinel = nEndPage == CPrintJob::kMaxPage ? CPrintJob::kMaxPage : nEndPage + nStep;
    const std::string pageFormat = AfxLoadString(AFX_IDS_PRINTPAGENUM);

    bool bError = false;
    for (printInfo.m_nCurPage = nStartPage; printInfo.m_nCurPage != nSentinel; printInfo.m_nCurPage += nStep) {
        OnPrepareDC(&dcPrint, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;  // past the last page: the document has ended
        status.SetField(AFX_IDC_PRINT_PAGENUM, FormatPageNumber(pageFormat, printInfo.m_nCurPage));
        printInfo.m_rectDraw = dcPrint.GetPrintableArea();
        if (spooler.StartPage(dcPrint.m_hDC) <= 0) {
            bError = true;
            break;
        }
        // Starting a page resets the surface's attributes: prepare it again.
        OnPrepareDC(&dcPrint, &printInfo);
        OnPrint(&dcPrint, &printInfo);
        SetLastError(0);
        if (spooler.EndPage(dcPrint.m_hDC) <= 0 && GetLastError() != 0 &&
            !spooler.IsJobRestarting(deviceName, printInfo.m_nJobNumber)) {
            bError = true;
            break;
        }
        if (!AfxAbortProc(dcPrint.m_hDC, 0)) {
            bError = true;
            break;
        }
    }

    if (bError)
        spooler.AbortDoc(dcPrint.m_hDC);
    else
        spooler.EndDoc(dcPrint.m_hDC);

    EnableMainWindow(true);
    OnEndPrinting(&dcPrint, &printInfo);
    status.DestroyWindow();
    dcPrint.Detach();  // the job record deletes the surface
}
