// The application object: message boxes, the idle rules, the loop's exit code, policies, and
// exceptions stopped at the window procedure.
#include <gtest/gtest.h>

#include "framework/files/exceptions.h"
#include "framework/res/framework_res.h"
#include "framework/wnd/wnd.h"
#include "support/recording_restart_manager.h"
#include "support/scripted_prompts.h"
#include "test_app.h"

namespace {

// Each case queues an IDOK answer and checks the type the box was shown with: OK-style boxes gain
// the exclamation icon, yes/no boxes the question icon, retry/cancel none, and an icon passed in
// is kept.
TEST(AppMessageBox, CaptionIsTheApplicationNameAndIconFollowsTheButtons)
{
    const struct {
        UINT nType;
        UINT expected;
    } cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_YESNO | MB_ICONSTOP, MB_YESNO | MB_ICONSTOP},  // an explicit icon stays
    };
    for (const auto& c : cases) {
        Prompts().answers.push_back(IDOK);
        AfxMessageBox("text", c.nType);
        ASSERT_FALSE(Prompts().asked.empty());
        EXPECT_EQ(Prompts().asked.back().nType, c.expected) << "type " << c.nType;
        EXPECT_EQ(Prompts().asked.back().caption, "FrameworkTests");
    }
}

TEST(AppMessageBox, ByStringNumberShowsTheStringWithItsHelpContext)
{
    Prompts().answers = {IDOK, IDOK};
    // The help context is 0x30000 plus the string id, or plus the context passed in when there is
    // one, so 77 gives 0x3004D.
    AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
    AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC, MB_OK, 77);
    ASSERT_EQ(Prompts().asked.size(), 2u);
    EXPECT_EQ(Prompts().asked[0].text, "Failed to open document.");
    EXPECT_EQ(Prompts().asked[0].dwHelpContext, 0x30000u + AFX_IDP_FAILED_TO_OPEN_DOC);
    EXPECT_EQ(Prompts().asked[1].dwHelpContext, 0x30000u + 77);
    EXPECT_EQ(TheTestApp().m_dwPromptContext, 0u) << "context restored after the box";
}

TEST(AppMessageBox, ReturnsTheChosenButton)
{
    Prompts().answers = {IDNO};
    EXPECT_EQ(AfxMessageBox("Save?", MB_YESNOCANCEL), IDNO);
}

TEST(AppIdle, CountZeroWorksAndAsksForMoreCountOneEnds)
{
    EXPECT_TRUE(TheTestApp().OnIdle(0));
    EXPECT_FALSE(TheTestApp().OnIdle(1));
}

TEST(AppIdle, OnlyRealMouseMovesPaintsAndSystemTimersAreNeutral)
{
    MSG move{};
    move.message = WM_MOUSEMOVE;
    move.pt = POINT{10, 20};
    // The first move only records its point, so its result is not checked; a move to the same
    // point is then neutral and a one-pixel move is not.
    TheTestApp().IsIdleNeutral(&move);  // remember the position
    EXPECT_TRUE(TheTestApp().IsIdleNeutral(&move)) << "same place again";
    move.pt = POINT{11, 20};
    EXPECT_FALSE(TheTestApp().IsIdleNeutral(&move)) << "a real move";

    MSG other{};
    other.message = WM_PAINT;
    EXPECT_TRUE(TheTestApp().IsIdleNeutral(&other));
    other.message = 0x0118;  // system timer
    EXPECT_TRUE(TheTestApp().IsIdleNeutral(&other));
    other.message = WM_KEYDOWN;
    EXPECT_FALSE(TheTestApp().IsIdleNeutral(&other));
}

// A plain top-level window standing in for the main window.
class PlainWnd : public CWnd {};

TEST(AppLoop, RunEndsWithTheQuitRequestsCode)
{
    // Run needs a main window to loop; the code posted with the quit request is the value it
    // returns, and the main window is cleared afterwards so later tests start without one.
    PlainWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPED, RECT{0, 0, 100, 100}, nullptr, 0));
    TheTestApp().m_pMainWnd = &wnd;
    PostQuitMessage(7);
    EXPECT_EQ(TheTestApp().Run(), 7);
    TheTestApp().m_pMainWnd = nullptr;
}

