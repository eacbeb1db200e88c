// Opens 100 small documents as tabs, then switches through all of them with Ctrl+Tab: prints the
// time per open (by tens, to show whether it grows with the tabs already open) and per switch,
// each including the repaint it causes.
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
#include "res/resource.h"

namespace {

constexpr int kDocuments = 100;

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Lets every posted message and paint run, as the message loop would before the next input.
void Settle(HWND hMain)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!theApp.PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    theApp.OnIdle(0);
    RedrawWindow(hMain, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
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
    return {sum / static_cast<double>(values.size()), values[values.size() / 2], values.back()};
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
    Settle(pMain->m_hWnd);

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
        if (theApp.OpenDocumentFile(path.c_str()) == nullptr) {
            std::printf("could not open %s\n", path.c_str());
            return 1;
        }
        Settle(pMain->m_hWnd);
        opens.push_back(MillisecondsSince(start));
    }
    std::printf("open, %d documents (ms per document, each with its repaint):\n", kDocuments);
    for (int tens = 0; tens < kDocuments / 10; ++tens) {
        const std::vector<double> part(opens.begin() + tens * 10, opens.begin() + tens * 10 + 10);
        const Summary s = Summarize(part);
        std::printf("  documents %3d-%3d: mean %6.1f  median %6.1f  max %6.1f\n", tens * 10 + 1, tens * 10 + 10, s.mean,
                    s.median, s.max);
    }

    std::vector<double> switches;
    int wrongTurns = 0;
    HWND hPrevious = pMain->MDIGetActive()->m_hWnd;
    for (int i = 0; i < kDocuments; ++i) {
        SetCtrl(true);
        MSG key{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}};
        const auto start = std::chrono::steady_clock::now();
        pMain->PreTranslateMessage(&key);
        Settle(pMain->m_hWnd);
        switches.push_back(MillisecondsSince(start));
        SetCtrl(false);
        HWND hNow = pMain->MDIGetActive()->m_hWnd;
        wrongTurns += hNow == hPrevious ? 1 : 0;
        hPrevious = hNow;
    }
    const Summary s = Summarize(switches);
    std::printf("Ctrl+Tab through %d tabs (ms per switch, with its repaint): mean %.2f  median %.2f  max %.2f%s\n",
                kDocuments, s.mean, s.median, s.max, wrongTurns ? "  (SOME SWITCHES DID NOT MOVE)" : "");

    pMain->DestroyWindow();
    for (const std::string& path : paths)
        DeleteFileA(path.c_str());
    return 0;
}
