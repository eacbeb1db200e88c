// A toolbar and the mouse: lit and pressed buttons, clicks that carry out commands, presses that
// drag buttons while customizing, tooltips and status prompts while the mouse rests, and the
// customize button's menu.
#include "framework/bars/toolbar.h"

#include <windowsx.h>

#include "framework/bars/popup_menu.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/cmd/command_prompts.h"
#include "framework/customize/command_catalogue.h"
#include "framework/frame/frame_wnd.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

namespace {

// The resting time before a button's tooltip shows, and the timer that waits for it.
constexpr UINT kToolTipTimer = 0xE001;
constexpr UINT kToolTipDelayMs = 500;
// While a button is lit, the bar checks now and then that the mouse is still over it: a missed
// leave notice must not leave a button lit and its prompt in the status bar.
constexpr UINT kHoverCheckTimer = 0xE002;
constexpr UINT kHoverCheckMs = 100;
// Commands of the customize button's own menu that never reach the command route.
constexpr UINT kResetToolbarCmd = 0xE8F0;

}  // namespace

// A button with its own text, or with no command, is named by that text with every '&' dropped, so
// "&Open" gives "Open". An empty text with ID 0 gives an empty name. Otherwise the name comes from
// the command's prompt, and the frame's accelerator table is passed so the shortcut can be added
// when the showShortcutKeys option is set.
std::string CMFCToolBar::GetButtonTooltip(const CMFCToolBarButton& button) const
{
    if (!button.m_strText.empty() || button.m_nID == 0) {
        std::string text;
        for (char ch : button.m_strText) {
            if (ch != '&')
                text += ch;
        }
        return text;
    }
    HACCEL hAccel = nullptr;
    if (CFrameWnd* pFrame = GetTopLevelFrame())
        hAccel = pFrame->m_hAccelTable;
    return AfxCommandTooltip(button.m_nID, hAccel, CMFCCommandCatalogue::Get().Options().showShortcutKeys);
}

// nIndex is a button index, or -2 for the customize button. The tooltip window is created on first
// use, and only when both the global showTooltips option and this bar's m_bToolTips allow it. Once
// it exists, only the global option is checked again. m_iToolTipButton records whose tip is up, so
// UpdateToolTip can tell when the mouse has moved to another button.
void CMFCToolBar::ShowToolTipOf(int nIndex)
{
    const CMFCToolBarButton* pButton = nIndex == -2 ? m_pCustomizeButton.get() : GetButton(nIndex);
    if (pButton != nullptr && CMFCCommandCatalogue::Get().Options().showTooltips && m_bToolTips &&
        m_toolTip.m_hWnd == nullptr)
        m_toolTip.Create(this);
    if (pButton == nullptr || !CMFCCommandCatalogue::Get().Options().showTooltips || m_toolTip.m_hWnd == nullptr) {
        m_toolTip.Hide();
        return;
    }
    std::string tip;
    std::string description;
    // The customize button shows only its own text with no description; other buttons add their
    // command's status prompt as the description.
    if (nIndex == -2) {
        tip = pButton->m_strText;
    } else {
        tip = GetButtonTooltip(*pButton);
        description = AfxLoadCommandPrompt(pButton->m_nID).status;
    }
    if (tip.empty()) {  // a button with nothing to say (the menu bar's chevron)
        m_toolTip.Hide();
        return;
    }
    // The tip is placed 20 pixels below the cursor's screen position.
    POINT pt{};
    GetCursorPos(&pt);
    pt.y += 20;
    m_iToolTipButton = nIndex;
    m_toolTip.Show(tip, description, pt);
}

