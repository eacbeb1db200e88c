// A view: the window that shows a document inside a frame. It takes commands before its
// document does, and it is attached to its document for as long as its window lives.
#pragma once

#include "framework/res/framework_ids.h"

#include "framework/wnd/wnd.h"

class CDocument;
class CDC;
struct CPrintJob;

// Sent to a frame's windows when the frame shows a document for the first time.
constexpr UINT WM_INITIALUPDATE = 0x0364;

class CView : public CWnd {
public:
    CDocument* GetDocument() const { return m_pDocument; }
    CDocument* m_pDocument = nullptr;

    // Called once the frame shows the view for the first time.
    virtual void OnInitialUpdate();
    // Print hooks, called by the print job: preparing (the dialog or the current printer),
    // once the surface exists, before each page, to draw a page, and at the end of the run.
    virtual bool OnPreparePrinting(CPrintJob* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintJob* pInfo);
    virtual void OnPrepareDC(CDC* pDC, CPrintJob* pInfo = nullptr);
    virtual void OnPrint(CDC* pDC, CPrintJob* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintJob* pInfo);
    // The job preparation: the Print dialog, or for preview and Quick Print the current
    // printer; false when there is no surface to print on (cancelled, no printer).
    bool DoPreparePrinting(CPrintJob* pInfo);
    // File Print (57607) and Quick Print (57608): the whole print job for this view.
    void OnFilePrint(unsigned nID);

    bool OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI) override;
    bool PreCreateWindow(CREATESTRUCTA& cs) override;

    // A view deletes itself when its window goes; the frame creating it turns this off until
    // the window exists, so that a view whose creation fails has one owner, the frame.
    bool m_bDeleteWithWindow = true;

protected:
    CView() = default;
    ~CView() override;

    int OnCreate(CREATESTRUCTA* pCreate) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // There is never a splitter around a view here, so pane switching is unavailable.
    void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);

    DECLARE_COMMAND_TABLE(CView)
};
