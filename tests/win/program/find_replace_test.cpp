// Find and replace through the real Find and Replace dialogs: the commands and their states,
// what the dialogs open with, the search, Replace, Replace All and the dialog's ties to its view.
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include <string>

#include "framework/cmd/cmd_ui.h"
#include "framework/dialog/find_replace_dialog.h"
#include "framework/docview/edit_state.h"
#include "program_fixture.h"
#include "support/counting_beeps.h"

namespace {

// Typed from the command table, not taken from the program's headers.
constexpr UINT kFind = 57636;
constexpr UINT kFindNext = 57640;
constexpr UINT kReplace = 57641;
constexpr UINT kUndo = 57643;

// A selection as the two character offsets EM_GETSEL reports; operator== lets EXPECT_EQ compare
// whole selections in one check.
struct Sel {
    DWORD start = 0;
    DWORD end = 0;
    bool operator==(const Sel& other) const { return start == other.start && end == other.end; }
};

// googletest finds this PrintTo by argument-dependent lookup in the same namespace, so a failed
// comparison prints the selection as a half-open range such as [1, 3).
void PrintTo(const Sel& sel, std::ostream* os)
{
    *os << "[" << sel.start << ", " << sel.end << ")";
}

// Each test drives the program through its main window and the real common dialog; the shared edit
// state and the dialog it points to are process-wide, so the fixture resets both around every
// test.
class FindReplaceTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the program exists before its shared state is cleared.
        ProgramTest::SetUp();
        // Every run starts with the initial find state; so does every test.
        AfxGetEditState() = _AFX_EDIT_STATE{};
    }

    void TearDown() override
    {
        // A dialog still open from a test is destroyed before the base tear-down closes the main
        // window that owns it.
        if (HWND hDialog = Dialog())
            DestroyWindow(hDialog);
        ProgramTest::TearDown();
        // Cleared again afterwards so no pointer to a destroyed dialog and no remembered search
        // text carry into the next test.
        AfxGetEditState() = _AFX_EDIT_STATE{};
    }

    // A new document showing text, its view with the selection at [start, end).
    CVantor1View* NewView(const std::string& text, DWORD start = 0, DWORD end = 0)
    {
        CVantorDoc* pDoc = NewDocument();
        CVantor1View* pView = ViewOf(pDoc);
        // Setting the text and then the selection leaves the view as if the user had typed and
        // selected.
        SetWindowTextA(pView->m_hWnd, text.c_str());
        pView->SendMessage(EM_SETSEL, start, end);
        // Each test then starts unmodified, so IsModified reports only what a find or replace did.
        pDoc->SetModifiedFlag(false);
        return pView;
    }

    static Sel SelOf(CWnd* pView)
    {
        Sel sel;
        // EM_GETSEL writes the start and end offsets through the pointers passed in wParam and
        // lParam.
        pView->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&sel.start), reinterpret_cast<LPARAM>(&sel.end));
        return sel;
    }

    // The command as a menu, its key or a toolbar button sends it to the main window.
    void Command(UINT nID) { m_pMain->SendMessage(WM_COMMAND, nID, 0); }

    bool Enabled(UINT nID)
    {
        // The recorder keeps whatever the command's update handler passes to Enable; it starts
        // false, so a command whose handler never calls Enable reads as disabled.
        struct Recorder : CCmdUI {
            bool enabled = false;
            void Enable(bool bOn) override { enabled = bOn; m_bEnableChanged = true; }
        } ui;
        ui.m_nID = nID;
        // The update is routed from the main window, the same target the menu and toolbar states
        // come from.
        ui.DoUpdate(m_pMain, true);
        return ui.enabled;
    }

    static HWND Dialog()
    {
        CFindReplaceDialog* pDialog = AfxGetEditState().pFindReplaceDlg;
        // A null handle means the shared state holds no dialog, whether none was opened or it was
        // cleared.
        return pDialog != nullptr ? pDialog->m_hWnd : nullptr;
    }

    static std::string ItemText(HWND hDialog, int id)
    {
        char text[512] = {};
        // Longer item texts are cut to the 512-byte buffer; the result is always null-terminated.
        GetDlgItemTextA(hDialog, id, text, sizeof(text));
        return text;
    }

    // Fills in the dialog as a person would and presses one of its buttons.
    static void Press(HWND hDialog, int button, const char* pszFind, const char* pszReplace = nullptr)
    {
        SetDlgItemTextA(hDialog, edt1, pszFind);
        // The replacement box is only filled when given, because a Find dialog has no such
        // control.
        if (pszReplace != nullptr)
            SetDlgItemTextA(hDialog, edt2, pszReplace);
        // The click carries the button's handle in lParam, as a real BN_CLICKED notification does.
        SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, button)));
    }

    static void SetCheck(HWND hDialog, int id, bool bOn)
    {
        SendMessageA(GetDlgItem(hDialog, id), BM_SETCHECK, bOn ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    static bool IsChecked(HWND hDialog, int id)
    {
        return SendMessageA(GetDlgItem(hDialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
};

TEST_F(FindReplaceTest, CommandsNeedTextAndFindNextNeedsASearchText)
{
    // With empty text, none of the three commands is enabled.
    CVantor1View* pView = NewView("");
    EXPECT_FALSE(Enabled(kFind));
    EXPECT_FALSE(Enabled(kReplace));
    EXPECT_FALSE(Enabled(kFindNext));
    Command(kFind);
    // The command is sent anyway, to show that a disabled command's handler is not reached.
    EXPECT_EQ(Dialog(), nullptr) << "a disabled command does nothing";

    SetWindowTextA(pView->m_hWnd, "text");
    EXPECT_TRUE(Enabled(kFind));
    EXPECT_TRUE(Enabled(kReplace));
    // Find Next needs both text in the view and a remembered search text.
    EXPECT_FALSE(Enabled(kFindNext)) << "no search made yet in this run";
    Command(kFindNext);
    EXPECT_EQ(Beeps().count, 0) << "a disabled Find Next does not even beep";

    // Any non-empty remembered text is enough to enable it.
    AfxGetEditState().strFind = "x";
    EXPECT_TRUE(Enabled(kFindNext));
}

TEST_F(FindReplaceTest, FindOpensTheFindDialogPresetFromTheSharedState)
{
    NewView("alpha beta");
    Command(kFind);
    HWND hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(hDialog));
    // Find opens the find-only kind and records it in the shared state.
    EXPECT_TRUE(AfxGetEditState().bFindOnly);
    EXPECT_EQ(GetWindow(hDialog, GW_OWNER), m_pMain->m_hWnd) << "owned by the main window";
    EXPECT_EQ(GetDlgItem(hDialog, edt2), nullptr) << "a Find dialog has no replacement text";
    // The whole-word box exists but is hidden, in both kinds of dialog.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDialog, chx1))) << "whole word is hidden";
    // In the default state the direction is Down, case matching is off and the search text is
    // empty.
    EXPECT_TRUE(IsChecked(hDialog, rad2)) << "down";
    EXPECT_FALSE(IsChecked(hDialog, chx2)) << "match case off";
    EXPECT_EQ(ItemText(hDialog, edt1), "");
    // Destroyed so the following Replace opens a fresh dialog instead of the old one.
    DestroyWindow(hDialog);

    // The values set here should show up in the next dialog opened: bCase ticks Match case and
    // strReplace fills the replacement box.
    _AFX_EDIT_STATE& state = AfxGetEditState();
    state.bNext = false;
    state.bCase = true;
    state.strReplace = "with this";
    Command(kReplace);
    hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);
    EXPECT_FALSE(AfxGetEditState().bFindOnly);
    EXPECT_TRUE(IsChecked(hDialog, chx2)) << "match case on";
    EXPECT_EQ(ItemText(hDialog, edt2), "with this");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDialog, chx1)));
}

