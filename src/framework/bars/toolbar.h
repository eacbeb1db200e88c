// A toolbar: a docking pane holding a row of button objects, laid out along its edge, drawn by
// the visual style, with hot and pressed states, buttons grayed at idle time for disabled
// commands, tooltips, status prompts while the mouse rests on a button, and an optional
// customize button at its end.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/bar_state.h"
#include "core/toolbar_layout.h"

#include "framework/bars/pane.h"
#include "framework/bars/toolbar_button.h"
#include "framework/bars/toolbar_images.h"
#include "framework/bars/tooltip_ctrl.h"

class CMFCCustomizeButton;

// The resource type of toolbar layouts: version, button width and height, count, command ids.
constexpr UINT RT_TOOLBAR_LAYOUT = 241;

class CMFCToolBar : public CPane {
public:
    CMFCToolBar();
    ~CMFCToolBar() override;

    // Creates the bar: dwCtrlStyle takes TBSTYLE_FLAT; dwStyle window and CBRS_ styles;
    // rcBorders the space left around the buttons.
    virtual bool CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, RECT rcBorders, UINT nID);
    bool Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);

    // Takes the buttons of toolbar resource nIDResource and the images of the bitmap of the
    // same number. False when either is missing or damaged.
    virtual bool LoadToolBar(UINT nIDResource);
    // Reads the toolbar layout resource nIDResource of the program (words: version 1, image width
    // and height, count, then the command ids); false when it is missing or damaged.
    static bool ReadToolBarResource(UINT nIDResource, SIZE& sizeImage, std::vector<UINT>& ids);
    UINT GetResourceID() const { return m_nIDResource; }

    // Buttons, in order; the customize button is not one of them.
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    CMFCToolBarButton* GetButton(int nIndex) const;
    int CommandToIndex(UINT nID) const;
    void InsertButton(std::unique_ptr<CMFCToolBarButton> pButton, int nIndex = -1);
    bool RemoveButton(int nIndex);
    void RemoveAllButtons();
    // Hides or shows a button (the "Add or Remove Buttons" list); lays the frame out again.
    void SetButtonHidden(int nIndex, bool bHidden);
    // Back to the buttons the resource gave.
    virtual void RestoreOriginalState();
    // The buttons the resource gave, as command ids (0 for a separator); empty without one.
    std::vector<uint16_t> GetResourceButtons() const;
    // Every button of a command that has a resource image shows that image again.
    void ResetImages();

    // The customize button at the end of the bar: its command and label, and whether its menu
    // offers the "Add or Remove Buttons" list.
    void EnableCustomizeButton(bool bEnable, UINT nCustomizeCmd, const std::string& strCustomizeText,
                               bool bQuickCustomize = true);
    CMFCCustomizeButton* GetCustomizeButton() const { return m_pCustomizeButton.get(); }

    SIZE CalcFixedLayout(bool bStretch, bool bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHandler) override;

    // Lays the buttons out in the current client area.
    virtual void AdjustLayout();
    int HitTest(POINT ptClient) const;  // button index, -2 for the customize button, -1 none
    int GetHotButton() const { return m_iHot; }

    // ---- Customization ----
    // Where a button dropped at a client point would go: its index and where the marker shows.
    core::DropPlace GetDropPlace(POINT ptClient) const;
    // Shows the drop marker at a place along the bar (client coordinates); -1 hides it.
    void SetDropMarker(int nMarker);
    int GetDropMarker() const { return m_nDropMarker; }
    // The button chosen while the program is customized (framed); -1 for none.
    void SetSelectedButton(int nIndex);
    int GetSelectedButton() const { return m_iSelected; }
    // Whether a button may be dropped on this bar (the menu bar holds menus only).
    virtual bool CanAcceptButtons() const { return true; }
    // Every button shows its text beside its image ("Show text labels").
    void SetTextLabels(bool bOn);
    bool HasTextLabels() const { return m_bTextLabels; }
    // The size of a button on this bar now (large icons double the image).
    SIZE GetButtonSizeNow() const { return GetButtonSize(); }
    // The bar's buttons changed: lays it out and tells the frame (its mini-frame fits it).
    void OnContentsChanged();

    // The buttons as the workspace keeps them, and back. Setting refuses (false, bar unchanged)
    // records that cannot be this bar's buttons; images out of range are dropped.
    virtual std::vector<core::ToolbarButtonRecord> GetButtonRecords() const;
    virtual bool SetButtonRecords(std::span<const core::ToolbarButtonRecord> records);

    // The tooltip of a button: its command's tooltip with the shortcut, or its own text.
    std::string GetButtonTooltip(const CMFCToolBarButton& button) const;
    CMFCToolTipCtrl& GetToolTip() { return m_toolTip; }
    // Shows the tooltip of a button now (what resting the mouse on it does).
    void ShowToolTipOf(int nIndex);

    // ---- Shared by all toolbars ----
    // Every toolbar alive, in creation order (the bar list, the workspace state).
    static const std::vector<CMFCToolBar*>& GetAllToolbars();

