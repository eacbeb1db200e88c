// Commands travel view -> document -> template -> document window -> application, then main
// frame -> application; the first handler wins and the same route answers the enable state.
#include <gtest/gtest.h>

#include "framework/cmd/cmd_ui.h"
#include "framework/cmd/runtime_class.h"
#include "framework/docview/doc_template.h"
#include "framework/docview/document.h"
#include "framework/docview/view.h"
#include "framework/frame/mdi_frame_wnd.h"
#include "test_app.h"

namespace {

constexpr unsigned kWindowNew = 57648;  // Window > New Window

void Trace(const char* who)
{
    TheTestApp().trace += who;
    TheTestApp().trace += ",";
}

class TraceView : public CView {
protected:
    void OnEveryone() { Trace("view"); }
    bool OnDeclined(unsigned) { Trace("view"); return false; }
    DECLARE_COMMAND_TABLE(TraceView)
};
const CommandEntry TraceView::s_commandEntries[] = {
    CommandRow<&TraceView::OnEveryone>(kCmdEveryone),
    CommandRow<&TraceView::OnEveryone>(kCmdView),
    CommandExRow<&TraceView::OnDeclined>(kCmdDeclinedByAll, kCmdDeclinedByAll),
};
DEFINE_COMMAND_TABLE(TraceView)

class TraceDoc : public CDocument {
protected:
    void OnEveryone() { Trace("doc"); }
    bool OnDeclined(unsigned) { Trace("doc"); return false; }
    DECLARE_COMMAND_TABLE(TraceDoc)
};
const CommandEntry TraceDoc::s_commandEntries[] = {
    CommandRow<&TraceDoc::OnEveryone>(kCmdEveryone),
    CommandRow<&TraceDoc::OnEveryone>(kCmdDocument),
    CommandExRow<&TraceDoc::OnDeclined>(kCmdDeclinedByAll, kCmdDeclinedByAll),
};
DEFINE_COMMAND_TABLE(TraceDoc)

class TraceChild : public CMDIChildWnd {
protected:
    void OnEveryone() { Trace("child"); }
    bool OnDeclined(unsigned) { Trace("child"); return false; }
    DECLARE_COMMAND_TABLE(TraceChild)
};
const CommandEntry TraceChild::s_commandEntries[] = {
    CommandRow<&TraceChild::OnEveryone>(kCmdEveryone),
    CommandRow<&TraceChild::OnEveryone>(kCmdChildFrame),
    CommandExRow<&TraceChild::OnDeclined>(kCmdDeclinedByAll, kCmdDeclinedByAll),
};
DEFINE_COMMAND_TABLE(TraceChild)

class TraceMain : public CMDIFrameWnd {
protected:
    void OnEveryone() { Trace("main"); }
    bool OnDeclined(unsigned) { Trace("main"); return false; }
    DECLARE_COMMAND_TABLE(TraceMain)
};
const CommandEntry TraceMain::s_commandEntries[] = {
    CommandRow<&TraceMain::OnEveryone>(kCmdEveryone),
    CommandRow<&TraceMain::OnEveryone>(kCmdMainFrame),
    CommandExRow<&TraceMain::OnDeclined>(kCmdDeclinedByAll, kCmdDeclinedByAll),
};
DEFINE_COMMAND_TABLE(TraceMain)

class TraceTemplate : public CMultiDocTemplate {
public:
    // Further windows on a document (Window New) are made of the test's own frame and view.
    TraceTemplate();

protected:
    void OnEveryone() { Trace("template"); }
    bool OnDeclined(unsigned) { Trace("template"); return false; }
    DECLARE_COMMAND_TABLE(TraceTemplate)
};
const CommandEntry TraceTemplate::s_commandEntries[] = {
    CommandRow<&TraceTemplate::OnEveryone>(kCmdEveryone),
    CommandRow<&TraceTemplate::OnEveryone>(kCmdTemplate),
    CommandExRow<&TraceTemplate::OnDeclined>(kCmdDeclinedByAll, kCmdDeclinedByAll),
};
DEFINE_COMMAND_TABLE(TraceTemplate)

TraceTemplate::TraceTemplate()
    : CMultiDocTemplate(0, RuntimeClassOf<TraceDoc>(), RuntimeClassOf<TraceChild>(), RuntimeClassOf<TraceView>())
{
}

// Remembers what an update handler (or the no-handler rule) decided.
class RecordingCmdUI : public CCmdUI {
public:
    int enabled = -1;
    void Enable(bool bOn) override { enabled = bOn ? 1 : 0; m_bEnableChanged = true; }
};

class RoutingTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pMain = new TraceMain;
        ASSERT_TRUE(m_pMain->LoadFrame(0, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        TheTestApp().m_pMainWnd = m_pMain;

        auto* pDoc = new TraceDoc;
        pDoc->m_pDocTemplate = &m_template;
        CCreateContext context;
        context.m_pNewViewClass = RuntimeClassOf<TraceView>();
        context.m_pCurrentDoc = pDoc;
        m_pChild = new TraceChild;
        ASSERT_TRUE(m_pChild->LoadFrame(0, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, m_pMain, &context));
        m_pChild->InitialUpdateFrame(pDoc, true);
        ASSERT_EQ(m_pMain->MDIGetActive(), m_pChild);
        TheTestApp().trace.clear();
    }

    void TearDown() override
    {
        // Destroying the main window takes the document window, the view and the document.
        if (TheTestApp().m_pMainWnd != nullptr)
            m_pMain->DestroyWindow();
        TheTestApp().m_pMainWnd = nullptr;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}  // the quit request of the main window
    }

