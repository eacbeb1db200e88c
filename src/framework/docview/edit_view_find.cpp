// Find and replace in an edit view: the commands, the shared dialog's requests, the search and
// the replacements. The search itself is the portable one over the text's bytes.
#include "framework/docview/edit_view.h"

#include <cstring>

#include "core/text_search.h"
#include "framework/app/wait_cursor.h"
#include "framework/app/win_app.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/dialog/find_replace_dialog.h"
#include "framework/docview/code_page_rules.h"
#include "framework/docview/edit_state.h"

namespace {
// The system's default beep, through the application's replaceable service.
void Beep()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->GetBeepService().Beep();
    else
        MessageBeep(MB_OK);
}
}  // namespace

void CEditView::GetSel(unsigned& nStart, unsigned& nEnd) const
{
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    nStart = dwStart;
    nEnd = dwEnd;
}

void CEditView::GetSelectedText(std::string& strResult) const
{
    unsigned nStart = 0;
    unsigned nEnd = 0;
    GetSel(nStart, nEnd);
    const char* pText = LockBuffer();
    strResult = core::SelectionFirstLine(pText, {nStart, nEnd});
    UnlockBuffer();
}

bool CEditView::SameAsSelected(const char* pszFind, bool bCase) const
{
    unsigned nStart = 0;
    unsigned nEnd = 0;
    GetSel(nStart, nEnd);
    if (nEnd - nStart != std::strlen(pszFind))
        return false;
    const char* pText = LockBuffer();
    const bool bSame = core::SelectionMatches(pText, {nStart, nEnd}, pszFind, bCase, AfxGetCodePageRules());
    UnlockBuffer();
    return bSame;
}

bool CEditView::FindText(const char* pszFind, bool bNext, bool bCase)
{
    const std::size_t nLen = std::strlen(pszFind);
    unsigned nStart = 0;
    unsigned nEnd = 0;
    GetSel(nStart, nEnd);
    if (nLen == 0 || (!bNext && nStart == 0))
        return false;

    CWaitCursor wait;
    const char* pText = LockBuffer();
    const auto found = core::FindText(pText, {nStart, nEnd}, pszFind, bNext, bCase, AfxGetCodePageRules());
    UnlockBuffer();
    if (!found)
        return false;
    SendMessage(EM_SETSEL, *found, *found + nLen);
    SendMessage(EM_SCROLLCARET);
    return true;
}

void CEditView::OnTextNotFound(const char*)
{
    Beep();
}

// ---- commands ----

void CEditView::OnEditFind()
{
    OnEditFindReplace(true);
}

void CEditView::OnEditReplace()
{
    OnEditFindReplace(false);
}

void CEditView::OnEditRepeat()
{
    _AFX_EDIT_STATE& state = AfxGetEditState();
    if (!FindText(state.strFind.c_str(), state.bNext, state.bCase))
        OnTextNotFound(state.strFind.c_str());
}

void CEditView::OnUpdateNeedFind(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetWindowTextLengthA(m_hWnd) != 0 && !AfxGetEditState().strFind.empty());
}

void CEditView::OnEditFindReplace(bool bFindOnly)
{
    _AFX_EDIT_STATE& state = AfxGetEditState();
    if (state.pFindReplaceDlg != nullptr) {
        if (state.bFindOnly == bFindOnly) {
            // The same kind is open: it keeps its texts, options and owner.
            ::SetActiveWindow(state.pFindReplaceDlg->m_hWnd);
            state.pFindReplaceDlg->ShowWindow(SW_SHOW);
            return;
        }
        // The other kind closes first; its closing request clears the reference.
        state.pFindReplaceDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        state.pFindReplaceDlg = nullptr;
    }

    std::string strFind;
    GetSelectedText(strFind);
    if (strFind.empty())
        strFind = state.strFind;
    DWORD dwFlags = FR_HIDEWHOLEWORD;
    if (state.bNext)
        dwFlags |= FR_DOWN;
    if (state.bCase)
        dwFlags |= FR_MATCHCASE;

    auto* pDialog = new CFindReplaceDialog;
    if (!pDialog->Create(bFindOnly, strFind.c_str(), state.strReplace.c_str(), dwFlags, this)) {
        delete pDialog;
        return;
    }
    state.pFindReplaceDlg = pDialog;
    state.bFindOnly = bFindOnly;
    ::SetActiveWindow(pDialog->m_hWnd);
    pDialog->ShowWindow(SW_SHOW);
}

// ---- the dialog's requests ----

