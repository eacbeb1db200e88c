// The command line: parsing it into one shell command and carrying that command out.
#include "core/command_line.h"
#include "framework/app/win_app.h"
#include "framework/docview/doc_manager.h"
#include "framework/res/framework_ids.h"
#include "framework/res/framework_res.h"
#include "framework/wnd/wnd.h"

void CWinApp::ParseCommandLine(core::CCommandLineInfo& info)
{
    core::ParseCommandLine(info, core::SplitCommandLine(m_lpCmdLine != nullptr ? m_lpCmdLine : ""));
    if (info.m_bNotUserControl)
        m_bUserCtrl = false;
}

bool CWinApp::IsRegisterRun() const
{
    return m_pCmdInfo != nullptr && (m_pCmdInfo->m_nShellCommand == core::CCommandLineInfo::AppRegister ||
                                     m_pCmdInfo->m_nShellCommand == core::CCommandLineInfo::AppUnregister);
}

void CWinApp::MarkRegisterRun()
{
    if (m_pCmdInfo != nullptr)
        return;
    m_pRegisterRunInfo = std::make_unique<core::CCommandLineInfo>();
    m_pRegisterRunInfo->m_nShellCommand = core::CCommandLineInfo::AppUnregister;
    m_pCmdInfo = m_pRegisterRunInfo.get();
}

bool CWinApp::ProcessShellCommand(core::CCommandLineInfo& info)
{
    using Info = core::CCommandLineInfo;
    switch (info.m_nShellCommand) {
    case Info::RestartByRestartManager:
        // The successor keeps the identifier of the run the system ended. With no documents
        // to restore, the user gets a new text, as after an ordinary start.
        RegisterWithRestartManager(info.m_strRestartIdentifier);
        if (RestartPreviousDocuments())
            return true;
        [[fallthrough]];
    case Info::FileNew:
        if (!OnCmdMsg(ID_FILE_NEW, CmdRequest::Execute, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;

    case Info::FileOpen:
        return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;

    case Info::FilePrint:
    case Info::FilePrintTo:
        // Print and quit: the main window is never shown.
        m_nCmdShow = SW_HIDE;
        if (!info.m_strFileName.empty() && OpenDocumentFile(info.m_strFileName.c_str()) != nullptr) {
            m_pCmdInfo = &info;
            if (m_pMainWnd != nullptr)
                m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_pCmdInfo = nullptr;
        }
        return false;

    case Info::FileDDE:
        return true;

    case Info::FileDDENoShow:
        m_nCmdShowRemembered = m_nCmdShow;
        m_nCmdShow = SW_HIDE;
        return true;

    case Info::AppRegister:
        // Nothing of this program is registered with the system.
        MarkRegisterRun();
        return false;

    case Info::AppUnregister: {
        const bool removed = DelRegTree();
        if (!info.m_bRunEmbedded)
            AfxMessageBox(removed ? AFX_IDP_UNREG_DONE : AFX_IDP_UNREG_FAILURE);
        MarkRegisterRun();
        return false;
    }
    }
    return false;
}
