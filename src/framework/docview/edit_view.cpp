#include "framework/docview/edit_view.h"

#include <cstring>

#include "framework/app/win_app.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/dialog/find_replace_dialog.h"
#include "framework/docview/document.h"
#include "framework/files/archive.h"
#include "framework/files/exceptions.h"
#include "framework/files/file.h"
#include "framework/frame/frame_wnd.h"
#include "framework/res/framework_res.h"
#include "framework/text/text_surface.h"

namespace {
constexpr DWORD kEditViewStyle =
    AFX_WS_DEFAULT_VIEW | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE | ES_NOHIDESEL;
}

const CommandEntry CEditView::s_commandEntries[] = {
    CommandRow<&CEditView::OnEditUndo>(ID_EDIT_UNDO),
    UpdateRow<&CEditView::OnUpdateEditUndo>(ID_EDIT_UNDO),
    CommandRow<&CEditView::OnEditCut>(ID_EDIT_CUT),
    UpdateRow<&CEditView::OnUpdateNeedSel>(ID_EDIT_CUT),
    CommandRow<&CEditView::OnEditCopy>(ID_EDIT_COPY),
    UpdateRow<&CEditView::OnUpdateNeedSel>(ID_EDIT_COPY),
    CommandRow<&CEditView::OnEditPaste>(ID_EDIT_PASTE),
    UpdateRow<&CEditView::OnUpdateNeedClip>(ID_EDIT_PASTE),
    CommandRow<&CEditView::OnEditClear>(ID_EDIT_CLEAR),
    UpdateRow<&CEditView::OnUpdateNeedSel>(ID_EDIT_CLEAR),
    CommandRow<&CEditView::OnEditSelectAll>(ID_EDIT_SELECT_ALL),
    UpdateRow<&CEditView::OnUpdateNeedText>(ID_EDIT_SELECT_ALL),
    CommandRow<&CEditView::OnEditFind>(ID_EDIT_FIND),
    UpdateRow<&CEditView::OnUpdateNeedText>(ID_EDIT_FIND),
    CommandRow<&CEditView::OnEditReplace>(ID_EDIT_REPLACE),
    UpdateRow<&CEditView::OnUpdateNeedText>(ID_EDIT_REPLACE),
    CommandRow<&CEditView::OnEditRepeat>(ID_EDIT_REPEAT),
    UpdateRow<&CEditView::OnUpdateNeedFind>(ID_EDIT_REPEAT),
};
DEFINE_COMMAND_TABLE(CEditView)

CEditView::CEditView() : CCtrlView(TextSurfaceClassName(), kEditViewStyle) {}

CEditView::~CEditView() = default;

int CEditView::OnCreate(CREATESTRUCTA* pCreate)
{
    if (CCtrlView::OnCreate(pCreate) == -1)
        return -1;
    SendMessage(EM_LIMITTEXT, kEditTextLimit, 0);
    SetTabStops(m_nTabStops);
    return 0;
}

void CEditView::SetTabStops(int nTabStops)
{
    m_nTabStops = nTabStops;
    SendMessage(EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&m_nTabStops));
}

void CEditView::OnSetFont(HFONT hFont, bool bRedraw)
{
    Default();
    (void)hFont;
    (void)bRedraw;
    // Tab stops are measured in the font: measure them again.
    SetTabStops(m_nTabStops);
}

void CEditView::OnContextMenu(HWND, POINT)
{
    // The control's own context menu is never shown.
}

bool CEditView::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
        OnEditChange();
    // The notification goes on to the frame as well.
    return CCtrlView::OnChildNotify(msg, wParam, lParam, pResult);
}

void CEditView::OnEditChange()
{
    InvalidateTextCopy();
    if (m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag(true);
}

// ---- text buffer ----
//
// The text is read where it lies, in the surface's own buffer: find, printing and the store see
// the bytes without a copy. The surface keeps the whole text as one block with a NUL after it for
// as long as nothing changes it, so reading it again costs nothing.

void CEditView::InvalidateTextCopy() const
{
    ++m_nTextGeneration;
}

LRESULT CEditView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == AfxFindReplaceMessage())
        return OnFindReplaceCmd(lParam);
    // Every message that can change the text starts a new generation of it, whoever sends it;
    // EN_CHANGE (OnEditChange) covers the surface's own changes as well.
    switch (msg) {
    case WM_SETTEXT:
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION:
    case EM_REPLACESEL:
    case EM_UNDO:
        InvalidateTextCopy();
        break;
    default:
        break;
    }
    return CCtrlView::WindowProc(msg, wParam, lParam);
}

const char* CEditView::LockBuffer() const
{
    const char* pText = LockTextSurfaceText(m_hWnd);
    if (pText == nullptr)
        AfxThrowMemoryException();
    return pText;
}

void CEditView::UnlockBuffer() const
{
    // The text stays the surface's: nothing to give back.
}

unsigned CEditView::GetBufferLength() const
{
    return static_cast<unsigned>(GetWindowTextLengthA(m_hWnd));
}

void CEditView::SerializeRaw(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteToArchive(ar);
        return;
    }
    CFile* pFile = ar.GetFile();
    const unsigned long long nFileLen = pFile->GetLength();
    if (nFileLen > kEditTextLimit) {
        AfxMessageBox(AFX_IDP_FILE_TOO_LARGE, MB_OK | MB_ICONEXCLAMATION);
        AfxThrowUserException();
    }
    ReadFromArchive(ar, static_cast<unsigned>(nFileLen));
}

void CEditView::ReadFromArchive(CArchive& ar, unsigned nLen)
{
    // One buffer, filled by one read, handed to the surface whole.
    auto pText = std::unique_ptr<char[]>(new (std::nothrow) char[nLen + 1]);
    if (pText == nullptr)
        AfxThrowMemoryException();
    if (ar.Read(pText.get(), nLen) != nLen)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    pText[nLen] = '\0';

    InvalidateTextCopy();
    ::SetWindowTextA(m_hWnd, pText.get());
    ::InvalidateRect(m_hWnd, nullptr, TRUE);

    // A NUL in the file, or a surface that kept less, leaves a shorter text than was read.
    if (static_cast<unsigned>(GetWindowTextLengthA(m_hWnd)) < nLen)
        AfxThrowMemoryException();
}

void CEditView::WriteToArchive(CArchive& ar)
{
    const char* pText = LockBuffer();
    const auto nLen = static_cast<unsigned>(std::strlen(pText));
    try {
        ar.Write(pText, nLen);
    } catch (...) {
        UnlockBuffer();
        throw;
    }
    UnlockBuffer();
}

// ---- editing commands ----

void CEditView::OnEditUndo()
{
    SendMessage(EM_UNDO);
}

void CEditView::OnEditCut()
{
    SendMessage(WM_CUT);
}

void CEditView::OnEditCopy()
{
    SendMessage(WM_COPY);
}

void CEditView::OnEditPaste()
{
    SendMessage(WM_PASTE);
}

void CEditView::OnEditClear()
{
    SendMessage(WM_CLEAR);
}

void CEditView::OnEditSelectAll()
{
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
}

void CEditView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SendMessage(EM_CANUNDO) != 0);
}

void CEditView::OnUpdateNeedSel(CCmdUI* pCmdUI)
{
    DWORD nStart = 0;
    DWORD nEnd = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    pCmdUI->Enable(nStart != nEnd);
}

void CEditView::OnUpdateNeedClip(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsClipboardFormatAvailable(CF_TEXT) != FALSE);
}

void CEditView::OnUpdateNeedText(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetWindowTextLengthA(m_hWnd) != 0);
}
