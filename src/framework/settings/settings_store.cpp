/*
 * Wraps one registry key below HKEY_CURRENT_USER, or HKEY_LOCAL_MACHINE when bAdmin is set, with
 * typed reads and writes. Open and CreateKey close whatever key is held before replacing it, with
 * the access chosen by the read-only flag. Each Read overload checks the stored type and size and
 * returns false without touching its output on any mismatch; each Write returns false on a
 * read-only store or without an open key. RECT values and archived objects are built on the binary
 * read and write, encoded by core and by a CArchive over a CMemFile.
 */
#include "framework/settings/settings_store.h"

#include <new>

#include "core/window_placement.h"
#include "framework/files/archive.h"
#include "framework/files/exceptions.h"
#include "framework/files/mem_file.h"

CSettingsStore::CSettingsStore(bool bAdmin, bool bReadOnly)
    : m_hRoot(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER), m_bReadOnly(bReadOnly)
{
}

CSettingsStore::~CSettingsStore() = default;

// Strips every trailing backslash ("A\B\\" becomes "A\B"), so the workspace's section paths, which
// end in one, open the same key; a null path becomes empty.
std::string CSettingsStore::WithoutTrailingBackslash(const char* pszPath)
{
    std::string path = pszPath != nullptr ? pszPath : "";
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

bool CSettingsStore::Open(const char* pszPath)
{
    // Closing first means a failed open leaves no earlier key in use, and every later read then
    // fails.
    Close();
    const REGSAM access = m_bReadOnly ? KEY_READ : (KEY_READ | KEY_WRITE);
    m_key = RegistryKey::Open(m_hRoot, WithoutTrailingBackslash(pszPath).c_str(), access);
    return static_cast<bool>(m_key);
}

bool CSettingsStore::CreateKey(const char* pszPath)
{
    Close();
    // The earlier key is already closed, so a read-only store is left with no key at all.
    if (m_bReadOnly)
        return false;
    m_key = RegistryKey::Create(m_hRoot, WithoutTrailingBackslash(pszPath).c_str());
    return static_cast<bool>(m_key);
}

void CSettingsStore::Close()
{
    m_key.Close();
}

bool CSettingsStore::Read(const char* pszValue, int& value) const
{
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    // Only a REG_DWORD of exactly 4 bytes is accepted; a larger value does not fit the buffer, so
    // the query fails and so does the read.
    if (!m_key ||
        RegQueryValueExA(m_key.Get(), pszValue, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(data))
        return false;
    value = static_cast<int>(data);
    return true;
}

bool CSettingsStore::Read(const char* pszValue, std::string& value) const
{
    DWORD type = 0;
    DWORD size = 0;
    // The first query, with no buffer, gives the type and the size; the second fills a buffer of
    // that size.
    if (!m_key || RegQueryValueExA(m_key.Get(), pszValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    std::string text(size, '\0');
    if (RegQueryValueExA(m_key.Get(), pszValue, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS)
        return false;
    // The second query may report a different size, which is kept. The stored size includes the
    // terminator: "abc\0" has size 4 and becomes "abc"; a NUL earlier in the data cuts the text
    // there.
    text.resize(size);
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    value = text;
    return true;
}

bool CSettingsStore::Read(const char* pszValue, std::vector<uint8_t>& value) const
{
    DWORD type = 0;
    DWORD size = 0;
    if (!m_key || RegQueryValueExA(m_key.Get(), pszValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return false;
    // A zero-length binary value reads as an empty vector and counts as success.
    std::vector<uint8_t> bytes(size);
    if (RegQueryValueExA(m_key.Get(), pszValue, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return false;
    bytes.resize(size);
    value = std::move(bytes);
    return true;
}

bool CSettingsStore::Read(const char* pszValue, RECT& value) const
{
    std::vector<uint8_t> bytes;
    if (!Read(pszValue, bytes))
        return false;
    const auto rect = core::DecodeRect(bytes);
    if (!rect)
        return false;
    value = RECT{rect->left, rect->top, rect->right, rect->bottom};
    return true;
}

bool CSettingsStore::ReadObject(const char* pszValue, const std::function<void(CArchive&)>& load) const
{
    std::vector<uint8_t> bytes;
    if (!Read(pszValue, bytes))
        return false;
    // The memory file takes over the bytes. An exception from the archive or from load, or an
    // allocation failure, turns into false instead of leaving this function.
    try {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        load(ar);
        ar.Close();
        return true;
    } catch (const CException&) {
        return false;  // damaged or foreign bytes: the owner keeps its defaults
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CSettingsStore::Write(const char* pszValue, int value)
{
    // A negative int is stored as its two's-complement DWORD and comes back through the cast in
    // Read: -1 is stored as 0xFFFFFFFF.
    const auto data = static_cast<DWORD>(value);
    return m_key && !m_bReadOnly &&
           RegSetValueExA(m_key.Get(), pszValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data)) ==
               ERROR_SUCCESS;
}

bool CSettingsStore::Write(const char* pszValue, const char* pszText)
{
    if (!m_key || m_bReadOnly || pszText == nullptr)
        return false;
    // The size includes the terminator: "abc" writes 4 bytes, which Read then cuts at the NUL.
    return RegSetValueExA(m_key.Get(), pszValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszText),
                          static_cast<DWORD>(lstrlenA(pszText) + 1)) == ERROR_SUCCESS;
}

bool CSettingsStore::Write(const char* pszValue, const void* pData, size_t nBytes)
{
    return m_key && !m_bReadOnly &&
           RegSetValueExA(m_key.Get(), pszValue, 0, REG_BINARY, static_cast<const BYTE*>(pData),
                          static_cast<DWORD>(nBytes)) == ERROR_SUCCESS;
}

bool CSettingsStore::Write(const char* pszValue, const RECT& value)
{
    // Stored as REG_BINARY, the only type Read(RECT) accepts through the byte overload.
    const auto bytes = core::EncodeRect({value.left, value.top, value.right, value.bottom});
    return Write(pszValue, bytes.data(), bytes.size());
}

bool CSettingsStore::WriteObject(const char* pszValue, const std::function<void(CArchive&)>& store)
{
    try {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
        // The bytes are taken after ar.Close, once the archive has finished writing to the file.
        return Write(pszValue, file.Bytes().data(), file.Bytes().size());
    } catch (const CException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CSettingsStore::DeleteValue(const char* pszValue)
{
    // Deletes only from the key currently held.
    return m_key && !m_bReadOnly && RegDeleteValueA(m_key.Get(), pszValue) == ERROR_SUCCESS;
}

bool CSettingsStore::DeleteKey(const char* pszPath)
{
    // Works from the root with a full path, so no key needs to be open; a missing key makes
    // RegDeleteTreeA fail and the result false.
    if (m_bReadOnly)
        return false;
    const std::string path = WithoutTrailingBackslash(pszPath);
    if (RegDeleteTreeA(m_hRoot, path.c_str()) != ERROR_SUCCESS)
        return false;
    RegDeleteKeyA(m_hRoot, path.c_str());  // some systems leave the emptied key itself
    return true;
}
