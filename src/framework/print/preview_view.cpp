/*
 * Shows a print job's pages in a window. SetPrintView makes a preview job on the view being
 * printed and a CPreviewDC over its printer. Each paint then calls that view's OnPrepareDC and
 * OnPrint for every shown slot, with the DC scaled onto a drawn sheet. Up to two slots show when
 * zoomed out and one when zoomed. PositionPage computes each slot's ratio and sheet rectangle, and
 * a ratio numerator of 0 marks a slot to be laid out again on the next paint. Scrolling exists
 * only when zoomed. OnPreviewClose ends the run and returns the frame to its original view.
 */
#include "framework/print/preview_view.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "framework/app/win_app.h"
#include "framework/bars/bar_styles.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/docview/document.h"
#include "framework/print/preview_dc.h"
#include "framework/print/print_job.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

namespace {

// The margin around a sheet, and the sheet's frame and shadow.
constexpr int kMargin = 8;
// The shadow width is also the extra added to each sheet rectangle to make room for the shadow.
constexpr int kShadow = 3;

long long Mul(long long a, long long b)
{
    // Widens to 64 bits before multiplying, so products of page sizes and ratios do not overflow
    // int.
    return a * b;
}

// a × num / den, truncating; 0 for a denominator of 0.
int ScaleBy(int a, SIZE ratio)
{
    if (ratio.cy == 0)
        return 0;
    // The result is clamped to between 0 and a quarter of the int range, which leaves room to add
    // margins and offsets. Example: 816 × 584 / 1056 = 451.
    return static_cast<int>(std::clamp<long long>(Mul(a, ratio.cx) / ratio.cy, 0, INT_MAX / 4));
}

std::string FillNumbers(const std::string& format, unsigned first, unsigned second)
{
    char text[256] = {};
    // The format comes from the job's page description and receives two unsigned numbers. Output
    // longer than 255 bytes is cut, and the buffer stays terminated.
    std::snprintf(text, sizeof(text), format.c_str(), first, second);
    return text;
}

}  // namespace

// Each command pairs a handler with an update handler that enables or disables it. Close and Print
// are always enabled.
const CommandEntry CPreviewView::s_commandEntries[] = {
    CommandRow<&CPreviewView::OnPreviewClose>(AFX_ID_PREVIEW_CLOSE),
    UpdateRow<&CPreviewView::OnUpdateAlways>(AFX_ID_PREVIEW_CLOSE),
    CommandRow<&CPreviewView::OnNumPageChange>(AFX_ID_PREVIEW_NUMPAGE),
    UpdateRow<&CPreviewView::OnUpdateNumPageChange>(AFX_ID_PREVIEW_NUMPAGE),
    CommandRow<&CPreviewView::OnNextPage>(AFX_ID_PREVIEW_NEXT),
    UpdateRow<&CPreviewView::OnUpdateNextPage>(AFX_ID_PREVIEW_NEXT),
    CommandRow<&CPreviewView::OnPrevPage>(AFX_ID_PREVIEW_PREV),
    UpdateRow<&CPreviewView::OnUpdatePrevPage>(AFX_ID_PREVIEW_PREV),
    CommandRow<&CPreviewView::OnPreviewPrint>(AFX_ID_PREVIEW_PRINT),
    UpdateRow<&CPreviewView::OnUpdateAlways>(AFX_ID_PREVIEW_PRINT),
    CommandRow<&CPreviewView::OnZoomIn>(AFX_ID_PREVIEW_ZOOMIN),
    UpdateRow<&CPreviewView::OnUpdateZoomIn>(AFX_ID_PREVIEW_ZOOMIN),
    CommandRow<&CPreviewView::OnZoomOut>(AFX_ID_PREVIEW_ZOOMOUT),
    UpdateRow<&CPreviewView::OnUpdateZoomOut>(AFX_ID_PREVIEW_ZOOMOUT),
};
DEFINE_COMMAND_TABLE(CPreviewView)

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() = default;

bool CPreviewView::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CView::PreCreateWindow(cs))
        return false;
    // The class accepts double-clicks and repaints fully on any resize, because sheets are placed
    // relative to the client size.
    cs.lpszClass = AfxRegisterWndClass("AfxPreviewView", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    cs.style |= WS_CLIPCHILDREN;
    return true;
}

int CPreviewView::OnCreate(CREATESTRUCTA* pCreate)
{
    // Not CView's: the preview is no view of the document's; it shows another view's pages.
    return CWnd::OnCreate(pCreate);
}

