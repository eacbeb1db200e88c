// A look switch with three documents open, from the command to the window fully repainted, for
// every look; and the GDI objects the process holds before and after 100 repaints of the
// Standard toolbar and the menu bar in each look (drawing must keep nothing it made).
// Run with tools/bench (under Wine); never part of the tests.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/vantor.h"
#include "frame/mainfrm.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "framework/looks/visual_manager.h"
#include "res/resource.h"

namespace {

// The system's count where it keeps one; under Wine, which reports none, the live slots of the
// handle table (a handle without its generation part names its slot).
DWORD GdiObjectCount()
{
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported != 0)
        return reported;
    DWORD count = 0;
    for (UINT_PTR slot = 1; slot < 0x10000; ++slot) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0)
            ++count;
    }
    return count;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

void RepaintNow(HWND hwnd)
{
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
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
    auto* pTemplate = theApp.GetDocManager()->GetTemplates().front().get();
    for (int i = 0; i < 3; ++i)
        pTemplate->OpenDocumentFile(nullptr, true, true);
    Pump();

    const UINT looks[] = {205, 206, 207, 208, 209, 210, 215, 216, 217, 218, 219};
    const int rounds = 7;
    std::printf("look switch, three documents open: command to the window repainted (%d rounds each)\n", rounds);
    double worst = 0;
    for (UINT id : looks) {
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round) {
            // Start from another look, so every switch really changes the style.
            pMain->SendMessage(WM_COMMAND, id == 205 ? 206 : 205, 0);
            Pump();
            const auto start = std::chrono::steady_clock::now();
            pMain->SendMessage(WM_COMMAND, id, 0);
            Pump();  // anything the handler's redraw left queued
            GdiFlush();
            times.push_back(MillisecondsSince(start));
        }
        std::sort(times.begin(), times.end());
        worst = std::max(worst, times.back());
        std::printf("  %u %-22s median %6.1f ms  max %6.1f ms\n", id, CMFCVisualManager::GetInstance()->GetStyleName(),
                    times[times.size() / 2], times.back());
    }
    std::printf("slowest switch: %.1f ms (goal: under 100 ms)\n", worst);

    std::printf("GDI objects before and after 100 repaints of the toolbar and the menu bar\n");
    bool grew = false;
    for (UINT id : looks) {
        pMain->SendMessage(WM_COMMAND, id, 0);
        Pump();
        RepaintNow(pMain->m_wndToolBar.m_hWnd);
        RepaintNow(pMain->m_wndMenuBar.m_hWnd);
        const DWORD before = GdiObjectCount();
        for (int i = 0; i < 100; ++i) {
            RepaintNow(pMain->m_wndToolBar.m_hWnd);
            RepaintNow(pMain->m_wndMenuBar.m_hWnd);
        }
        const DWORD after = GdiObjectCount();
        grew = grew || after > before;
        std::printf("  %u %-22s %lu -> %lu%s\n", id, CMFCVisualManager::GetInstance()->GetStyleName(), before, after,
                    after > before ? "  GREW" : "");
    }
    std::printf("%s\n", grew ? "GDI objects grew" : "no growth");
    pMain->DestroyWindow();
    return grew ? 1 : 0;
}
