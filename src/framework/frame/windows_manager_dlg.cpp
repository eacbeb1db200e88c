/*
 * Fills a multiple-selection list with the frame's document windows and applies Activate, Save,
 * Close and the arrange buttons to the selected entries; each entry carries its window handle as
 * item data. ListedWindows decides what is shown. When the MDI client has a client-area object the
 * entries follow its tab order; otherwise they are the client's children from the top of the
 * z-order. Every fill is followed by selecting the active window's entry and then by
 * UpdateButtons, because refilling clears the selection the buttons depend on. OnCommand routes
 * list notifications and button clicks to these steps.
 */
#include "framework/frame/windows_manager_dlg.h"

#include <algorithm>

#include "framework/docview/document.h"
#include "framework/frame/mdi_child_wnd_ex.h"
#include "framework/frame/mdi_frame_wnd.h"
#include "framework/res/framework_res.h"
#include "framework/tabs/mdi_client_area_wnd.h"

namespace {

// Captions longer than this are cut in the list.
constexpr int kMaxListedCaption = 255;

// Null for a handle that has no permanent window object, or whose object is not an MDI child.
CMDIChildWnd* ChildOf(HWND hWnd)
{
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hWnd));
}

bool HasSystemMenu(HWND hWnd)
{
    return (GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_SYSMENU) != 0;
}

}  // namespace

CMFCWindowsManagerDialog::CMFCWindowsManagerDialog(CMDIFrameWnd* pMDIFrame, bool bHelpButton)
    : CDialogEx(AFX_IDD_WINDOWS_DLG, pMDIFrame), m_pMDIFrame(pMDIFrame), m_bHelpButton(bHelpButton)
{
}

std::vector<HWND> CMFCWindowsManagerDialog::ListedWindows() const
{
    std::vector<HWND> windows;
    if (m_pMDIFrame == nullptr || m_pMDIFrame->m_hWndMDIClient == nullptr)
        return windows;
    std::vector<HWND> candidates;
    if (CMDIClientAreaWnd* pArea = CMDIClientAreaWnd::FromClient(m_pMDIFrame->m_hWndMDIClient)) {
        candidates = pArea->GetTabOrder();
    } else {
        for (HWND h = GetWindow(m_pMDIFrame->m_hWndMDIClient, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
            candidates.push_back(h);
    }
    for (HWND hWnd : candidates) {
        CMDIChildWnd* pChild = ChildOf(hWnd);
        if (pChild == nullptr)
            continue;
        auto* pChildEx = dynamic_cast<CMDIChildWndEx*>(pChild);
        // Extended children decide for themselves whether they are listed; any other child is
        // listed only while it is visible.
        if (pChildEx != nullptr ? pChildEx->CanShowOnWindowsList() : ::IsWindowVisible(hWnd) != FALSE)
            windows.push_back(hWnd);
    }
    return windows;
}

bool CMFCWindowsManagerDialog::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // The help button stays in the template and is only hidden.
    if (!m_bHelpButton)
        ::ShowWindow(Item(IDHELP), SW_HIDE);
    FillWindowList();
    SelectActiveWindow();
    UpdateButtons();
    return true;
}

// Item data is compared with the active child's handle; with no frame or no active window nothing
// matches and no entry is selected. LB_SETSEL suits the list's multiple selection, and the caret
// moves to the matching entry too.
void CMFCWindowsManagerDialog::SelectActiveWindow()
{
    HWND hActive = m_pMDIFrame != nullptr ? reinterpret_cast<HWND>(::SendMessageA(m_pMDIFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)) : nullptr;
    HWND hList = Item(AFX_IDC_WINDOWS_LIST);
    const int count = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<HWND>(::SendMessageA(hList, LB_GETITEMDATA, i, 0)) == hActive) {
            ::SendMessageA(hList, LB_SETSEL, TRUE, i);
            ::SendMessageA(hList, LB_SETCARETINDEX, i, FALSE);
        }
    }
}

void CMFCWindowsManagerDialog::RefillAfterCommand()
{
    FillWindowList();
    SelectActiveWindow();
    UpdateButtons();
    // A grey control keeps no keys: without this, Down, Tab, Enter and even Esc would go nowhere.
    HWND hFocus = ::GetFocus();
    // With lParam TRUE, WM_NEXTDLGCTL takes wParam as the control to focus, here the list.
    if (hFocus == nullptr || !::IsChild(m_hWnd, hFocus) || !::IsWindowEnabled(hFocus))
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(AFX_IDC_WINDOWS_LIST)), TRUE);
}

