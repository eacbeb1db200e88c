// The extended print preview: the preview with its toolbar (Print, Next Page, Previous Page,
// One/Two Pages, Zoom In, Zoom Out, Close) drawn in the current visual style, the style's
// background behind the pages, and the routine a view's Print Preview command starts it with.
#pragma once

#include <memory>

#include "framework/bars/toolbar.h"
#include "framework/print/preview_view.h"

// The preview's toolbar: its buttons and 16 × 16 images from toolbar resource 16960 (bitmap
// 16960, or 16957 where the display has the colours), Print and the page toggle with their
// texts, Close with its text only.
class CMFCPrintPreviewToolBar : public CMFCToolBar {
public:
    CMFCPrintPreviewToolBar();
    ~CMFCPrintPreviewToolBar() override;

    // Loads the buttons and images; false when the resources are missing or damaged.
    bool LoadPreviewToolBar();
    // The page toggle shows what a click gives: the two-page picture and "&Two Page" while one
    // page is shown, the one-page picture and "&One Page" while two are.
    void SetNumPagesShown(unsigned nPages);
    const CMFCToolBarImages& GetPreviewImages() const { return *m_pImages; }

    SIZE CalcFixedLayout(bool bStretch, bool bHorz) override;

protected:
    SIZE GetButtonSize() const override;

private:
    std::unique_ptr<CMFCToolBarImages> m_pImages;
    int m_iOnePageImage = -1;
    int m_iTwoPageImage = -1;
};

class CPreviewViewEx : public CPreviewView {
public:
    CPreviewViewEx();
    ~CPreviewViewEx() override;

    CMFCPrintPreviewToolBar* GetToolBar() const { return m_pWndToolBar.get(); }
    // The toggle follows the pages shown at once, not only at the next idle moment.
    void SetCurrentPage(unsigned nPage, bool bClearRatios) override;

protected:
    COLORREF GetBackgroundColor() const override;
    void OnUpdateNumPageChange(CCmdUI* pCmdUI) override;
    int OnCreate(CREATESTRUCTA* pCreate) override;
    DECLARE_COMMAND_TABLE(CPreviewViewEx)

private:
    std::unique_ptr<CMFCPrintPreviewToolBar> m_pWndToolBar;
};

// Starts a print preview of pPrintView in its frame: the frame steps into preview mode, the
// preview (of class pPreviewViewClass) takes the view's place under the bar of dialog resource
// nIDResource, and the first page shows. No printer (and Print Setup cancelled) ends it at once
// without a word; a preview that cannot be built says "Command failed.". False when no preview
// is running afterwards.
bool AfxDoPrintPreview(UINT nIDResource, CView* pPrintView, const struct CRuntimeClass* pPreviewViewClass);
// A view's Print Preview command: the extended preview with its toolbar.
bool AFXPrintPreview(CView* pView);
