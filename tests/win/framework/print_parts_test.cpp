// The printing parts stand on their own: the print dialog runs on the prompt service and owner it
// is given, the status window takes its caption, the abort procedure pumps with the job's pump;
// and documents report their events to whoever registered to hear them, the application aside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/prompt_service.h"
#include "framework/docview/document.h"
#include "framework/print/print_dialog.h"
#include "framework/print/print_job.h"
#include "framework/print/printing_dialog.h"
#include "framework/wnd/wnd.h"

namespace {

// Answers every prompt without showing anything: message boxes return IDOK, file dialogs fail, and
// print dialogs record their owner and return IDCANCEL.
class RecordingPrompts : public CPromptService {
public:
    int ShowMessageBox(const MessageBoxRequest&) override { return IDOK; }
    bool ShowFileDialog(FileDialogRequest&) override { return false; }
    int ShowPrintDialog(PRINTDLGA& request) override
    {
        // Owners are recorded in call order, so the second DoModal's owner is at index 1.
        owners.push_back(request.hwndOwner);
        return IDCANCEL;
    }
    std::vector<HWND> owners;
};

TEST(PrintParts, ThePrintDialogRunsOnThePromptServiceAndOwnerItIsGiven)
{
    RecordingPrompts prompts;
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterFrameClass(), "owner", WS_OVERLAPPED, RECT{0, 0, 100, 100}, nullptr, 0));
    CPrintDialog setup(true);
    // DoModal hands back whatever the prompt service returned.
    EXPECT_EQ(setup.DoModal(prompts, owner.m_hWnd), IDCANCEL);
    ASSERT_EQ(prompts.owners.size(), 1u);
    EXPECT_EQ(prompts.owners[0], owner.m_hWnd);

    // An owner named when the dialog was made is kept.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterFrameClass(), "other", WS_OVERLAPPED, RECT{0, 0, 100, 100}, nullptr, 0));
    // Here the owner is given at construction, and the owner passed to DoModal below does not
    // replace it.
    CPrintDialog print(false, PD_ALLPAGES, &other);
    print.DoModal(prompts, owner.m_hWnd);
    // at(1) throws if the second call was never recorded, so the test fails instead of reading
    // past the end.
    EXPECT_EQ(prompts.owners.at(1), other.m_hWnd);
    other.DestroyWindow();
    owner.DestroyWindow();
}

TEST(PrintParts, TheStatusWindowTakesTheCaptionItIsGiven)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterFrameClass(), "owner", WS_OVERLAPPED, RECT{0, 0, 300, 300}, nullptr, 0));
    // The flag is set first so the check below shows it was cleared.
    AfxGetWinState().m_bUserAbort = true;
    CPrintingDialog status(&owner, "A caption of its own");
    ASSERT_TRUE(status.Create());
    EXPECT_EQ(status.GetWindowText(), "A caption of its own");
    EXPECT_FALSE(AfxGetWinState().m_bUserAbort) << "a new status window clears the user-abort flag";
    status.DestroyWindow();
    owner.DestroyWindow();
}

TEST(PrintParts, TheAbortProcedurePumpsWithTheJobsPumpAndStopsAtAQuitRequest)
{
    AfxWinState& state = AfxGetWinState();
    state.m_bUserAbort = false;
    int pumped = 0;
    // Each call takes one message and blocks until one arrives, hence the WM_NULL posted below. On
    // WM_QUIT it returns false with the quit code.
    state.m_pumpMessage = [&pumped](int& nQuitCode) {
        MSG msg;
        GetMessageA(&msg, nullptr, 0, 0);
        ++pumped;
        if (msg.message == WM_QUIT) {
            nQuitCode = static_cast<int>(msg.wParam);
            return false;
        }
        return true;
    };
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    // A true return lets the print job go on.
    EXPECT_TRUE(AfxAbortProc(nullptr, 0));
    EXPECT_GE(pumped, 1) << "waiting messages go through the job's pump";

    PostQuitMessage(7);
    EXPECT_FALSE(AfxAbortProc(nullptr, 0)) << "a quit request stops the job";
    MSG msg;
    // The WM_QUIT the pump took is expected back in the queue with its code 7.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "and is put back for the loop";
    EXPECT_EQ(msg.wParam, 7u);
    // The shared state is put back so later tests do not pump through this lambda.
    state.m_pumpMessage = nullptr;
}

class RecordingObserver : public CDocumentObserver {
public:
    std::vector<std::string> heard;
    bool closingWithoutQuestions = false;
    std::string normalTitle;
    void OnDocumentEvent(CDocument* pDoc, DocumentEvent event) override
    {
        // The event is recorded as its numeric value: onAfterNewDocument shows as "doc:0" and
        // onAfterCloseDocument as "doc:3".
        heard.push_back(pDoc->GetTitle() + ":" + std::to_string(static_cast<int>(event)));
    }
    void OnDocumentIdle(CDocument* pDoc) override { heard.push_back(pDoc->GetTitle() + ":idle"); }
    bool IsClosingWithoutQuestions() const override { return closingWithoutQuestions; }
    std::string GetNormalDocumentTitle(CDocument*) const override { return normalTitle; }
};

TEST(DocumentObservers, EventsReachEveryRegisteredObserverAndNoneAfterItLeaves)
{
    RecordingObserver first, second;
    CDocument::AddObserver(&first);
    CDocument::AddObserver(&second);
    CDocument::AddObserver(&first);  // once is enough
    {
        CDocument doc;
        doc.SetTitle("doc");
        doc.OnDocumentEvent(DocumentEvent::onAfterNewDocument);
        doc.OnIdle();
        doc.OnDocumentEvent(DocumentEvent::onAfterSaveDocument);
        // second is removed before the close event, so its list stops at "doc:2".
        CDocument::RemoveObserver(&second);
        doc.OnDocumentEvent(DocumentEvent::onAfterCloseDocument);
    }
    // Registration goes through static calls, so each local observer is removed before it goes out
    // of scope.
    CDocument::RemoveObserver(&first);
    EXPECT_EQ(first.heard, (std::vector<std::string>{"doc:0", "doc:idle", "doc:2", "doc:3"}));
    EXPECT_EQ(second.heard, (std::vector<std::string>{"doc:0", "doc:idle", "doc:2"}));
}

TEST(DocumentObservers, AnObserverClosingWithoutQuestionsLetsAModifiedDocumentGoUnasked)
{
    RecordingObserver observer;
    observer.closingWithoutQuestions = true;
    CDocument::AddObserver(&observer);
    CDocument doc;
    doc.SetModifiedFlag(true);
    // A true return means the document may close with no prompt shown.
    EXPECT_TRUE(doc.SaveModified()) << "nobody is asked";
    CDocument::RemoveObserver(&observer);
}

}  // namespace
