// The document-tab side of the extended MDI frame: the tabbed client area, the order of the
// document windows, the keys that move between them and the window-manager dialog.
#include "framework/frame/mdi_frame_wnd_ex.h"

#include <algorithm>

#include "framework/frame/windows_manager_dlg.h"

CMFCTabCtrl::Options CMDIFrameWndEx::TabOptionsFrom(const CMDITabInfo& params)
{
    CMFCTabCtrl::Options options;
    options.style = params.m_style;
    options.closeOnActive = params.m_bActiveTabCloseButton;
    options.autoColor = params.m_bAutoColor;
    options.documentList = params.m_bDocumentMenu;
    options.enableSwap = params.m_bEnableTabSwap;
    options.flatFrame = params.m_bFlatFrame;
    options.borderSize = params.m_nTabBorderSize;
    return options;
}

std::vector<HWND> CMDIFrameWndEx::GetDocumentWindows() const
{
    if (m_wndClientArea.AreTabsEnabled())
        return m_wndClientArea.GetTabOrder();
    // Without tabs: in the order the windows were made, as the MDI client numbers them.
    std::vector<HWND> windows;
    for (HWND h = m_hWndMDIClient != nullptr ? GetWindow(m_hWndMDIClient, GW_CHILD) : nullptr; h != nullptr;
         h = GetWindow(h, GW_HWNDNEXT)) {
        if (dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(h)) != nullptr && ::IsWindowVisible(h))
            windows.push_back(h);
    }
    std::sort(windows.begin(), windows.end(), [](HWND a, HWND b) { return ::GetDlgCtrlID(a) < ::GetDlgCtrlID(b); });
    return windows;
}

void CMDIFrameWndEx::ShowWindowsDialog()
{
    CMFCWindowsManagerDialog dialog(this, m_bWindowsDialogHelp);
    dialog.DoModal();
}

bool CMDIFrameWndEx::TranslateTabKeys(const MSG* pMsg)
{
    if (!m_wndClientArea.AreTabsEnabled() || pMsg->message != WM_KEYDOWN || (GetKeyState(VK_CONTROL) & 0x8000) == 0 ||
        (GetKeyState(VK_MENU) & 0x8000) != 0)
        return false;
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive == nullptr)
        return false;
    const bool bShift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (pMsg->wParam) {
    case VK_TAB:
    case VK_F6:
        // The next (previous) window in the tabs' order, wrapping around.
        ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, reinterpret_cast<WPARAM>(pActive->m_hWnd), bShift ? 1 : 0);
        return true;
    case VK_F4:
        if (bShift)
            return false;
        // The window's normal close, which asks to save a modified document.
        pActive->SendMessage(WM_CLOSE);
        return true;
    default:
        return false;
    }
}