TEST_F(FindReplaceTest, TheSearchTextIsTheSelectionsFirstLineElseTheLastSearch)
{
    // A selection of [0, 23) spans "first line", CR LF and "second line", so only the part before
    // the line break is taken; an empty selection, or one whose first line is empty like "a\r\nb"
    // from offset 1, falls back to the remembered text; a 200-byte selection is cut to 127 bytes.
    const std::string twoHundred(200, 'z');
    const struct {
        const char* name;
        std::string text;
        DWORD start, end;
        std::string expected;
    } cases[] = {
        {"two lines selected", "first line\r\nsecond line", 0, 23, "first line"},
        {"nothing selected", "first line", 3, 3, "remembered"},
        {"selection starting with a line break", "a\r\nb", 1, 4, "remembered"},
        {"200 bytes selected", twoHundred, 0, 200, std::string(127, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset in each round so every case falls back to the same remembered text.
        AfxGetEditState().strFind = "remembered";
        NewView(c.text, c.start, c.end);
        Command(kFind);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(ItemText(Dialog(), edt1), c.expected);
        // Without this, the next Find would only reactivate this dialog and keep its old text.
        DestroyWindow(Dialog());
    }
}

TEST_F(FindReplaceTest, TheSameKindIsReactivatedTheOtherKindClosesFirst)
{
    CVantor1View* pView = NewView("one two");
    Command(kFind);
    HWND hFind = Dialog();
    ASSERT_NE(hFind, nullptr);
    SetDlgItemTextA(hFind, edt1, "typed");
    // The selection moves to "two" before the second Find.
    pView->SendMessage(EM_SETSEL, 4, 7);
    Command(kFind);
    EXPECT_EQ(Dialog(), hFind);
    // Reactivating the same kind takes nothing from the new selection.
    EXPECT_EQ(ItemText(hFind, edt1), "typed") << "its texts stay as they are";

    Command(kReplace);
    // Opening the other kind destroys the current dialog first.
    EXPECT_FALSE(IsWindow(hFind)) << "the Find dialog closed";
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_NE(Dialog(), hFind);
    EXPECT_FALSE(AfxGetEditState().bFindOnly);
    // The new Replace dialog is preset from the selection made earlier, offsets 4 to 7.
    EXPECT_EQ(ItemText(Dialog(), edt1), "two");

    // Cancel goes through the dialog's own close path, which clears the shared pointer.
    SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(Dialog(), nullptr) << "closing the dialog clears the reference";
}

TEST_F(FindReplaceTest, OverlappingOccurrencesAreFoundInTurnThenABeep)
{
    // The selection [0, 2) is "aa", so the dialog opens with it as the search text.
    CVantor1View* pView = NewView("aaaa", 0, 2);
    Command(kFind);
    HWND hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);
    EXPECT_EQ(ItemText(hDialog, edt1), "aa");
    Press(hDialog, IDOK, "aa");
    // The selection already matches, so the search starts one character past its start: from
    // offset 1 it finds [1, 3), then [2, 4).
    EXPECT_EQ(SelOf(pView), (Sel{1, 3}));
    Press(hDialog, IDOK, "aa");
    EXPECT_EQ(SelOf(pView), (Sel{2, 4}));
    EXPECT_EQ(Beeps().count, 0);
    Press(hDialog, IDOK, "aa");
    // From offset 3 no "aa" remains.
    EXPECT_EQ(SelOf(pView), (Sel{2, 4})) << "a failed search changes nothing";
    EXPECT_EQ(Beeps().count, 1);
    EXPECT_TRUE(IsWindow(hDialog)) << "the dialog stays open";
    // The last search text stays remembered even though the search failed.
    EXPECT_EQ(AfxGetEditState().strFind, "aa");
}

TEST_F(FindReplaceTest, UpwardsFromTheEndTheLaterOccurrenceComesFirst)
{
    // The caret sits at the end, offset 15.
    CVantor1View* pView = NewView("one two one two", 15, 15);
    Command(kFind);
    HWND hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);
    // Ticking Up makes the dialog report a request without FR_DOWN.
    CheckRadioButton(hDialog, rad1, rad2, rad1);
    Press(hDialog, IDOK, "one");
    // Searching up from 15 meets the "one" at 8 before the one at 0.
    EXPECT_EQ(SelOf(pView), (Sel{8, 11}));
    EXPECT_FALSE(AfxGetEditState().bNext) << "the dialog reported up";
    Press(hDialog, IDOK, "one");
    EXPECT_EQ(SelOf(pView), (Sel{0, 3}));
    // Nothing lies above offset 0, so the third press fails with a beep.
    Press(hDialog, IDOK, "one");
    EXPECT_EQ(Beeps().count, 1);

    pView->SendMessage(EM_SETSEL, 0, 0);
    // Find Next keeps the Up direction the dialog stored in bNext.
    Command(kFindNext);  // up from offset 0
    EXPECT_EQ(Beeps().count, 2);
    EXPECT_EQ(SelOf(pView), (Sel{0, 0}));
}

