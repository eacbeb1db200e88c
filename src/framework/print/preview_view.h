// The print preview window: it stands in for a view inside the view's own frame and shows one
// or two of its pages as they will print, laid out by the view's printing code on a surface that
// measures with the printer. Paging, three zoom steps (a click on a sheet cycles them), one or
// two pages, Print and Close; the frame gives it the preview keys while it lives.
#pragma once

#include "framework/res/framework_ids.h"

#include <memory>
#include <string>

#include "framework/docview/view.h"
#include "framework/frame/frame_wnd.h"

class CPreviewDC;
struct CPrintJob;

// The zoom steps: the whole page (or two), between, and a screen pixel per printer pixel.
constexpr unsigned _AFX_ZOOM_OUT = 0;
constexpr unsigned _AFX_ZOOM_MIDDLE = 1;
constexpr unsigned _AFX_ZOOM_IN = 2;

class CPreviewView : public CView {
public:
    CPreviewView();
    ~CPreviewView() override;

    // Sets up the job for pPrintView (the printer, its surface, the view's run) and takes the
    // number of pages to show from it; false when there is no printer to preview on.
    virtual bool SetPrintView(CView* pPrintView);

    // Shows page nPage first (clamped to 1..65535); bClearRatios has every slot placed again.
    virtual void SetCurrentPage(unsigned nPage, bool bClearRatios);
    // Moves to zoom step nNewState; nPage is the slot clicked (0 or 1) and point where in the
    // window, for the page to be centred on.
    virtual void SetZoomState(unsigned nNewState, unsigned nPage, POINT point);
    // Puts the page indicator into the main window's status bar.
    virtual void OnDisplayPageNumber(unsigned nPage, unsigned nPagesDisplayed);

    // Ends the preview: the bar goes, the view's run ends, the frame gets its view and keys back,
    // and this window is destroyed (the object with it).
    void OnPreviewClose();

    // What the preview shows (tests read these).
    unsigned GetZoomState() const { return m_nZoomState; }
    unsigned GetCurrentPage() const { return m_nCurrentPage; }
    unsigned GetPagesShown() const { return m_nPages; }
    int GetSecondPageOffset() const { return m_nSecondPageOffset; }
    // The sheet of slot nSlot as drawn (window coordinates), and its scale ratio.
    RECT GetSheetRect(unsigned nSlot) const;
    SIZE GetScaleRatio(unsigned nSlot) const { return m_pageInfo[nSlot < 2 ? nSlot : 0].sizeScaleRatio; }
    SIZE GetUnscaledPageSize() const { return m_pageInfo[0].sizeUnscaled; }
    POINT GetScrollPosition() const { return m_ptScroll; }
    const std::string& GetPageIndicator() const { return m_strPageIndicator; }
    CPreviewDC* GetPreviewDC() const { return m_pPreviewDC.get(); }
    CView* GetOrigView() const { return m_pOrigView; }
    CView* GetPrintView() const { return m_pPrintView; }
    CPrintJob* GetPrintJob() const { return m_pPreviewInfo.get(); }
    // Places every shown slot now (what painting does when they are marked).
    void PositionPages();

    bool OnCmdMsg(unsigned nID, CmdRequest request, CCmdUI* pCmdUI) override;

    CView* m_pOrigView = nullptr;
    CView* m_pPrintView = nullptr;
    CPrintPreviewState* m_pPreviewState = nullptr;
    CWnd* m_pToolBar = nullptr;  // the bar across the top (the frame's preview bar)

protected:
    struct PageInfo {
        RECT rectScreen{};            // the sheet, in scroll coordinates
        SIZE sizeUnscaled{};          // the physical page in screen pixels
        SIZE sizeScaleRatio{0, 1};    // numerator 0: to be placed again
        SIZE sizeZoomOutRatio{0, 1};
    };

    // The page background: the system's application-workspace colour.
    virtual COLORREF GetBackgroundColor() const;
    // The zoomed-out ratio for the current window, and the ratio of the current zoom step.
    SIZE CalcScaleRatio(SIZE sizeScreen) const;
    void PositionPage(unsigned nSlot);
    // Client size without scroll bars.
    SIZE GetFullClientSize() const;
    void UpdateScrollBars();
    void ScrollTo(POINT pt);
    // The slot under a window point, or -1.
    int FindSlot(POINT point) const;
    RECT SheetOnScreen(unsigned nSlot) const;
    void PaintPreview(HDC hdc, const RECT& rcPaint);
    // Whether the view has page nPage; and the last page it has below nPage.
    bool PageExists(unsigned nPage);
    unsigned FindLastPageBefore(unsigned nPage);
    void DrawSheet(HDC hdc, const RECT& rect) const;

    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnPreviewPrint();
    void OnUpdateAlways(CCmdUI* pCmdUI);
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    virtual void OnUpdateNumPageChange(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    DECLARE_COMMAND_TABLE(CPreviewView)

    int OnCreate(CREATESTRUCTA* pCreate) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreCreateWindow(CREATESTRUCTA& cs) override;

    std::unique_ptr<CPrintJob> m_pPreviewInfo;
    std::unique_ptr<CPreviewDC> m_pPreviewDC;
    unsigned m_nZoomState = _AFX_ZOOM_OUT;
    SIZE m_sizePrinterPPI{0, 0};
    unsigned m_nMaxPages = 2;
    int m_nSecondPageOffset = 0;
    unsigned m_nCurrentPage = 1;
    unsigned m_nPages = 1;
    unsigned m_nZoomOutPages = 1;
    bool m_bCenter = true;
    PageInfo m_pageInfo[2];
    POINT m_ptScroll{0, 0};     // the scroll position while zoomed in or middle
    SIZE m_sizeTotal{0, 0};     // the scrollable area
    std::string m_strPageIndicator;
    bool m_bClosing = false;
    bool m_bRunStarted = false;
};

// The frame's close procedure while it previews: ends the preview in that frame.
void AfxPreviewCloseProc(CFrameWnd* pFrame);