    std::string Execute(unsigned nID)
    {
        TheTestApp().trace.clear();
        const bool handled = m_pMain->OnCmdMsg(nID, CmdRequest::Execute, nullptr);
        return TheTestApp().trace + (handled ? "handled" : "unhandled");
    }

    TraceTemplate m_template;
    TraceMain* m_pMain = nullptr;
    TraceChild* m_pChild = nullptr;
};

TEST_F(RoutingTest, FirstHandlerOnTheRouteTakesTheCommand)
{
    const struct {
        unsigned nID;
        const char* expected;
    } cases[] = {
        {kCmdEveryone, "view,handled"},
        {kCmdView, "view,handled"},
        {kCmdDocument, "doc,handled"},
        {kCmdTemplate, "template,handled"},
        {kCmdChildFrame, "child,handled"},
        {kCmdApp, "app,handled"},
        {kCmdMainFrame, "main,handled"},
        {kCmdNobody, "unhandled"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Execute(c.nID), c.expected) << "command " << c.nID;
}

TEST_F(RoutingTest, DecliningHandlersPassTheCommandAlongTheWholeRoute)
{
    // The application is asked twice: once after the document window, once after the main frame.
    EXPECT_EQ(Execute(kCmdDeclinedByAll), "view,doc,template,child,app,main,app,unhandled");
}

TEST_F(RoutingTest, CommandWithoutAnyHandlerIsDisabledOthersEnabled)
{
    const struct {
        unsigned nID;
        int enabled;
    } cases[] = {
        {kCmdNobody, 0},
        {kCmdTemplate, 1},
        {kCmdMainFrame, 1},
        {kWindowNew, 1},  // the MDI frame's own row, under the main frame's table
        {ID_NEXT_PANE, 0},  // the view's own update handler disables pane switching
        {ID_PREV_PANE, 0},
    };
    for (const auto& c : cases) {
        RecordingCmdUI state;
        state.m_nID = c.nID;
        state.DoUpdate(m_pMain, true);
        EXPECT_EQ(state.enabled, c.enabled) << "command " << c.nID;
    }
}

TEST_F(RoutingTest, MainFrameTableChainsToTheMdiFrameRows)
{
    // Window New is no handler of the test classes: the MDI frame under the main frame takes it
    // and opens a second window on the active document.
    CDocument* pDoc = m_pChild->GetActiveDocument();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(Execute(kWindowNew), "handled");
    EXPECT_EQ(pDoc->GetViews().size(), 2u);
}

TEST_F(RoutingTest, SystemCommandsAreNeverDisabledForLackOfAHandler)
{
    RecordingCmdUI state;
    state.m_nID = SC_CLOSE;
    state.DoUpdate(m_pMain, true);
    EXPECT_EQ(state.enabled, -1);
}

TEST_F(RoutingTest, DisabledCommandFromAMenuOrKeyIsNotExecuted)
{
    // WM_COMMAND from an accelerator: enabled ones run, a disabled one is tested and dropped.
    TheTestApp().trace.clear();
    m_pMain->SendMessage(WM_COMMAND, MAKEWPARAM(kCmdDocument, 1), 0);
    EXPECT_EQ(TheTestApp().trace, "doc,");

    TheTestApp().trace.clear();
    m_pMain->SendMessage(WM_COMMAND, MAKEWPARAM(ID_NEXT_PANE, 1), 0);
    EXPECT_EQ(TheTestApp().trace, "");
}

TEST_F(RoutingTest, WithoutADocumentWindowTheMainFrameChainStillRoutes)
{
    m_pChild->DestroyWindow();
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(Execute(kCmdMainFrame), "main,handled");
    EXPECT_EQ(Execute(kCmdApp), "app,handled");
    EXPECT_EQ(Execute(kCmdDocument), "unhandled");
}

}  // namespace
