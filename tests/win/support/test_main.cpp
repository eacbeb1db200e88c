// Entry point of the in-process Win32 test programs: every test gets fresh scripted prompts, a
// clean current-user registry of its own and no recovery handler left by the test before.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "framework/app/win_app.h"
#include "support/counting_beeps.h"
#include "support/scripted_prompts.h"

namespace {

constexpr char kScratchRoot[] = "Software\\TessaroTests";

class IsolationListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        if (CWinApp* pApp = AfxGetApp()) {
            pApp->SetPromptService(std::make_unique<ScriptedPromptService>());
            pApp->SetBeepService(std::make_unique<CountingBeepService>());
            // A recovery handler is made on first request, from the state this test sets up.
            pApp->ResetDataRecoveryHandler();
        }

        m_scratchPath = std::string(kScratchRoot) + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
                        std::to_string(++m_counter);
        if (RegCreateKeyExA(HKEY_CURRENT_USER, m_scratchPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &m_hScratch, nullptr) == ERROR_SUCCESS)
            RegOverridePredefKey(HKEY_CURRENT_USER, m_hScratch);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        if (CWinApp* pApp = AfxGetApp())
            pApp->ResetDataRecoveryHandler();
        if (m_hScratch != nullptr) {
            RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
            RegCloseKey(m_hScratch);
            m_hScratch = nullptr;
            RegDeleteTreeA(HKEY_CURRENT_USER, m_scratchPath.c_str());
        }
    }

private:
    HKEY m_hScratch = nullptr;
    std::string m_scratchPath;
    unsigned m_counter = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    // A crash or a failed file open must never wait on a system dialog.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new IsolationListener);
    return RUN_ALL_TESTS();
}