protected:
    void DoPaint(HDC hdc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // A button was clicked: its command goes to the frame.
    virtual void OnClickButton(int nIndex);
    // A button pressed in customization mode (or with Alt): it may be dragged away.
    virtual void OnCustomizeButtonDown(int nIndex, POINT ptClient);
    // The button context menu of customization mode.
    virtual void OnCustomizeContextMenu(int nIndex, POINT ptScreen);
    // The chosen button's frame and the drop marker, over the buttons.
    void DrawCustomization(HDC hdc, bool bHorz);
    // The customize button was clicked: its menu.
    virtual void OnClickCustomizeButton();
    // The customize button drawn pressed, its tooltip hidden, while its menu is shown: its place
    // on the screen, for the menu to open under. ReleaseCustomizeButton draws it raised again.
    RECT PressCustomizeButton();
    void ReleaseCustomizeButton();
    // Size of a button on this bar.
    virtual SIZE GetButtonSize() const;
    // True while the lit button stays lit whatever the mouse does (an open menu, the keyboard).
    virtual bool IsHotHeld() const { return false; }
    // Whether the bar stretches over the whole row it is given (the menu bar does).
    virtual bool StretchesAlongEdge() const { return false; }
    // Sets the hot button, with status prompt and repaint.
    void SetHot(int iHot);
    RECT ButtonRect(int iIndex) const;
    void InvalidateButton(int iIndex);
    void UpdateToolTip();

    std::vector<std::unique_ptr<CMFCToolBarButton>> m_buttons;
    std::vector<std::unique_ptr<CMFCToolBarButton>> m_originalButtons;
    std::unique_ptr<CMFCCustomizeButton> m_pCustomizeButton;
    UINT m_nIDResource = 0;
    SIZE m_sizeImage{16, 15};
    bool m_bFlat = true;
    int m_iHot = -1;
    int m_iPressed = -1;
    bool m_bTrackingMouse = false;
    bool m_bMouseDown = false;
    int m_iToolTipButton = -1;
    CMFCToolTipCtrl m_toolTip;
    // Made with tooltips: the tooltip window is made when the first tip shows.
    bool m_bToolTips = false;
    int m_nDropMarker = -1;
    int m_iSelected = -1;
    bool m_bTextLabels = false;

};

// The button at the end of a toolbar that drops down "Add or Remove Buttons" and Customize.
class CMFCCustomizeButton : public CMFCToolBarButton {
public:
    CMFCCustomizeButton(UINT nCustomizeCmd, const std::string& strText, bool bQuickCustomize)
        : CMFCToolBarButton(nCustomizeCmd, -1, strText), m_bQuickCustomize(bQuickCustomize)
    {
    }
    bool OpensMenu() const override { return true; }
    SIZE OnCalculateSize(HDC hdc, SIZE sizeDefault, bool bHorz) override;
    void OnDraw(HDC hdc, CMFCToolBar* pToolBar, bool bHot, bool bPressed, bool bHorz) override;

    bool m_bQuickCustomize = true;
    bool m_bHasHiddenButtons = false;  // some buttons do not fit on the bar
};