TEST_F(FindReplaceTest, ASelectionThatDoesNotMatchIsSearchedFromItsStart)
{
    // The selection [0, 2) holds "ab", which is not the search text "abc".
    CVantor1View* pView = NewView("abcabc", 0, 2);
    AfxGetEditState().strFind = "abc";
    Command(kFindNext);
    // A selection that does not match is searched from its start, so the "abc" at 0 is found; a
    // matching one then moves on to [3, 6).
    EXPECT_EQ(SelOf(pView), (Sel{0, 3}));
    Command(kFindNext);
    EXPECT_EQ(SelOf(pView), (Sel{3, 6}));
}

TEST_F(FindReplaceTest, MatchCase)
{
    CVantor1View* pView = NewView("xx abc");
    Command(kFind);
    HWND hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);
    Press(hDialog, IDOK, "ABC");
    // With case matching off, "ABC" finds "abc" at offset 3.
    EXPECT_EQ(SelOf(pView), (Sel{3, 6})) << "case off: ABC finds abc";
    EXPECT_FALSE(AfxGetEditState().bCase);

    // The caret goes back to 0 so the second search covers the whole text again.
    pView->SendMessage(EM_SETSEL, 0, 0);
    SetCheck(hDialog, chx2, true);
    // Match case is ticked before pressing, and the press stores it in bCase.
    Press(hDialog, IDOK, "ABC");
    EXPECT_EQ(SelOf(pView), (Sel{0, 0})) << "case on: it does not";
    EXPECT_EQ(Beeps().count, 1);
    EXPECT_TRUE(AfxGetEditState().bCase);
}