LRESULT CEditView::OnFindReplaceCmd(LPARAM lParam)
{
    CFindReplaceDialog* pDialog = CFindReplaceDialog::GetNotifier(lParam);
    if (pDialog == nullptr)
        return 0;
    _AFX_EDIT_STATE& state = AfxGetEditState();
    if (pDialog->IsTerminating()) {
        // Only the dialog in use is forgotten: an older one closing must not lose a newer one.
        if (state.pFindReplaceDlg == pDialog)
            state.pFindReplaceDlg = nullptr;
        return 0;
    }
    const std::string strFind = pDialog->GetFindString();
    if (pDialog->FindNext())
        OnFindNext(strFind.c_str(), pDialog->SearchDown(), pDialog->MatchCase());
    else if (pDialog->ReplaceCurrent())
        OnReplaceSel(strFind.c_str(), pDialog->SearchDown(), pDialog->MatchCase(), pDialog->GetReplaceString().c_str());
    else if (pDialog->ReplaceAll())
        OnReplaceAll(strFind.c_str(), pDialog->GetReplaceString().c_str(), pDialog->MatchCase());
    return 0;
}

void CEditView::OnDestroy()
{
    // The dialog stays open, but no view refers to it any more.
    AfxGetEditState().pFindReplaceDlg = nullptr;
    CCtrlView::OnDestroy();
}

void CEditView::OnFindNext(const char* pszFind, bool bNext, bool bCase)
{
    _AFX_EDIT_STATE& state = AfxGetEditState();
    state.strFind = pszFind;
    state.bCase = bCase;
    state.bNext = bNext;
    if (!FindText(state.strFind.c_str(), bNext, bCase))
        OnTextNotFound(state.strFind.c_str());
}

bool CEditView::InitializeReplace()
{
    _AFX_EDIT_STATE& state = AfxGetEditState();
    if (SameAsSelected(state.strFind.c_str(), state.bCase))
        return true;
    // Not ready: find the next occurrence, which the next Replace then replaces.
    if (!FindText(state.strFind.c_str(), state.bNext, state.bCase))
        OnTextNotFound(state.strFind.c_str());
    return false;
}

void CEditView::OnReplaceSel(const char* pszFind, bool bNext, bool bCase, const char* pszReplace)
{
    _AFX_EDIT_STATE& state = AfxGetEditState();
    state.strFind = pszFind;
    state.strReplace = pszReplace;
    state.bCase = bCase;
    state.bNext = bNext;
    if (!InitializeReplace())
        return;

    // The control would cut a replacement that does not fit; refuse it whole instead.
    unsigned nStart = 0;
    unsigned nEnd = 0;
    GetSel(nStart, nEnd);
    const std::size_t nNewLength = static_cast<std::size_t>(GetWindowTextLengthA(m_hWnd)) - (nEnd - nStart) +
                                   state.strReplace.size();
    if (nNewLength > kEditTextLimit) {
        Beep();
        return;
    }
    // No undo record: the replacement cannot be undone.
    SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(state.strReplace.c_str()));
    // From just after the inserted text; a missing next occurrence is silent.
    FindText(state.strFind.c_str(), state.bNext, state.bCase);
}

void CEditView::OnReplaceAll(const char* pszFind, const char* pszReplace, bool bCase)
{
    CWaitCursor wait;
    unsigned nStart = 0;
    unsigned nEnd = 0;
    GetSel(nStart, nEnd);
    SendMessage(EM_SETSEL, 0, 0);
    SendMessage(EM_SCROLLCARET);

    _AFX_EDIT_STATE& state = AfxGetEditState();
    state.strFind = pszFind;
    state.strReplace = pszReplace;
    state.bCase = bCase;
    state.bNext = true;

    // Every occurrence from the start, replaced in one pass over the text and handed to the
    // surface as one new text: the same result as replacing them one by one from the caret,
    // without an edit per occurrence.
    const char* pText = LockBuffer();
    core::ReplaceAllResult result =
        core::ReplaceAll(pText, state.strFind, state.strReplace, state.bCase, AfxGetCodePageRules(), kEditTextLimit);
    UnlockBuffer();

    if (result.nReplaced == 0) {
        // No occurrence: the beep, and the caret stays at the start.
        OnTextNotFound(state.strFind.c_str());
        return;
    }
    if (result.bTooLong) {
        // The text would not fit in the surface: nothing is replaced rather than text cut off.
        Beep();
    } else {
        ReplaceWholeText(result.text);
    }
    SendMessage(EM_SETSEL, nStart, nEnd);
    SendMessage(EM_SCROLLCARET);
}

void CEditView::ReplaceWholeText(const std::string& text)
{
    ::SetWindowTextA(m_hWnd, text.c_str());
    // Replacements leave nothing to undo.
    SendMessage(EM_EMPTYUNDOBUFFER);
    // A text set as a whole counts as a change: for the surface's change mark, and for the
    // change notification, which an edit control does not send for it.
    SendMessage(EM_SETMODIFY, TRUE);
    if (HWND hParent = ::GetParent(m_hWnd))
        ::SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}
