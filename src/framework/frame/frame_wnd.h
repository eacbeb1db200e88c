// Frame windows: a window with a caption, a menu and accelerators that holds views (and later
// bars) and routes commands to its active view first.
#pragma once

#include <string>

#include "framework/frame/create_context.h"
#include "framework/wnd/wnd.h"

class CView;
class CDocument;
class CDockingManager;

// Frame styles kept in the low word of the window style.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;   // the caption shows the active document's title
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;  // ... before the frame's own title
constexpr DWORD FWS_SNAPTOBAR = 0x00002000;

// Child-window id of a frame's main pane (its view).
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
// Style a frame asks its view for: child, visible, bordered.
constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;
// Sent to every window of the main frame at idle time to bring bars up to date.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

// Child-window id the main pane (the view) takes while a print preview stands in its place.
constexpr UINT AFX_IDW_PANE_SAVE = 0xEA21;
// Child-window id of the bar above a print preview.
constexpr UINT AFX_IDW_PREVIEW_BAR = 0xE805;

// What a frame remembers while it shows a print preview in place of its view, to undo it.
struct CPrintPreviewState {
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;  // the id of the pane the preview replaces
    HACCEL hAccelTable = nullptr;           // the frame's own keys
    class CView* pViewActiveOld = nullptr;  // the view that was active
    // Ends the preview; the frame calls it when the user closes it while previewing.
    void (*lpfnCloseProc)(class CFrameWnd* pFrame) = nullptr;
    HWND hWndBar = nullptr;  // the bar across the top of the preview, laid out by the frame
    int cyBar = 0;           // its height
    // The page indicator, which the main window's status bar shows in place of its idle text.
    std::string strPageIndicator;
};

// Whether the top-level window around hWnd is shown. Focus set inside a hidden top-level window
// would activate it behind the system's back and leave its caption drawn inactive.
bool IsMainWindowShown(HWND hWnd);

class CFrameWnd : public CWnd {
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Creates the frame from resources numbered nIDResource: title string, menu, accelerators,
    // icon. False when the window could not be created (nothing is shown to the user); the frame
    // object is then deleted, whether its window was destroyed while being created or never came
    // to be, so the caller must not touch it again.
    virtual bool LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    virtual void SetActiveView(CView* pViewNew, bool bNotify = true);
    virtual CDocument* GetActiveDocument();
    // The frame that commands go to: the frame itself, or an MDI frame's active child.
    virtual CFrameWnd* GetActiveFrame() { return this; }

    // Sizes the view (and bars) to the client area.
    virtual void RecalcLayout();
    // While the layout is held (the workspace loading many bars into the frame), RecalcLayout
    // only notes that a layout is due; the last release lays the frame out once.
    void HoldLayout() { ++m_nLayoutHolds; }
    void ReleaseLayout();
    // The docking manager that places this frame's bars; none for a plain frame.
    virtual CDockingManager* GetDockingManager() { return nullptr; }
    // Called on the first showing and after a document is loaded into the frame.
    void InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible);
    // Idle-time update of the caption; called by the application's idle pass.
    virtual void OnIdleUpdateCmdUI();
    virtual void OnUpdateFrameTitle(bool bAddToTitle);
    // Idle-time update of the bars' buttons and panes: WM_IDLEUPDATECMDUI to every window that
    // may show commands; here every descendant.
    virtual void SendIdleUpdateCmdUI();

    // Shows the frame and makes it the active one.
    virtual void ActivateFrame(int nCmdShow = -1);

    // Print preview in this frame: entering hides the main pane and takes the preview's keys
    // (accelerator table 30997) in place of the frame's own; leaving undoes both. The state
    // belongs to the preview and lives until it ends.
    virtual void OnSetPreviewMode(bool bPreview, CPrintPreviewState* pState);
    bool IsInPreviewMode() const { return m_pPreviewState != nullptr; }
    CPrintPreviewState* GetPreviewState() const { return m_pPreviewState; }

    const std::string& GetTitle() const { return m_strTitle; }
    // Number of this window among its document's visible windows; 0 when it is the only one.
    int m_nWindow = -1;
    void SetTitle(const char* pszTitle) { m_strTitle = pszTitle != nullptr ? pszTitle : ""; }
    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;
    UINT m_nIDHelp = 0;

    bool OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    CFrameWnd* AsFrameWnd() override { return this; }

protected:
    // True while this top-level frame is being created before any main window exists.
    bool IsBecomingMainWindow() const;
    // The same, asked of the creation parameters before the window exists.
    static bool IsBecomingMainWindow(const CREATESTRUCTA& cs);
    // Creates the frame's client windows; the default creates the view named by the context.
    virtual bool OnCreateClient(CREATESTRUCTA* pCreate, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // The accelerators in force for this frame.
    virtual HACCEL GetDefaultAccelerator();
    // Loads the resources of LoadFrame: title, icon and, unless the frame gets them from its
    // template, menu and accelerators.
    void LoadFrameResources(UINT nIDResource, bool bMenuAndKeys = true);
    // Ends a LoadFrame: true when created; otherwise deletes the frame and returns false.
    // Between BeginLoad and EndLoad a window destroyed during its creation leaves the frame to
    // EndLoad instead of deleting it itself.
    void BeginLoad() { m_bLoading = true; }
    bool EndLoad(bool bCreated);
    void UpdateFrameTitleForDocument(const char* pszDocName);
    // True, and the layout noted as due, while the layout is held: RecalcLayout returns at once.
    bool DeferLayout()
    {
        if (m_nLayoutHolds == 0)
            return false;
        m_bLayoutDue = true;
        return true;
    }

    int OnCreate(CREATESTRUCTA* pCreate) override;
    void OnDestroy() override;
    void OnClose() override;
    // The main window's shutdown notices: the restart manager closing the program is answered
    // without prompts and closes it through OnClose; a session end asks and closes everything.
    bool OnQueryEndSession(LPARAM lLogoffFlags) override;
    void OnEndSession(bool bEnding, LPARAM lLogoffFlags) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(HWND hOldWnd) override;
    void OnInitMenuPopup(HMENU hMenu, UINT nIndex, bool bSysMenu) override;
    void PostNcDestroy() override;

    CView* m_pViewActive = nullptr;
    CPrintPreviewState* m_pPreviewState = nullptr;
    std::string m_strTitle;
    HICON m_hIconLarge = nullptr;
    HICON m_hIconSmall = nullptr;
    bool m_bLoading = false;
    int m_nLayoutHolds = 0;
    bool m_bLayoutDue = false;
};
