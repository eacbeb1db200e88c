// The platform's restart manager, behind a narrow interface: tests cannot make the system
// restart a program, so they give the application a recording one.
#pragma once

#include <windows.h>

#include <string>

class CRestartManager {
public:
    virtual ~CRestartManager() = default;
    // Asks the system to start the program again with this command line (the arguments only)
    // when it ends the program for an update, a crash or a hang. False when it cannot.
    virtual bool RegisterRestart(const std::string& commandLine, DWORD dwFlags) = 0;
};

// The real one; does nothing on systems without a restart manager.
class CPlatformRestartManager : public CRestartManager {
public:
    bool RegisterRestart(const std::string& commandLine, DWORD dwFlags) override;
};
