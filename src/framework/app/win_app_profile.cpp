// The application profile: the section/entry store on the application's registry key.
#include <algorithm>
#include <string>

#include "framework/app/win_app.h"
#include "framework/settings/registry_key.h"

HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    const RegistryKey software = RegistryKey::Create(HKEY_CURRENT_USER, "software");
    const RegistryKey company = RegistryKey::Create(software.Get(), m_pszRegistryKey);
    return RegistryKey::Create(company.Get(), m_pszProfileName).Release();
}

HKEY CWinApp::GetSectionKey(const char* pszSection)
{
    RegistryKey app(GetAppRegistryKey());
    if (!app || pszSection == nullptr)
        return nullptr;
    return RegistryKey::Create(app.Get(), pszSection).Release();
}

int CWinApp::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault)
{
    RegistryKey section(GetSectionKey(pszSection));
    if (!section)
        return nDefault;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExA(section.Get(), pszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return nDefault;
    return static_cast<int>(value);
}

bool CWinApp::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue)
{
    RegistryKey section(GetSectionKey(pszSection));
    const auto value = static_cast<DWORD>(nValue);
    return section && RegSetValueExA(section.Get(), pszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                     sizeof(value)) == ERROR_SUCCESS;
}

std::string CWinApp::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault)
{
    const std::string fallback = pszDefault != nullptr ? pszDefault : "";
    RegistryKey section(GetSectionKey(pszSection));
    if (!section)
        return fallback;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(section.Get(), pszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return fallback;
    std::string text(size, '\0');
    if (RegQueryValueExA(section.Get(), pszEntry, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS)
        return fallback;
    text.resize(std::min<size_t>(size, text.size()));
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

bool CWinApp::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue)
{
    if (pszSection == nullptr)
        return false;
    if (pszEntry == nullptr) {
        // The whole section goes, unless it still holds keys of its own.
        RegistryKey app(GetAppRegistryKey());
        return app && RegDeleteKeyA(app.Get(), pszSection) == ERROR_SUCCESS;
    }
    RegistryKey section(GetSectionKey(pszSection));
    if (!section)
        return false;
    if (pszValue == nullptr)
        return RegDeleteValueA(section.Get(), pszEntry) == ERROR_SUCCESS;
    return RegSetValueExA(section.Get(), pszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                          static_cast<DWORD>(lstrlenA(pszValue) + 1)) == ERROR_SUCCESS;
}

bool CWinApp::GetProfileBinary(const char* pszSection, const char* pszEntry, std::vector<uint8_t>& data)
{
    RegistryKey section(GetSectionKey(pszSection));
    DWORD type = 0;
    DWORD size = 0;
    if (!section || RegQueryValueExA(section.Get(), pszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return false;
    std::vector<uint8_t> bytes(size);
    if (RegQueryValueExA(section.Get(), pszEntry, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return false;
    bytes.resize(size);
    data = std::move(bytes);
    return true;
}

bool CWinApp::WriteProfileBinary(const char* pszSection, const char* pszEntry, const void* pData, size_t nBytes)
{
    RegistryKey section(GetSectionKey(pszSection));
    return section && RegSetValueExA(section.Get(), pszEntry, 0, REG_BINARY, static_cast<const BYTE*>(pData),
                                     static_cast<DWORD>(nBytes)) == ERROR_SUCCESS;
}

bool CWinApp::DelRegTree()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return false;
    const std::string companyPath = std::string("Software\\") + m_pszRegistryKey;
    const std::string appPath = companyPath + "\\" + m_pszProfileName;
    RegDeleteTreeA(HKEY_CURRENT_USER, appPath.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, appPath.c_str());

    // The registry-key level goes too when nothing else lives in it.
    if (RegistryKey company = RegistryKey::Open(HKEY_CURRENT_USER, companyPath.c_str(), KEY_READ)) {
        DWORD subKeys = 0;
        const bool empty = RegQueryInfoKeyA(company.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                           subKeys == 0;
        company.Close();
        if (empty)
            RegDeleteKeyA(HKEY_CURRENT_USER, companyPath.c_str());
    }
    return !RegistryKey::Open(HKEY_CURRENT_USER, appPath.c_str(), KEY_READ);
}