TEST_F(FindReplaceTest, ReplaceFirstSelectsThenReplacesAndCannotBeUndone)
{
    CVantor1View* pView = NewView("");
    // Typing character by character, instead of setting the text, leaves an edit the view can
    // undo.
    for (char c : std::string("cat dog cat dog"))
        pView->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 0);
    pView->SendMessage(EM_SETSEL, 0, 0);
    // Cleared after typing so any later modification comes only from Replace.
    pView->GetDocument()->SetModifiedFlag(false);
    ASSERT_TRUE(Enabled(kUndo)) << "typing can be undone";

    Command(kReplace);
    HWND hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);
    // A selection that does not match the search text is not replaced; the first "cat" is only
    // selected.
    Press(hDialog, psh1, "cat", "bird");
    EXPECT_EQ(TextOf(pView), "cat dog cat dog") << "the first press only selects";
    EXPECT_EQ(SelOf(pView), (Sel{0, 3}));
    EXPECT_FALSE(pView->GetDocument()->IsModified());

    // Now the selection matches, so it becomes "bird", the text grows by one, and the next "cat"
    // moves from [8, 11) to [9, 12).
    Press(hDialog, psh1, "cat", "bird");
    EXPECT_EQ(TextOf(pView), "bird dog cat dog");
    EXPECT_EQ(SelOf(pView), (Sel{9, 12})) << "the following one is selected";
    EXPECT_TRUE(pView->GetDocument()->IsModified());
    EXPECT_EQ(AfxGetEditState().strReplace, "bird");

    // After the last replacement no "cat" remains, and that miss gives no beep.
    Press(hDialog, psh1, "cat", "bird");
    EXPECT_EQ(TextOf(pView), "bird dog bird dog");
    EXPECT_EQ(Beeps().count, 0) << "after a replacement a missing next one is silent";

    // A replacement leaves nothing to undo, so even the typing can no longer be undone.
    EXPECT_FALSE(Enabled(kUndo));
    pView->SendMessage(EM_UNDO);
    EXPECT_EQ(TextOf(pView), "bird dog bird dog") << "undo brings nothing back";

    // With no replacement made, the miss beeps.
    Press(hDialog, psh1, "cat", "bird");
    EXPECT_EQ(Beeps().count, 1) << "nothing left to find";
}