// Acts only when the lit button is not the one whose tip is shown. It hides the tip and restarts
// the delay, so a new button's tip appears only after the mouse rests on it for kToolTipDelayMs.
// No delay starts while the mouse button is held or when nothing is lit.
void CMFCToolBar::UpdateToolTip()
{
    if (m_iHot != m_iToolTipButton) {
        m_toolTip.Hide();
        m_iToolTipButton = -1;
        KillTimer(m_hWnd, kToolTipTimer);
        if (m_iHot != -1 && !m_bMouseDown)
            SetTimer(m_hWnd, kToolTipTimer, kToolTipDelayMs, nullptr);
    }
}

// Repaints both the old and the new lit button; InvalidateButton ignores -1. It then refreshes the
// tooltip and keeps the hover-check timer running for exactly as long as some button, or the
// customize button (-2), is lit.
void CMFCToolBar::SetHot(int iHot)
{
    if (iHot == m_iHot)
        return;
    InvalidateButton(m_iHot);
    m_iHot = iHot;
    InvalidateButton(m_iHot);
    UpdateToolTip();
    if (m_iHot != -1)
        SetTimer(m_hWnd, kHoverCheckTimer, kHoverCheckMs, nullptr);
    else
        KillTimer(m_hWnd, kHoverCheckTimer);

    // The status bar tells what the button under the mouse does.
    if ((m_dwStyle & CBRS_FLYBY) != 0) {
        if (CFrameWnd* pFrame = GetTopLevelFrame()) {
            // A lit button with a command puts that command's prompt in the status bar. Nothing
            // lit (-1), or a button with ID 0, pops the message.
            const CMFCToolBarButton* pButton = m_iHot == -2 ? m_pCustomizeButton.get() : GetButton(m_iHot);
            if (pButton != nullptr && pButton->m_nID != 0)
                pFrame->SendMessage(WM_SETMESSAGESTRING, pButton->m_nID, 0);
            else
                pFrame->SendMessage(WM_POPMESSAGESTRING, 0, 0);
        }
    }
}

// Sends the command to the top-level frame as a menu command would arrive: notification code 0 and
// no control handle. Missing or disabled buttons, and buttons without a command, do nothing.
void CMFCToolBar::OnClickButton(int nIndex)
{
    const CMFCToolBarButton* pButton = GetButton(nIndex);
    if (pButton == nullptr || pButton->IsDisabled() || pButton->m_nID == 0)
        return;
    if (CFrameWnd* pFrame = GetTopLevelFrame())
        pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, 0), 0);
}

