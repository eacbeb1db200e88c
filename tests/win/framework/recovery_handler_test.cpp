// The recovery handler's life and its platform ends: when one exists, where its copies go, the
// interval timer, and what is registered with the restart manager.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include "framework/recovery/data_recovery_handler.h"
#include "support/manual_autosave_timer.h"
#include "support/recording_restart_manager.h"
#include "test_app.h"

namespace {

// Each test installs a fresh recording restart manager, and the tests read its log.
class RecoveryHandlerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A raw pointer is kept so tests can change the manager's fields while the app owns it.
        m_pManager = new RecordingRestartManager(&m_log);
        TheTestApp().SetRestartManager(std::unique_ptr<CRestartManager>(m_pManager));
    }
    void TearDown() override
    {
        // Handler, flags and the missing-folder switch live on the shared test app, so all three
        // are reset.
        TheTestApp().ResetDataRecoveryHandler();
        TheTestApp().noLocalAppData = false;
        TheTestApp().m_dwRestartManagerSupportFlags = 0;
        TheTestApp().SetRestartManager(nullptr);
    }
    // A fresh start with these support flags: the first request for a handler.
    static CDataRecoveryHandler* FirstRequest(DWORD flags)
    {
        // Resetting first makes the next GetDataRecoveryHandler a first request.
        TheTestApp().ResetDataRecoveryHandler();
        TheTestApp().m_dwRestartManagerSupportFlags = flags;
        return TheTestApp().GetDataRecoveryHandler();
    }

    std::vector<std::string> m_log;
    RecordingRestartManager* m_pManager = nullptr;
};

TEST_F(RecoveryHandlerTest, OnlyRestartOrRecoverySupportMakesOneHandler)
{
    const struct {
        DWORD flags;
        bool handler;
    } cases[] = {{0x00, false}, {0x01, true}, {0x02, true}, {0x3C, false}, {0x3F, true}};
    for (const auto& c : cases) {
        CDataRecoveryHandler* pHandler = FirstRequest(c.flags);
        EXPECT_EQ(pHandler != nullptr, c.handler) << "flags " << c.flags;
        // The second request also gives back a null result unchanged.
        EXPECT_EQ(TheTestApp().GetDataRecoveryHandler(), pHandler) << "a second request gets the same one";
    }
    // With the manager reporting itself unavailable, even the flags that made a handler above make
    // none.
    m_pManager->available = false;
    EXPECT_EQ(FirstRequest(0x3F), nullptr) << "no restart manager, no handler";
}

TEST_F(RecoveryHandlerTest, AFirstAttemptThatFailedIsNeverRepeated)
{
    // This switch makes the lookup of the folder for the copies fail during the handler's first
    // request.
    TheTestApp().noLocalAppData = true;
    EXPECT_EQ(FirstRequest(0x3F), nullptr) << "no folder for the copies: the program runs without recovery";
    TheTestApp().noLocalAppData = false;
    EXPECT_EQ(TheTestApp().GetDataRecoveryHandler(), nullptr) << "never again in this run";
    EXPECT_EQ(TheTestApp().GetDataRecoveryHandler(), nullptr);
}

TEST_F(RecoveryHandlerTest, CopiesGoToTheLocalApplicationDataFolder)
{
    PWSTR pszWide = nullptr;
    // The expected folder comes from the shell as UTF-16. The -1 length converts up to and
    // including the terminator.
    ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &pszWide)));
    char expected[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, pszWide, -1, expected, MAX_PATH, nullptr, nullptr);
    CoTaskMemFree(pszWide);

    CDataRecoveryHandler* pHandler = FirstRequest(0x3F);
    ASSERT_NE(pHandler, nullptr);
    EXPECT_EQ(pHandler->GetAutosavePath(), expected);
    // The folder must exist on disk, not just be named.
    EXPECT_NE(GetFileAttributesA(expected), INVALID_FILE_ATTRIBUTES);

    // Without auto-save there is no folder to find and nothing to fail.
    TheTestApp().noLocalAppData = true;
    // 0x03 lacks the bits 0x3F adds. Without them no folder is looked up, so the missing folder
    // does not matter and the path is "".
    pHandler = FirstRequest(0x03);
    ASSERT_NE(pHandler, nullptr);
    EXPECT_EQ(pHandler->GetAutosavePath(), "");
}

