// The visual style: every pixel the bars, menus, tooltips, mini-frames, docking guides, tabs and
// the MDI client draw goes through the one current style object. The bars decide what is where;
// the style decides how it looks and which colours it has. A new style derives from this class
// and overrides what it draws differently; the bars never change for it.
//
// The base class is the plain style of the classic Windows 2000 look.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class CBasePane;
class CMFCToolBar;
class CMFCToolBarButton;
class CMFCToolBarImages;
class CMFCStatusBar;

// How a button is shown at the moment it is drawn.
enum class ButtonState {
    Normal,    // flat, nothing under the mouse
    Hot,       // under the mouse (or selected with the keyboard)
    Pressed,   // held down, or its menu is open
};

// Which edge a docking guide or a docked bar belongs to.
enum class DockEdge { Left, Top, Right, Bottom, Center };

// What a popup menu item shows, for the style to draw.
struct MenuItemLook {
    std::string text;       // without the accelerator part
    std::string accel;      // the text after the tab: drawn right-aligned
    bool highlighted = false;
    bool disabled = false;
    bool checked = false;
    bool radio = false;     // a checked item shows a dot instead of a tick
    bool popup = false;     // opens a submenu: an arrow on the right
    bool hasImage = false;  // the item's image is drawn in the margin instead of the check mark
    bool noAccelPrefix = false;  // hide the mnemonic underline (keyboard cues are off)
};

// The buttons at the right end of a row of document tabs.
enum class TabRowButton { ScrollLeft, ScrollRight, DocumentList };

class CMFCVisualManager {
public:
    CMFCVisualManager();
    virtual ~CMFCVisualManager();
    CMFCVisualManager(const CMFCVisualManager&) = delete;
    CMFCVisualManager& operator=(const CMFCVisualManager&) = delete;

    // The style in force; the base style until another is set.
    static CMFCVisualManager* GetInstance();
    // Replaces the style; the caller redraws the windows. Passing nullptr restores the base style.
    static void SetDefaultManager(std::unique_ptr<CMFCVisualManager> pManager);
    template <class T>
    static void SetDefaultManager() { SetDefaultManager(std::make_unique<T>()); }

    virtual const char* GetStyleName() const { return "Windows 2000"; }
    // Called when the system colours change and when the style is made current.
    virtual void OnUpdateSystemColors();

    // ---- Bars in general ----
    virtual void OnFillBarBackground(HDC hdc, CBasePane* pBar, RECT rectClient);
    virtual void OnDrawPaneBorder(HDC hdc, CBasePane* pBar, RECT& rect);
    virtual void OnDrawBarGripper(HDC hdc, RECT rectGripper, bool bHorz, CBasePane* pBar);
    virtual int GetGripperSize() const { return 8; }
    virtual void OnDrawSeparator(HDC hdc, CBasePane* pBar, RECT rect, bool bHorz);
    // The frame's docking area around the bars (the parts of bar rows no bar covers).
    virtual void OnFillDockingArea(HDC hdc, RECT rect);

    // ---- Toolbar buttons ----
    virtual void OnFillButtonInterior(HDC hdc, CMFCToolBarButton* pButton, RECT rect, ButtonState state);
    virtual void OnDrawButtonBorder(HDC hdc, CMFCToolBarButton* pButton, RECT rect, ButtonState state);
    // A checked button (a toggle that is on) that is not under the mouse.
    virtual void OnDrawCheckedButton(HDC hdc, CMFCToolBarButton* pButton, RECT rect, bool bHot);
    virtual void OnDrawButtonImage(HDC hdc, const CMFCToolBarImages& images, int iImage, POINT pt, bool bDisabled,
                                   ButtonState state);
    virtual COLORREF GetToolbarButtonTextColor(CMFCToolBarButton* pButton, ButtonState state, bool bDisabled);
    // Where a pressed button's content moves to, so it looks pushed in.
    virtual SIZE GetPressedButtonOffset() const { return SIZE{1, 1}; }
    // The customize button at the end of a toolbar: its face and its drop-down mark.
    virtual void OnDrawCustomizeButton(HDC hdc, CMFCToolBarButton* pButton, RECT rect, ButtonState state,
                                       bool bHorz, bool bHasHiddenButtons);

    // ---- Menu bar ----
    virtual void OnDrawMenuBarButton(HDC hdc, CMFCToolBarButton* pButton, RECT rect, ButtonState state);
    virtual COLORREF GetMenuBarButtonTextColor(ButtonState state, bool bDisabled);