// Builds the customize button's menu each time and tracks it below the button, then acts on the
// choice here. The reset item restores the bar's original buttons, and the customize item is sent
// to the frame. Any other ID toggles the hidden state of the bar button with that command.
void CMFCToolBar::OnClickCustomizeButton()
{
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (!m_pCustomizeButton || pFrame == nullptr)
        return;

    // "Add or Remove Buttons": every button of the bar, checked while shown, then "Reset Toolbar".
    HMENU hMenu = CreatePopupMenu();
    if (m_pCustomizeButton->m_bQuickCustomize) {
        HMENU hButtons = CreatePopupMenu();
        // Separators and ID-0 buttons are left out, because the menu can only report a choice by
        // its command ID.
        for (int i = 0; i < GetCount(); ++i) {
            const CMFCToolBarButton& button = *m_buttons[static_cast<size_t>(i)];
            if (button.IsSeparator() || button.m_nID == 0)
                continue;
            // Named as its tooltip names it, without the shortcut.
            std::string name = button.m_strText.empty() ? AfxLoadCommandPrompt(button.m_nID).tooltip
                                                        : GetButtonTooltip(button);
            AppendMenuA(hButtons, MF_STRING | (button.IsHidden() ? MF_UNCHECKED : MF_CHECKED), button.m_nID,
                        name.c_str());
        }
        AppendMenuA(hButtons, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(hButtons, MF_STRING, kResetToolbarCmd, AfxLoadString(AFX_IDS_RESET_TOOLBAR).c_str());
        AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hButtons),
                    AfxLoadString(AFX_IDS_ADD_REMOVE_BUTTONS).c_str());
        AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    }
    AppendMenuA(hMenu, MF_STRING, m_pCustomizeButton->m_nID, m_pCustomizeButton->m_strText.c_str());
    // The Customize item is enabled by the route like any command.
    CCmdUI state;
    // The customize item is the last one appended, so its position is the item count minus one.
    // DoUpdate lets the frame's update route enable or disable it before the menu shows.
    state.m_hMenu = hMenu;
    state.m_nIndex = static_cast<unsigned>(GetMenuItemCount(hMenu) - 1);
    state.m_nID = m_pCustomizeButton->m_nID;
    state.DoUpdate(pFrame, true);

    // Pressing the button first gives its screen rectangle. That rectangle places the menu at its
    // bottom-left corner and is passed as the area to exclude. The button is released only after
    // Track returns and the menu has been destroyed.
    const RECT rect = PressCustomizeButton();
    CMFCPopupMenu::TrackOptions options;
    options.pExclude = &rect;
    const UINT nCmd = CMFCPopupMenu::Track(hMenu, rect.left, rect.bottom, pFrame, options);
    DestroyMenu(hMenu);
    ReleaseCustomizeButton();

    // 0 means the menu was closed without a choice.
    if (nCmd == 0)
        return;
    if (nCmd == kResetToolbarCmd) {
        RestoreOriginalState();
    } else if (nCmd == m_pCustomizeButton->m_nID) {
        pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
    } else {
        // The button is found again by its command, and it is toggled only when GetButton returns
        // one.
        const int index = CommandToIndex(nCmd);
        if (const CMFCToolBarButton* pButton = GetButton(index))
            SetButtonHidden(index, !pButton->IsHidden());
    }
}

// Converts the button's two corners from client to screen coordinates. It then marks the button
// pressed (-2), repaints it and hides any tooltip while the menu is up.
RECT CMFCToolBar::PressCustomizeButton()
{
    RECT rect = m_pCustomizeButton->m_rect;
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    m_iPressed = -2;
    InvalidateButton(-2);
    m_toolTip.Hide();
    return rect;
}

void CMFCToolBar::ReleaseCustomizeButton()
{
    m_iPressed = -1;
    InvalidateButton(-2);
}

