#include "framework/dialog/find_replace_dialog.h"

#include <cstring>
#include <string_view>

#include "framework/docview/code_page_rules.h"
#include "framework/docview/edit_state.h"

UINT AfxFindReplaceMessage()
{
    static const UINT nMessage = RegisterWindowMessageA(FINDMSGSTRINGA);
    return nMessage;
}

namespace {
// Registered as the program starts, before any dialog can send it.
const UINT g_nFindReplaceMessageAtStart = AfxFindReplaceMessage();

void CopyCut(char (&buffer)[CFindReplaceDialog::kBufferSize], const char* pszText)
{
    const std::string_view cut =
        core::CutToBytes(pszText != nullptr ? pszText : "", CFindReplaceDialog::kBufferSize - 1, AfxGetCodePageRules());
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
}
}  // namespace

CFindReplaceDialog::CFindReplaceDialog()
{
    m_fr.lStructSize = sizeof(m_fr);
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.wFindWhatLen = kBufferSize;
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = kBufferSize;
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
}

CFindReplaceDialog::~CFindReplaceDialog()
{
    // A dialog destroyed without its closing request (its owner window went first) leaves no
    // reference behind.
    _AFX_EDIT_STATE& state = AfxGetEditState();
    if (state.pFindReplaceDlg == this)
        state.pFindReplaceDlg = nullptr;
}

bool CFindReplaceDialog::Create(bool bFindDialogOnly, const char* pszFindWhat, const char* pszReplaceWith,
                                DWORD dwFlags, CWnd* pParentWnd)
{
    CopyCut(m_szFindWhat, pszFindWhat);
    CopyCut(m_szReplaceWith, pszReplaceWith);
    m_fr.Flags = dwFlags;
    m_fr.hwndOwner = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    m_fr.hInstance = GetModuleHandleA(nullptr);

    HWND hWnd = nullptr;
    m_bCreating = true;
    {
        // The dialog window is bound to this object before its first message.
        CWndCreateScope scope(this);
        hWnd = bFindDialogOnly ? ::FindTextA(&m_fr) : ::ReplaceTextA(&m_fr);
    }
    m_bCreating = false;
    if (hWnd == nullptr) {
        if (m_hWnd != nullptr)
            UnsubclassWindow();
        return false;
    }
    return true;
}

CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    const auto* pRecord = reinterpret_cast<const FINDREPLACEA*>(lParam);
    return pRecord != nullptr ? reinterpret_cast<CFindReplaceDialog*>(pRecord->lCustData) : nullptr;
}

bool CFindReplaceDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return false;
    return IsDialogMessageA(m_hWnd, pMsg) != FALSE;
}

bool CFindReplaceDialog::OnCommand(WPARAM, LPARAM)
{
    return false;
}

void CFindReplaceDialog::PostNcDestroy()
{
    // A dialog that failed while being created is deleted by whoever tried to create it.
    if (!m_bCreating)
        delete this;
}