    // ---- Popup menus ----
    virtual void OnFillPopupMenuBackground(HDC hdc, RECT rect);
    virtual void OnDrawPopupMenuImageMargin(HDC hdc, RECT rect);
    // The frame around a popup menu (rect: the whole menu window), drawn over its items' edge.
    virtual void OnDrawPopupMenuBorder(HDC hdc, RECT rect);
    // Width of the column left of the item texts holding check marks and images.
    virtual int GetMenuImageMargin() const { return 24; }
    virtual int GetMenuItemHeight() const;
    virtual int GetMenuSeparatorHeight() const { return 8; }
    virtual void OnHighlightMenuItem(HDC hdc, RECT rect, bool bDisabled);
    virtual void OnDrawMenuCheck(HDC hdc, RECT rectMargin, bool bRadio, bool bHighlighted, bool bDisabled);
    // The frame drawn around an item's image when the item is checked.
    virtual void OnDrawMenuImageFrame(HDC hdc, RECT rectImage, bool bHighlighted);
    virtual void OnDrawMenuItemSeparator(HDC hdc, RECT rect);
    virtual void OnDrawMenuItemText(HDC hdc, RECT rectText, const MenuItemLook& item);
    virtual void OnDrawMenuArrow(HDC hdc, RECT rect, bool bHighlighted, bool bDisabled);
    virtual COLORREF GetMenuItemTextColor(bool bHighlighted, bool bDisabled);
    // Draws a whole popup menu item: background, margin, mark or image (drawn by the caller
    // when hasImage), text, accelerator and submenu arrow.
    virtual void OnDrawMenuItem(HDC hdc, RECT rect, const MenuItemLook& item);

    // ---- Status bar ----
    virtual void OnFillStatusBarBackground(HDC hdc, CMFCStatusBar* pBar, RECT rect);
    virtual void OnDrawStatusBarPaneBorder(HDC hdc, CMFCStatusBar* pBar, RECT rectPane, UINT nID, UINT nStyle);
    virtual void OnDrawStatusBarSizeBox(HDC hdc, CMFCStatusBar* pBar, RECT rectSizeBox);
    virtual COLORREF GetStatusBarPaneTextColor(CMFCStatusBar* pBar, bool bEnabled);

    // ---- Tooltips ----
    virtual void OnFillToolTip(HDC hdc, RECT rect);
    virtual void GetToolTipColors(COLORREF& clrText, COLORREF& clrDescription, COLORREF& clrBorder);

    // ---- Mini-frames (floating bars) ----
    virtual void OnFillMiniFrameCaption(HDC hdc, RECT rectCaption, bool bActive);
    virtual COLORREF GetMiniFrameCaptionTextColor(bool bActive);
    virtual void OnDrawMiniFrameBorder(HDC hdc, RECT rectBorder, bool bActive);
    virtual void OnDrawCaptionButton(HDC hdc, RECT rect, bool bHot, bool bPressed, bool bActive);
    virtual int GetMiniFrameCaptionHeight() const;

    // ---- Docking ----
    // One guide of the smart-docking marker group, and the preview of where a pane would go.
    virtual void OnDrawDockingGuide(HDC hdc, RECT rect, DockEdge edge, bool bHot);
    virtual void OnDrawDockingPreview(HDC hdc, RECT rect);
    // The docking mode this style prefers when it becomes current (false: standard).
    virtual bool PrefersSmartDocking() const { return false; }

    // ---- Document tabs ----
    // Colours handed out in turn to tabs when automatic tab colours are on.
    virtual const std::vector<COLORREF>& GetAutoTabColors() const;
    virtual void OnEraseTabsArea(HDC hdc, RECT rect);
    // A tab; cxCloseButton is the room at its right end taken by a close button, which the
    // label keeps clear of (it is centred in what is left).
    virtual void OnDrawTab(HDC hdc, RECT rectTab, const std::string& label, bool bActive, COLORREF clrAuto,
                           bool bAutoColor, int cxCloseButton = 0);
    virtual void OnDrawTabCloseButton(HDC hdc, RECT rect, bool bHot, bool bPressed);
    virtual int GetTabBorderSize() const { return 1; }
    virtual COLORREF GetTabTextColor(bool bActive);
    // A scroll arrow or the document-list button at the right end of a tab row.
    virtual void OnDrawTabRowButton(HDC hdc, RECT rect, TabRowButton button, bool bHot, bool bPressed, bool bDisabled);

    // ---- Print preview ----
    // Behind the pages of a print preview.
    virtual COLORREF GetPrintPreviewBackgroundColor();

    // ---- The MDI client behind the document windows ----
    // True when the style painted it; false leaves the system's own painting.
    virtual bool OnEraseMDIClientArea(HDC hdc, RECT rect);

protected:
    // Brushes the base style paints with, kept between paints.
    HBRUSH BrushOf(COLORREF clr);
    void Draw3dRect(HDC hdc, RECT rect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void FillSolid(HDC hdc, RECT rect, COLORREF clr);
    void DrawLine(HDC hdc, int x1, int y1, int x2, int y2, COLORREF clr);

private:
    struct CachedBrush {
        COLORREF clr;
        HBRUSH hBrush;
    };
    std::vector<CachedBrush> m_brushes;
    std::vector<COLORREF> m_autoTabColors;
};
