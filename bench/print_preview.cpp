// Print preview of the largest text (1,048,575 bytes) on the test printer, through the real
// document, view and preview: the preview opened to page 1 painted; Next Page to painted from
// page 1, from page 500 and onto the last page; a zoom step to painted; and the process's memory
// at page 1 against after paging through every page. Run with tools/bench; never part of the tests.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/vantor.h"
#include "doc/vantordoc.h"
#include "doc/vantorview.h"
#include "frame/mainfrm.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "framework/print/preview_view_ex.h"
#include "printer/test_printer.h"
#include "res/resource.h"
#include "support/side_by_side.h"

namespace {

constexpr size_t kLargestText = 0xFFFFF;
constexpr UINT kNext = 58114;
constexpr UINT kZoomIn = 58117;
constexpr UINT kZoomOut = 58118;
constexpr UINT kPreview = 57609;

using Clock = bench::Clock;

// Ordinary lines, as the other benchmarks use: about seventy bytes each.
std::string LargestText()
{
    std::string text;
    text.reserve(kLargestText);
    while (text.size() < kLargestText) {
        const std::string line = "line " + std::to_string(text.size()) + " of a text of ordinary lines, about seventy bytes\r\n";
        text += line.substr(0, kLargestText - text.size());
    }
    return text;
}

struct Memory {
    double privateMiB = 0;
    double workingSetMiB = 0;
    double heapMiB = 0;  // bytes in use in the busy blocks of every heap
};

Memory MemoryNow()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters));
    Memory memory;
    memory.privateMiB = static_cast<double>(counters.PrivateUsage) / (1024.0 * 1024.0);
    memory.workingSetMiB = static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
    // The process counters move in large steps under Wine; the heaps' own count is exact.
    double busy = 0;
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    for (DWORD h = 0; h < count && h < 64; ++h) {
        if (!HeapLock(heaps[h]))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[h], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                busy += entry.cbData;
        }
        HeapUnlock(heaps[h]);
    }
    memory.heapMiB = busy / (1024.0 * 1024.0);
    return memory;
}

CPreviewViewEx* PreviewOf(CFrameWnd* pFrame)
{
    return dynamic_cast<CPreviewViewEx*>(CWnd::FromHandlePermanent(GetDlgItem(pFrame->m_hWnd, 0xE900)));
}

// A command, then the preview painted.
double TimedCommand(CMainFrame* pMain, CPreviewViewEx* pPreview, UINT nID)
{
    const auto start = Clock::now();
    pMain->SendMessage(WM_COMMAND, nID, 0);
    UpdateWindow(pPreview->m_hWnd);
    return bench::MillisecondsSince(start);
}

}  // namespace

