// Printing a text view: pages are laid out on the printer in its default font, once per run and
// in order, as they are first asked for; a page is then drawn from the lines kept for it. The
// print job and the preview both come through here, so the screen shows what the paper gets.
#include <cstring>

#include "core/page_layout.h"
#include "framework/docview/edit_view.h"
#include "framework/gdi/dc.h"
#include "framework/print/print_job.h"

bool CEditView::OnPreparePrinting(CPrintJob* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CEditView::OnBeginPrinting(CDC* pDC, CPrintJob* pInfo)
{
    CCtrlView::OnBeginPrinting(pDC, pInfo);
    ClearKeptPages();
    m_aPageStart.assign(1, 0u);
    m_nPagesGeneration = m_nTextGeneration;
}

void CEditView::OnEndPrinting(CDC* pDC, CPrintJob* pInfo)
{
    CCtrlView::OnEndPrinting(pDC, pInfo);
    ClearKeptPages();
    m_aPageStart.clear();
}

void CEditView::ClearKeptPages()
{
    m_aPageLines.clear();
    m_aPageLines.shrink_to_fit();
    m_aScratchLines.clear();
    m_aScratchLines.shrink_to_fit();
    m_aPageLineFirst.assign(1, 0);
    m_aPageBottom.clear();
    m_rectPages = RECT{};
}

void CEditView::CheckKeptPages(const RECT& area)
{
    if (m_aPageStart.empty())
        return;  // not in a run
    const bool bSameArea = m_aPageBottom.empty() || EqualRect(&area, &m_rectPages);
    if (bSameArea && m_nPagesGeneration == m_nTextGeneration)
        return;
    // The text changed under the run (or the pages are asked for another area): the pages
    // found so far no longer hold.
    ClearKeptPages();
    m_aPageStart.assign(1, 0u);
    m_nPagesGeneration = m_nTextGeneration;
}

void CEditView::LayOutNextPage(core::PageLayout& layout, const char* pText, unsigned nLength)
{
    const auto nPage = static_cast<unsigned>(m_aPageBottom.size()) + 1;  // the page laid out now
    core::LayoutRect area{m_rectPages.left, m_rectPages.top, m_rectPages.right, m_rectPages.bottom};
    m_aScratchLines.clear();
    const auto nNext = static_cast<unsigned>(
        layout.PaginatePage(pText, nLength, m_aPageStart[nPage - 1], nLength, area, &m_aScratchLines));
    for (const core::VisualLine& line : m_aScratchLines)
        m_aPageLines.push_back({static_cast<unsigned>(line.start), static_cast<unsigned>(line.end), line.y});
    m_aPageLineFirst.push_back(m_aPageLines.size());
    m_aPageBottom.push_back(area.bottom);
    if (nPage == m_aPageStart.size() && nNext < nLength)
        m_aPageStart.push_back(nNext);
}

bool CEditView::PaginateTo(CDC* pDC, unsigned nPage)
{
    if (m_aPageStart.empty() || nPage == 0)
        return false;
    const RECT area = pDC->GetPrintableArea();
    CheckKeptPages(area);
    if (m_aPageBottom.empty())
        m_rectPages = area;
    if (nPage <= m_aPageBottom.size())
        return true;
    // Every page known is laid out and none follows: the text ended before nPage.
    if (!m_aPageBottom.empty() && m_aPageBottom.size() == m_aPageStart.size())
        return false;

    // Measuring only: the surface's current font, nothing drawn.
    const std::unique_ptr<core::TextSurface> pSurface = pDC->CreateTextSurface();
    core::PageLayout layout(*pSurface, m_nTabStops);
    const char* pText = LockBuffer();
    const auto nLength = static_cast<unsigned>(std::strlen(pText));
    // Each page laid out adds the start of the next one, until the text ends.
    while (m_aPageBottom.size() < nPage && m_aPageBottom.size() < m_aPageStart.size())
        LayOutNextPage(layout, pText, nLength);
    UnlockBuffer();
    return nPage <= m_aPageBottom.size();
}

unsigned CEditView::GetPageCount(CDC* pDC)
{
    if (m_aPageStart.empty())
        return 0;
    PaginateTo(pDC, CPrintJob::kMaxPage);
    return static_cast<unsigned>(m_aPageBottom.size());
}

void CEditView::OnPrepareDC(CDC* pDC, CPrintJob* pInfo)
{
    CCtrlView::OnPrepareDC(pDC, pInfo);
    if (pInfo == nullptr || m_aPageStart.empty())
        return;
    // The pages before the one asked for are laid out (not drawn) the first time they are passed.
    if (!PaginateTo(pDC, pInfo->m_nCurPage))
        pInfo->m_bContinuePrinting = false;
}

void CEditView::OnPrint(CDC* pDC, CPrintJob* pInfo)
{
    const unsigned nPage = pInfo->m_nCurPage;
    if (!PaginateTo(pDC, nPage))
        return;  // no such page: nothing to draw
    // The printer's own default font, drawn over whatever is there.
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    const std::unique_ptr<core::TextSurface> pSurface = pDC->CreateTextSurface();
    core::PageLayout layout(*pSurface, m_nTabStops);
    const RECT& r = pInfo->m_rectDraw;
    m_aScratchLines.clear();
    for (size_t k = m_aPageLineFirst[nPage - 1]; k < m_aPageLineFirst[nPage]; ++k)
        m_aScratchLines.push_back({m_aPageLines[k].start, m_aPageLines[k].end, m_aPageLines[k].y});
    const char* pText = LockBuffer();
    layout.DrawLines(pText, m_aScratchLines.data(), m_aScratchLines.size(),
                     core::LayoutRect{r.left, r.top, r.right, r.bottom});
    UnlockBuffer();
    pInfo->m_rectDraw.bottom = m_aPageBottom[nPage - 1];
    pDC->SetBkMode(nOldBkMode);
}

unsigned CEditView::PrintInsideRect(CDC* pDC, RECT& rect, unsigned nIndexStart, unsigned nIndexStop)
{
    const std::unique_ptr<core::TextSurface> pSurface = pDC->CreateTextSurface();
    core::PageLayout layout(*pSurface, m_nTabStops);
    const char* pText = LockBuffer();
    const auto nLength = static_cast<unsigned>(std::strlen(pText));
    core::LayoutRect area{rect.left, rect.top, rect.right, rect.bottom};
    const auto nNext = static_cast<unsigned>(
        layout.LayOutPage(pText, nLength, nIndexStart, nIndexStop < nLength ? nIndexStop : nLength, area));
    UnlockBuffer();
    rect.bottom = area.bottom;
    return nNext;
}