TEST_F(FindReplaceTest, ReplacingUpwardsCanSelectInsideTheInsertedText)
{
    // The selection [1, 2) is the "a" after "x".
    CVantor1View* pView = NewView("xa", 1, 2);
    Command(kReplace);
    ASSERT_NE(Dialog(), nullptr);
    // The request as a dialog reporting direction up sends it, under the registered name.
    CFindReplaceDialog* pDialog = AfxGetEditState().pFindReplaceDlg;
    SetDlgItemTextA(Dialog(), edt1, "a");
    strcpy(pDialog->m_fr.lpstrFindWhat, "a");
    strcpy(pDialog->m_fr.lpstrReplaceWith, "aa");
    // The other action flags are cleared so FR_REPLACE is the only action, and leaving FR_DOWN out
    // means Up.
    pDialog->m_fr.Flags = (pDialog->m_fr.Flags & ~(FR_DOWN | FR_FINDNEXT | FR_REPLACEALL)) | FR_REPLACE;
    pView->SendMessage(RegisterWindowMessageA("commdlg_FindReplace"), 0, reinterpret_cast<LPARAM>(&pDialog->m_fr));
    EXPECT_EQ(TextOf(pView), "xaa");
    // "a" at [1, 2) becomes "aa" at [1, 3); searching up then finds the "a" at [2, 3), inside what
    // was inserted.
    EXPECT_EQ(SelOf(pView), (Sel{2, 3})) << "one character before the end of the inserted text";
    EXPECT_FALSE(AfxGetEditState().bNext);
}

TEST_F(FindReplaceTest, ReplaceAllNeverSearchesTheInsertedTextAndRestoresTheSelection)
{
    // "X" is selected and the remembered direction is Up.
    CVantor1View* pView = NewView("aXa", 1, 2);
    AfxGetEditState().bNext = false;
    Command(kReplace);
    HWND hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);
    // Both "a"s are doubled once: "aXa" becomes "aaXaa" and no inserted "a" is searched again.
    Press(hDialog, psh2, "a", "aa");
    EXPECT_EQ(TextOf(pView), "aaXaa");
    // The offsets [1, 2) come back as they were, although they now cover an "a" and not the "X".
    EXPECT_EQ(SelOf(pView), (Sel{1, 2})) << "the earlier offsets";
    EXPECT_EQ(Beeps().count, 0);
    EXPECT_TRUE(pView->GetDocument()->IsModified());
    EXPECT_FALSE(Enabled(kUndo)) << "nothing to undo";
    EXPECT_TRUE(AfxGetEditState().bNext) << "Replace All leaves the direction down";

    // So the next Find dialog opens with Down preset.
    Command(kFind);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(AfxGetEditState().bFindOnly);
    EXPECT_TRUE(IsChecked(Dialog(), rad2));
    EXPECT_FALSE(IsChecked(Dialog(), rad1));
}

TEST_F(FindReplaceTest, ReplaceAllWithoutAnOccurrenceBeepsOnceAndLeavesTheCaretAtTheStart)
{
    // The selection [4, 7) lies in text that has no occurrence.
    CVantor1View* pView = NewView("nothing here", 4, 7);
    Command(kReplace);
    HWND hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);
    Press(hDialog, psh2, "absent", "x");
    EXPECT_EQ(Beeps().count, 1);
    EXPECT_EQ(TextOf(pView), "nothing here");
    // Even though nothing was replaced, the caret ends at offset 0 and the earlier selection is
    // not kept.
    EXPECT_EQ(SelOf(pView), (Sel{0, 0}));
    EXPECT_FALSE(pView->GetDocument()->IsModified());
}