int main()
{
    if (const std::string error = test_printer::Install(test_printer::kPrinterName, "FILE:"); !error.empty()) {
        std::printf("test printer: %s\n", error.c_str());
        return 1;
    }
    theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
    theApp.RegisterDocTemplate();
    auto* pMain = new CMainFrame;
    if (!pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        std::printf("the main frame could not be created\n");
        return 1;
    }
    theApp.m_pMainWnd = pMain;
    pMain->ShowWindow(SW_SHOW);
    auto* pTemplate = theApp.GetDocManager()->GetTemplates().front().get();
    auto* pDoc = dynamic_cast<CVantorDoc*>(pTemplate->OpenDocumentFile(nullptr, true, true));
    auto* pView = dynamic_cast<CVantor1View*>(pDoc->GetViews().front());
    const std::string text = LargestText();
    pView->SetWindowText(text.c_str());
    bench::PumpMessages();
    CFrameWnd* pFrame = pView->GetParentFrame();
    std::printf("print preview of %zu bytes on the test printer\n", text.size());

    // Open to page 1 painted (the first run also picks up the printer; the rest are steady).
    std::vector<double> opens;
    CPreviewViewEx* pPreview = nullptr;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        pMain->SendMessage(WM_COMMAND, kPreview, 0);
        pPreview = PreviewOf(pFrame);
        if (pPreview == nullptr) {
            std::printf("the preview did not open\n");
            return 1;
        }
        UpdateWindow(pPreview->m_hWnd);
        opens.push_back(bench::MillisecondsSince(start));
        if (run < 4)
            pMain->SendMessage(WM_COMMAND, 58112, 0);
        bench::PumpMessages();
    }
    std::printf("open to page 1 painted:    first %.1f ms, median of the next %.1f ms (goal < 300 ms)\n", opens[0],
                bench::Median(std::vector<double>(opens.begin() + 1, opens.end())));
    const Memory memoryAtPage1 = MemoryNow();

    // Next Page from page 1 (the first time page 2 is laid out).
    const double next1 = TimedCommand(pMain, pPreview, kNext);
    // Jump to 500 (lays out the pages before it, not timed as a page step), then Next from there.
    pPreview->SetCurrentPage(500, true);
    const auto jumpStart = Clock::now();
    UpdateWindow(pPreview->m_hWnd);
    const double jump = bench::MillisecondsSince(jumpStart);
    const double next500 = TimedCommand(pMain, pPreview, kNext);
    // Every page, in order, to the last; then Next onto the last page, and past it.
    pPreview->SetCurrentPage(1, true);
    UpdateWindow(pPreview->m_hWnd);
    std::vector<double> steps;
    unsigned last = 0;
    for (;;) {
        const unsigned before = pPreview->GetCurrentPage();
        steps.push_back(TimedCommand(pMain, pPreview, kNext));
        UpdateWindow(pPreview->m_hWnd);
        if (pPreview->GetCurrentPage() == before) {
            last = before;
            break;
        }
    }
    const double worst = *std::max_element(steps.begin(), steps.end() - 1);
    pPreview->SetCurrentPage(last - 1, true);
    UpdateWindow(pPreview->m_hWnd);
    const double toLast = TimedCommand(pMain, pPreview, kNext);
    const double pastLast = TimedCommand(pMain, pPreview, kNext);
    std::printf("pages:                     %u\n", last);
    std::printf("Next Page from page 1:     %.1f ms (goal < 30 ms)\n", next1);
    std::printf("jump to page 500:          %.1f ms (lays out pages 2-499 without drawing)\n", jump);
    std::printf("Next Page from page 500:   %.1f ms (goal < 30 ms)\n", next500);
    std::printf("Next Page, every page:     median %.1f ms, worst %.1f ms (goal < 30 ms)\n", bench::Median(steps), worst);
    std::printf("Next Page onto the last:   %.1f ms; past it (stays): %.1f ms\n", toLast, pastLast);

    // Zoom steps at page 500 and at the last page.
    std::vector<double> zooms;
    for (unsigned page : {500u, last}) {
        pPreview->SetCurrentPage(page, true);
        UpdateWindow(pPreview->m_hWnd);
        for (UINT step : {kZoomIn, kZoomIn, kZoomOut, kZoomOut})
            zooms.push_back(TimedCommand(pMain, pPreview, step));
    }
    std::printf("zoom step to painted:      median %.1f ms, worst %.1f ms (goal < 50 ms)\n", bench::Median(zooms),
                *std::max_element(zooms.begin(), zooms.end()));

    const Memory memoryAfter = MemoryNow();
    std::printf("memory after every page:   heap in use %+.2f MiB, private %+.2f MiB, working set %+.2f MiB against "
                "page 1 (goal <= 2 MiB)\n",
                memoryAfter.heapMiB - memoryAtPage1.heapMiB, memoryAfter.privateMiB - memoryAtPage1.privateMiB,
                memoryAfter.workingSetMiB - memoryAtPage1.workingSetMiB);
    std::printf("pages laid out and kept:   %u\n", pView->GetLaidOutPageCount());

    pMain->SendMessage(WM_COMMAND, 58112, 0);
    pDoc->SetModifiedFlag(false);
    theApp.CloseAllDocuments(false);
    pMain->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    return 0;
}
