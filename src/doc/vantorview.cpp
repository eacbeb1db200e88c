#include "doc/vantorview.h"

#include "app/vantor.h"
#include "doc/vantordoc.h"
#include "framework/print/preview_view_ex.h"
#include "res/resource.h"

// Print and Quick Print share one routine; Quick Print is what the command line's print
// switches send.
const CommandEntry CVantor1View::s_commandEntries[] = {
    CommandRangeRow<&CView::OnFilePrint>(ID_FILE_PRINT, ID_FILE_PRINT_DIRECT),
    CommandRow<&CVantor1View::OnFilePrintPreview>(ID_FILE_PRINT_PREVIEW),
};
DEFINE_COMMAND_TABLE(CVantor1View)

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

bool CVantor1View::OnPreparePrinting(CPrintJob* pInfo)
{
    return CEditView::OnPreparePrinting(pInfo);
}

void CVantor1View::OnBeginPrinting(CDC* pDC, CPrintJob* pInfo)
{
    CEditView::OnBeginPrinting(pDC, pInfo);
}

void CVantor1View::OnEndPrinting(CDC* pDC, CPrintJob* pInfo)
{
    CEditView::OnEndPrinting(pDC, pInfo);
}

void CVantor1View::OnFilePrintPreview()
{
    AFXPrintPreview(this);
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

void CVantor1View::ShowEditContextMenu(POINT ptScreen)
{
    // Its commands come back to this view, whatever window is active.
    if (CContextMenuManager* pManager = theApp.GetContextMenuManager())
        pManager->ShowPopupMenu(IDR_EDIT_POPUP_MENU, ptScreen.x, ptScreen.y, this, true);
}
