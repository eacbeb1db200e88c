#include "framework/app/restart_manager.h"

bool CPlatformRestartManager::RegisterRestart(const std::string& commandLine, DWORD dwFlags)
{
    // Looked up at run time: older systems have no restart manager at all.
    using RegisterFn = HRESULT(WINAPI*)(PCWSTR, DWORD);
    auto pfnRegister = reinterpret_cast<RegisterFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "RegisterApplicationRestart")));
    if (pfnRegister == nullptr)
        return false;
    const int length = MultiByteToWideChar(CP_ACP, 0, commandLine.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, commandLine.c_str(), -1, wide.data(), length);
    return SUCCEEDED(pfnRegister(wide.c_str(), dwFlags));
}