bool CPreviewView::OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI)
{
    if (CWnd::OnCmdMsg(nID, request, pCmdUI))
        return true;
    // The document's own commands (Save, Close) still reach it; the text view's do not.
    CDocument* pDoc = m_pOrigView != nullptr ? m_pOrigView->GetDocument() : nullptr;
    return pDoc != nullptr && pDoc->OnCmdMsg(nID, request, pCmdUI);
}

// Returns false if the view declines to prepare, if no printer context results, or if the printer
// reports no resolution or paper size. OnBeginPrinting is called only after every check passes.
// m_bRunStarted then makes sure OnEndPrinting follows once, from either Close or OnDestroy.
bool CPreviewView::SetPrintView(CView* pPrintView)
{
    m_pPrintView = pPrintView;
    m_pPreviewInfo = std::make_unique<CPrintJob>();
    // A preview prints nothing: its settings are those of Print Setup.
    m_pPreviewInfo->m_pPD = std::make_unique<CPrintDialog>(true);
    m_pPreviewInfo->SetMinPage(CPrintJob::kMinPage);
    m_pPreviewInfo->SetMaxPage(CPrintJob::kMaxPage);
    m_pPreviewInfo->m_bPreview = true;
    if (!m_pPrintView->OnPreparePrinting(m_pPreviewInfo.get()))
        return false;
    // The printer context is the one the print dialog holds after OnPreparePrinting.
    HDC hPrinter = m_pPreviewInfo->m_pPD->m_pd.hDC;
    if (hPrinter == nullptr)
        return false;

    m_pPreviewDC = std::make_unique<CPreviewDC>();
    m_pPreviewDC->SetAttribDC(hPrinter);
    m_sizePrinterPPI = SIZE{::GetDeviceCaps(hPrinter, LOGPIXELSX), ::GetDeviceCaps(hPrinter, LOGPIXELSY)};
    // A printer that reports no resolution or no paper cannot be shown to scale.
    if (m_sizePrinterPPI.cx <= 0 || m_sizePrinterPPI.cy <= 0 || ::GetDeviceCaps(hPrinter, PHYSICALWIDTH) <= 0 ||
        ::GetDeviceCaps(hPrinter, PHYSICALHEIGHT) <= 0)
        return false;

    m_pPrintView->OnBeginPrinting(m_pPreviewDC.get(), m_pPreviewInfo.get());
    m_bRunStarted = true;

    m_nPages = m_pPreviewInfo->m_nNumPreviewPages;
    // The page count the view asks for is kept between 1 and m_nMaxPages.
    if (m_nPages == 0)
        m_nPages = 1;
    else if (m_nPages > m_nMaxPages)
        m_nPages = m_nMaxPages;
    m_nZoomOutPages = m_nPages;
    // The page range (1 to 65535) is too large for a scroll bar: pages change by command only.
    const unsigned nMax = m_pPreviewInfo->GetMaxPage();
    // The bar shows only if OnPreparePrinting narrowed the range to fit a 16-bit scroll position.
    // With the full range set above, it stays hidden.
    const bool bVertScroll = nMax < 0x8000 && nMax - m_pPreviewInfo->GetMinPage() <= 32767;
    ::ShowScrollBar(m_hWnd, SB_VERT, bVertScroll ? TRUE : FALSE);
    ::ShowScrollBar(m_hWnd, SB_HORZ, FALSE);
    return true;
}

COLORREF CPreviewView::GetBackgroundColor() const
{
    return ::GetSysColor(COLOR_APPWORKSPACE);
}

SIZE CPreviewView::GetFullClientSize() const
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Returns the client size as if neither scroll bar were showing, so the layout does not depend
    // on whether a bar takes space at the moment.
    SIZE size{client.right - client.left, client.bottom - client.top};
    const DWORD style = GetStyle();
    if (style & WS_VSCROLL)
        size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        size.cy += ::GetSystemMetrics(SM_CYHSCROLL);
    return size;
}

SIZE CPreviewView::CalcScaleRatio(SIZE sizeScreen) const
{
    // The space a page has: half the width (less the gaps) with two pages, all of it with one.
    const SIZE space{std::max<int>(1, m_nPages == 2 ? (sizeScreen.cx - 24) / 2 : sizeScreen.cx - 16),
                     std::max<int>(1, sizeScreen.cy - 16)};
    // Both slots use slot 0's unscaled size. Each side is at least 1, so the ratio never gets a
    // zero denominator.
    const SIZE page{std::max<int>(1, m_pageInfo[0].sizeUnscaled.cx), std::max<int>(1, m_pageInfo[0].sizeUnscaled.cy)};
    // Height over height, unless the width so scaled overflows: then width over width.
    SIZE ratio{space.cy, page.cy};
    if (Mul(page.cx, ratio.cx) / ratio.cy > space.cx)
        ratio = SIZE{space.cx, page.cx};
    return ratio;
}

