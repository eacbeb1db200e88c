/*
 * Each call looks up its kernel32 function by name at run time. When a function is absent, the
 * call returns false or does nothing, so the program still runs without the restart manager.
 */
#include "framework/app/restart_manager.h"

namespace {

template <class TFunction>
TFunction Kernel32Function(const char* pszName)
{
    // GetModuleHandleA takes no reference to the module, so nothing has to be freed afterwards.
    HMODULE hKernel = GetModuleHandleA("kernel32.dll");
    if (hKernel == nullptr)
        return nullptr;
    // The cast goes through void* to turn the FARPROC into the requested function pointer type.
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(hKernel, pszName)));
}

using RegisterRestartFn = HRESULT(WINAPI*)(PCWSTR, DWORD);
using RegisterRecoveryFn = HRESULT(WINAPI*)(RecoveryCallback, PVOID, DWORD, DWORD);
using RecoveryInProgressFn = HRESULT(WINAPI*)(PBOOL);
using RecoveryFinishedFn = void(WINAPI*)(BOOL);

}  // namespace

bool CPlatformRestartManager::IsAvailable() const
{
    return Kernel32Function<RegisterRestartFn>("RegisterApplicationRestart") != nullptr &&
           Kernel32Function<RegisterRecoveryFn>("RegisterApplicationRecoveryCallback") != nullptr;
}

bool CPlatformRestartManager::RegisterRestart(const std::string& commandLine, DWORD dwFlags)
{
    auto pfnRegister = Kernel32Function<RegisterRestartFn>("RegisterApplicationRestart");
    if (pfnRegister == nullptr)
        return false;
    // The first call measures the wide length including the terminator: for "abc" it returns 4,
    // and the second call fills those four slots.
    const int length = MultiByteToWideChar(CP_ACP, 0, commandLine.c_str(), -1, nullptr, 0);
    // A failed measure (0) still gives a one-character buffer, so the registration receives an
    // empty command line.
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, commandLine.c_str(), -1, wide.data(), length);
    return SUCCEEDED(pfnRegister(wide.c_str(), dwFlags));
}

bool CPlatformRestartManager::RegisterRecoveryCallback(RecoveryCallback pfnCallback, PVOID pvParameter,
                                                       DWORD dwPingInterval, DWORD dwFlags)
{
    auto pfnRegister = Kernel32Function<RegisterRecoveryFn>("RegisterApplicationRecoveryCallback");
    return pfnRegister != nullptr && SUCCEEDED(pfnRegister(pfnCallback, pvParameter, dwPingInterval, dwFlags));
}

bool CPlatformRestartManager::RecoveryInProgress(bool& bCancelled)
{
    // It is cleared first, so a caller sees no cancellation when the function is missing or fails.
    bCancelled = false;
    auto pfnInProgress = Kernel32Function<RecoveryInProgressFn>("ApplicationRecoveryInProgress");
    if (pfnInProgress == nullptr)
        return false;
    BOOL cancelled = FALSE;
    if (FAILED(pfnInProgress(&cancelled)))
        return false;
    bCancelled = cancelled != FALSE;
    return true;
}

void CPlatformRestartManager::RecoveryFinished(bool bSuccess)
{
    if (auto pfnFinished = Kernel32Function<RecoveryFinishedFn>("ApplicationRecoveryFinished"))
        pfnFinished(bSuccess ? TRUE : FALSE);
}
