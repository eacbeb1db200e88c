// The application profile: the section/entry store on the application's registry key. Values
// are read and written by the settings store, on the section key the profile makes.
#include <string>

#include "framework/app/win_app.h"
#include "framework/settings/registry_key.h"
#include "framework/settings/settings_store.h"

// Walks HKEY_CURRENT_USER\software\<registry key>\<profile>, creating each level that is missing.
// The two outer handles close when their locals leave scope, and the caller owns the returned key.
// The result is null until both names are set, so nothing is written before SetRegistryKey.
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
    // The application key closes on return. A section is created beneath it even for a read, so a
    // mere lookup leaves an empty key behind.
    RegistryKey app(GetAppRegistryKey());
    if (!app || pszSection == nullptr)
        return nullptr;
    return RegistryKey::Create(app.Get(), pszSection).Release();
}

int CWinApp::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault)
{
    // When the read fails, nDefault comes back, and a null section counts as a failed read.
    CSettingsStore store(false, true);
    store.Attach(RegistryKey(GetSectionKey(pszSection)));
    int value = nDefault;
    return store.Read(pszEntry, value) ? value : nDefault;
}

bool CWinApp::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue)
{
    CSettingsStore store(false, false);
    store.Attach(RegistryKey(GetSectionKey(pszSection)));
    return store.Write(pszEntry, nValue);
}

std::string CWinApp::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault)
{
    CSettingsStore store(false, true);
    store.Attach(RegistryKey(GetSectionKey(pszSection)));
    std::string text;
    if (store.Read(pszEntry, text))
        return text;
    // A null default gives an empty string.
    return pszDefault != nullptr ? pszDefault : "";
}

bool CWinApp::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue)
{
    if (pszSection == nullptr)
        return false;
    if (pszEntry == nullptr) {
        // The whole section goes, unless it still holds keys of its own.
        RegistryKey app(GetAppRegistryKey());
        // RegDeleteKeyA refuses a key that has sub-keys, so such a section stays and false comes
        // back. A missing section or application key also gives false.
        return app && RegDeleteKeyA(app.Get(), pszSection) == ERROR_SUCCESS;
    }
    CSettingsStore store(false, false);
    store.Attach(RegistryKey(GetSectionKey(pszSection)));
    if (pszValue == nullptr)
        return store.DeleteValue(pszEntry);
    return store.Write(pszEntry, pszValue);
}

bool CWinApp::GetProfileBinary(const char* pszSection, const char* pszEntry, std::vector<uint8_t>& data)
{
    CSettingsStore store(false, true);
    store.Attach(RegistryKey(GetSectionKey(pszSection)));
    return store.Read(pszEntry, data);
}

bool CWinApp::WriteProfileBinary(const char* pszSection, const char* pszEntry, const void* pData, size_t nBytes)
{
    CSettingsStore store(false, false);
    store.Attach(RegistryKey(GetSectionKey(pszSection)));
    return store.Write(pszEntry, pData, nBytes);
}

bool CWinApp::DelRegTree()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return false;
    // With registry key "R" and profile "P", the paths are "Software\R" and "Software\R\P".
    const std::string companyPath = std::string("Software\\") + m_pszRegistryKey;
    const std::string appPath = companyPath + "\\" + m_pszProfileName;
    // Both results are ignored; the final open decides what the call returns.
    RegDeleteTreeA(HKEY_CURRENT_USER, appPath.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, appPath.c_str());

    // The registry-key level goes too when nothing else lives in it.
    if (RegistryKey company = RegistryKey::Open(HKEY_CURRENT_USER, companyPath.c_str(), KEY_READ)) {
        DWORD subKeys = 0;
        // Only sub-keys are counted, so a level that holds just values is still deleted, and its
        // values go with it.
        const bool empty = RegQueryInfoKeyA(company.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                           subKeys == 0;
        company.Close();
        if (empty)
            RegDeleteKeyA(HKEY_CURRENT_USER, companyPath.c_str());
    }
    // Success means the application key can no longer be opened, so a key that never existed also
    // counts as removed.
    return !RegistryKey::Open(HKEY_CURRENT_USER, appPath.c_str(), KEY_READ);
}
