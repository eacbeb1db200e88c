// Waiting on another process: the default timeout, and polling until something holds.
#pragma once

#include <windows.h>

#include <functional>

namespace e2e {

// Generous: a first start of a GUI process in a fresh Wine prefix can take several seconds.
constexpr DWORD kDefaultTimeoutMs = 20000;

// Polls `condition` until it holds or `timeoutMs` has passed; true when it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kDefaultTimeoutMs);

}  // namespace e2e