TEST(AppLoop, WithoutAMainWindowTheLoopEndsAtOnce)
{
    // Without a main window Run returns 0 even though no quit message was posted.
    TheTestApp().m_pMainWnd = nullptr;
    EXPECT_EQ(TheTestApp().Run(), 0);
}

// A window whose command handler fails with a file error.
class ThrowingWnd : public CWnd {
protected:
    bool OnCommand(WPARAM, LPARAM) override { AfxThrowFileException(CFileException::accessDenied, 5, "x"); }
};

TEST(AppWindowProc, ExceptionStopsAtTheWindowProcedureWithOneMessage)
{
    ThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "thrower", WS_OVERLAPPED, RECT{0, 0, 100, 100}, nullptr, 0));
    // One IDOK answers the single error box; the file exception thrown by OnCommand has to be
    // caught inside the window procedure and reported as "Command failed.".
    Prompts().answers = {IDOK};
    wnd.SendMessage(WM_COMMAND, 1234, 0);  // must return here, not unwind through user32
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, "Command failed.");
}

TEST(AppPolicies, NonZeroValuesTurnRestrictionsOn)
{
    HKEY hKey = nullptr;
    // InitApplication reads the restrictions from the current user's Explorer policy key.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer",
                              0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    const DWORD on = 1;
    const DWORD off = 0;
    RegSetValueExA(hKey, "NoRecentDocsHistory", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof(on));
    RegSetValueExA(hKey, "NoClose", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&off), sizeof(off));
    // The string "1" is stored with its terminator; only DWORD values can turn a policy on.
    RegSetValueExA(hKey, "NoRun", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);  // wrong type: ignored
    RegCloseKey(hKey);

    TheTestApp().InitApplication();
    EXPECT_TRUE(TheTestApp().IsPolicyOn(PolicyNoRecentDocsHistory));
    EXPECT_FALSE(TheTestApp().IsPolicyOn(PolicyNoClose));
    EXPECT_FALSE(TheTestApp().IsPolicyOn(PolicyNoRun));
}

TEST(AppPolicies, AbsentKeysLeaveEverythingOff)
{
    TheTestApp().InitApplication();
    EXPECT_EQ(TheTestApp().m_dwPolicies, 0u);
}

}  // namespace

namespace {


TEST(AppRestartManager, StartUpRegistersWithANewIdentifierOnlyWhenSupportIsOn)
{
    std::vector<std::string> log;
    // The recording manager appends one line per call to log, so the test can compare exactly what
    // InitInstance registered.
    TheTestApp().SetRestartManager(std::make_unique<RecordingRestartManager>(&log));
    TheTestApp().SetProcessStart(GetModuleHandleA(nullptr), "\"C:\\a b.txt\"", SW_SHOWNORMAL);

    TheTestApp().m_dwRestartManagerSupportFlags = 0;
    EXPECT_TRUE(TheTestApp().InitInstance());
    EXPECT_TRUE(log.empty());

    // With support flags set, the restart command line is the process's command line followed by
    // /RestartByRestartManager: and a 36-character identifier, and a recovery callback is
    // registered after it.
    TheTestApp().m_dwRestartManagerSupportFlags = 0x3F;
    EXPECT_TRUE(TheTestApp().InitInstance());
    const std::string id = TheTestApp().GetRestartIdentifier();
    ASSERT_EQ(id.size(), 36u);
    const std::vector<std::string> expected = {"\"C:\\a b.txt\" /RestartByRestartManager:" + id,
                                               "recovery callback ping=5000 flags=0"};
    EXPECT_EQ(log, expected) << "restart flags 0, then the recovery callback without a parameter";

    // A second InitInstance registers twice more with a fresh identifier, so the log grows to four
    // lines.
    EXPECT_TRUE(TheTestApp().InitInstance());
    ASSERT_EQ(log.size(), 4u);
    EXPECT_NE(TheTestApp().GetRestartIdentifier(), id) << "every run has an identifier of its own";

    // Flags, restart manager and command line are reset so later tests run without restart
    // registration and with an empty command line.
    TheTestApp().m_dwRestartManagerSupportFlags = 0;
    TheTestApp().SetRestartManager(nullptr);
    TheTestApp().SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
}

}  // namespace
