/*
 * Runs dialogs from template resources, either modal through DoModal or modeless through
 * CreateModeless. Both choose the owner the same way and pass this object to DialogProc as the
 * creation parameter. DialogProc binds the object to the window on WM_INITDIALOG and calls
 * OnInitDialog. It leaves every other message to the system's dialog handling. OnCommand sends
 * IDOK and IDCANCEL to OnOK and OnCancel, which end the dialog, and CenterWindow places the dialog
 * over its owner inside the monitor's work area.
 */
#include "framework/dialog/dialog.h"

#include "core/window_placement.h"
#include "framework/app/win_app.h"

INT_PTR CDialog::DoModal()
{
    // The owner is picked in order: the handle from SetOwnerWindow, then the parent's window, then
    // (next line) the main window. A null result makes an unowned dialog.
    HWND hOwner = m_hWndOwner != nullptr ? m_hWndOwner : m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    if (hOwner == nullptr && AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd != nullptr)
        hOwner = AfxGetApp()->m_pMainWnd->m_hWnd;
    // The system disables the owner while the dialog runs its own loop and reactivates it after.
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_nIDTemplate), hOwner, &CDialog::DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

bool CDialog::CreateModeless()
{
    HWND hOwner = m_hWndOwner != nullptr ? m_hWndOwner : m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    if (hOwner == nullptr && AfxGetApp() != nullptr && AfxGetApp()->m_pMainWnd != nullptr)
        hOwner = AfxGetApp()->m_pMainWnd->m_hWnd;
    // WM_INITDIALOG, and so OnInitDialog, runs before CreateDialogParamA returns, so the object is
    // already bound when this reports success.
    return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_nIDTemplate), hOwner, &CDialog::DialogProc,
                              reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) {
        // Bound now, so every later message reaches the object through the window procedure.
        auto* pDialog = reinterpret_cast<CDialog*>(lParam);
        pDialog->SubclassWindow(hWnd);
        // An exception from OnInitDialog must not cross the system's dialog code. It is reported
        // and the dialog is ended with -1, which DoModal then returns.
        try {
            return pDialog->OnInitDialog() ? TRUE : FALSE;
        } catch (...) {
            MSG m{hWnd, msg, wParam, lParam, 0, {}};
            AfxProcessWndProcException(m);
            ::EndDialog(hWnd, -1);
            return FALSE;
        }
    }
    // FALSE leaves the message to the system's default dialog handling.
    return FALSE;
}

bool CDialog::OnInitDialog()
{
    CenterWindow();
    return true;  // the system puts the focus on the first control
}

void CDialog::EndDialog(INT_PTR nResult)
{
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:  // Escape and the close box
        OnCancel();
        return true;
    default:
        // Any other id follows the ordinary command route.
        return CWnd::OnCommand(wParam, lParam);
    }
}

void CDialog::CenterWindow(HWND hWndAlternateOwner)
{
    HWND hOwner = hWndAlternateOwner != nullptr ? hWndAlternateOwner : GetWindow(m_hWnd, GW_OWNER);
    RECT dialog{};
    GetWindowRect(m_hWnd, &dialog);

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    RECT over{};
    // A hidden or minimised owner gives no useful rectangle, so the dialog centres over the
    // primary monitor's work area instead.
    if (hOwner != nullptr && ::IsWindowVisible(hOwner) && !IsIconic(hOwner)) {
        GetWindowRect(hOwner, &over);
        GetMonitorInfoA(MonitorFromWindow(hOwner, MONITOR_DEFAULTTONEAREST), &monitor);
    } else {
        GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
        over = monitor.rcWork;
    }
    const RECT& work = monitor.rcWork;
    // The size comes from the current window rectangle and is not changed (SWP_NOSIZE below); only
    // the position is computed.
    const core::Rect placed =
        core::CenterWithin(dialog.right - dialog.left, dialog.bottom - dialog.top,
                              {over.left, over.top, over.right, over.bottom},
                              {work.left, work.top, work.right, work.bottom});
    SetWindowPos(m_hWnd, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