void CPreviewView::PositionPage(unsigned nSlot)
{
    const SIZE sizeScreen = GetFullClientSize();
    PageInfo& info = m_pageInfo[nSlot];
    HDC hPrinter = m_pPreviewDC != nullptr ? m_pPreviewDC->m_hAttribDC : nullptr;
    const SIZE screenPPI = m_pPreviewDC != nullptr ? m_pPreviewDC->GetScreenPPI() : SIZE{96, 96};
    if (hPrinter != nullptr) {
        // The unscaled size is the physical paper at 1:1 on the screen. For example, 5100 printer
        // pixels at 600 ppi on a 96 ppi screen gives 816.
        info.sizeUnscaled = SIZE{
            ::MulDiv(::GetDeviceCaps(hPrinter, PHYSICALWIDTH), screenPPI.cx, std::max<int>(1, m_sizePrinterPPI.cx)),
            ::MulDiv(::GetDeviceCaps(hPrinter, PHYSICALHEIGHT), screenPPI.cy, std::max<int>(1, m_sizePrinterPPI.cy))};
    }
    // Slot 0 carries the size that CalcScaleRatio reads, so both slots are sized alike.
    m_pageInfo[0].sizeUnscaled = info.sizeUnscaled;

    const SIZE out = CalcScaleRatio(sizeScreen);
    info.sizeZoomOutRatio = out;
    const long long c = out.cx;
    const long long d = out.cy;
    switch (m_nZoomState) {
    // The middle zoom always lies halfway between the fit ratio and the zoomed-in ratio. When the
    // fit shrinks the page, 584/1056 becomes (584 + 1056) / 2 = 820 over 1056.
    case _AFX_ZOOM_MIDDLE:
        info.sizeScaleRatio = c < d ? SIZE{static_cast<LONG>((c + d) / 2), static_cast<LONG>(d)}
                                    : SIZE{static_cast<LONG>((3 * c - d) / 2), static_cast<LONG>(d)};
        break;
    case _AFX_ZOOM_IN:
        // Zoomed in is actual size (1/1) when the fit shrinks the page. When the fit already
        // enlarges it, the excess over 1 is doubled: 3/2 becomes 4/2.
        info.sizeScaleRatio = c < d ? SIZE{1, 1} : SIZE{static_cast<LONG>(2 * c - d), static_cast<LONG>(d)};
        break;
    default:
        info.sizeScaleRatio = out;
        break;
    }

    const int w = ScaleBy(info.sizeUnscaled.cx, info.sizeScaleRatio);
    const int h = ScaleBy(info.sizeUnscaled.cy, info.sizeScaleRatio);
    // Zoomed, the sheet sits at the margin, and SheetOnScreen applies scrolling or centring.
    info.rectScreen = RECT{kMargin, kMargin, kMargin + w + kShadow, kMargin + h + kShadow};
    // Zoomed out, the sheet is centred in its page space, less one pixel, and slot 1 then moves
    // right by the second page's offset.
    if (m_nZoomState == _AFX_ZOOM_OUT) {
        const SIZE space{m_nPages == 2 ? (sizeScreen.cx - 24) / 2 : sizeScreen.cx - 16, sizeScreen.cy - 16};
        const int rectW = info.rectScreen.right - info.rectScreen.left;
        const int rectH = info.rectScreen.bottom - info.rectScreen.top;
        ::OffsetRect(&info.rectScreen, (space.cx - rectW) / 2 - 1, (space.cy - rectH) / 2 - 1);
        if (nSlot == 1)
            ::OffsetRect(&info.rectScreen, m_nSecondPageOffset, 0);
    }
}

void CPreviewView::PositionPages()
{
    // The second page's space starts at half of the full client width less 8.
    m_nSecondPageOffset = (GetFullClientSize().cx - 8) / 2;
    for (unsigned n = 0; n < m_nPages && n < 2; ++n)
        PositionPage(n);
    UpdateScrollBars();
}

