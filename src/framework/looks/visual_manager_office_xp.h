// The Office XP style, and the drawing every later style shares: flat bars, a grey image
// column in white menus, highlights with a thin dark border. Every colour and metric comes from
// one StyleColours table, read from the look's "STYLE_XML" resource (framework/res/styles/); the
// styles derived from it read their own table over it (and, where their shapes differ, override a
// hook or two), so a look is changed by changing its table.
#pragma once

#include "framework/looks/style_colours.h"
#include "framework/looks/visual_manager.h"

class CMFCVisualManagerOfficeXP : public CMFCVisualManager {
public:
    CMFCVisualManagerOfficeXP();

    const char* GetStyleName() const override { return "Office XP"; }
    // The table in force (tests compare the pixels the bars show with it).
    const StyleColours& GetColours() const { return m_colours; }

    void OnFillBarBackground(HDC hdc, CBasePane* pBar, RECT rectClient) override;
    void OnDrawPaneBorder(HDC hdc, CBasePane* pBar, RECT& rect) override;
    void OnDrawBarGripper(HDC hdc, RECT rectGripper, bool bHorz, CBasePane* pBar) override;
    int GetGripperSize() const override { return m_colours.gripperSize; }
    void OnDrawSeparator(HDC hdc, CBasePane* pBar, RECT rect, bool bHorz) override;
    void OnFillDockingArea(HDC hdc, RECT rect) override;

    void OnFillButtonInterior(HDC hdc, CMFCToolBarButton* pButton, RECT rect, ButtonState state) override;
    void OnDrawButtonBorder(HDC hdc, CMFCToolBarButton* pButton, RECT rect, ButtonState state) override;
    void OnDrawCheckedButton(HDC hdc, CMFCToolBarButton* pButton, RECT rect, bool bHot) override;
    void OnDrawButtonImage(HDC hdc, const CMFCToolBarImages& images, int iImage, POINT pt, bool bDisabled,
                           ButtonState state) override;
    COLORREF GetToolbarButtonTextColor(CMFCToolBarButton* pButton, ButtonState state, bool bDisabled) override;
    SIZE GetPressedButtonOffset() const override { return SIZE{0, 0}; }
    void OnDrawCustomizeButton(HDC hdc, CMFCToolBarButton* pButton, RECT rect, ButtonState state, bool bHorz,
                               bool bHasHiddenButtons) override;

    void OnDrawMenuBarButton(HDC hdc, CMFCToolBarButton* pButton, RECT rect, ButtonState state) override;
    COLORREF GetMenuBarButtonTextColor(ButtonState state, bool bDisabled) override;

    void OnFillPopupMenuBackground(HDC hdc, RECT rect) override;
    void OnDrawPopupMenuImageMargin(HDC hdc, RECT rect) override;
    void OnDrawPopupMenuBorder(HDC hdc, RECT rect) override;
    int GetMenuImageMargin() const override { return m_colours.menuMargin; }
    int GetMenuItemHeight() const override;
    void OnHighlightMenuItem(HDC hdc, RECT rect, bool bDisabled) override;
    void OnDrawMenuCheck(HDC hdc, RECT rectMargin, bool bRadio, bool bHighlighted, bool bDisabled) override;
    void OnDrawMenuImageFrame(HDC hdc, RECT rectImage, bool bHighlighted) override;
    void OnDrawMenuItemSeparator(HDC hdc, RECT rect) override;
    void OnDrawMenuItemText(HDC hdc, RECT rectText, const MenuItemLook& item) override;
    COLORREF GetMenuItemTextColor(bool bHighlighted, bool bDisabled) override;

    void OnFillStatusBarBackground(HDC hdc, CMFCStatusBar* pBar, RECT rect) override;
    void OnDrawStatusBarPaneBorder(HDC hdc, CMFCStatusBar* pBar, RECT rectPane, UINT nID, UINT nStyle) override;
    void OnDrawStatusBarSizeBox(HDC hdc, CMFCStatusBar* pBar, RECT rectSizeBox) override;
    COLORREF GetStatusBarPaneTextColor(CMFCStatusBar* pBar, bool bEnabled) override;

    void OnFillToolTip(HDC hdc, RECT rect) override;
    void GetToolTipColors(COLORREF& clrText, COLORREF& clrDescription, COLORREF& clrBorder) override;

    void OnFillMiniFrameCaption(HDC hdc, RECT rectCaption, bool bActive) override;
    COLORREF GetMiniFrameCaptionTextColor(bool bActive) override;
    void OnDrawMiniFrameBorder(HDC hdc, RECT rectBorder, bool bActive) override;
    void OnDrawCaptionButton(HDC hdc, RECT rect, bool bHot, bool bPressed, bool bActive) override;

    void OnDrawDockingGuide(HDC hdc, RECT rect, DockEdge edge, bool bHot) override;
    void OnDrawDockingPreview(HDC hdc, RECT rect) override;

    const std::vector<COLORREF>& GetAutoTabColors() const override { return m_autoColours; }
    void OnEraseTabsArea(HDC hdc, RECT rect) override;
    void OnDrawTab(HDC hdc, RECT rectTab, const std::string& label, bool bActive, COLORREF clrAuto,
                   bool bAutoColor, int cxCloseButton = 0) override;
    void OnDrawTabCloseButton(HDC hdc, RECT rect, bool bHot, bool bPressed) override;
    COLORREF GetTabTextColor(bool bActive) override;

    bool OnEraseMDIClientArea(HDC hdc, RECT rect) override;
    COLORREF GetPrintPreviewBackgroundColor() override;

protected:
    // Makes a table the one in force (the Office 2007 style calls it again when its scheme changes).
    void SetColours(const StyleColours& colours);
    // Makes the named "STYLE_XML" table the one in force (each style's constructor calls it); a
    // table missing or damaged is traced ("Cannot load Style: <name>") and the colours stay.
    bool LoadColourTable(const char* pszName);

    // A vertical (top to bottom) or horizontal (left to right) gradient; no GDI object is made.
    void FillGradient(HDC hdc, RECT rect, COLORREF from, COLORREF to, bool bVertical = true);
    // A highlight face: a plain gradient, or with glass a light upper half over a deeper lower one.
    void FillFace(HDC hdc, RECT rect, COLORREF light, COLORREF dark);
    // A one-pixel frame with corners cut by the style's corner radius.
    void DrawFrame(HDC hdc, RECT rect, COLORREF clr);
    // Face and frame of a hot, pressed or checked button or highlight.
    void DrawHighlight(HDC hdc, RECT rect, COLORREF light, COLORREF dark, COLORREF border);
    void DrawArrowMark(HDC hdc, POINT centre, bool bDown, COLORREF clr);

    // Whether the tabs get a raised 3-D face (the Windows XP tab theme).
    virtual bool DrawsRaisedTabs() const { return false; }

    StyleColours m_colours{};

private:
    std::vector<COLORREF> m_autoColours;
};
