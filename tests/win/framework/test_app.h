// The application object of the framework tests, with a few commands of its own.
#pragma once

#include <memory>
#include <string>

#include "framework/app/win_app.h"

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("FrameworkTests") {}

    // Every command handler in the routing tests appends its owner's name here.
    std::string trace;
    // While set, a new recovery handler finds no local application-data folder.
    bool noLocalAppData = false;

protected:
    std::unique_ptr<CDataRecoveryHandler> NewDataRecoveryHandler() override;
    void OnAppCommand() { trace += "app,"; }
    bool OnAppCommandEx(unsigned) { trace += "app,"; return false; }

    DECLARE_COMMAND_TABLE(TestApp)
};

TestApp& TheTestApp();

// Command ids the routing tests use.
enum TestCommand : unsigned {
    kCmdEveryone = 1000,    // handled by every object on the route
    kCmdView = 1001,
    kCmdDocument = 1002,
    kCmdTemplate = 1003,
    kCmdChildFrame = 1004,
    kCmdApp = 1005,
    kCmdMainFrame = 1006,
    kCmdDeclinedByAll = 1007,  // extended handlers everywhere, all declining
    kCmdNobody = 1008,
};
