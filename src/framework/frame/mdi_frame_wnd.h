// Multiple-document frames: the main frame holds an MDI client area whose children are the
// document windows; commands go to the active document window first.
#pragma once

#include "framework/res/framework_ids.h"

#include "framework/frame/frame_wnd.h"

class CMDIChildWnd;

// Window-menu ids of the document windows listed by the MDI client.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

// The main MDI frame also keeps the workspace: it applies the saved placement before its window
// is created, loads the workspace state while it is created and saves both when it closes.
class CMDIFrameWnd : public CFrameWnd {
public:
    HWND m_hWndMDIClient = nullptr;

    bool LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    bool PreCreateWindow(CREATESTRUCTA& cs) override;

    CMDIChildWnd* MDIGetActive(bool* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWnd) const;
    CFrameWnd* GetActiveFrame() override;

    bool OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    void RecalcLayout() override;
    void OnUpdateFrameTitle(bool bAddToTitle) override;
    CDocument* GetActiveDocument() override;
    // Shows the active document window's menu, or the frame's own when hMenuAlt is null.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);

protected:
    // A further window on the active document; only while a document window is active.
    void OnWindowNew();
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    DECLARE_COMMAND_TABLE(CMDIFrameWnd)

    bool OnCreateClient(CREATESTRUCTA* pCreate, CCreateContext* pContext) override;
    HACCEL GetDefaultAccelerator() override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(HWND hOldWnd) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
};

class CMDIChildWnd : public CFrameWnd {
public:
    // The menu the main frame shows and the keys it uses while this window is active; owned by
    // the document template.
    void SetHandles(HMENU hMenu, HACCEL hAccel);
    HMENU m_hMenuShared = nullptr;
    void ActivateFrame(int nCmdShow = -1) override;
    // Creates the document window inside the main frame's MDI client.
    bool LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const;
    // Document windows are destroyed by the MDI client, never directly.
    bool DestroyWindow() override;
    void MDIActivate();
    void OnUpdateFrameTitle(bool bAddToTitle) override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(CREATESTRUCTA* pCreate) override;
    // Called when the window becomes or stops being the active document window.
    virtual void OnMDIActivate(bool bActivate, HWND hActivated, HWND hDeactivated);
};
