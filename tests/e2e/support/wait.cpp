/*
 * Calls the condition every 20 ms until it holds or the GetTickCount64 deadline has passed.
 */
#include "support/wait.h"

namespace e2e {

namespace {

constexpr DWORD kPollMs = 20;

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(kPollMs);
    }
}

}  // namespace e2e