void CMFCWindowsManagerDialog::FillWindowList()
{
    HWND hList = Item(AFX_IDC_WINDOWS_LIST);
    ::SendMessageA(hList, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    // The list's own font is selected so the measured widths match the drawn captions; the old
    // font is put back before the context is released.
    HDC hdc = GetDC(hList);
    HGDIOBJ oldFont = SelectObject(hdc, reinterpret_cast<HFONT>(::SendMessageA(hList, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (HWND hWnd : ListedWindows()) {
        // GetWindowText cuts a caption at 255 characters so it fits the buffer with its
        // terminator.
        char caption[kMaxListedCaption + 1] = "";
        ::GetWindowTextA(hWnd, caption, static_cast<int>(sizeof(caption)));
        // Item data goes to the index LB_ADDSTRING reports, which is where the string actually
        // landed if the list sorts.
        const int index = static_cast<int>(::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption)));
        ::SendMessageA(hList, LB_SETITEMDATA, index, reinterpret_cast<LPARAM>(hWnd));
        SIZE size{};
        GetTextExtentPoint32A(hdc, caption, static_cast<int>(std::char_traits<char>::length(caption)), &size);
        // For captions of 120 and 400 pixels widest ends at 400, and with a 2-pixel edge the
        // extent set below is 404.
        widest = std::max<int>(widest, size.cx);
    }
    SelectObject(hdc, oldFont);
    ReleaseDC(hList, hdc);
    // Scrolled sideways as far as the widest caption needs.
    ::SendMessageA(hList, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 2 * GetSystemMetrics(SM_CXEDGE)), 0);
    ::SendMessageA(hList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hList, nullptr, TRUE);
}

std::vector<HWND> CMFCWindowsManagerDialog::SelectedWindows() const
{
    std::vector<HWND> selected;
    HWND hList = Item(AFX_IDC_WINDOWS_LIST);
    const int count = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETSEL is positive for a selected entry; the handles come back in list order.
        if (::SendMessageA(hList, LB_GETSEL, i, 0) > 0)
            selected.push_back(reinterpret_cast<HWND>(::SendMessageA(hList, LB_GETITEMDATA, i, 0)));
    }
    return selected;
}

void CMFCWindowsManagerDialog::UpdateButtons()
{
    const std::vector<HWND> selected = SelectedWindows();
    const std::vector<HWND> listed = ListedWindows();
    // Save stays available when any selected window is not a read-only extended child; children of
    // other classes count as savable.
    bool bCanSave = false;
    for (HWND hWnd : selected) {
        auto* pChild = dynamic_cast<CMDIChildWndEx*>(ChildOf(hWnd));
        bCanSave = bCanSave || pChild == nullptr || !pChild->IsReadOnly();
    }
    // Close needs a selection with every selected window enabled; one disabled window greys the
    // button.
    bool bCanClose = !selected.empty();
    for (HWND hWnd : selected)
        bCanClose = bCanClose && ::IsWindowEnabled(hWnd);
    // Arranging needs every listed window to have a system menu; tabbed windows have none.
    const bool bAllHaveSysMenu = !listed.empty() && std::all_of(listed.begin(), listed.end(), HasSystemMenu);
    EnableWindow(Item(AFX_IDC_WINDOWS_ACTIVATE), selected.size() == 1);
    EnableWindow(Item(AFX_IDC_WINDOWS_SAVE), bCanSave);
    EnableWindow(Item(AFX_IDC_WINDOWS_CLOSE), bCanClose);
    // Cascade and tile need at least two selected; with three listed windows and one lacking a
    // system menu, all four arrange buttons go grey.
    EnableWindow(Item(AFX_IDC_WINDOWS_CASCADE), selected.size() > 1 && bAllHaveSysMenu);
    EnableWindow(Item(AFX_IDC_WINDOWS_TILE_HORZ), selected.size() > 1 && bAllHaveSysMenu);
    EnableWindow(Item(AFX_IDC_WINDOWS_TILE_VERT), selected.size() > 1 && bAllHaveSysMenu);
    EnableWindow(Item(AFX_IDC_WINDOWS_MINIMIZE), !selected.empty() && bAllHaveSysMenu);
}

