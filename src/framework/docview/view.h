// A view: the window that shows a document inside a frame. It takes commands before its
// document does, and it is attached to its document for as long as its window lives.
#pragma once

#include "framework/res/framework_ids.h"

#include "framework/wnd/wnd.h"

class CDocument;
class CDC;
struct CPrintInfo;

// Sent to a frame's windows when the frame shows a document for the first time.
constexpr UINT WM_INITIALUPDATE = 0x0364;

class CView : public CWnd {
public:
    CDocument* GetDocument() const { return m_pDocument; }
    CDocument* m_pDocument = nullptr;

    // Called once the frame shows the view for the first time.
    virtual void OnInitialUpdate();
    // Print hooks, called by the print job: preparing, before the first page, after the last.
    virtual bool OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    bool OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI) override;
    bool PreCreateWindow(CREATESTRUCTA& cs) override;

protected:
    CView() = default;
    ~CView() override;

    int OnCreate(CREATESTRUCTA* pCreate) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // There is never a splitter around a view here, so pane switching is unavailable.
    void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);

    static const CommandEntry s_commandEntries[];
    static const CommandTable s_commandTable;
    const CommandTable* GetCommandTable() const override { return &s_commandTable; }
};
