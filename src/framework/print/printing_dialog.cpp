/*
 * Runs the modeless print status window. Create clears the shared user-abort flag before the
 * window exists. Cancel sets the flag and hides the window rather than destroying it, so
 * AfxAbortProc sees the flag on its next check and the page loop stops.
 */
#include "framework/print/printing_dialog.h"

#include <utility>

#include "framework/print/print_job.h"
#include "framework/res/framework_res.h"

CPrintingDialog::CPrintingDialog(CWnd* pParent, std::string strCaption)
    : CDialog(AFX_IDD_PRINTDLG, pParent), m_strCaption(std::move(strCaption))
{
}

CPrintingDialog::~CPrintingDialog()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CPrintingDialog::Create()
{
    AfxGetWinState().m_bUserAbort = false;
    return CreateModeless();
}

bool CPrintingDialog::OnInitDialog()
{
    SetWindowText(m_strCaption.c_str());
    CenterWindow(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr);
    return true;
}

void CPrintingDialog::SetField(int nID, const std::string& text)
{
    SetDlgItemTextA(m_hWnd, nID, text.c_str());
}

bool CPrintingDialog::PreTranslateMessage(MSG* pMsg)
{
    // Its keys (Escape, Enter, Space on Cancel) work as in any dialog.
    return m_hWnd != nullptr && IsDialogMessageA(m_hWnd, pMsg);
}

void CPrintingDialog::OnCancel()
{
    AfxGetWinState().m_bUserAbort = true;
    // Hidden, not closed: the object and its window stay valid until the job destroys them.
    ShowWindow(SW_HIDE);
}
