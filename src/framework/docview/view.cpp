/*
 * Manages a view's window life and routes its commands. On creation the view joins the document
 * named in the create context. On destruction it stops being its frame's active view. Once its
 * window is gone, it deletes itself if m_bDeleteWithWindow is set, and its destructor detaches it
 * from its document. Commands reach the view's own table first, then its document.
 */
#include "framework/docview/view.h"

#include "framework/cmd/cmd_ui.h"
#include "framework/docview/document.h"
#include "framework/frame/create_context.h"
#include "framework/frame/frame_wnd.h"

const CommandEntry CView::s_commandEntries[] = {
    UpdateRangeRow<&CView::OnUpdateNextPaneMenu>(ID_NEXT_PANE, ID_PREV_PANE),
};
DEFINE_COMMAND_TABLE(CView)

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

bool CView::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterFrameClass();
    // A bordered view gets the sunken client edge instead of a flat border.
    if (cs.style & WS_BORDER) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~static_cast<LONG>(WS_BORDER);
    }
    return true;
}

int CView::OnCreate(CREATESTRUCTA* pCreate)
{
    if (CWnd::OnCreate(pCreate) == -1)
        return -1;
    // lpCreateParams is read as a CCreateContext; without one, or without a document in it, the
    // view stays unattached.
    auto* pContext = static_cast<CCreateContext*>(pCreate->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    if (CFrameWnd* pFrame = GetParentFrame()) {
        // Dropping the active view first leaves the frame no pointer to this dying view.
        if (pFrame->GetActiveView() == this)
            pFrame->SetActiveView(nullptr, false);
    }
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    // Views are created by their frame with new and go with their window.
    if (m_bDeleteWithWindow)
        delete this;
}

LRESULT CView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITIALUPDATE) {
        OnInitialUpdate();
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CView::OnInitialUpdate() {}

bool CView::OnPreparePrinting(CPrintJob*)
{
    // A plain view has nothing to print, so OnFilePrint stops right after preparing.
    return false;
}

void CView::OnBeginPrinting(CDC*, CPrintJob*) {}

void CView::OnPrepareDC(CDC*, CPrintJob*) {}

void CView::OnPrint(CDC*, CPrintJob*) {}

void CView::OnEndPrinting(CDC*, CPrintJob*) {}

bool CView::OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI)
{
    if (CWnd::OnCmdMsg(nID, request, pCmdUI))
        return true;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, request, pCmdUI);
}

void CView::OnUpdateNextPaneMenu(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(false);
}
