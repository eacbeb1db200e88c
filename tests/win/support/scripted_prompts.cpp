/*
 * ScriptedPromptService answers each prompt from the front of its queue, records the request
 * first, and on an empty queue fails the test and cancels. Print answers are functions built here.
 * PrintDialogOk and PrintDialogChoosing apply the caller's change, and ConfirmPrintDialog then
 * makes a printer DC as the platform would. PrintDialogChoosing first swaps in the named printer's
 * DEVMODE and DEVNAMES through TakePrinter. Prompts returns the installed service, installing a
 * scripted one when another kind is present.
 */
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <winspool.h>

#include "framework/app/win_app.h"
#include "framework/print/print_dialog.h"

int ScriptedPromptService::ShowMessageBox(const MessageBoxRequest& request)
{
    // Recorded before answering, so an unexpected box still appears in asked.
    asked.push_back(request);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected message box: \"" << request.text << "\"";
        return IDCANCEL;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

bool ScriptedPromptService::ShowFileDialog(FileDialogRequest& request)
{
    fileDialogs.push_back(request);
    if (fileNames.empty()) {
        ADD_FAILURE() << "unexpected file dialog: \"" << request.title << "\"";
        return false;
    }
    const std::string answer = fileNames.front();
    fileNames.pop_front();
    // An empty scripted name is used up like any other and answers as a cancel, leaving fileName
    // unchanged.
    if (answer.empty())
        return false;
    request.fileName = answer;
    return true;
}

int ScriptedPromptService::ShowPrintDialog(PRINTDLGA& request)
{
    // The copy keeps the handles as lent, before an answer replaces them.
    printDialogs.push_back(request);
    if (printAnswers.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return IDCANCEL;
    }
    auto answer = std::move(printAnswers.front());
    printAnswers.pop_front();
    return answer(request);
}

namespace {

// What the platform dialog does on OK: a Print dialog hands back a surface for its printer.
int ConfirmPrintDialog(PRINTDLGA& request)
{
    // Only a Print dialog that asks for a DC gets one; Print Setup never does.
    if ((request.Flags & PD_RETURNDC) != 0 && (request.Flags & PD_PRINTSETUP) == 0) {
        // Used only for CreatePrinterDC, fed the request's printer records; the DC goes back in
        // request.hDC.
        CPrintDialog surfaceMaker(false);
        surfaceMaker.m_pd.hDevNames = request.hDevNames;
        surfaceMaker.m_pd.hDevMode = request.hDevMode;
        request.hDC = surfaceMaker.CreatePrinterDC();
    }
    return IDOK;
}

// The records the platform hands out for an installed printer: its default settings and names.
void TakePrinter(PRINTDLGA& request, const std::string& device)
{
    HANDLE printer = nullptr;
    if (!OpenPrinterA(const_cast<char*>(device.c_str()), &printer, nullptr)) {
        ADD_FAILURE() << "no printer named " << device;
        return;
    }
    DWORD needed = 0;
    // The first call only asks the size; the second fills a buffer of that size.
    GetPrinterA(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    GetPrinterA(printer, 2, buffer.data(), needed, &needed);
    const auto* pInfo = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    // With no output buffer, DocumentProperties returns the size a DEVMODE needs; DM_OUT_BUFFER
    // then writes the printer's defaults into the locked block.
    const LONG modeSize = DocumentPropertiesA(nullptr, printer, const_cast<char*>(device.c_str()), nullptr, nullptr, 0);
    HGLOBAL hDevMode = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(modeSize));
    DocumentPropertiesA(nullptr, printer, const_cast<char*>(device.c_str()), static_cast<DEVMODEA*>(GlobalLock(hDevMode)),
                        nullptr, DM_OUT_BUFFER);
    GlobalUnlock(hDevMode);
    // pInfo points into buffer, not into the printer handle, so it stays readable after closing.
    ClosePrinter(printer);

    const std::string driver = "wineps.drv";
    const std::string port = pInfo->pPortName;
    // The header, then driver, device and port strings packed after it, each with its terminating
    // zero (the 3).
    const size_t size = sizeof(DEVNAMES) + driver.size() + device.size() + port.size() + 3;
    HGLOBAL hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* pNames = static_cast<DEVNAMES*>(GlobalLock(hDevNames));
    char* base = reinterpret_cast<char*>(pNames);
    // Offsets count from the block's start; each string begins right after the previous one's
    // zero.
    WORD offset = sizeof(DEVNAMES);
    for (const auto& [text, field] : {std::pair{&driver, &pNames->wDriverOffset}, std::pair{&device, &pNames->wDeviceOffset},
                                      std::pair{&port, &pNames->wOutputOffset}}) {
        *field = offset;
        memcpy(base + offset, text->c_str(), text->size() + 1);
        offset = static_cast<WORD>(offset + text->size() + 1);
    }
    char defaultName[256] = {};
    DWORD defaultSize = sizeof(defaultName);
    // DN_DEFAULTPRN only when the system's default printer has exactly this name.
    pNames->wDefault = GetDefaultPrinterA(defaultName, &defaultSize) && device == defaultName ? DN_DEFAULTPRN : 0;
    GlobalUnlock(hDevNames);

    // The platform dialog frees the records it replaces.
    if (request.hDevMode != nullptr)
        GlobalFree(request.hDevMode);
    if (request.hDevNames != nullptr)
        GlobalFree(request.hDevNames);
    // The request now holds the new blocks in place of the freed ones.
    request.hDevMode = hDevMode;
    request.hDevNames = hDevNames;
}

}  // namespace

std::function<int(PRINTDLGA&)> PrintDialogOk(std::function<void(PRINTDLGA&)> change)
{
    // change is captured by copy, so the answer can run after the caller's function is gone.
    return [change](PRINTDLGA& request) {
        if (change)
            change(request);
        return ConfirmPrintDialog(request);
    };
}

std::function<int(PRINTDLGA&)> PrintDialogChoosing(const std::string& device, std::function<void(PRINTDLGA&)> change)
{
    return [device, change](PRINTDLGA& request) {
        TakePrinter(request, device);
        if (change)
            change(request);
        return ConfirmPrintDialog(request);
    };
}

std::function<int(PRINTDLGA&)> PrintDialogAnswer(int answer)
{
    // Returns the given code without touching the request, for a cancel or a failed dialog.
    return [answer](PRINTDLGA&) { return answer; };
}

ScriptedPromptService& Prompts()
{
    auto* pService = dynamic_cast<ScriptedPromptService*>(&AfxGetApp()->GetPromptService());
    if (pService == nullptr) {
        // When the installed service is another kind, a new scripted one replaces it, and the
        // returned reference points into it.
        auto fresh = std::make_unique<ScriptedPromptService>();
        pService = fresh.get();
        AfxGetApp()->SetPromptService(std::move(fresh));
    }
    return *pService;
}
