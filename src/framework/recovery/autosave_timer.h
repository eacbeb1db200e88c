// The auto-save interval timer, behind a narrow interface: tests cannot wait five minutes, so
// they give the recovery handler a timer they fire themselves.
#pragma once

#include <windows.h>

#include <functional>

class CAutosaveTimer {
public:
    virtual ~CAutosaveTimer() = default;
    // Calls onTick every nIntervalMs milliseconds on this thread, through its message loop, until
    // stopped; a new start replaces the running one. False when the system refused.
    virtual bool Start(UINT nIntervalMs, std::function<void()> onTick) = 0;
    virtual void Stop() = 0;
};

// The real one: a thread timer; its WM_TIMER comes through the message loop, which then runs a
// fresh idle pass, where the auto-save happens.
class CThreadAutosaveTimer : public CAutosaveTimer {
public:
    CThreadAutosaveTimer() = default;
    ~CThreadAutosaveTimer() override;
    CThreadAutosaveTimer(const CThreadAutosaveTimer&) = delete;
    CThreadAutosaveTimer& operator=(const CThreadAutosaveTimer&) = delete;

    bool Start(UINT nIntervalMs, std::function<void()> onTick) override;
    void Stop() override;

private:
    static void CALLBACK OnTimer(HWND hWnd, UINT msg, UINT_PTR idEvent, DWORD dwTime);

    UINT_PTR m_nTimerId = 0;
    std::function<void()> m_onTick;
};
