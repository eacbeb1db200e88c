// Printing a text view: pages are laid out on the printer in its default font, one after the
// other while they print; a jump to a later page lays out the pages before it without drawing.
#include <cstring>

#include "core/page_layout.h"
#include "framework/docview/edit_view.h"
#include "framework/gdi/dc.h"
#include "framework/print/dc_text_surface.h"
#include "framework/print/print_job.h"

bool CEditView::OnPreparePrinting(CPrintJob* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CEditView::OnBeginPrinting(CDC* pDC, CPrintJob* pInfo)
{
    CCtrlView::OnBeginPrinting(pDC, pInfo);
    m_aPageStart.assign(1, 0u);
}

void CEditView::OnEndPrinting(CDC* pDC, CPrintJob* pInfo)
{
    CCtrlView::OnEndPrinting(pDC, pInfo);
    m_aPageStart.clear();
}

void CEditView::OnPrepareDC(CDC* pDC, CPrintJob* pInfo)
{
    CCtrlView::OnPrepareDC(pDC, pInfo);
    if (pInfo == nullptr || pInfo->m_nCurPage <= m_aPageStart.size())
        return;

    // Lay out the pages between the last one known and the one asked for, drawing nothing.
    const RECT savedRect = pInfo->m_rectDraw;
    const unsigned nPage = pInfo->m_nCurPage;
    const int nSavedDC = pDC->SaveDC();
    pDC->IntersectClipRect(0, 0, 0, 0);
    for (unsigned nKnown = static_cast<unsigned>(m_aPageStart.size()); nKnown < nPage;) {
        pInfo->m_nCurPage = nKnown;
        OnPrepareDC(pDC, pInfo);
        pInfo->m_rectDraw = pDC->GetPrintableArea();
        OnPrint(pDC, pInfo);
        if (m_aPageStart.size() == nKnown)
            break;  // page nKnown was the last one
        nKnown = static_cast<unsigned>(m_aPageStart.size());
    }
    pDC->RestoreDC(nSavedDC);
    pInfo->m_nCurPage = nPage;
    pInfo->m_rectDraw = savedRect;
    if (m_aPageStart.size() < nPage)
        pInfo->m_bContinuePrinting = false;
}

void CEditView::OnPrint(CDC* pDC, CPrintJob* pInfo)
{
    // The printer's own default font, drawn over whatever is there.
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    const unsigned nPage = pInfo->m_nCurPage;
    const unsigned nStart = m_aPageStart[nPage - 1];
    const unsigned nLength = GetBufferLength();
    const unsigned nNext = PrintInsideRect(pDC, pInfo->m_rectDraw, nStart, nLength);
    if (nPage == m_aPageStart.size() && nNext < nLength)
        m_aPageStart.push_back(nNext);
    pDC->SetBkMode(nOldBkMode);
}

unsigned CEditView::PrintInsideRect(CDC* pDC, RECT& rect, unsigned nIndexStart, unsigned nIndexStop)
{
    CDCTextSurface surface(pDC->m_hDC);
    core::PageLayout layout(surface, m_nTabStops);
    const char* pText = LockBuffer();
    const auto nLength = static_cast<unsigned>(std::strlen(pText));
    core::LayoutRect area{rect.left, rect.top, rect.right, rect.bottom};
    const auto nNext = static_cast<unsigned>(
        layout.LayOutPage(pText, nLength, nIndexStart, nIndexStop < nLength ? nIndexStop : nLength, area));
    UnlockBuffer();
    rect.bottom = area.bottom;
    return nNext;
}