TEST_F(FindReplaceTest, AfterReplaceAllTheBufferAccessSeesTheNewText)
{
    // The document and its window are built directly so the test holds the view as a plain edit
    // view and can use its buffer access.
    auto* pDoc = new CVantorDoc;
    ASSERT_NE(AddWindow(pDoc, RuntimeClassOf<CVantor1View>()), nullptr);
    auto* pView = static_cast<CEditView*>(pDoc->GetViews().front());
    SetWindowTextA(pView->m_hWnd, "one one");
    // LockBuffer hands out the text and must be matched by UnlockBuffer before the view changes
    // again.
    EXPECT_STREQ(pView->LockBuffer(), "one one");
    pView->UnlockBuffer();

    Command(kReplace);
    ASSERT_NE(Dialog(), nullptr);
    Press(Dialog(), psh2, "one", "three");
    EXPECT_STREQ(pView->LockBuffer(), "three three");
    pView->UnlockBuffer();
    // "three three" is 11 bytes.
    EXPECT_EQ(pView->GetBufferLength(), 11u);
}

// Lines of 70 characters (68 and CR LF) up to exactly length bytes, with 'a' only where put.
std::string FullText(std::size_t length)
{
    // Each loop step adds at most the room left, so the text ends at exactly length bytes: for 75,
    // one 70-byte line and then 5 dashes.
    std::string text;
    text.reserve(length);
    while (text.size() < length) {
        const std::size_t room = length - text.size();
        if (room >= 70)
            text += std::string(68, '-') + "\r\n";
        else
            text += std::string(room, '-');
    }
    return text;
}

TEST_F(FindReplaceTest, ReplacementsThatWouldPassTheSizeLimitAreRefusedWhole)
{
    // 1,048,575 bytes is the most the surface holds.
    std::string text = FullText(1048575 - 4) + "aaaa";
    // The filler is 1,048,571 bytes and the four "a"s take offsets 1,048,571 to 1,048,575.
    CVantor1View* pView = NewView(text, 10, 20);
    ASSERT_EQ(pView->GetBufferLength(), 1048575u);

    Command(kReplace);
    HWND hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);
    // Doubling each "a" would add 4 bytes and pass the limit, so nothing is replaced at all.
    Press(hDialog, psh2, "a", "aa");
    EXPECT_EQ(Beeps().count, 1) << "refused with a beep";
    EXPECT_EQ(pView->GetBufferLength(), 1048575u);
    EXPECT_TRUE(TextOf(pView) == text) << "the text is unchanged";
    EXPECT_FALSE(pView->GetDocument()->IsModified());
    // A refused Replace All also keeps the selection it started with.
    EXPECT_EQ(SelOf(pView), (Sel{10, 20}));

    // A single Replace that would not fit is refused too, instead of the surface cutting it.
    pView->SendMessage(EM_SETSEL, 1048571, 1048572);
    // The selection is the first "a", so this press would replace it; growing by one byte would
    // pass the limit, so it is refused with a second beep.
    Press(hDialog, psh1, "a", "aa");
    EXPECT_EQ(Beeps().count, 2);
    EXPECT_TRUE(TextOf(pView) == text);

    // Shrinking is always fine, and growing to exactly the limit too.
    Press(hDialog, psh2, "aaaa", "aaa");
    // "aaaa" to "aaa" makes the text one byte shorter.
    EXPECT_EQ(pView->GetBufferLength(), 1048574u);
    Press(hDialog, psh2, "aaa", "aaaa");
    // Going back to "aaaa" lands exactly on the limit without a beep.
    EXPECT_EQ(pView->GetBufferLength(), 1048575u);
    EXPECT_EQ(Beeps().count, 2);
}

