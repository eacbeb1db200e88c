#include "framework/recovery/autosave_timer.h"

namespace {

// A thread timer's procedure gets only the timer's id: this finds its object again. Plain data,
// so it is still there when the application object stops its timer at process exit.
struct TimerSlot {
    UINT_PTR id;
    CThreadAutosaveTimer* pTimer;
};
TimerSlot g_timerSlots[4];

}  // namespace

CThreadAutosaveTimer::~CThreadAutosaveTimer()
{
    Stop();
}

bool CThreadAutosaveTimer::Start(UINT nIntervalMs, std::function<void()> onTick)
{
    Stop();
    m_onTick = std::move(onTick);
    m_nTimerId = ::SetTimer(nullptr, 0, nIntervalMs, &CThreadAutosaveTimer::OnTimer);
    if (m_nTimerId == 0)
        return false;
    for (TimerSlot& slot : g_timerSlots) {
        if (slot.pTimer == nullptr) {
            slot = {m_nTimerId, this};
            return true;
        }
    }
    Stop();  // more timers than anyone needs: refuse rather than tick into nothing
    return false;
}

void CThreadAutosaveTimer::Stop()
{
    if (m_nTimerId == 0)
        return;
    ::KillTimer(nullptr, m_nTimerId);
    for (TimerSlot& slot : g_timerSlots) {
        if (slot.pTimer == this)
            slot = {0, nullptr};
    }
    m_nTimerId = 0;
}

void CALLBACK CThreadAutosaveTimer::OnTimer(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    for (const TimerSlot& slot : g_timerSlots) {
        if (slot.pTimer != nullptr && slot.id == idEvent && slot.pTimer->m_onTick) {
            slot.pTimer->m_onTick();
            return;
        }
    }
}
