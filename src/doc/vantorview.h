// The text view: an edit view with word wrap and the Edit context menu.
#pragma once

#include "framework/docview/edit_view.h"

class CVantorDoc;

class CVantor1View : public CEditView {
public:
    CVantorDoc* GetDocument() const;

    bool PreCreateWindow(CREATESTRUCTA& cs) override;
    bool OnPreparePrinting(CPrintJob* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintJob* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintJob* pInfo) override;

protected:
    // File Print Preview: the pages as they will print, in this view's window.
    void OnFilePrintPreview();
    void OnRButtonUp(UINT nFlags, POINT point) override;
    void OnContextMenu(HWND hWnd, POINT point) override;
    // Shows the Edit context menu at a point in screen coordinates.
    virtual void ShowEditContextMenu(POINT ptScreen);

    DECLARE_COMMAND_TABLE(CVantor1View)
};
