#include "framework/docview/edit_view.h"

#include <cstring>

#include "framework/app/win_app.h"
#include "framework/cmd/cmd_ui.h"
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
    if (m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag(true);
}

// ---- text buffer ----

HLOCAL CEditView::GetControlBufferHandle() const
{
    return reinterpret_cast<HLOCAL>(::SendMessageA(m_hWnd, EM_GETHANDLE, 0, 0));
}

const char* CEditView::LockBuffer() const
{
    if (HLOCAL hBuffer = GetControlBufferHandle()) {
        if (auto* pText = static_cast<const char*>(LocalLock(hBuffer))) {
            m_hLockedBuffer = hBuffer;
            return pText;
        }
    }

    // The copy stays good until the control reports a change of its text.
    const bool bChanged = ::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0) != 0;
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
    }
    return m_pShadowBuffer.get();
}

void CEditView::UnlockBuffer() const
{
    if (m_hLockedBuffer != nullptr) {
        LocalUnlock(m_hLockedBuffer);
        m_hLockedBuffer = nullptr;
    }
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
    // One allocation the control can adopt as its own buffer.
    HLOCAL hText = LocalAlloc(LMEM_MOVEABLE, nLen + 1);
    if (hText == nullptr)
        AfxThrowMemoryException();
    auto* pText = static_cast<char*>(LocalLock(hText));
    if (pText == nullptr) {
        LocalFree(hText);
        AfxThrowMemoryException();
    }
    try {
        if (ar.Read(pText, nLen) != nLen)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    } catch (...) {
        LocalUnlock(hText);
        LocalFree(hText);
        throw;
    }
    pText[nLen] = '\0';
    LocalUnlock(hText);

    DiscardShadow();
    HLOCAL hOldText = GetControlBufferHandle();
    ::SendMessageA(m_hWnd, EM_SETHANDLE, reinterpret_cast<WPARAM>(hText), 0);
    if (hOldText != nullptr && hOldText != hText)
        LocalFree(hOldText);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);

    // A NUL in the file, or a control that kept less, leaves a shorter text than was read.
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
