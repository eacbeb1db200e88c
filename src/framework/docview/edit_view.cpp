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

CEditView::CEditView() : CCtrlView("EDIT", kEditViewStyle) {}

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
// The text is read through a cached copy, never through the control's own buffer: at load the
// text goes in with WM_SETTEXT and the bytes read from the file become the copy; after a change
// the copy is taken again, once, with WM_GETTEXT. Wine (where we run and measure) keeps an ANSI
// control's text as UTF-16; once the control has adopted or handed out an ANSI buffer
// (EM_SETHANDLE, EM_GETHANDLE) it converts the whole text both ways on every message it handles,
// typing, painting and the idle updates included. Measured with bench_edit_buffer on 1,048,575
// bytes of 70-byte lines, medians of 5 rounds in ms, in two runs on a machine shared with other
// builds (absolute figures are inflated by the load; compare within a column pair):
//
//                                   heavy load             light load
//                                 control's  cached     control's  cached
//                                  buffer    copy        buffer    copy
//   load (one read + hand over)     8543     10600        2307      2217
//   one typed key, painted           415       250          40.9      35.3
//   idle update pass                  29.4       0.75       14.9      11.6
//   find after a change                1.9       2.0         1.49      1.59
//   find again, no change             14.8       0.01        1.35      0.03
//   store (read + write)             107        71           5.1      11.1
//
// The load costs the same either way, and it decides for the window's whole life: once the
// control has adopted our buffer there is no way back to a text without the mirror. Typing and
// the idle pass, which happen all the time, are cheaper through the copy; a store right after a
// change costs one WM_GETTEXT more, a few milliseconds once per save. So every operation goes
// through the copy. The load still reads the file with one request into one buffer, and that
// buffer becomes the copy: no extra copy is made.

void CEditView::InvalidateTextCopy() const
{
    m_bShadowValid = false;
    ++m_nTextGeneration;
}

LRESULT CEditView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == AfxFindReplaceMessage())
        return OnFindReplaceCmd(lParam);
    // Every message that can change the text makes the copy stale, whoever sends it; EN_CHANGE
    // (OnEditChange) covers the control's own changes as well.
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
    case EM_SETHANDLE:
    case EM_GETHANDLE:
    case EM_FMTLINES:
        InvalidateTextCopy();
        break;
    default:
        break;
    }
    return CCtrlView::WindowProc(msg, wParam, lParam);
}

const char* CEditView::LockBuffer() const
{
    // Stale when a message that changes the text went by, or when the control marks a change
    // since the copy was taken (the mark is cleared with every copy).
    const bool bChanged = !m_bShadowValid || ::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0) != 0;
    if (m_pShadowBuffer == nullptr || bChanged) {
        const unsigned nLen = static_cast<unsigned>(GetWindowTextLengthA(m_hWnd));
        if (m_pShadowBuffer == nullptr || m_nShadowSize < nLen + 1) {
            auto pBigger = std::unique_ptr<char[]>(new (std::nothrow) char[nLen + 1]);
            if (pBigger == nullptr)
                AfxThrowMemoryException();
            m_pShadowBuffer = std::move(pBigger);
            m_nShadowSize = nLen + 1;
        }
        const int nCopied = ::GetWindowTextA(m_hWnd, m_pShadowBuffer.get(), static_cast<int>(m_nShadowSize));
        m_pShadowBuffer[nCopied > 0 ? static_cast<unsigned>(nCopied) : 0u] = '\0';
        ::SendMessageA(m_hWnd, EM_SETMODIFY, FALSE, 0);
        m_bShadowValid = true;
    }
    return m_pShadowBuffer.get();
}

void CEditView::UnlockBuffer() const
{
    // The copy is ours: nothing to give back.
}

unsigned CEditView::GetBufferLength() const
{
    const char* pText = LockBuffer();
    const auto nLen = static_cast<unsigned>(std::strlen(pText));
    UnlockBuffer();
    return nLen;
}

void CEditView::DiscardShadow() const
{
    m_pShadowBuffer.reset();
    m_nShadowSize = 0;
    m_bShadowValid = false;
    ++m_nTextGeneration;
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
    // One buffer, filled by one read; it goes to the control and then stays as the copy.
    auto pText = std::unique_ptr<char[]>(new (std::nothrow) char[nLen + 1]);
    if (pText == nullptr)
        AfxThrowMemoryException();
    if (ar.Read(pText.get(), nLen) != nLen)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    pText[nLen] = '\0';

    DiscardShadow();
    ::SetWindowTextA(m_hWnd, pText.get());
    ::InvalidateRect(m_hWnd, nullptr, TRUE);

    // A NUL in the file, or a control that kept less, leaves a shorter text than was read.
    if (static_cast<unsigned>(GetWindowTextLengthA(m_hWnd)) < nLen)
        AfxThrowMemoryException();
    m_pShadowBuffer = std::move(pText);
    m_nShadowSize = nLen + 1;
    m_bShadowValid = true;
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