void CPreviewView::UpdateScrollBars()
{
    if (m_nZoomState == _AFX_ZOOM_OUT) {
        m_sizeTotal = SIZE{0, 0};
        m_ptScroll = POINT{0, 0};
        ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        return;
    }
    const RECT& sheet = m_pageInfo[0].rectScreen;
    // The scrollable area is the sheet with its shadow plus a margin on the far sides.
    m_sizeTotal = SIZE{sheet.right + kMargin, sheet.bottom + kMargin};
    const SIZE full = GetFullClientSize();
    // Each bar only when the area is larger than the window; a smaller area is centred.
    const bool bHorz = m_sizeTotal.cx > full.cx;
    // Each bar takes space from the other, so they are decided in turn: a horizontal bar may force
    // a vertical one, which is then tested again against the horizontal.
    const bool bVert = m_sizeTotal.cy > full.cy - (bHorz ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
    const bool bHorz2 = m_sizeTotal.cx > full.cx - (bVert ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
    ::ShowScrollBar(m_hWnd, SB_HORZ, bHorz2 ? TRUE : FALSE);
    ::ShowScrollBar(m_hWnd, SB_VERT, bVert ? TRUE : FALSE);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const SIZE view{client.right, client.bottom};
    // The scroll position is kept inside the new range, so a shrinking area cannot leave it past
    // the end.
    m_ptScroll.x = std::clamp<LONG>(m_ptScroll.x, 0, std::max<LONG>(0, m_sizeTotal.cx - view.cx));
    m_ptScroll.y = std::clamp<LONG>(m_ptScroll.y, 0, std::max<LONG>(0, m_sizeTotal.cy - view.cy));
    // A scroll page is the page space, a line a tenth of it.
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // nMax is the last pixel, the total less 1.
    si.nMax = m_sizeTotal.cx - 1;
    si.nPage = static_cast<UINT>(std::max<LONG>(0, view.cx));
    si.nPos = m_ptScroll.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = m_sizeTotal.cy - 1;
    si.nPage = static_cast<UINT>(std::max<LONG>(0, view.cy));
    si.nPos = m_ptScroll.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CPreviewView::ScrollTo(POINT pt)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The position is clamped to between 0 and the total less the client size. The window is
    // repainted without erasing, since the paint fills the background itself.
    m_ptScroll.x = std::clamp<LONG>(pt.x, 0, std::max<LONG>(0, m_sizeTotal.cx - client.right));
    m_ptScroll.y = std::clamp<LONG>(pt.y, 0, std::max<LONG>(0, m_sizeTotal.cy - client.bottom));
    ::SetScrollPos(m_hWnd, SB_HORZ, m_ptScroll.x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, m_ptScroll.y, TRUE);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

RECT CPreviewView::SheetOnScreen(unsigned nSlot) const
{
    // Slots above 1 fall back to slot 0.
    RECT rect = m_pageInfo[nSlot < 2 ? nSlot : 0].rectScreen;
    // Zoomed out, the stored rectangle is already in client coordinates.
    if (m_nZoomState == _AFX_ZOOM_OUT)
        return rect;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    POINT offset{-m_ptScroll.x, -m_ptScroll.y};
    // A page area smaller than the window is centred in it.
    if (m_bCenter) {
        if (m_sizeTotal.cx < client.right)
            offset.x = (client.right - m_sizeTotal.cx) / 2;
        if (m_sizeTotal.cy < client.bottom)
            offset.y = (client.bottom - m_sizeTotal.cy) / 2;
    }
    ::OffsetRect(&rect, offset.x, offset.y);
    return rect;
}

RECT CPreviewView::GetSheetRect(unsigned nSlot) const
{
    return SheetOnScreen(nSlot);
}

int CPreviewView::FindSlot(POINT point) const
{
    for (unsigned n = 0; n < m_nPages && n < 2; ++n) {
        // A slot whose ratio was cleared has not been laid out again, so its rectangle is stale
        // and is skipped.
        if (m_pageInfo[n].sizeScaleRatio.cx == 0)
            continue;
        const RECT sheet = SheetOnScreen(n);
        if (::PtInRect(&sheet, point))
            return static_cast<int>(n);
    }
    return -1;
}

void CPreviewView::DrawSheet(HDC hdc, const RECT& rect) const
{
    // A 2-pixel frame, a 3-pixel shadow right and below (one pixel outside), white inside.
    HPEN hPen = ::CreatePen(PS_SOLID, 2, ::GetSysColor(COLOR_WINDOWFRAME));
    HGDIOBJ hOldPen = ::SelectObject(hdc, hPen);
    HGDIOBJ hOldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(hdc, rect.left, rect.top, rect.right, rect.bottom);
    ::SelectObject(hdc, hOldBrush);
    ::SelectObject(hdc, hOldPen);
    ::DeleteObject(hPen);

    HBRUSH hShadow = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    // The shadow strips are set in by kShadow from the top and left corners, so they look offset
    // from the sheet.
    const RECT right{rect.right + 1, rect.top + kShadow, rect.right + 1 + kShadow, rect.bottom + 1 + kShadow};
    const RECT bottom{rect.left + kShadow, rect.bottom + 1, rect.right + 1, rect.bottom + 1 + kShadow};
    ::FillRect(hdc, &right, hShadow);
    ::FillRect(hdc, &bottom, hShadow);
    ::DeleteObject(hShadow);

    // The white fill stops one pixel inside on the left and top and two on the right and bottom.
    const RECT inside{rect.left + 1, rect.top + 1, rect.right - 2, rect.bottom - 2};
    ::FillRect(hdc, &inside, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
}

void CPreviewView::PaintPreview(HDC hdc, const RECT& rcPaint)
{
    HBRUSH hBack = ::CreateSolidBrush(GetBackgroundColor());
    ::FillRect(hdc, &rcPaint, hBack);
    ::DeleteObject(hBack);
    // Until SetPrintView has succeeded, only the background shows.
    if (m_pPreviewDC == nullptr || m_pPrintView == nullptr || m_pPreviewInfo == nullptr)
        return;

    HDC hPrinter = m_pPreviewDC->m_hAttribDC;
    // The printable area in printer pixels, and where it begins on the paper.
    const RECT printable{0, 0, ::GetDeviceCaps(hPrinter, HORZRES), ::GetDeviceCaps(hPrinter, VERTRES)};
    const POINT printOffset{::GetDeviceCaps(hPrinter, PHYSICALOFFSETX), ::GetDeviceCaps(hPrinter, PHYSICALOFFSETY)};
    m_pPreviewDC->SetOutputDC(hdc);
    CPrintJob* pInfo = m_pPreviewInfo.get();
    for (unsigned nSlot = 0; nSlot < m_nPages && nSlot < 2; ++nSlot) {
        // Saved so that OnPrepareDC and the sheet drawing leave the screen context as it was
        // before the page is drawn.
        const int nSaved = ::SaveDC(hdc);
        const unsigned nPage = m_nCurrentPage + nSlot;
        pInfo->m_nCurPage = nPage;
        pInfo->m_bContinuePrinting = true;
        // A page beyond kMaxPage is not prepared and is treated below as missing.
        if (nPage <= CPrintJob::kMaxPage)
            m_pPrintView->OnPrepareDC(m_pPreviewDC.get(), pInfo);
        pInfo->m_rectDraw = m_pPreviewDC->GetPrintableArea();
        // A slot cleared since the last layout is laid out now, after its page has been prepared.
        // Only slot 0 updates the scroll bars, since they follow its sheet.
        if (m_pageInfo[nSlot].sizeScaleRatio.cx == 0) {
            m_nSecondPageOffset = (GetFullClientSize().cx - 8) / 2;
            PositionPage(nSlot);
            if (nSlot == 0)
                UpdateScrollBars();
        }
        const RECT sheet = SheetOnScreen(nSlot);
        DrawSheet(hdc, sheet);
        ::RestoreDC(hdc, nSaved);

        // The sheet of a missing page has already been drawn blank. Stopping here leaves any later
        // slot empty.
        if (!pInfo->m_bContinuePrinting || nPage > CPrintJob::kMaxPage) {
            // No such page: past the end the first slot steps back to the last page, which
            // then shows. Found at once rather than one step per paint: from page 65535 that
            // would be tens of thousands of paints.
            if (nSlot == 0 && m_nCurrentPage > 1)
                SetCurrentPage(FindLastPageBefore(m_nCurrentPage), true);
            break;
        }
        // Called for each slot in turn: slot 0 shows "Page n", and slot 1 then replaces it with
        // "Pages n-n+1".
        OnDisplayPageNumber(m_nCurrentPage, nSlot + 1);

        const int nSavedPage = ::SaveDC(hdc);
        m_pPreviewDC->SetScaleRatio(m_pageInfo[nSlot].sizeScaleRatio.cx, m_pageInfo[nSlot].sizeScaleRatio.cy);
        // The origin is the sheet's inner corner plus the printer's unprintable offset, scaled, so
        // the printable area lands where it lies on the paper.
        const POINT origin{sheet.left + 1 + m_pPreviewDC->ScaleX(printOffset.x),
                           sheet.top + 1 + m_pPreviewDC->ScaleY(printOffset.y)};
        m_pPreviewDC->SetTopLeftOffset(origin);
        const RECT clip = m_pPreviewDC->PrinterToScreen(printable);
        ::IntersectClipRect(hdc, clip.left - 1, clip.top - 1, clip.right + 1, clip.bottom + 1);
        m_pPrintView->OnPrint(m_pPreviewDC.get(), pInfo);
        ::RestoreDC(hdc, nSavedPage);
    }
    // The screen context belongs to this paint alone.
    m_pPreviewDC->ReleaseOutputDC();
}

bool CPreviewView::PageExists(unsigned nPage)
{
    CPrintJob* pInfo = m_pPreviewInfo.get();
    const unsigned nSavedPage = pInfo->m_nCurPage;
    pInfo->m_nCurPage = nPage;
    pInfo->m_bContinuePrinting = true;
    m_pPrintView->OnPrepareDC(m_pPreviewDC.get(), pInfo);
    const bool bExists = pInfo->m_bContinuePrinting;
    pInfo->m_nCurPage = nSavedPage;
    pInfo->m_bContinuePrinting = true;
    return bExists;
}

unsigned CPreviewView::FindLastPageBefore(unsigned nPage)
{
    // Pages exist from 1 up to the last one: the last below nPage by halving.
    unsigned lo = 1;
    // mid rounds up so that lo always advances. Example: pages 1–7 and nPage 20 give hi 19; 10 is
    // missing so hi becomes 9; 5 exists so lo becomes 5; 7 exists so lo becomes 7; 8 is missing so
    // hi becomes 7. The result is 7. Page 1 is returned without being checked.
    unsigned hi = nPage > 1 ? nPage - 1 : 1;
    while (lo < hi) {
        const unsigned mid = lo + (hi - lo + 1) / 2;
        if (PageExists(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void CPreviewView::OnDisplayPageNumber(unsigned nPage, unsigned nPagesDisplayed)
{
    if (m_pPreviewInfo == nullptr)
        return;
    // "Page %u" for one page, "Pages %u-%u" for two: the parts of the job's description.
    const std::string& desc = m_pPreviewInfo->m_strPageDesc;
    // With no newline, the two-page format is empty.
    const size_t firstBreak = desc.find('\n');
    std::string text;
    if (nPagesDisplayed <= 1) {
        text = FillNumbers(desc.substr(0, firstBreak), nPage, 0);
    } else {
        const size_t start = firstBreak == std::string::npos ? desc.size() : firstBreak + 1;
        const size_t secondBreak = desc.find('\n', start);
        text = FillNumbers(desc.substr(start, secondBreak == std::string::npos ? std::string::npos : secondBreak - start),
                           nPage, nPage + nPagesDisplayed - 1);
    }
    // Unchanged text sends nothing, so repeated paints do not resend the same string.
    if (text == m_strPageIndicator)
        return;
    m_strPageIndicator = text;
    if (m_pPreviewState != nullptr)
        m_pPreviewState->strPageIndicator = text;
    // The text goes to the main window as its message string, the same route Close uses to restore
    // the idle message.
    if (CWnd* pMain = AfxGetApp() != nullptr ? AfxGetApp()->m_pMainWnd : nullptr)
        pMain->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void CPreviewView::SetCurrentPage(unsigned nPage, bool bClearRatios)
{
    // Example: OnPrevPage on page 1 passes 0, which stays at 1. Clearing the ratios makes the next
    // paint lay every slot out again.
    m_nCurrentPage = std::clamp(nPage, 1u, CPrintJob::kMaxPage);
    if (bClearRatios) {
        for (PageInfo& info : m_pageInfo)
            info.sizeScaleRatio.cx = 0;
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPreviewView::SetZoomState(unsigned nNewState, unsigned nPage, POINT point)
{
    // An unknown state, or the current one, is ignored.
    if (nNewState > _AFX_ZOOM_IN || nNewState == m_nZoomState)
        return;
    // nPage is a slot index here, not a page number.
    const unsigned nSlot = nPage < m_nPages ? nPage : 0;
    // Where the point lies on its sheet, as a share of the page, before the zoom changes.
    const RECT oldSheet = SheetOnScreen(nSlot);
    const int oldW = std::max<int>(1, oldSheet.right - oldSheet.left);
    const int oldH = std::max<int>(1, oldSheet.bottom - oldSheet.top);
    // The click is kept as an offset within the old sheet, clamped to it, and mapped
    // proportionally onto the new sheet. For example, 100 pixels into a sheet 400 wide lands 250
    // into one 1000 wide.
    const long long fx = std::clamp<long long>(point.x - oldSheet.left, 0, oldW);
    const long long fy = std::clamp<long long>(point.y - oldSheet.top, 0, oldH);

    m_nZoomState = nNewState;
    if (m_nZoomState == _AFX_ZOOM_OUT) {
        // Zooming out brings back the page count the user chose and drops scrolling.
        m_nPages = m_nZoomOutPages;
        m_ptScroll = POINT{0, 0};
        ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        SetCurrentPage(m_nCurrentPage, true);
        return;
    }
    // Zoomed, only the page clicked is shown, and it becomes the current one.
    if (m_nPages > 1 || nSlot > 0) {
        m_nPages = 1;
        // Clicking slot 1 makes its page current: current page 4 with slot 1 gives page 5.
        m_nCurrentPage = std::clamp(m_nCurrentPage + nSlot, 1u, CPrintJob::kMaxPage);
    }
    for (PageInfo& info : m_pageInfo)
        info.sizeScaleRatio.cx = 0;
    PositionPages();
    const RECT& sheet = m_pageInfo[0].rectScreen;
    const long long newW = sheet.right - sheet.left;
    const long long newH = sheet.bottom - sheet.top;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The clicked point of the page goes to the middle of the window, as far as it can.
    const POINT target{static_cast<LONG>(sheet.left + fx * newW / oldW - client.right / 2),
                       static_cast<LONG>(sheet.top + fy * newH / oldH - client.bottom / 2)};
    ScrollTo(target);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Zoomed out, the layout depends on the window size, so it is redone at the next paint. Zoomed,
// the sheet size stays and only the scroll range changes.
void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_nZoomState == _AFX_ZOOM_OUT) {
        for (PageInfo& info : m_pageInfo)
            info.sizeScaleRatio.cx = 0;
    } else {
        UpdateScrollBars();
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CPreviewView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        PaintPreview(hdc, ps.rcPaint);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // painting covers everything
    case WM_LBUTTONDOWN: {
        // The client coordinates in lParam are signed 16-bit values.
        const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const int nSlot = FindSlot(point);
        // A click on a sheet moves to the next zoom state, wrapping from zoomed in back to zoomed
        // out, centred on the point clicked.
        if (nSlot >= 0)
            SetZoomState(m_nZoomState == _AFX_ZOOM_IN ? _AFX_ZOOM_OUT : m_nZoomState + 1, static_cast<unsigned>(nSlot),
                         point);
        return 0;
    }
    case WM_SETCURSOR:
        // Over a sheet, and not fully zoomed in, the magnifier shows. Everywhere else the default
        // handling sets the cursor.
        if (LOWORD(lParam) == HTCLIENT && m_nZoomState != _AFX_ZOOM_IN) {
            POINT point{};
            ::GetCursorPos(&point);
            ::ScreenToClient(m_hWnd, &point);
            if (FindSlot(point) >= 0) {
                if (HCURSOR hCursor = ::LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(AFX_IDC_MAGNIFY))) {
                    ::SetCursor(hCursor);
                    return TRUE;
                }
            }
        }
        break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        if (m_nZoomState == _AFX_ZOOM_OUT)
            return 0;
        const bool bHorz = msg == WM_HSCROLL;
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        const int page = bHorz ? client.right : client.bottom;
        const int line = std::max(1, page / 10);
        POINT pt = m_ptScroll;
        LONG& pos = bHorz ? pt.x : pt.y;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: pos -= line; break;
        case SB_LINEDOWN: pos += line; break;
        case SB_PAGEUP: pos -= page; break;
        case SB_PAGEDOWN: pos += page; break;
        case SB_TOP: pos = 0; break;
        // This overshoots by the client size, and ScrollTo clamps it.
        case SB_BOTTOM: pos = bHorz ? m_sizeTotal.cx : m_sizeTotal.cy; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO si{};
            si.cbSize = sizeof(si);
            si.fMask = SIF_TRACKPOS;
            ::GetScrollInfo(m_hWnd, bHorz ? SB_HORZ : SB_VERT, &si);
            // The live 32-bit track position is used rather than the 16-bit one in wParam.
            pos = si.nTrackPos;
            break;
        }
        // Other codes, such as the end of a scroll, change nothing.
        default: return 0;
        }
        ScrollTo(pt);
        return 0;
    }
    default:
        break;
    }
    return CView::WindowProc(msg, wParam, lParam);
}

// ---- Commands ----

void CPreviewView::OnNextPage()
{
    SetCurrentPage(m_nCurrentPage + 1, true);
}

void CPreviewView::OnPrevPage()
{
    SetCurrentPage(m_nCurrentPage - 1, true);
}

void CPreviewView::OnNumPageChange()
{
    // Toggles between 1 and 2 pages and records the choice in the application's
    // m_nNumPreviewPages.
    m_nPages = 3 - m_nPages;
    m_nZoomOutPages = m_nPages;
    if (CWinApp* pApp = AfxGetApp())
        pApp->m_nNumPreviewPages = static_cast<int>(m_nPages);
    SetCurrentPage(m_nCurrentPage, true);
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoomState != _AFX_ZOOM_IN) {
        const RECT sheet = SheetOnScreen(0);
        // Zooms around the top-left corner of the first sheet.
        SetZoomState(m_nZoomState + 1, 0, POINT{sheet.left, sheet.top});
    }
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState != _AFX_ZOOM_OUT) {
        const RECT sheet = SheetOnScreen(0);
        SetZoomState(m_nZoomState - 1, 0, POINT{sheet.left, sheet.top});
    }
}

void CPreviewView::OnPreviewPrint()
{
    // The preview goes first (and this object with it); then the frame's own Print.
    CView* pOrigView = m_pOrigView;
    CFrameWnd* pFrame = GetParentFrame();
    // After this call only locals are used, and the frame's window is checked to exist before
    // Print is sent.
    OnPreviewClose();
    if (pFrame != nullptr && pOrigView != nullptr && pFrame->m_hWnd != nullptr)
        pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(true);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // Disabled once the last page shown is already kMaxPage.
    pCmdUI->Enable(m_nCurrentPage + m_nPages - 1 < CPrintJob::kMaxPage);
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nCurrentPage > 1);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState == _AFX_ZOOM_OUT);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != _AFX_ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState != _AFX_ZOOM_OUT);
}

// ---- Ending ----

void CPreviewView::OnPreviewClose()
{
    // A second call returns at once.
    if (m_bClosing)
        return;
    m_bClosing = true;
    CFrameWnd* pFrame = GetParentFrame();

    if (m_pToolBar != nullptr && m_pToolBar->m_hWnd != nullptr)
        m_pToolBar->DestroyWindow();
    m_pToolBar = nullptr;
    if (m_pPreviewState != nullptr)
        m_pPreviewState->hWndBar = nullptr;

    // The flag keeps OnDestroy from ending the run a second time.
    if (m_bRunStarted && m_pPrintView != nullptr)
        m_pPrintView->OnEndPrinting(m_pPreviewDC.get(), m_pPreviewInfo.get());
    m_bRunStarted = false;

    CView* pOrigView = m_pOrigView;
    CPrintPreviewState* pState = m_pPreviewState;
    // The frame leaves preview mode with the saved state and the active view is cleared. The
    // original view is then reactivated if its window remains, with notification only when the
    // frame is visible.
    if (pFrame != nullptr && pState != nullptr) {
        pFrame->OnSetPreviewMode(false, pState);
        pFrame->SetActiveView(nullptr, false);
        if (pOrigView != nullptr && pOrigView->m_hWnd != nullptr)
            pFrame->SetActiveView(pOrigView, ::IsWindowVisible(pFrame->m_hWnd) != FALSE);
    }

    // The status bar's page indicator goes; "Ready" again.
    m_strPageIndicator.clear();
    if (CWnd* pMain = AfxGetApp() != nullptr ? AfxGetApp()->m_pMainWnd : nullptr)
        pMain->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);

    // What is needed after DestroyWindow was copied into locals above, because no member may be
    // read once it returns.
    m_pPreviewState = nullptr;
    DestroyWindow();  // deletes this object
    // pState was taken before m_pPreviewState was cleared, and is deleted only after the window is
    // gone.
    delete pState;
    if (pFrame != nullptr && pFrame->m_hWnd != nullptr)
        pFrame->RecalcLayout();
}

void CPreviewView::OnDestroy()
{
    // Destroyed without a Close (its frame went with a failure): the run still ends.
    if (m_bRunStarted && m_pPrintView != nullptr)
        m_pPrintView->OnEndPrinting(m_pPreviewDC.get(), m_pPreviewInfo.get());
    m_bRunStarted = false;
    // The frame is left with no active view rather than one pointing at this dying window.
    if (CFrameWnd* pFrame = GetParentFrame()) {
        if (pFrame->GetActiveView() == this)
            pFrame->SetActiveView(nullptr, false);
    }
    CWnd::OnDestroy();
}

void AfxPreviewCloseProc(CFrameWnd* pFrame)
{
    // Closes the frame's first pane only if it is a preview view; any other pane is left alone.
    HWND hView = ::GetDlgItem(pFrame->m_hWnd, AFX_IDW_PANE_FIRST);
    if (auto* pView = dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(hView)))
        pView->OnPreviewClose();
}
