/*
 * Creates the context-menu manager at most once, and tells whether another program started this
 * run by parsing the stored command line again.
 */
#include "framework/app/win_app_ex.h"

#include "core/command_line.h"

bool CWinAppEx::InitContextMenuManager()
{
    if (m_pContextMenuManager)
        return false;
    m_pContextMenuManager = std::make_unique<CContextMenuManager>();
    return true;
}

bool CWinAppEx::IsStartedByAnotherProgram() const
{
    core::CCommandLineInfo info;
    core::ParseCommandLine(info, core::SplitCommandLine(m_lpCmdLine != nullptr ? m_lpCmdLine : ""));
    return info.m_bRunEmbedded || info.m_bRunAutomated;
}
