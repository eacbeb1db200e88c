// The About box: modal over the main window, centred on it, closed by its button or Escape.
#include "program_fixture.h"

namespace {

// Checks the About box while it runs modally. Sending ID_APP_ABOUT does not return until the
// dialog ends, so each test first sets a 50 ms thread timer whose callback runs inside the
// dialog's own loop. The callback records what it sees in the shared g_about and then posts the
// closing command. g_about is reset before every run, so no observation carries over from an
// earlier one.
struct AboutObservation {
    bool seen = false;
    bool mainDisabled = false;
    RECT dialog{};
    std::string firstLine;
    WPARAM closeWith = IDOK;
};
AboutObservation g_about;

void CALLBACK ReadAndCloseAbout(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND hDialog = FindWindowA("#32770", "About Tessaro...");
    if (hDialog == nullptr)
        return;
    KillTimer(nullptr, timer);
    g_about.seen = true;
    g_about.mainDisabled = !IsWindowEnabled(theApp.m_pMainWnd->m_hWnd);
    GetWindowRect(hDialog, &g_about.dialog);
    char text[128] = {};
    // Walks every child control; if several texts contain "Version", the last one found is kept.
    for (HWND h = GetWindow(hDialog, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        GetWindowTextA(h, text, sizeof(text));
        if (std::string(text).find("Version") != std::string::npos)
            g_about.firstLine = text;
    }
    // Posted rather than sent, so the callback returns before the dialog ends; IDCANCEL is the
    // same command that Escape produces.
    PostMessageA(hDialog, WM_COMMAND, g_about.closeWith, 0);
}

using AboutTest = ProgramTest;

TEST_F(AboutTest, AboutIsModalCentredOnTheMainWindowAndClosesWithEitherKey)
{
    SetWindowPos(m_pMain->m_hWnd, nullptr, 100, 80, 900, 700, SWP_NOZORDER);
    for (WPARAM closeWith : {static_cast<WPARAM>(IDOK), static_cast<WPARAM>(IDCANCEL)}) {
        g_about = {};
        g_about.closeWith = closeWith;
        SetTimer(nullptr, 0, 50, &ReadAndCloseAbout);
        m_pMain->SendMessage(WM_COMMAND, ID_APP_ABOUT);  // returns once the dialog has ended

        ASSERT_TRUE(g_about.seen) << "the About box appeared";
        EXPECT_TRUE(g_about.mainDisabled) << "the main window takes no input meanwhile";
        EXPECT_TRUE(IsWindowEnabled(m_pMain->m_hWnd)) << "and gets it back afterwards";
        EXPECT_EQ(g_about.firstLine, "Tessaro Editor Version 1.0.0.1");
        RECT main{};
        GetWindowRect(m_pMain->m_hWnd, &main);
        // With the window at 100, 80 and 900 by 700, its centre is (550, 430); a tolerance of 1
        // absorbs halving an odd width or height.
        EXPECT_NEAR((g_about.dialog.left + g_about.dialog.right) / 2, (main.left + main.right) / 2, 1);
        EXPECT_NEAR((g_about.dialog.top + g_about.dialog.bottom) / 2, (main.top + main.bottom) / 2, 1);
    }
}

TEST_F(AboutTest, AboutWorksWithDocumentsOpenAsWithout)
{
    ASSERT_NE(NewDocument(), nullptr);
    g_about = {};
    SetTimer(nullptr, 0, 50, &ReadAndCloseAbout);
    m_pMain->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    EXPECT_TRUE(g_about.seen);
}

}  // namespace
