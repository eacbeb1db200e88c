// The application profile: the section/entry store on the application's registry key.
#include <algorithm>
#include <string>

#include "framework/app/win_app.h"

namespace {

// An open key that closes itself.
class RegKey {
public:
    explicit RegKey(HKEY hKey = nullptr) : m_hKey(hKey) {}
    ~RegKey()
    {
        if (m_hKey != nullptr)
            RegCloseKey(m_hKey);
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    HKEY get() const { return m_hKey; }
    explicit operator bool() const { return m_hKey != nullptr; }

private:
    HKEY m_hKey;
};

HKEY CreateSubKey(HKEY hParent, const char* pszName)
{
    HKEY hKey = nullptr;
    if (RegCreateKeyExA(hParent, pszName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &hKey,
                        nullptr) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

}  // namespace

HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    RegKey software(CreateSubKey(HKEY_CURRENT_USER, "software"));
    if (!software)
        return nullptr;
    RegKey company(CreateSubKey(software.get(), m_pszRegistryKey));
    if (!company)
        return nullptr;
    return CreateSubKey(company.get(), m_pszProfileName);
}

HKEY CWinApp::GetSectionKey(const char* pszSection)
{
    RegKey app(GetAppRegistryKey());
    if (!app || pszSection == nullptr)
        return nullptr;
    return CreateSubKey(app.get(), pszSection);
}

int CWinApp::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault)
{
    RegKey section(GetSectionKey(pszSection));
    if (!section)
        return nDefault;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExA(section.get(), pszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return nDefault;
    return static_cast<int>(value);
}

bool CWinApp::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue)
{
    RegKey section(GetSectionKey(pszSection));
    const auto value = static_cast<DWORD>(nValue);
    return section && RegSetValueExA(section.get(), pszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                     sizeof(value)) == ERROR_SUCCESS;
}

std::string CWinApp::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault)
{
    const std::string fallback = pszDefault != nullptr ? pszDefault : "";
    RegKey section(GetSectionKey(pszSection));
    if (!section)
        return fallback;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(section.get(), pszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return fallback;
    std::string text(size, '\0');
    if (RegQueryValueExA(section.get(), pszEntry, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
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
        RegKey app(GetAppRegistryKey());
        return app && RegDeleteKeyA(app.get(), pszSection) == ERROR_SUCCESS;
    }
    RegKey section(GetSectionKey(pszSection));
    if (!section)
        return false;
    if (pszValue == nullptr)
        return RegDeleteValueA(section.get(), pszEntry) == ERROR_SUCCESS;
    return RegSetValueExA(section.get(), pszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                          static_cast<DWORD>(lstrlenA(pszValue) + 1)) == ERROR_SUCCESS;
}

bool CWinApp::GetProfileBinary(const char* pszSection, const char* pszEntry, std::vector<uint8_t>& data)
{
    RegKey section(GetSectionKey(pszSection));
    DWORD type = 0;
    DWORD size = 0;
    if (!section || RegQueryValueExA(section.get(), pszEntry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return false;
    std::vector<uint8_t> bytes(size);
    if (RegQueryValueExA(section.get(), pszEntry, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return false;
    bytes.resize(size);
    data = std::move(bytes);
    return true;
}

bool CWinApp::WriteProfileBinary(const char* pszSection, const char* pszEntry, const void* pData, size_t nBytes)
{
    RegKey section(GetSectionKey(pszSection));
    return section && RegSetValueExA(section.get(), pszEntry, 0, REG_BINARY, static_cast<const BYTE*>(pData),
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
    HKEY hCompany = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, companyPath.c_str(), 0, KEY_READ, &hCompany) == ERROR_SUCCESS) {
        DWORD subKeys = 0;
        const bool empty = RegQueryInfoKeyA(hCompany, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                           subKeys == 0;
        RegCloseKey(hCompany);
        if (empty)
            RegDeleteKeyA(HKEY_CURRENT_USER, companyPath.c_str());
    }

    HKEY hApp = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, appPath.c_str(), 0, KEY_READ, &hApp) == ERROR_SUCCESS) {
        RegCloseKey(hApp);
        return false;
    }
    return true;
}