TEST_F(FindReplaceTest, FindNextInAnotherDocumentUsesTheLastSearchText)
{
    CVantor1View* pFirst = NewView("needle one");
    Command(kFind);
    ASSERT_NE(Dialog(), nullptr);
    Press(Dialog(), IDOK, "needle");
    EXPECT_EQ(SelOf(pFirst), (Sel{0, 6}));

    CVantor1View* pSecond = NewView("hay hay needle");
    // Find Next goes to the active view, so the new document's view must be the active one.
    ASSERT_EQ(m_pMain->MDIGetActive()->GetActiveView(), pSecond);
    Command(kFindNext);
    // The text remembered from the first dialog, "needle", is found at [8, 14) in the second view.
    EXPECT_EQ(SelOf(pSecond), (Sel{8, 14}));
    EXPECT_EQ(SelOf(pFirst), (Sel{0, 6}));
}

TEST_F(FindReplaceTest, TheDialogSearchesTheViewThatOpenedIt)
{
    CVantor1View* pFirst = NewView("word word");
    Command(kFind);
    HWND hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);

    CVantor1View* pSecond = NewView("word");
    Command(kFind);
    // The second Find only reactivates the dialog; it stays tied to the first view.
    EXPECT_EQ(Dialog(), hDialog) << "only re-activated";
    Press(hDialog, IDOK, "word");
    EXPECT_EQ(SelOf(pFirst), (Sel{0, 4}));
    // The search runs in the first view, which opened the dialog, not in the active one.
    EXPECT_EQ(SelOf(pSecond), (Sel{0, 0}));
}

TEST_F(FindReplaceTest, AfterItsOwnerClosesCtrlFOpensANewDialog)
{
    CVantor1View* pFirst = NewView("first");
    Command(kFind);
    HWND hOld = Dialog();
    ASSERT_NE(hOld, nullptr);
    CVantor1View* pSecond = NewView("second");
    ASSERT_NE(pSecond, nullptr);

    // Closing the owning view's frame clears the shared pointer.
    pFirst->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(AfxGetEditState().pFindReplaceDlg, nullptr);
    EXPECT_TRUE(IsWindow(hOld)) << "the dialog itself is not closed";
    // The orphaned dialog's request reaches no view, so the second view's selection stays put.
    Press(hOld, IDOK, "second");  // reaches no view
    EXPECT_EQ(SelOf(pSecond), (Sel{0, 0}));

    Command(kFind);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_NE(Dialog(), hOld);
    Press(Dialog(), IDOK, "second");
    EXPECT_EQ(SelOf(pSecond), (Sel{0, 6}));

    // The old dialog closing later does not forget the new one.
    SendMessageA(hOld, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_NE(Dialog(), nullptr);
}

TEST_F(FindReplaceTest, DialogKeysGoToTheDialogBeforeTheMainWindowsAccelerators)
{
    CVantor1View* pView = NewView("key key key");
    // A remembered search text enables Find Next, so F3 would have an effect if the main window's
    // keys came first.
    AfxGetEditState().strFind = "key";
    Command(kFind);
    HWND hDialog = Dialog();
    ASSERT_NE(hDialog, nullptr);
    HWND hEdit = GetDlgItem(hDialog, edt1);

    // F3 in the dialog is the dialog's key, not the main window's Find Next.
    MSG f3{hEdit, WM_KEYDOWN, VK_F3, 0, 0, {}};
    // The result is not checked; only that the view's selection did not move.
    theApp.PreTranslateMessage(&f3);
    EXPECT_EQ(SelOf(pView), (Sel{0, 0}));

    // Enter presses Find Next.
    MSG enter{hEdit, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    // The dialog handles Enter as its default button, Find Next, and reports the key as used.
    EXPECT_TRUE(theApp.PreTranslateMessage(&enter));
    EXPECT_EQ(SelOf(pView), (Sel{0, 3}));

    // Escape closes the dialog.
    MSG escape{hEdit, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    // Escape cancels the dialog, which both destroys it and clears the shared pointer.
    EXPECT_TRUE(theApp.PreTranslateMessage(&escape));
    EXPECT_FALSE(IsWindow(hDialog));
    EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
