// Test side of the restart manager: remembers the command lines the application registers.
#pragma once

#include <string>
#include <vector>

#include "framework/app/restart_manager.h"

class RecordingRestartManager : public CRestartManager {
public:
    explicit RecordingRestartManager(std::vector<std::string>* pLog) : m_pLog(pLog) {}
    bool RegisterRestart(const std::string& commandLine, DWORD dwFlags) override
    {
        m_pLog->push_back(commandLine + (dwFlags != 0 ? " flags=" + std::to_string(dwFlags) : ""));
        return true;
    }

private:
    std::vector<std::string>* m_pLog;
};
