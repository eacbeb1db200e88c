#include "test_app.h"

namespace {
TestApp g_app;
}

const CommandEntry TestApp::s_commandEntries[] = {
    CommandRow(kCmdEveryone, &TestApp::OnAppCommand),
    CommandRow(kCmdApp, &TestApp::OnAppCommand),
    CommandExRow(kCmdDeclinedByAll, kCmdDeclinedByAll, &TestApp::OnAppCommandEx),
};
const CommandTable TestApp::s_commandTable = MakeCommandTable(&CWinApp::s_commandTable, s_commandEntries);

TestApp& TheTestApp()
{
    return g_app;
}
