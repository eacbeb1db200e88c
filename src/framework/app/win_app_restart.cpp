// The application and the restart manager: registering for a restart and a recovery callback,
// the data recovery handler made on first request, reopening the documents of the run before a
// restart, and the auto-save copies when the main window closes.
#include "framework/app/win_app.h"

#include <objbase.h>

#include <algorithm>
#include <iterator>

#include "core/restart_identity.h"
#include "framework/recovery/data_recovery_handler.h"

namespace {

// The recovery callback reports progress at least this often, in milliseconds.
constexpr DWORD kRecoveryPingInterval = 5000;

}  // namespace

void CWinApp::SetRestartManager(std::unique_ptr<CRestartManager> pRestartManager)
{
    m_pRestartManager = pRestartManager ? std::move(pRestartManager) : std::make_unique<CPlatformRestartManager>();
}

bool CWinApp::RegisterWithRestartManager(const std::string& restartIdentifier)
{
    m_strRestartIdentifier = restartIdentifier;
    if (m_strRestartIdentifier.empty()) {
        GUID guid{};
        if (FAILED(CoCreateGuid(&guid)))
            return false;
        core::Guid value{guid.Data1, guid.Data2, guid.Data3, {}};
        std::copy(std::begin(guid.Data4), std::end(guid.Data4), std::begin(value.data4));
        m_strRestartIdentifier = core::FormatRestartIdentifier(value);
    }
    const std::string commandLine = core::RestartCommandLine(m_strCmdLine, m_strRestartIdentifier);
    if (CDataRecoveryHandler* pHandler = GetDataRecoveryHandler())
        pHandler->SetRestartIdentifier(m_strRestartIdentifier);

    // Both or nothing: a system with only half of it gets no registration at all.
    if (!m_pRestartManager->IsAvailable())
        return false;
    if (!m_pRestartManager->RegisterRestart(commandLine, 0))
        return false;
    if (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RECOVERY)
        return m_pRestartManager->RegisterRecoveryCallback(&CWinApp::ApplicationRecoveryCallback, nullptr,
                                                          kRecoveryPingInterval, 0);
    return true;
}

DWORD WINAPI CWinApp::ApplicationRecoveryCallback(PVOID)
{
    // The user-interface thread may be hung: nothing here may wait for it or create anything.
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return 0;
    CRestartManager& manager = *pApp->m_pRestartManager;
    bool bCancelled = false;
    manager.RecoveryInProgress(bCancelled);
    if (bCancelled)
        return 0;
    bool bSaved = true;
    if (CDataRecoveryHandler* pHandler = pApp->m_pDataRecoveryHandler.get())
        bSaved = pHandler->SaveOpenDocumentList();
    manager.RecoveryFinished(bSaved);
    return 0;
}

std::unique_ptr<CDataRecoveryHandler> CWinApp::NewDataRecoveryHandler()
{
    return std::make_unique<CDataRecoveryHandler>(m_dwRestartManagerSupportFlags, m_nAutosaveInterval);
}

CDataRecoveryHandler* CWinApp::GetDataRecoveryHandler()
{
    if (m_bDataRecoveryHandlerRequested)
        return m_pDataRecoveryHandler.get();
    m_bDataRecoveryHandlerRequested = true;
    if ((m_dwRestartManagerSupportFlags &
         (AFX_RESTART_MANAGER_SUPPORT_RESTART | AFX_RESTART_MANAGER_SUPPORT_RECOVERY)) == 0 ||
        !m_pRestartManager->IsAvailable())
        return nullptr;
    std::unique_ptr<CDataRecoveryHandler> pHandler = NewDataRecoveryHandler();
    if (!pHandler || !pHandler->Initialize())
        return nullptr;  // without a folder for the copies the program runs without recovery
    m_pDataRecoveryHandler = std::move(pHandler);
    return m_pDataRecoveryHandler.get();
}

void CWinApp::ResetDataRecoveryHandler()
{
    m_pDataRecoveryHandler.reset();
    m_bDataRecoveryHandlerRequested = false;
}

bool CWinApp::RestartPreviousDocuments()
{
    CDataRecoveryHandler* pHandler = GetDataRecoveryHandler();
    if (pHandler == nullptr || !pHandler->ReadOpenDocumentList())
        return false;
    const bool bReopened = pHandler->ReopenPreviousDocuments();
    pHandler->RestoreAutosavedDocuments();
    return bReopened;
}

bool CWinApp::OnClosingMainWindow()
{
    CDataRecoveryHandler* pHandler = GetDataRecoveryHandler();
    const bool bRestartManager = pHandler != nullptr && pHandler->GetShutdownByRestartManager();
    if (bRestartManager) {
        pHandler->AutosaveAllDocumentInfo();
        pHandler->SaveOpenDocumentList();
    }
    if (!SaveAllModified())
        return false;
    // A normal close leaves no copies behind, whatever the answers were: what was wanted is saved.
    if (pHandler != nullptr && !bRestartManager)
        pHandler->DeleteAllAutosavedFiles();
    return true;
}
