/*
 * Holds the one TestApp the tests reach through TheTestApp and its command table for the routing
 * tests. It also supplies a recovery handler that finds no local application-data folder while
 * noLocalAppData is set.
 */
#include "test_app.h"

#include "framework/recovery/data_recovery_handler.h"

namespace {
TestApp g_app;

// A system without a local application-data folder.
class HandlerWithoutFolder : public CDataRecoveryHandler {
public:
    using CDataRecoveryHandler::CDataRecoveryHandler;

protected:
    bool FindLocalAppDataFolder(std::string&) override { return false; }
};
}  // namespace

std::unique_ptr<CDataRecoveryHandler> TestApp::NewDataRecoveryHandler()
{
    // Read when the handler is made, so the flag must be set before then.
    if (noLocalAppData)
        return std::make_unique<HandlerWithoutFolder>(m_dwRestartManagerSupportFlags, m_nAutosaveInterval);
    return CWinApp::NewDataRecoveryHandler();
}

const CommandEntry TestApp::s_commandEntries[] = {
    CommandRow<&TestApp::OnAppCommand>(kCmdEveryone),
    CommandRow<&TestApp::OnAppCommand>(kCmdApp),
    CommandExRow<&TestApp::OnAppCommandEx>(kCmdDeclinedByAll, kCmdDeclinedByAll),
};
DEFINE_COMMAND_TABLE(TestApp)

TestApp& TheTestApp()
{
    return g_app;
}
