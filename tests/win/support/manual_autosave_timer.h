// Test side of the auto-save timer: it never ticks by itself; the test fires it, as five minutes
// passing would.
#pragma once

#include <functional>
#include <vector>

#include "framework/recovery/autosave_timer.h"

class ManualAutosaveTimer : public CAutosaveTimer {
public:
    // Where the intervals of every start go, so a test can still read them after the timer went.
    explicit ManualAutosaveTimer(std::vector<UINT>* pStarts = nullptr) : m_pStarts(pStarts) {}

    bool Start(UINT nIntervalMs, std::function<void()> onTick) override
    {
        if (m_pStarts != nullptr)
            m_pStarts->push_back(nIntervalMs);
        m_onTick = std::move(onTick);
        return true;
    }
    void Stop() override { m_onTick = nullptr; }

    // One tick, when running; false when stopped.
    bool Fire()
    {
        if (!m_onTick)
            return false;
        m_onTick();
        return true;
    }

private:
    std::vector<UINT>* m_pStarts;
    std::function<void()> m_onTick;
};
