#include "doc/vantorview.h"

#include "doc/vantordoc.h"

CVantorDoc* CVantor1View::GetDocument() const
{
    return static_cast<CVantorDoc*>(m_pDocument);
}

bool CVantor1View::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CEditView::PreCreateWindow(cs))
        return false;
    // No horizontal scrolling: long lines wrap at the window's edge.
    cs.style &= ~static_cast<LONG>(WS_HSCROLL | ES_AUTOHSCROLL);
    return true;
}

bool CVantor1View::OnPreparePrinting(CPrintInfo* pInfo)
{
    return CEditView::OnPreparePrinting(pInfo);
}

void CVantor1View::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CEditView::OnBeginPrinting(pDC, pInfo);
}

void CVantor1View::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CEditView::OnEndPrinting(pDC, pInfo);
}

void CVantor1View::OnRButtonUp(UINT, POINT point)
{
    ClientToScreen(m_hWnd, &point);
    OnContextMenu(m_hWnd, point);
}

void CVantor1View::OnContextMenu(HWND, POINT point)
{
    // From the keyboard the point is (-1, -1): show the menu near the view's top-left corner.
    if (point.x == -1 && point.y == -1) {
        point = POINT{5, 5};
        ClientToScreen(m_hWnd, &point);
    }
    ShowEditContextMenu(point);
}

void CVantor1View::ShowEditContextMenu(POINT)
{
    // The Edit menu appears here once the application has a context-menu service.
}
