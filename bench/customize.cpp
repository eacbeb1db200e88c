// Customization: opening the Customize dialog until every control is painted; a menu of the
// menu bar from the key to its popup painted, with the personalized rule on, per look; each
// mouse move of a button drag handled and painted; start-up with ten user toolbars beside
// start-up with none. Medians, with the goals beside them.
// Run with tools/bench customize (under Wine); never part of the tests.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/vantor.h"
#include "frame/mainfrm.h"
#include "framework/bars/popup_menu.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/menu_editor.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "framework/docview/doc_manager.h"
#include "framework/docview/doc_template.h"
#include "res/resource.h"
#include "support/side_by_side.h"

namespace {

using Clock = bench::Clock;

// Makes a main frame from the IDR_MAINFRAME resource and returns it as the application's main
// window, shown and painted with its pending messages pumped, or nullptr when LoadFrame fails. A
// caller timing around this call therefore measures the window being made, shown and painted. It
// is used once at start-up and again by every start-up round below.
CMainFrame* NewMainFrame()
{
    auto* pMain = new CMainFrame;
    if (!pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return nullptr;
    theApp.m_pMainWnd = pMain;
    pMain->ShowWindow(SW_SHOW);
    UpdateWindow(pMain->m_hWnd);
    bench::PumpMessages();
    return pMain;
}

// The menu loop goes idle once its popup is shown and painted: the time is taken there, and the
// menu closed.
Clock::time_point g_menuStart;
// Zero means not yet taken for this round. Each round resets it before opening the menu, and the
// hook fills it at most once.
double g_menuTime = 0;
HHOOK g_hook = nullptr;
// A WH_CALLWNDPROC hook on this thread sees every message sent to its windows. WM_ENTERIDLE with
// MSGF_MENU arrives when a menu's loop has nothing left to do. Every message is still passed on to
// the next hook.
LRESULT CALLBACK OnMenuIdle(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The g_menuTime == 0 test means only the first idle counts, so idles during the cancelled
    // menu's closing do not overwrite the time.
    if (code == HC_ACTION && pMsg->message == WM_ENTERIDLE && pMsg->wParam == MSGF_MENU && g_menuTime == 0) {
        g_menuTime = bench::MillisecondsSince(g_menuStart);
        // Cancelling the tracking ends the menu loop, so OpenMenu in the timing loop returns and
        // the next round can start.
        CMFCPopupMenu::CancelTracking();
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

int main()
{
    theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
    theApp.RegisterDocTemplate();
    theApp.InitContextMenuManager();
    theApp.SetRegistryKey("Local AppWizard-Generated Applications");
    CMainFrame* pMain = NewMainFrame();
    if (pMain == nullptr)
        return 1;
    // With no path this opens a document window, so the frame has a view while the dialog, the
    // menus and the toolbars are measured.
    theApp.GetDocManager()->GetTemplates().front()->OpenDocumentFile(nullptr, true, true);
    bench::PumpMessages();
    // Every timed section except the drags repeats this many rounds and reports the median.
    const int rounds = 9;

    // ---- Opening the dialog ----
    {
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round) {
            const auto start = Clock::now();
            // SendMessage returns once the command has been handled, so a dialog it opened already
            // exists when GetActive is asked. A null result ends the program with 2.
            pMain->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE_BARS, 0);
            CMFCToolBarsCustomizeDialog* pDialog = CMFCToolBarsCustomizeDialog::GetActive();
            if (pDialog == nullptr)
                return 2;
            // RDW_UPDATENOW with RDW_ALLCHILDREN paints the dialog and all of its children before
            // the call returns, so the time includes every control painted.
            RedrawWindow(pDialog->m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            times.push_back(bench::MillisecondsSince(start));
            // The dialog is destroyed and its messages pumped so that the next round opens a fresh
            // one.
            pDialog->DestroyWindow();
            bench::PumpMessages();
        }
        std::printf("Customize dialog, command to every control painted: median %.1f ms (goal < 300 ms)\n", bench::Median(times));
    }

    // ---- A menu per look ----
    {
        std::printf("Edit menu, opened from the keyboard to its popup painted (goal < 16 ms with the personalized "
                    "rule on), rule on / every item shown:\n");
        // The hook is installed for this thread only, since that is where the menu loop runs.
        g_hook = SetWindowsHookExA(WH_CALLWNDPROC, &OnMenuIdle, nullptr, GetCurrentThreadId());
        // This stays off for every look, so the only option varied below is recentlyUsedMenus.
        CMFCCommandCatalogue::Get().Options().showAllMenusAfterDelay = false;
        // Each value is sent to the frame as a command that switches the look. The menus are then
        // timed in that look.
        for (UINT look : {205u, 206u, 207u, 208u, 209u, 210u, 215u, 216u, 217u, 218u, 219u}) {
            pMain->SendMessage(WM_COMMAND, look, 0);
            bench::PumpMessages();
            double medians[2] = {};
            // Runs with the rule on (1) first, then off (0). medians is indexed by the flag, so
            // medians[1] is printed first, as the heading announces.
            for (int personalized = 1; personalized >= 0; --personalized) {
                CMFCCommandCatalogue::Get().Options().recentlyUsedMenus = personalized != 0;
                std::vector<double> times;
                for (int round = 0; round < rounds; ++round) {
                    g_menuTime = 0;
                    g_menuStart = Clock::now();
                    // OpenMenu runs the menu loop, and the hook cancels it at its first idle. If
                    // no idle came, the zero left in g_menuTime is what gets recorded.
                    pMain->m_wndMenuBar.OpenMenu(1, true);
                    bench::PumpMessages();
                    times.push_back(g_menuTime);
                }
                medians[personalized] = bench::Median(times);
            }
            std::printf("  look %u: %.2f ms / %.2f ms\n", look, medians[1], medians[0]);
        }
        // The option is set back to on and the hook removed before the later sections run.
        CMFCCommandCatalogue::Get().Options().recentlyUsedMenus = true;
        UnhookWindowsHookEx(g_hook);
    }

    // ---- A drag's mouse moves ----
    {
        CMFCToolBar& bar = pMain->m_wndToolBar;
        RECT client{};
        GetClientRect(bar.m_hWnd, &client);
        std::vector<double> times;
        // Samples every second pixel across the toolbar's client width, at half its height. Each
        // sample times finding the drop place, setting the marker and painting it.
        for (int x = client.left; x < client.right; x += 2) {
            const auto start = Clock::now();
            const core::DropPlace place = bar.GetDropPlace(POINT{x, client.bottom / 2});
            bar.SetDropMarker(place.marker);
            UpdateWindow(bar.m_hWnd);
            times.push_back(bench::MillisecondsSince(start));
        }
        // -1 clears the marker once the sweep is done.
        bar.SetDropMarker(-1);
        std::printf("a drag's mouse move over the Standard toolbar, place found and marker painted: median %.2f ms, "
                    "worst %.2f ms over %zu moves (goal < 16 ms)\n",
                    bench::Median(times), *std::max_element(times.begin(), times.end()), times.size());
    }

    // ---- A drag's mouse moves over a menu shown for editing ----
    {
        CMFCMenuBar& bar = pMain->m_wndMenuBar;
        // The menu bar's button at index 1. When it is not a menu button, the timing is skipped,
        // but the editor is still closed below.
        auto* pEdit = dynamic_cast<CMFCToolBarMenuButton*>(bar.GetButton(1));
        CMenuEditor& editor = CMenuEditor::Get();
        RECT first{};
        if (pEdit != nullptr) {
            RECT button = pEdit->m_rect;
            // Treats the RECT as two points and maps them from the bar's client coordinates to the
            // screen. The popup is then opened at the button's bottom-left corner.
            MapWindowPoints(bar.m_hWnd, nullptr, reinterpret_cast<POINT*>(&button), 2);
            editor.Open(pEdit->m_hPopup, POINT{button.left, button.bottom}, pMain->m_hWnd);
            bench::PumpMessages();
        }
        RECT last{};
        // Both the first and the last item's screen rects must be found. The sweep then runs from
        // the first item's top to the last item's bottom, at the horizontal centre of the first
        // item, in four passes.
        if (pEdit != nullptr && editor.GetItemScreenRect(pEdit->m_hPopup, 0, first) &&
            editor.GetItemScreenRect(pEdit->m_hPopup, GetMenuItemCount(pEdit->m_hPopup) - 1, last)) {
            std::vector<double> times;
            for (int round = 0; round < 4; ++round) {
                for (int y = first.top; y < last.bottom; y += 2) {
                    const auto start = Clock::now();
                    editor.TrackDrop(POINT{(first.left + first.right) / 2, y});
                    times.push_back(bench::MillisecondsSince(start));
                }
            }
            std::printf("a drag's mouse move over the Edit menu shown for editing, place found and line painted: "
                        "median %.2f ms, worst %.2f ms over %zu moves (goal < 16 ms)\n",
                        bench::Median(times), *std::max_element(times.begin(), times.end()), times.size());
        }
        editor.Close();
    }

    // ---- Start-up with ten user toolbars ----
    {
        // Each toolbar is asked for through the frame's create-toolbar message, with the name
        // passed in lParam, and the reply is taken as the new bar's pointer. A null reply leaves
        // that bar without buttons.
        for (int i = 0; i < 10; ++i) {
            const std::string name = "Bar " + std::to_string(i + 1);
            auto* pBar = reinterpret_cast<CMFCToolBar*>(
                pMain->SendMessage(AfxCreateToolbarMessage(), 0, reinterpret_cast<LPARAM>(name.c_str())));
            if (pBar != nullptr) {
                pBar->InsertButton(std::make_unique<CMFCToolBarButton>(57634, CMFCCommandCatalogue::Get().GetCmdImage(57634)));
                pBar->InsertButton(std::make_unique<CMFCToolBarButton>(57637, CMFCCommandCatalogue::Get().GetCmdImage(57637)));
            }
        }
        // Saves the state, then makes the main window again in turns without the ten toolbars
        // (the same saved state, the user toolbars' keys left unread) and with them, so that the
        // last window made has them again; false when a window could not be made.
        const auto startUps = [&](const char* how) {
            // The state is saved at the start of each call, so the second call loads the toolbars
            // in the docked places given them in between.
            theApp.SaveState(pMain);
            std::vector<double> withTen;
            std::vector<double> withNone;
            for (int round = 0; round < rounds; ++round) {
                // Alternates the two cases within each round. Each round ends on ten = true, so
                // the window left in pMain has the user toolbars that the docking loop needs.
                for (bool ten : {false, true}) {
                    theApp.m_bLoadUserToolbars = ten;
                    // The old window is destroyed and its messages pumped before the clock starts,
                    // so only the new window's making is timed.
                    pMain->DestroyWindow();
                    bench::PumpMessages();
                    const auto start = Clock::now();
                    pMain = NewMainFrame();
                    (ten ? withTen : withNone).push_back(bench::MillisecondsSince(start));
                    // A failed window still has its time recorded. A false return makes main exit
                    // with 3.
                    if (pMain == nullptr)
                        return false;
                }
            }
            theApp.m_bLoadUserToolbars = true;
            const double ten = bench::Median(withTen);
            const double none = bench::Median(withNone);
            std::printf("main window start-up (frame made, state loaded, shown), ten user toolbars %s: %.1f ms, none "
                        "%.1f ms, ratio %.2f (goal <= 1.10)\n",
                        how, ten, none, none > 0 ? ten / none : 0);
            return true;
        };
        if (!startUps("floating"))
            return 3;

        // The same toolbars docked: no window of their own each.
        for (int i = 0; i < 10; ++i) {
            // Indices with no user toolbar are skipped.
            if (CMFCToolBar* pBar = pMain->GetUserToolBarByIndex(i))
                pMain->DockPane(pBar);
        }
        if (!startUps("docked"))
            return 3;

        // What ten top-level windows cost by themselves: plain tool windows of the main window,
        // made, shown and painted.
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        // COLOR_BTNFACE + 1 is the Win32 convention for naming a system-colour brush in a window
        // class.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "BenchBareToolWindow";
        RegisterClassA(&wc);
        std::vector<double> bare;
        for (int round = 0; round < rounds; ++round) {
            HWND windows[10] = {};
            const auto start = Clock::now();
            for (int i = 0; i < 10; ++i) {
                // Owned popup tool windows with captions, 120 by 50 pixels, placed 30 pixels apart
                // along y = 500.
                windows[i] = CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "Bar", WS_POPUP | WS_CAPTION, 40 + 30 * i,
                                             500, 120, 50, pMain->m_hWnd, nullptr, wc.hInstance, nullptr);
                // SWP_SHOWWINDOW shows each window at the top without activating it.
                SetWindowPos(windows[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            }
            // Pumping within the timed span lets the ten windows paint before the clock stops.
            bench::PumpMessages();
            bare.push_back(bench::MillisecondsSince(start));
            for (HWND hWnd : windows)
                DestroyWindow(hWnd);
            bench::PumpMessages();
        }
        std::printf("ten bare tool windows of the main window, made, shown and painted: %.1f ms (what ten floating bars "
                    "cost at the least)\n",
                    bench::Median(bare));
    }
    // The last window made by the start-up rounds is the one destroyed here.
    pMain->DestroyWindow();
    bench::PumpMessages();
    return 0;
}
