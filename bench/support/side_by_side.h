// What the benchmarks share: timing, medians and handling waiting messages; for those that start
// whole programs, finding a program's main window and running two programs in turns.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double MillisecondsSince(Clock::time_point start)
{
    return Milliseconds(Clock::now() - start);
}

// Handles every message waiting for this thread, painting included.
inline void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The median of the runs that got there (negative values are failed runs); -1 when none did.
inline double Median(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A shown top-level window of a process: of the class named (any class when null), and with
// bUnowned only one that no other window owns (a main window, not a dialog). Null when none.
inline HWND FindProcessWindow(DWORD pid, const char* pszClass, bool bUnowned = false)
{
    struct Search {
        DWORD pid;
        const char* cls;
        bool bUnowned;
        HWND found;
    } search{pid, pszClass, bUnowned, nullptr};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            char cls[64] = {};
            GetClassNameA(h, cls, sizeof(cls));
            if (pid == s->pid && IsWindowVisible(h) && (s->cls == nullptr || lstrcmpiA(cls, s->cls) == 0) &&
                (!s->bUnowned || GetWindow(h, GW_OWNER) == nullptr)) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The main window of a process, waiting for it up to timeoutMs; null when none came.
inline HWND WaitForMainWindow(DWORD pid, DWORD timeoutMs)
{
    const auto start = Clock::now();
    HWND found = FindProcessWindow(pid, nullptr, true);
    while (found == nullptr && Milliseconds(Clock::now() - start) < timeoutMs) {
        Sleep(5);
        found = FindProcessWindow(pid, nullptr, true);
    }
    return found;
}

// The command line that starts the program built beside this benchmark.
inline std::string TessaroCommandLine()
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder = self;
    folder = folder.substr(0, folder.find_last_of('\\'));
    return "\"" + folder + "\\..\\Tessaro.exe\"";
}

// One uncounted run of each first (it fills the caches every later run finds full), then the two
// take turns, each going first in every other round, so that neither always runs right after the
// other has exited.
inline void TakeTurns(int nRuns, const std::function<double()>& a, const std::function<double()>& b,
                      std::vector<double>& timesA, std::vector<double>& timesB)
{
    a();
    b();
    for (int i = 0; i < nRuns; ++i) {
        if (i % 2 == 0) {
            timesA.push_back(a());
            timesB.push_back(b());
        } else {
            timesB.push_back(b());
            timesA.push_back(a());
        }
    }
}

}  // namespace bench