void CMFCWindowsManagerDialog::OnActivate()
{
    const std::vector<HWND> selected = SelectedWindows();
    if (selected.size() != 1)
        return;
    // A minimized window is restored before it is activated, and then the dialog ends with IDOK.
    if (IsIconic(selected.front()))
        ::SendMessageA(m_pMDIFrame->m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(selected.front()), 0);
    ::SendMessageA(m_pMDIFrame->m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(selected.front()), 0);
    EndDialog(IDOK);
}

void CMFCWindowsManagerDialog::OnSave()
{
    for (HWND hWnd : SelectedWindows()) {
        CMDIChildWnd* pChild = ChildOf(hWnd);
        auto* pChildEx = dynamic_cast<CMDIChildWndEx*>(pChild);
        // Handles that are not MDI children, and read-only extended children, are skipped.
        if (pChild == nullptr || (pChildEx != nullptr && pChildEx->IsReadOnly()))
            continue;
        // As File Save does it: to the document's file, or through Save As when it has none.
        if (CDocument* pDoc = pChild->GetActiveDocument())
            pDoc->DoFileSave();
    }
    RefillAfterCommand();
}

void CMFCWindowsManagerDialog::OnClose()
{
    const std::vector<HWND> selected = SelectedWindows();
    // From the last entry to the first; a window still there after its close request was kept
    // by the user (a cancelled save prompt), and the rest stay open too.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        // A window already gone, closed along with an earlier one, is skipped.
        if (!IsWindow(*it))
            continue;
        ::SendMessageA(*it, WM_CLOSE, 0, 0);
        if (IsWindow(*it))
            break;
    }
    RefillAfterCommand();
}

void CMFCWindowsManagerDialog::OnArrange(UINT nButton)
{
    const std::vector<HWND> selected = SelectedWindows();
    HWND hClient = m_pMDIFrame->m_hWndMDIClient;
    // Selected windows that are minimized are restored and, except for Minimize, unselected ones
    // are minimized. The MDI client's cascade or tile leaves minimized windows alone, so it acts
    // on the selection only.
    for (HWND hWnd : ListedWindows()) {
        const bool bSelected = std::find(selected.begin(), selected.end(), hWnd) != selected.end();
        if (bSelected && IsIconic(hWnd))
            ::SendMessageA(hClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWnd), 0);
        else if (!bSelected && nButton != AFX_IDC_WINDOWS_MINIMIZE)
            ::ShowWindow(hWnd, SW_MINIMIZE);
    }
    switch (nButton) {
    case AFX_IDC_WINDOWS_CASCADE: ::SendMessageA(hClient, WM_MDICASCADE, 0, 0); break;
    case AFX_IDC_WINDOWS_TILE_HORZ: ::SendMessageA(hClient, WM_MDITILE, MDITILE_HORIZONTAL, 0); break;
    case AFX_IDC_WINDOWS_TILE_VERT: ::SendMessageA(hClient, WM_MDITILE, MDITILE_VERTICAL, 0); break;
    case AFX_IDC_WINDOWS_MINIMIZE:
        for (HWND hWnd : selected)
            ::ShowWindow(hWnd, SW_MINIMIZE);
        break;
    default: break;
    }
    // Only the buttons are updated; arranging closes no window, so the list stays as it was.
    UpdateButtons();
}

bool CMFCWindowsManagerDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word holds the control ID and the high word the notification code; every list
    // notification is consumed, and a double-click activates like the button.
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    switch (nID) {
    case AFX_IDC_WINDOWS_LIST:
        if (nCode == LBN_SELCHANGE)
            UpdateButtons();
        else if (nCode == LBN_DBLCLK)
            OnActivate();
        return true;
    case AFX_IDC_WINDOWS_ACTIVATE: OnActivate(); return true;
    case AFX_IDC_WINDOWS_SAVE: OnSave(); return true;
    case AFX_IDC_WINDOWS_CLOSE: OnClose(); return true;
    case AFX_IDC_WINDOWS_CASCADE:
    case AFX_IDC_WINDOWS_TILE_HORZ:
    case AFX_IDC_WINDOWS_TILE_VERT:
    case AFX_IDC_WINDOWS_MINIMIZE:
        OnArrange(nID);
        return true;
    default:
        return CDialogEx::OnCommand(wParam, lParam);
    }
}
