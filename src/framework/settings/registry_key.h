// An open registry key that closes itself: the one owner of a key handle wherever the framework
// talks to the registry (the settings store, the application profile, the open-document list).
#pragma once

#include <windows.h>

class RegistryKey {
public:
    explicit RegistryKey(HKEY hKey = nullptr) noexcept : m_hKey(hKey) {}
    ~RegistryKey() { Close(); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    RegistryKey(RegistryKey&& other) noexcept : m_hKey(other.Release()) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept
    {
        if (this != &other) {
            Close();
            m_hKey = other.Release();
        }
        return *this;
    }

    // The key pszName below hParent opened with the access asked for; an empty key when missing.
    static RegistryKey Open(HKEY hParent, const char* pszName, REGSAM access)
    {
        RegistryKey key;
        if (hParent == nullptr || RegOpenKeyExA(hParent, pszName, 0, access, key.Put()) != ERROR_SUCCESS)
            key.m_hKey = nullptr;
        return key;
    }
    // The key pszName below hParent, made when missing, for reading and writing.
    static RegistryKey Create(HKEY hParent, const char* pszName)
    {
        RegistryKey key;
        if (hParent == nullptr || RegCreateKeyExA(hParent, pszName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                  KEY_READ | KEY_WRITE, nullptr, key.Put(), nullptr) != ERROR_SUCCESS)
            key.m_hKey = nullptr;
        return key;
    }

    HKEY Get() const { return m_hKey; }
    // The handle for a function that opens or creates a key to fill in; the key held is closed first.
    HKEY* Put()
    {
        Close();
        return &m_hKey;
    }
    // Hands the handle to the caller, who closes it.
    HKEY Release() noexcept
    {
        HKEY hKey = m_hKey;
        m_hKey = nullptr;
        return hKey;
    }
    void Close() noexcept
    {
        if (m_hKey != nullptr) {
            RegCloseKey(m_hKey);
            m_hKey = nullptr;
        }
    }
    explicit operator bool() const { return m_hKey != nullptr; }

private:
    HKEY m_hKey;
};
