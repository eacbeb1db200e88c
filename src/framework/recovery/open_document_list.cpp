// The open-document list of the recovery handler: the documents open when the restart manager
// closed the program, with their auto-save copies, kept in the registry under the restart
// identifier below the application's key, and read back once after the restart.
#include "framework/recovery/data_recovery_handler.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/autosave_names.h"
#include "core/document_names.h"
#include "framework/app/win_app.h"
#include "framework/settings/registry_key.h"

namespace {

// Names and data of the list's values are at most this long; longer ones are not ours.
constexpr DWORD kMaxListText = 260;

}  // namespace

bool CDataRecoveryHandler::SaveOpenDocumentList()
{
    const std::vector<AutosaveEntry> entries = SnapshotEntries();
    if (entries.empty())
        return true;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return false;
    RegistryKey app(pApp->GetAppRegistryKey());
    if (!app)
        return false;
    const RegistryKey list = RegistryKey::Create(app.Get(), GetRestartIdentifier().c_str());
    if (!list)
        return false;
    for (const AutosaveEntry& entry : entries) {
        RegSetValueExA(list.Get(), entry.strDocumentName.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(entry.strAutosavedFile.c_str()),
                       static_cast<DWORD>(entry.strAutosavedFile.size() + 1));
    }
    // A list written earlier in this run may name documents closed since: they go, after the
    // current ones are safely written.
    std::vector<std::string> stale;
    for (DWORD index = 0;; ++index) {
        char name[kMaxListText + 1];
        DWORD nameLength = sizeof(name);
        const LONG rc = RegEnumValueA(list.Get(), index, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA)
            continue;
        if (rc != ERROR_SUCCESS)
            break;
        const std::string valueName(name, nameLength);
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const AutosaveEntry& e) { return core::SamePath(e.strDocumentName, valueName); }))
            stale.push_back(valueName);
    }
    for (const std::string& name : stale)
        RegDeleteValueA(list.Get(), name.c_str());
    return true;
}

bool CDataRecoveryHandler::ReadOpenDocumentList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return false;
    const std::string identifier = GetRestartIdentifier();
    RegistryKey app(pApp->GetAppRegistryKey());
    if (!app || identifier.empty())
        return false;
    const int read = ReadListKey(app.Get(), identifier);
    // Read once: a second restart under the same identifier restores nothing.
    if (read >= 0)
        RegDeleteTreeA(app.Get(), identifier.c_str());
    return read > 0;
}

int CDataRecoveryHandler::ReadListKey(HKEY hAppKey, const std::string& strIdentifier)
{
    const RegistryKey list = RegistryKey::Open(hAppKey, strIdentifier.c_str(), KEY_READ);
    if (!list)
        return -1;
    int read = 0;
    for (DWORD index = 0;; ++index) {
        char name[kMaxListText + 1];
        DWORD nameLength = sizeof(name);
        char data[kMaxListText + 1];
        DWORD dataLength = sizeof(data);
        DWORD type = REG_NONE;
        const LONG rc = RegEnumValueA(list.Get(), index, name, &nameLength, nullptr, &type,
                                      reinterpret_cast<BYTE*>(data), &dataLength);
        if (rc == ERROR_MORE_DATA)
            continue;  // longer than any name or file of ours: not an entry
        if (rc != ERROR_SUCCESS)
            break;
        if (type != REG_SZ || nameLength == 0)
            continue;
        const std::string documentName(name, nameLength);
        std::string file(data, strnlen(data, std::min<DWORD>(dataLength, kMaxListText)));
        // The list is outside input: only a file this handler could have written is ever opened as
        // a copy or deleted. Anything else still reopens its document, without a copy.
        if (!file.empty() && !core::IsAutosaveFileIn(m_strAutosavePath, file))
            file.clear();
        SetEntry(documentName, file);
        ++read;
    }
    return read;
}