LRESULT CMFCToolBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SIZE:
        AdjustLayout();
        return 0;
    case WM_MOUSEMOVE: {
        // Asks for one WM_MOUSELEAVE; the flag is cleared when that notice arrives, so the next
        // move asks again.
        if (!m_bTrackingMouse) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
            m_bTrackingMouse = TrackMouseEvent(&track) != FALSE;
        }
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int hit = HitTest(pt);
        if (m_bMouseDown) {
            // While held, a button shows pressed only with the mouse over it.
            const int hot = hit == m_iPressed ? hit : -1;
            // During a press only m_iHot changes, not through SetHot, so no tooltip delay or
            // status prompt starts. The pressed button is repainted to show whether it is up or
            // down.
            if (hot != m_iHot) {
                InvalidateButton(m_iPressed);
                m_iHot = hot;
            }
        } else {
            SetHot(hit);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        m_bTrackingMouse = false;
        // A leave during a press is ignored; WM_LBUTTONUP or WM_CAPTURECHANGED end the press.
        if (!m_bMouseDown)
            SetHot(-1);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int hit = HitTest(pt);
        m_toolTip.Hide();
        KillTimer(m_hWnd, kToolTipTimer);
        if (hit == -2) {
            // The customize button stays lit while its menu runs, then is unlit.
            SetHot(-2);
            OnClickCustomizeButton();
            SetHot(-1);
            return 0;
        }
        // Customizing (or Alt held, with quick customization): buttons are moved, not pressed.
        const CMFCCommandCatalogue& catalogue = CMFCCommandCatalogue::Get();
        // Alt counts as held if the keyboard state says so or the catalogue's own flag is set.
        const bool bAltHeld = (GetKeyState(VK_MENU) & 0x8000) != 0 || catalogue.IsAltHeld();
        const bool bAltDrag = catalogue.IsQuickCustomizationEnabled() && bAltHeld;
        if ((catalogue.IsCustomizeMode() || bAltDrag) && CanAcceptButtons()) {
            if (GetButton(hit) != nullptr) {
                SetHot(-1);
                OnCustomizeButtonDown(hit, pt);
            } else if (catalogue.IsCustomizeMode()) {
                SetSelectedButton(-1);
            }
            // A hit on a button, or any click while customizing, is consumed here. An Alt-click on
            // empty space falls through to normal handling.
            if (hit >= 0 || catalogue.IsCustomizeMode())
                return 0;
        }
        const CMFCToolBarButton* pButton = GetButton(hit);
        if (pButton == nullptr || pButton->IsDisabled())
            return CPane::WindowProc(msg, wParam, lParam);
        // Capture keeps mouse messages coming to the bar while the button is held, even outside
        // it.
        m_bMouseDown = true;
        m_iPressed = hit;
        m_iHot = hit;
        SetCapture(m_hWnd);
        InvalidateButton(hit);
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!m_bMouseDown)
            break;
        // The click counts only when released over the pressed button. The press state is cleared
        // before ReleaseCapture, so the WM_CAPTURECHANGED it causes finds no press to cancel.
        const int pressed = m_iPressed;
        const bool bOver = m_iHot == pressed;
        m_bMouseDown = false;
        m_iPressed = -1;
        ReleaseCapture();
        InvalidateButton(pressed);
        if (bOver)
            OnClickButton(pressed);
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // m_iHot is reset to -1 so SetHot always repaints and restarts its timers. m_hWnd is
        // checked because the command may have destroyed the bar.
        m_iHot = -1;
        SetHot(m_hWnd != nullptr ? HitTest(pt) : -1);
        return 0;
    }
    case WM_CONTEXTMENU:
        // While customizing, a right-click on a button opens that button's customize menu at the
        // screen point from lParam. Other right-clicks get default handling.
        if (CMFCCommandCatalogue::Get().IsCustomizeMode() && CanAcceptButtons()) {
            POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            POINT client = screen;
            ScreenToClient(m_hWnd, &client);
            const int hit = HitTest(client);
            if (hit >= 0) {
                OnCustomizeContextMenu(hit, screen);
                return 0;
            }
        }
        break;
    case WM_CAPTURECHANGED:
        // Losing capture to another window ends the press without a click.
        if (m_bMouseDown) {
            m_bMouseDown = false;
            InvalidateButton(m_iPressed);
            m_iPressed = -1;
        }
        break;
    case WM_TIMER:
        if (wParam == kHoverCheckTimer) {
            POINT pt{};
            GetCursorPos(&pt);
            RECT bar{};
            GetWindowRect(m_hWnd, &bar);
            // The lit state is dropped only when no press or hold keeps it and the cursor is
            // outside the whole bar window, not just outside the button.
            if (!m_bMouseDown && !IsHotHeld() && !PtInRect(&bar, pt))
                SetHot(-1);
            return 0;
        }
        if (wParam == kToolTipTimer) {
            // One-shot: the timer is killed on its first tick, and the tip is shown for whatever
            // is lit at that moment.
            KillTimer(m_hWnd, kToolTipTimer);
            if (m_iHot != -1)
                ShowToolTipOf(m_iHot);
            return 0;
        }
        break;
    case WM_DESTROY:
        // The timers and the tooltip window go away with the bar.
        KillTimer(m_hWnd, kToolTipTimer);
        KillTimer(m_hWnd, kHoverCheckTimer);
        if (m_toolTip.m_hWnd != nullptr)
            m_toolTip.DestroyWindow();
        break;
    default:
        break;
    }
    return CPane::WindowProc(msg, wParam, lParam);
}
