// Test side of the restart manager: remembers what the application registers and lets a test
// call the recovery callback the way the platform would, answering its progress calls.
#pragma once

#include <string>
#include <vector>

#include "framework/app/restart_manager.h"

class RecordingRestartManager : public CRestartManager {
public:
    explicit RecordingRestartManager(std::vector<std::string>* pLog) : m_pLog(pLog) {}

    bool IsAvailable() const override { return available; }
    bool RegisterRestart(const std::string& commandLine, DWORD dwFlags) override
    {
        m_pLog->push_back(commandLine + (dwFlags != 0 ? " flags=" + std::to_string(dwFlags) : ""));
        return restartSucceeds;
    }
    bool RegisterRecoveryCallback(RecoveryCallback pfnCallback, PVOID pvParameter, DWORD dwPingInterval,
                                  DWORD dwFlags) override
    {
        m_pLog->push_back("recovery callback" + std::string(pvParameter != nullptr ? " with a parameter" : "") +
                          " ping=" + std::to_string(dwPingInterval) + " flags=" + std::to_string(dwFlags));
        callback = pfnCallback;
        return true;
    }
    bool RecoveryInProgress(bool& bCancelled) override
    {
        m_pLog->push_back("recovery in progress");
        bCancelled = userCancels;
        return true;
    }
    void RecoveryFinished(bool bSuccess) override
    {
        m_pLog->push_back(std::string("recovery finished ") + (bSuccess ? "true" : "false"));
    }

    // What the system would offer and answer.
    bool available = true;
    bool restartSucceeds = true;
    bool userCancels = false;
    // The callback registered last; the test calls it as the platform would.
    RecoveryCallback callback = nullptr;

private:
    std::vector<std::string>* m_pLog;
};
