/*
 * Wraps comctl32 property sheets. CPropertySheet::Create turns each added CPropertyPage into a
 * platform page whose lParam carries the page object, then opens the sheet modeless and centres it
 * over its owner. PageProc reads that pointer back on the page's WM_INITDIALOG and subclasses the
 * page window. From then on CPropertyPage::WindowProc routes WM_COMMAND to OnControlCommand and
 * WM_NOTIFY to OnSetActive or OnNotify. The sheet gets keys only when the caller's loop calls
 * PreTranslateMessage. After each command, and each key the sheet consumed, DestroyIfEnded checks
 * whether the platform sheet has finished and destroys the window.
 */
#include "framework/dialog/property_sheet.h"

#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

// ---- CPropertyPage ----

INT_PTR CALLBACK CPropertyPage::PageProc(HWND hWnd, UINT msg, WPARAM, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) {
        // For a page, WM_INITDIALOG's lParam points to the platform's PROPSHEETPAGEA, whose own
        // lParam holds the CPropertyPage stored in Create.
        const auto* pPageInfo = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        auto* pPage = reinterpret_cast<CPropertyPage*>(pPageInfo->lParam);
        pPage->SubclassWindow(hWnd);
        try {
            return pPage->OnInitDialog() ? TRUE : FALSE;
        } catch (...) {
            MSG m{hWnd, msg, 0, lParam, 0, {}};
            // The exception is reported and swallowed; unlike CDialog, the page is not ended, so
            // the sheet keeps running.
            AfxProcessWndProcException(m);
            return FALSE;
        }
    }
    return FALSE;
}

bool CPropertyPage::OnControlCommand(UINT, UINT, HWND)
{
    return false;
}

bool CPropertyPage::OnNotify(NMHDR*, LRESULT*)
{
    return false;
}

LRESULT CPropertyPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        if (OnControlCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
            return 0;
        break;
    case WM_NOTIFY: {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        // PSN_SETACTIVE is answered with 0, which lets the page become active; OnSetActive cannot
        // refuse it.
        if (pHeader->code == static_cast<UINT>(PSN_SETACTIVE)) {
            OnSetActive();
            return 0;
        }
        LRESULT result = 0;
        if (OnNotify(pHeader, &result))
            return result;
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

// ---- CPropertySheet ----

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // GetSheet reads this back; a page added to a second sheet points at that one.
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

bool CPropertySheet::Create(CWnd* pParentWnd)
{
    std::vector<HPROPSHEETPAGE> pages;
    // A page the platform fails to make is skipped and the sheet shows the rest.
    for (CPropertyPage* pPage : m_pages) {
        PROPSHEETPAGEA page{};
        page.dwSize = sizeof(page);
        page.dwFlags = PSP_DEFAULT;
        page.hInstance = GetModuleHandleA(nullptr);
        page.pszTemplate = MAKEINTRESOURCEA(pPage->m_nIDTemplate);
        page.pfnDlgProc = &CPropertyPage::PageProc;
        page.lParam = reinterpret_cast<LPARAM>(pPage);
        if (HPROPSHEETPAGE hPage = CreatePropertySheetPageA(&page))
            pages.push_back(hPage);
    }
    // With no page made, no sheet is opened.
    if (pages.empty())
        return false;
    // caption is kept in a local that lives until PropertySheetA has read pszCaption.
    const std::string caption = AfxLoadString(m_nIDCaption);
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof(header);
    // PSH_MODELESS makes PropertySheetA return the sheet's window at once instead of running its
    // own loop; PSH_NOAPPLYNOW removes the Apply button.
    header.dwFlags = PSH_MODELESS | PSH_NOAPPLYNOW;
    header.hwndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    header.hInstance = GetModuleHandleA(nullptr);
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(pages.size());
    header.phpage = pages.data();
    const auto hWnd = reinterpret_cast<HWND>(PropertySheetA(&header));
    // Both null and -1 count as failure here.
    if (hWnd == nullptr || hWnd == reinterpret_cast<HWND>(-1))
        return false;
    SubclassWindow(hWnd);
    // One button, Close: changes made on the pages take effect at once, there is nothing to undo.
    ::SendMessageA(m_hWnd, PSM_CANCELTOCLOSE, 0, 0);
    if (HWND hCancel = GetDlgItem(m_hWnd, IDCANCEL))
        ::ShowWindow(hCancel, SW_HIDE);
    if (HWND hOk = GetDlgItem(m_hWnd, IDOK))
        ::SetWindowTextA(hOk, AfxLoadString(AFX_IDS_SHEET_CLOSE).c_str());
    // Over the owner, like a dialog.
    if (pParentWnd != nullptr && pParentWnd->m_hWnd != nullptr) {
        RECT owner{};
        RECT sheet{};
        ::GetWindowRect(pParentWnd->m_hWnd, &owner);
        ::GetWindowRect(m_hWnd, &sheet);
        // Centres the sheet over the owner, with negative positions clamped to 0. For example, an
        // owner at left 20 that is 300 wide and a sheet 500 wide give x = 20 + (300 - 500) / 2 =
        // -80, which becomes 0.
        const int x = owner.left + ((owner.right - owner.left) - (sheet.right - sheet.left)) / 2;
        const int y = owner.top + ((owner.bottom - owner.top) - (sheet.bottom - sheet.top)) / 2;
        ::SetWindowPos(m_hWnd, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // OnInitSheet runs only after the window is subclassed, its buttons changed and the sheet
    // moved.
    OnInitSheet();
    return true;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == nullptr)
        return -1;
    // The index comes from the tab control, so it counts tabs as shown. It is -1 when there is no
    // window, no tab control or no selection.
    HWND hTab = PropSheet_GetTabControl(m_hWnd);
    return hTab != nullptr ? TabCtrl_GetCurSel(hTab) : -1;
}

bool CPropertySheet::SetActivePage(int nIndex)
{
    // A null page handle makes PropSheet_SetCurSel select by index.
    return m_hWnd != nullptr && PropSheet_SetCurSel(m_hWnd, nullptr, nIndex) != FALSE;
}

bool CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages are offered to the sheet; everything else goes on to the caller's
    // handling.
    if (m_hWnd == nullptr || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return false;
    // A control that wants every key (the keyboard page's shortcut field) gets it as it is.
    if (pMsg->hwnd != nullptr && (::SendMessageA(pMsg->hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(pMsg)) &
                                  DLGC_WANTALLKEYS) != 0 &&
        pMsg->message != WM_CHAR)
        return false;
    // After the sheet consumes a key, Esc or Enter may have ended it, so the end check follows at
    // once.
    if (PropSheet_IsDialogMessage(m_hWnd, pMsg) == FALSE)
        return false;
    DestroyIfEnded();
    return true;
}

bool CPropertySheet::OnCommand(WPARAM, LPARAM)
{
    // The sheet's own buttons belong to the platform's procedure.
    return false;
}

LRESULT CPropertySheet::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The base handles the message first, so a Close pressed with the mouse, or the close box
    // (WM_SYSCOMMAND), has already ended the sheet when the check runs.
    const LRESULT result = CWnd::WindowProc(msg, wParam, lParam);
    if (msg == WM_COMMAND || msg == WM_SYSCOMMAND)
        DestroyIfEnded();
    return result;
}

void CPropertySheet::DestroyIfEnded()
{
    // A modeless platform sheet signals that it ended by having no current page, but its window
    // stays, so it is destroyed here.
    if (m_hWnd != nullptr && PropSheet_GetCurrentPageHwnd(m_hWnd) == nullptr)
        DestroyWindow();
}
