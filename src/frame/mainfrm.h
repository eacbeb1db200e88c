// The main window: the menu bar, the Standard toolbar and the status bar around the document
// windows, and the look of the whole program.
#pragma once

#include "framework/bars/menu_bar.h"
#include "framework/bars/status_bar.h"
#include "framework/bars/toolbar.h"
#include "framework/bars/toolbar_images.h"
#include "framework/frame/mdi_frame_wnd_ex.h"

class CMainFrame : public CMDIFrameWndEx {
public:
    // Reads the persisted look into the application's m_nLookId.
    CMainFrame();
    // The user images go with the frame: the toolbars no longer use them.
    ~CMainFrame() override;

    // Loads the frame (the saved bar layout included), then gives every restored user toolbar
    // the customize button.
    bool LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    bool PreCreateWindow(CREATESTRUCTA& cs) override;

    // The look commands: select the visual style and docking mode of a look and persist it.
    void OnApplicationLook(unsigned nID);

    CMFCMenuBar m_wndMenuBar;
    CMFCToolBar m_wndToolBar;
    CMFCStatusBar m_wndStatusBar;
    CMFCToolBarImages m_UserImages;

protected:
    int OnCreate(CREATESTRUCTA* pCreate) override;
    void OnUpdateApplicationLook(CCmdUI* pCmdUI);
    // Window > Windows...: the window-manager dialog.
    void OnWindowManager();
    // Customize...: the customization dialog, modeless.
    void OnViewCustomize();
    // A new user toolbar for the customization dialog carries the customize button too.
    LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam) override;

    DECLARE_COMMAND_TABLE(CMainFrame)
};
