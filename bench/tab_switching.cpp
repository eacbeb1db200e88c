// Opens 100 small documents as tabs, then switches through all of them with Ctrl+Tab: prints the
// time per open (by tens, to show whether it grows with the tabs already open) and per switch.
// Each time runs until the program is done as the user would see it: the new window is the
// active one, every message is handled, the idle update (title, bars) has run and nothing is
// left to paint.
// Run with tools/bench (under Wine); never part of the tests.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "app/vantor.h"
#include "frame/mainfrm.h"
#include "framework/docview/document.h"
#include "framework/docview/view.h"
#include "res/resource.h"

namespace {

constexpr int kDocuments = 100;
// Rounds of messages, idle update and painting a step may take before it counts as stuck.
constexpr int kMaxRounds = 200;

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

HWND ActiveWindow(CMainFrame* pMain)
{
    CMDIChildWnd* pActive = pMain->MDIGetActive();
    return pActive != nullptr ? pActive->m_hWnd : nullptr;
}

void DispatchWaiting()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!theApp.PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// Runs the message loop's work until hWanted is the active window and nothing is left: every
// waiting message handled (paints included), the idle update of title and bars done, and no
// window left to paint. False if that never happens.
bool SettleOn(CMainFrame* pMain, HWND hWanted)
{
    for (int round = 0; round < kMaxRounds; ++round) {
        DispatchWaiting();
        theApp.OnIdle(0);
        RedrawWindow(pMain->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        if ((hWanted == nullptr || ActiveWindow(pMain) == hWanted) && HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0)
            return true;
    }
    return false;
}

// The rest of the loop's idle work (the shell hears of files just opened), as the program does
// it after the window is up to date; not timed.
void FinishIdle()
{
    for (LONG count = 1; count < 16 && theApp.OnIdle(count); ++count) {
    }
}

void SetCtrl(bool bDown)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = bDown ? 0x80 : 0;
    SetKeyboardState(keys);
}

struct Summary {
    double mean, median, max;
};
Summary Summarize(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    const size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {sum / static_cast<double>(n), median, values.back()};
}

}  // namespace

int main()
{
    theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
    theApp.RegisterDocTemplate();
    auto* pMain = new CMainFrame;
    if (!pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return 1;
    theApp.m_pMainWnd = pMain;
    pMain->ShowWindow(SW_SHOW);
    SettleOn(pMain, nullptr);
    FinishIdle();

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::vector<std::string> paths;
    for (int i = 0; i < kDocuments; ++i) {
        paths.push_back(std::string(temp) + "tessaro-bench-tab-" + std::to_string(i + 1) + ".txt");
        const std::string text = "Document " + std::to_string(i + 1) + "\r\nA few short lines of text.\r\n";
        HANDLE h = CreateFileA(paths.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(h);
    }

    std::vector<double> opens;
    for (const std::string& path : paths) {
        const auto start = std::chrono::steady_clock::now();
        CDocument* pDoc = theApp.OpenDocumentFile(path.c_str());
        if (pDoc == nullptr || pDoc->GetViews().empty()) {
            std::printf("could not open %s\n", path.c_str());
            return 1;
        }
        CFrameWnd* pFrame = pDoc->GetViews().front()->GetParentFrame();
        if (!SettleOn(pMain, pFrame != nullptr ? pFrame->m_hWnd : nullptr)) {
            std::printf("%s opened, but its window never became the active one\n", path.c_str());
            return 1;
        }
        opens.push_back(MillisecondsSince(start));
        FinishIdle();
    }
    std::printf("open, %d documents (ms per document, until shown, active and painted):\n", kDocuments);
    for (int tens = 0; tens < kDocuments / 10; ++tens) {
        const std::vector<double> part(opens.begin() + tens * 10, opens.begin() + tens * 10 + 10);
        const Summary s = Summarize(part);
        std::printf("  documents %3d-%3d: median %6.1f  mean %6.1f  max %6.1f\n", tens * 10 + 1, tens * 10 + 10,
                    s.median, s.mean, s.max);
    }

    // Each Ctrl+Tab must reach the next tab in order; a switch that lands elsewhere is counted.
    CMDIClientAreaWnd& area = pMain->GetMDIClientAreaWnd();
    std::vector<double> switches;
    int wrongTurns = 0;
    for (int i = 0; i < kDocuments; ++i) {
        const HWND hFrom = ActiveWindow(pMain);
        const HWND hNext = area.GetNextWindow(hFrom, true);
        SetCtrl(true);
        MSG key{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
        const auto start = std::chrono::steady_clock::now();
        pMain->PreTranslateMessage(&key);
        const bool bSettled = SettleOn(pMain, hNext);
        switches.push_back(MillisecondsSince(start));
        SetCtrl(false);
        FinishIdle();
        wrongTurns += bSettled && hNext != hFrom ? 0 : 1;
    }
    const Summary s = Summarize(switches);
    std::printf("Ctrl+Tab through %d tabs (ms per switch, until the next tab's window is active and painted):\n"
                "  median %.2f  mean %.2f  max %.2f%s\n",
                kDocuments, s.median, s.mean, s.max, wrongTurns ? "  (SOME SWITCHES MISSED THE NEXT TAB)" : "");

    pMain->DestroyWindow();
    for (const std::string& path : paths)
        DeleteFileA(path.c_str());
    return 0;
}
