// The workspace store: typed values under one registry key of the current user, opened by its
// full path for each use. Reads fail quietly on missing or foreign data; writes report success.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/settings/registry_key.h"

class CArchive;

class CSettingsStore {
public:
    // bAdmin would address the machine-wide root; the program always passes false.
    CSettingsStore(bool bAdmin, bool bReadOnly);
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // Opens the key for reading (fails when missing) or creates it for writing.
    bool Open(const char* pszPath);
    bool CreateKey(const char* pszPath);
    // Works on a key opened elsewhere (a section of the application profile) from now on.
    void Attach(RegistryKey key) { m_key = std::move(key); }
    void Close();

    bool Read(const char* pszValue, int& value) const;
    bool Read(const char* pszValue, std::string& value) const;
    bool Read(const char* pszValue, std::vector<uint8_t>& value) const;
    bool Read(const char* pszValue, RECT& value) const;
    // Runs load over the stored bytes; false (and nothing kept) when they are missing or damaged.
    bool ReadObject(const char* pszValue, const std::function<void(CArchive&)>& load) const;

    bool Write(const char* pszValue, int value);
    bool Write(const char* pszValue, const char* pszText);
    bool Write(const char* pszValue, const void* pData, size_t nBytes);
    bool Write(const char* pszValue, const RECT& value);
    bool WriteObject(const char* pszValue, const std::function<void(CArchive&)>& store);

    bool DeleteValue(const char* pszValue);
    // Deletes the key at pszPath (below the root) with everything under it.
    bool DeleteKey(const char* pszPath);

private:
    static std::string WithoutTrailingBackslash(const char* pszPath);

    HKEY m_hRoot;
    RegistryKey m_key;
    bool m_bReadOnly;
};
