// The platform's restart manager and application recovery, behind a narrow interface: tests
// cannot make the system restart a program or call a recovery callback, so they give the
// application a recording one.
#pragma once

#include <windows.h>

#include <string>

// What the platform calls on its own thread before it ends a crashed or hung program.
using RecoveryCallback = DWORD(WINAPI*)(PVOID pvParameter);

class CRestartManager {
public:
    virtual ~CRestartManager() = default;
    // True when the system offers both restart and recovery registration.
    virtual bool IsAvailable() const = 0;
    // Asks the system to start the program again with this command line (the arguments only)
    // when it ends the program for an update, a crash or a hang. False when it cannot.
    virtual bool RegisterRestart(const std::string& commandLine, DWORD dwFlags) = 0;
    // Asks the system to call pfnCallback before it ends a crashed or hung program; the callback
    // must report progress at least every dwPingInterval milliseconds.
    virtual bool RegisterRecoveryCallback(RecoveryCallback pfnCallback, PVOID pvParameter, DWORD dwPingInterval,
                                          DWORD dwFlags) = 0;
    // From inside the callback: recovery goes on; bCancelled tells whether the user gave up on it.
    virtual bool RecoveryInProgress(bool& bCancelled) = 0;
    // From inside the callback: recovery is over, with its result.
    virtual void RecoveryFinished(bool bSuccess) = 0;
};

// The real one. Every function is looked up at run time: older systems have no restart manager
// at all, and some lack a part of it (a static import of a missing one ends the process).
class CPlatformRestartManager : public CRestartManager {
public:
    bool IsAvailable() const override;
    bool RegisterRestart(const std::string& commandLine, DWORD dwFlags) override;
    bool RegisterRecoveryCallback(RecoveryCallback pfnCallback, PVOID pvParameter, DWORD dwPingInterval,
                                  DWORD dwFlags) override;
    bool RecoveryInProgress(bool& bCancelled) override;
    void RecoveryFinished(bool bSuccess) override;
};
