// The idle pass that brings the toolbar buttons, the status indicators and the title up to
// date: its cost per pass, and how many repaints it asks for when nothing changed (none).
// Then start-up to a shown, idle main window, side by side with Wine's notepad.
// Run with tools/bench (under Wine); never part of the tests.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/vantor.h"
#include "doc/vantordoc.h"
#include "frame/mainfrm.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "res/resource.h"
#include "support/side_by_side.h"

namespace {

using bench::Clock;
using bench::Milliseconds;

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

unsigned long Repaints(const CMainFrame& frame)
{
    return frame.m_wndToolBar.m_nInvalidateCount + frame.m_wndStatusBar.m_nInvalidateCount +
           frame.m_wndMenuBar.m_nInvalidateCount;
}

void MeasureIdlePass()
{
    theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
    theApp.RegisterDocTemplate();
    auto* pFrame = new CMainFrame;
    if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        std::printf("the main frame could not be created\n");
        return;
    }
    theApp.m_pMainWnd = pFrame;
    pFrame->ShowWindow(SW_SHOW);
    auto* pTemplate = theApp.GetDocManager()->GetTemplates().front().get();
    pTemplate->OpenDocumentFile(nullptr, true, true);
    Pump();
    theApp.OnIdle(0);  // the first pass sets everything once
    Pump();

    constexpr int kPasses = 2000;
    const unsigned long before = Repaints(*pFrame);
    const auto start = Clock::now();
    for (int i = 0; i < kPasses; ++i)
        theApp.OnIdle(0);
    const double total = Milliseconds(Clock::now() - start);
    const unsigned long asked = Repaints(*pFrame) - before;
    std::printf("idle pass, nothing changed: %.4f ms per pass over %d passes; repaints asked: %lu\n",
                total / kPasses, kPasses, asked);

    // One change (Caps Lock toggled): only the CAP pane is repainted.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CAPITAL] ^= 1;
    SetKeyboardState(keys);
    const unsigned long beforeToggle = Repaints(*pFrame);
    const auto toggled = Clock::now();
    theApp.OnIdle(0);
    std::printf("idle pass after Caps Lock changed: %.4f ms; repaints asked: %lu\n",
                Milliseconds(Clock::now() - toggled), Repaints(*pFrame) - beforeToggle);
    keys[VK_CAPITAL] ^= 1;
    SetKeyboardState(keys);

    theApp.CloseAllDocuments(false);
    pFrame->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    Pump();
}

// ---- Start-up side by side ----

// Milliseconds from starting the program until its main window is shown and it waits for
// input; negative when it did not get there.
double StartUp(const std::string& commandLine)
{
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::string line = commandLine;
    const auto start = Clock::now();
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    WaitForInputIdle(pi.hProcess, 20000);
    const HWND hMain = bench::WaitForMainWindow(pi.dwProcessId, 20000);
    // Shown, and the first idle moment has passed (its messages are answered).
    DWORD_PTR ignored = 0;
    if (hMain != nullptr)
        SendMessageTimeoutA(hMain, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &ignored);
    const double elapsed = hMain != nullptr ? Milliseconds(Clock::now() - start) : -1;
    if (hMain != nullptr)
        PostMessageA(hMain, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return elapsed;
}

void MeasureStartUp()
{
    const std::string tessaro = bench::TessaroCommandLine();
    constexpr int kRuns = 9;
    std::vector<double> ours;
    std::vector<double> notepad;
    bench::TakeTurns(kRuns, [&] { return StartUp(tessaro); }, [] { return StartUp("notepad.exe"); }, ours, notepad);
    const double a = bench::Median(ours);
    const double b = bench::Median(notepad);
    std::printf("start-up to a shown, idle main window (median of %d, after one uncounted start each): "
                "Tessaro %.0f ms (fastest %.0f), notepad %.0f ms (fastest %.0f); Tessaro/notepad %.2f\n",
                kRuns, a, *std::min_element(ours.begin(), ours.end()), b,
                *std::min_element(notepad.begin(), notepad.end()), (a > 0 && b > 0) ? a / b : 0.0);
}

}  // namespace

int main()
{
    MeasureIdlePass();
    MeasureStartUp();
    return 0;
}
