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

    // Saves and restores the buttons as customized (see CMFCToolBarButton::Serialize).
    virtual void Serialize(CArchive& ar);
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
    // The images of every loaded toolbar, and the image of each command that has one (menus
    // show it beside the command's item).
    static CMFCToolBarImages& GetImages();
    static int GetCmdImage(UINT nID);
    static void SetUserImages(CMFCToolBarImages* pUserImages) { s_pUserImages = pUserImages; }
    static CMFCToolBarImages* GetUserImages() { return s_pUserImages; }
    // Commands shown in personalized menus even when rarely used.
    static void SetBasicCommands(const std::vector<UINT>& commands) { s_basicCommands = commands; }
    static const std::vector<UINT>& GetBasicCommands() { return s_basicCommands; }
    static bool IsBasicCommand(UINT nID);
    // Alt+drag moves and removes buttons.
    static void EnableQuickCustomization(bool bEnable = true) { s_bAltCustomization = bEnable; }
    static bool IsAltCustomizationEnabled() { return s_bAltCustomization; }
    // Options of the customization dialog, shared by every bar.
    static bool s_bShowTooltips;
    static bool s_bShowShortcutKeys;
    static bool s_bLargeIcons;
    static int s_nMenuAnimation;  // 0 none, 1 unfold, 2 slide, 3 fade
    static bool s_bRecentlyUsedMenus;
    static bool s_bShowAllMenusAfterDelay;
    static bool s_bMenuShadows;
    // What the bars remember per command: how often each was used, the commands shown without
    // images, and the user image of a menu command.
    static std::map<uint16_t, int32_t> s_commandsUsage;
    static std::set<uint16_t> s_commandsWithoutImages;
    static std::map<uint16_t, int32_t> s_menuUserImages;
    // Every toolbar alive, in creation order (the bar list, the workspace state).
    static const std::vector<CMFCToolBar*>& GetAllToolbars();

protected:
    void DoPaint(HDC hdc) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // A button was clicked: its command goes to the frame.
    virtual void OnClickButton(int nIndex);
    // The customize button was clicked: its menu.
    virtual void OnClickCustomizeButton();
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

private:
    static CMFCToolBarImages* s_pUserImages;
    static std::vector<UINT> s_basicCommands;
    static bool s_bAltCustomization;
    static std::map<UINT, int>& CommandImages();
    static std::map<UINT, int>& LoadedBitmaps();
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
