// The document window of the extended frame classes: it can lie on a tab of the main frame's
// tabbed client area. It answers the questions the tabs and the window-manager dialog ask of
// it, and tells the tabbed area when it is shown, hidden, activated, retitled or destroyed.
#pragma once

#include <string>

#include "framework/frame/mdi_frame_wnd.h"

class CMDIClientAreaWnd;

class CMDIChildWndEx : public CMDIChildWnd {
public:
    CMDIChildWndEx() = default;

    // Whether the window is shown on a tab: while it is visible (its own visibility: at
    // start-up the main window is still hidden when the first document window appears).
    virtual bool CanShowOnMDITabs() const { return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0; }
    // Whether the window-manager dialog lists it.
    virtual bool CanShowOnWindowsList() const { return true; }
    // Whether its document is read-only, so the dialog's Save leaves it alone.
    virtual bool IsReadOnly() const { return false; }
    // The tab's label: the window's caption.
    virtual std::string GetFrameText() const { return GetWindowText(); }
    // The tab's icon: the window's small icon (tabs of this framework show no icons).
    virtual HICON GetFrameIcon() const;

    // Inside a tabbed area the window has no caption, border or system menu: its tab stands for them.
    bool LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Inside a tabbed area the window is made in the place its tab group will give it.
    bool PreCreateWindow(CREATESTRUCTA& cs) override;
    // The tabbed area this window lies in, or nullptr when the frame does not use tabs.
    CMDIClientAreaWnd* GetTabbedArea() const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnMDIActivate(bool bActivate, HWND hActivated, HWND hDeactivated) override;
};