TEST_F(RecoveryHandlerTest, TheTimerRunsTheIntervalAndMarksAnAutoSaveDue)
{
    std::vector<UINT> starts;
    CDataRecoveryHandler* pHandler = FirstRequest(0x3F);
    ASSERT_NE(pHandler, nullptr);
    auto pOwned = std::make_unique<ManualAutosaveTimer>(&starts);
    // The raw pointer is kept before ownership moves, so the test can fire the timer by hand.
    ManualAutosaveTimer* pTimer = pOwned.get();
    pHandler->SetAutosaveTimer(std::move(pOwned));
    // Installing the timer starts it once, at 300000 ms (five minutes).
    EXPECT_EQ(starts, std::vector<UINT>{300000});
    EXPECT_FALSE(pHandler->GetSaveDocumentInfoOnIdle());
    ASSERT_TRUE(pTimer->Fire());
    EXPECT_TRUE(pHandler->GetSaveDocumentInfoOnIdle());
    // OnIdle is the pass that clears the mark set by the timer.
    TheTestApp().OnIdle(0);
    EXPECT_FALSE(pHandler->GetSaveDocumentInfoOnIdle()) << "the idle pass clears the mark";

    pHandler->SetAutosaveInterval(60000);
    EXPECT_EQ(starts, (std::vector<UINT>{300000, 60000})) << "a new interval restarts the timer";

    // Without auto-save at an interval no timer runs.
    starts.clear();
    // 0x37 is 0x3F without 0x08; with these flags the installed timer is never started.
    pHandler = FirstRequest(0x37);
    ASSERT_NE(pHandler, nullptr);
    pHandler->SetAutosaveTimer(std::make_unique<ManualAutosaveTimer>(&starts));
    EXPECT_TRUE(starts.empty());
}

// The real timer, at a short interval: its ticks come through the message loop, and a tick is not
// idle-neutral, so the loop runs a fresh idle pass (where the auto-save happens) after each one.
TEST(ThreadAutosaveTimer, TicksThroughTheMessageLoopUntilStopped)
{
    int ticks = 0;
    CThreadAutosaveTimer timer;
    // The 20 ms interval lets two ticks arrive well within the five-second limit below.
    ASSERT_TRUE(timer.Start(20, [&] { ++ticks; }));
    const DWORD start = GetTickCount();
    MSG msg;
    bool idleAfterTick = false;
    while (ticks < 2 && GetTickCount() - start < 5000) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_TIMER)
                idleAfterTick = !TheTestApp().IsIdleNeutral(&msg);
            DispatchMessageA(&msg);
        } else {
            Sleep(5);
        }
    }
    EXPECT_GE(ticks, 2);
    EXPECT_TRUE(idleAfterTick);

    timer.Stop();
    const int stoppedAt = ticks;
    const DWORD stop = GetTickCount();
    // The queue is drained for 150 ms after Stop; any tick in that time would show up in the
    // count.
    while (GetTickCount() - stop < 150) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(5);
    }
    EXPECT_EQ(ticks, stoppedAt) << "no tick after Stop";
}

TEST_F(RecoveryHandlerTest, RegistrationGivesTheIdentifierAndRegistersTheCallbackAfterTheRestart)
{
    const std::string id = "0123ABCD-BEEF-cafe-DEAD-01020A0BFF00";
    TheTestApp().m_dwRestartManagerSupportFlags = 0x3F;
    EXPECT_TRUE(TheTestApp().RegisterWithRestartManager(id));
    ASSERT_NE(TheTestApp().GetDataRecoveryHandler(), nullptr) << "created by the registration";
    EXPECT_EQ(TheTestApp().GetDataRecoveryHandler()->GetRestartIdentifier(), id);
    // Registration logs the restart command line first, then the recovery callback with ping 5000
    // and flags 0.
    EXPECT_EQ(m_log, (std::vector<std::string>{" /RestartByRestartManager:" + id, "recovery callback ping=5000 flags=0"}));
    EXPECT_EQ(m_pManager->callback, &CWinApp::ApplicationRecoveryCallback);

    m_log.clear();
    m_pManager->restartSucceeds = false;
    EXPECT_FALSE(TheTestApp().RegisterWithRestartManager(id));
    // When the restart registration fails, the call returns false and no callback line is logged.
    EXPECT_EQ(m_log, std::vector<std::string>{" /RestartByRestartManager:" + id}) << "a failed first step skips the second";

    m_log.clear();
    m_pManager->restartSucceeds = true;
    TheTestApp().m_dwRestartManagerSupportFlags = 0x01;
    // With flags 0x01 only the restart line is logged.
    EXPECT_TRUE(TheTestApp().RegisterWithRestartManager(id));
    EXPECT_EQ(m_log.size(), 1u) << "no recovery support, no callback";

    m_log.clear();
    m_pManager->available = false;
    EXPECT_FALSE(TheTestApp().RegisterWithRestartManager(id));
    // An unavailable manager gets nothing registered, and the call returns false.
    EXPECT_TRUE(m_log.empty()) << "half a restart manager gets nothing registered";
}

TEST_F(RecoveryHandlerTest, WithoutAHandlerTheCallbackStillFinishes)
{
    m_pManager->available = false;
    ASSERT_EQ(FirstRequest(0x3F), nullptr);
    // With no handler, the callback still logs progress and then reports recovery finished as
    // true.
    CWinApp::ApplicationRecoveryCallback(nullptr);
    EXPECT_EQ(m_log, (std::vector<std::string>{"recovery in progress", "recovery finished true"}));
}

}  // namespace
