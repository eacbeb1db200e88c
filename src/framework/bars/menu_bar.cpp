#include "framework/bars/menu_bar.h"

#include <algorithm>

#include "framework/bars/popup_menu.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/customize/button_drag.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/menu_editor.h"
#include "framework/frame/frame_wnd.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"
#include "framework/res/framework_res.h"
#include "framework/res/load_string.h"

namespace {

// Posted to the bar to open a popup once the key that asked for it has been handled.
constexpr UINT WM_OPEN_MENU_LATER = WM_APP + 0x3E0;
constexpr int kMenuButtonPadX = 12;
constexpr int kMenuButtonPadY = 8;

// Brings every item of a popup and of its submenus up to date through the route.
void UpdatePopupTree(HMENU hMenu, CCmdTarget* pTarget)
{
    UpdateMenuCommandState(hMenu, pTarget, true);
    const int count = GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        if (HMENU hSub = GetSubMenu(hMenu, i))
            UpdatePopupTree(hSub, pTarget);
    }
}

}  // namespace

// ---- CMFCToolBarMenuButton ----

std::unique_ptr<CMFCToolBarButton> CMFCToolBarMenuButton::Clone() const
{
    auto copy = std::make_unique<CMFCToolBarMenuButton>(m_strText, m_hPopup);
    copy->m_nStyle = m_nStyle;
    return copy;
}

SIZE CMFCToolBarMenuButton::OnCalculateSize(HDC hdc, SIZE sizeDefault, bool bHorz)
{
    HGDIOBJ old = SelectObject(hdc, GetGlobalData().fontRegular);
    RECT rect{0, 0, 0, 0};
    DrawTextA(hdc, m_strText.c_str(), -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(hdc, old);
    const int width = rect.right - rect.left + kMenuButtonPadX;
    return bHorz ? SIZE{width, sizeDefault.cy} : SIZE{sizeDefault.cx, width};
}

void CMFCToolBarMenuButton::OnDraw(HDC hdc, CMFCToolBar*, bool bHot, bool bPressed, bool bHorz)
{
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    const ButtonState state = bPressed ? ButtonState::Pressed : (bHot ? ButtonState::Hot : ButtonState::Normal);
    pStyle->OnDrawMenuBarButton(hdc, this, m_rect, state);
    HGDIOBJ old = SelectObject(hdc, GetGlobalData().fontRegular);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, pStyle->GetMenuBarButtonTextColor(state, IsDisabled()));
    RECT text = m_rect;
    if (state == ButtonState::Pressed)
        OffsetRect(&text, pStyle->GetPressedButtonOffset().cx, pStyle->GetPressedButtonOffset().cy);
    DrawTextA(hdc, m_strText.c_str(), -1, &text,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER | (bHorz ? 0u : static_cast<UINT>(DT_NOCLIP)));
    SelectObject(hdc, old);
}

// ---- CMFCMenuBarChevron ----

void CMFCMenuBarChevron::OnDraw(HDC hdc, CMFCToolBar* pToolBar, bool bHot, bool bPressed, bool bHorz)
{
    if (m_bHasHiddenButtons)
        CMFCCustomizeButton::OnDraw(hdc, pToolBar, bHot, bPressed, bHorz);
}

// ---- CMFCMenuBar ----

bool CMFCMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_pCustomizeButton = std::make_unique<CMFCMenuBarChevron>();
    if (!CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, RECT{1, 1, 1, 1}, nID))
        return false;
    std::string title;
    if (AfxLoadString(AFX_IDS_MENU_BAR_TITLE, title))
        SetWindowText(title.c_str());
    return true;
}

void CMFCMenuBar::CreateFromMenu(HMENU hMenu)
{
    // A menu shown for editing would stay where its button was, or show a menu rebuilt since.
    CMenuEditor::Get().Close();
    if (m_iOpen != -1)
        CMFCPopupMenu::CancelTracking();
    // The menu shown until now keeps its state (what the user changed on the bar) for when
    // it comes back.
    if (m_hMenu != nullptr && m_hMenu != hMenu) {
        for (auto& [nResId, state] : m_menuStates) {
            if (state.hMenu == m_hMenu && !m_buttons.empty())
                state.records = GetButtonRecords();
        }
    }
    m_hMenu = hMenu;
    m_buttons.clear();
    m_iHot = -1;
    m_iPressed = -1;
    const int count = hMenu != nullptr ? GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        HMENU hPopup = GetSubMenu(hMenu, i);
        if (hPopup == nullptr)
            continue;  // a top-level command: not offered on the bar
        m_buttons.push_back(std::make_unique<CMFCToolBarMenuButton>(text, hPopup));
    }
    ApplyMenuState();
    AdjustLayout();
}

SIZE CMFCMenuBar::GetButtonSize() const
{
    const int height = GetGlobalData().nTextHeight + kMenuButtonPadY;
    return SIZE{height, height};
}

SIZE CMFCMenuBar::CalcFixedLayout(bool bStretch, bool bHorz)
{
    // Docked, the menu bar takes its whole row, whatever its buttons need; floating, its
    // mini-frame is as long as its buttons.
    (void)bStretch;
    return CMFCToolBar::CalcFixedLayout(!IsFloating(), bHorz);
}

void CMFCMenuBar::OnUpdateCmdUI(CFrameWnd*, bool)
{
    // Popups are brought up to date when they open, never at idle time.
}

int CMFCMenuBar::NextButton(int nIndex, int nStep) const
{
    const int count = GetCount();
    if (count == 0)
        return -1;
    int index = nIndex;
    for (int i = 0; i < count; ++i) {
        index = (index + nStep + count) % count;
        const CMFCToolBarButton* pButton = GetButton(index);
        if (pButton != nullptr && !pButton->IsHidden())
            return index;
    }
    return nIndex;
}

int CMFCMenuBar::FindMnemonic(char ch) const
{
    const char wanted = LowerMenuChar(ch);
    for (int i = 0; i < GetCount(); ++i) {
        const CMFCToolBarButton* pButton = GetButton(i);
        if (pButton != nullptr && !pButton->IsHidden() && MenuMnemonic(pButton->m_strText) == wanted)
            return i;
    }
    return -1;
}

void CMFCMenuBar::EnterKeyboardMode(int nIndex)
{
    if (GetCount() == 0 || !IsVisible())
        return;
    m_bKeyboardMode = true;
    InvalidateButton(m_iHot);
    m_iHot = nIndex >= 0 && nIndex < GetCount() ? nIndex : 0;
    InvalidateButton(m_iHot);
}

void CMFCMenuBar::LeaveKeyboardMode()
{
    if (!m_bKeyboardMode)
        return;
    m_bKeyboardMode = false;
    InvalidateButton(m_iHot);
    m_iHot = -1;
}

bool CMFCMenuBar::OnKeyboardModeKey(UINT vk)
{
    if (!m_bKeyboardMode)
        return false;
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: {
        const int next = NextButton(m_iHot, vk == VK_LEFT ? -1 : 1);
        InvalidateButton(m_iHot);
        m_iHot = next;
        InvalidateButton(m_iHot);
        return true;
    }
    case VK_RETURN:
    case VK_DOWN:
    case VK_UP:
        PostMessage(WM_OPEN_MENU_LATER, static_cast<WPARAM>(m_iHot), TRUE);
        return true;
    case VK_ESCAPE:
        LeaveKeyboardMode();
        return true;
    case VK_SHIFT:
    case VK_CONTROL:
        return true;
    default: {
        // A letter opens the popup it is the mnemonic of; other keys only end the mode.
        const UINT ch = MapVirtualKeyA(vk, MAPVK_VK_TO_CHAR) & 0xFFFF;
        if (ch != 0 && OnKeyboardModeChar(static_cast<char>(ch)))
            return true;
        LeaveKeyboardMode();
        return true;
    }
    }
}

bool CMFCMenuBar::OnKeyboardModeChar(char ch)
{
    const int index = FindMnemonic(ch);
    if (index < 0)
        return false;
    PostMessage(WM_OPEN_MENU_LATER, static_cast<WPARAM>(index), TRUE);
    return true;
}

bool CMFCMenuBar::PreTranslateFrameMessage(const MSG& msg)
{
    switch (msg.message) {
    case WM_SYSKEYDOWN:
        if (msg.wParam == VK_MENU) {
            if ((msg.lParam & (1 << 30)) == 0)  // not a repeat
                m_bAltAlone = true;
            return true;
        }
        m_bAltAlone = false;
        if (msg.wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000) == 0) {
            // F10 lights the menu bar, as Alt does; Shift+F10 goes on to the window with the
            // focus, whose default handling asks for its context menu.
            if (IsInKeyboardMode())
                LeaveKeyboardMode();
            else
                EnterKeyboardMode();
            return true;
        }
        LeaveKeyboardMode();
        break;
    case WM_SYSKEYUP:
        if (msg.wParam == VK_MENU) {
            if (m_bAltAlone) {
                m_bAltAlone = false;
                if (IsInKeyboardMode())
                    LeaveKeyboardMode();
                else
                    EnterKeyboardMode();
            }
            return true;  // the window's own menu loop is not started
        }
        if (msg.wParam == VK_F10)
            return true;
        break;
    case WM_SYSCHAR: {
        // Alt and a letter opens the menu of that letter; Alt+Space the system menu.
        const char ch = static_cast<char>(msg.wParam);
        if (ch != ' ') {
            m_bAltAlone = false;
            if (OnKeyboardModeChar(ch)) {
                LeaveKeyboardMode();
                return true;
            }
        }
        break;
    }
    case WM_KEYDOWN:
        m_bAltAlone = false;
        if (IsInKeyboardMode())
            return OnKeyboardModeKey(static_cast<UINT>(msg.wParam));
        break;
    case WM_CHAR:
    case WM_KEYUP:
        if (IsInKeyboardMode())
            return true;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN: {
        // Alt held for a click (a button dragged with Alt) does not light the menu bar after.
        m_bAltAlone = false;
        LeaveKeyboardMode();
        // A menu shown for editing closes at a click elsewhere in the window; toolbars are where
        // buttons are dragged from into it, and the bar's own presses open and close menus.
        CMenuEditor& editor = CMenuEditor::Get();
        if (editor.IsOpen() && !editor.OwnsWindow(msg.hwnd) &&
            GetAncestor(msg.hwnd, GA_ROOT) == GetAncestor(m_hWnd, GA_ROOT) &&
            dynamic_cast<CMFCToolBar*>(CWnd::FromHandlePermanent(msg.hwnd)) == nullptr)
            editor.Close();
        break;
    }
    default:
        break;
    }
    return false;
}

void CMFCMenuBar::OnClickButton(int nIndex)
{
    OpenMenu(nIndex, false);
}

void CMFCMenuBar::OnClickCustomizeButton()
{
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pFrame == nullptr || !m_pCustomizeButton || !m_pCustomizeButton->m_bHasHiddenButtons || m_iOpen != -1)
        return;
    // The popups themselves go into the list (brought up to date first, as when their buttons
    // open them); they are taken out again before the list is destroyed, as they are the menu's.
    HMENU hList = CreatePopupMenu();
    for (int i = 0; i < GetCount(); ++i) {
        auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(i));
        if (pButton == nullptr || pButton->IsHidden() || pButton->m_bVisibleOnBar || pButton->m_hPopup == nullptr)
            continue;
        UpdatePopupTree(pButton->m_hPopup, pFrame);
        if (m_pfnPreparePopup)
            m_pfnPreparePopup(pButton->m_hPopup);
        AppendMenuA(hList, MF_POPUP, reinterpret_cast<UINT_PTR>(pButton->m_hPopup), pButton->m_strText.c_str());
    }
    const RECT rect = PressCustomizeButton();
    CMFCPopupMenu::TrackOptions options;
    options.nFlags = TPM_RIGHTALIGN | TPM_TOPALIGN;  // under the chevron, towards the window
    options.pExclude = &rect;
    options.nPlaceholderID = m_nPlaceholderID;
    options.expandPlaceholder = m_pfnExpandPlaceholder;
    const UINT nCmd = CMFCPopupMenu::Track(hList, rect.right, rect.bottom, pFrame, options);
    while (GetMenuItemCount(hList) > 0)
        RemoveMenu(hList, 0, MF_BYPOSITION);
    DestroyMenu(hList);
    ReleaseCustomizeButton();
    if (nCmd != 0)
        pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
}

bool CMFCMenuBar::FilterMenuMessage(MSG& msg)
{
    if (msg.message == WM_KEYDOWN) {
        HMENU hSelected = nullptr;
        UINT flags = 0;
        CMFCPopupMenu::GetLastSelection(hSelected, flags);
        const bool bInTop = hSelected == CMFCPopupMenu::GetShownMenu();
        if ((msg.wParam == VK_LEFT && bInTop) || (msg.wParam == VK_RIGHT && (flags & MF_POPUP) == 0)) {
            // Left from the popup itself, or Right on an item without a submenu: the neighbour.
            m_iSwitchTo = NextButton(m_iOpen, msg.wParam == VK_LEFT ? -1 : 1);
            m_bSwitchByKey = true;
            CMFCPopupMenu::CancelTracking();
            return true;
        }
        if (msg.wParam == VK_ESCAPE && bInTop)
            m_bEscaped = true;
        return false;
    }
    if (msg.message == WM_MOUSEMOVE) {
        // Moving onto another button of the bar opens its popup instead.
        POINT pt = msg.pt;
        ScreenToClient(m_hWnd, &pt);
        const int hit = HitTest(pt);
        if (hit >= 0 && hit != m_iOpen) {
            m_iSwitchTo = hit;
            m_bSwitchByKey = false;
            CMFCPopupMenu::CancelTracking();
            return true;
        }
    }
    return false;
}

void CMFCMenuBar::OpenMenu(int nIndex, bool bKeyboard)
{
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pFrame == nullptr || m_iOpen != -1)
        return;
    const bool bWasKeyboardMode = m_bKeyboardMode || bKeyboard;
    m_bKeyboardMode = false;
    while (nIndex >= 0) {
        auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(nIndex));
        if (pButton == nullptr || pButton->m_hPopup == nullptr)
            break;
        UpdatePopupTree(pButton->m_hPopup, pFrame);
        if (m_pfnPreparePopup)
            m_pfnPreparePopup(pButton->m_hPopup);

        InvalidateButton(m_iHot);
        m_iOpen = nIndex;
        m_iPressed = nIndex;
        m_iHot = nIndex;
        InvalidateButton(nIndex);
        m_toolTip.Hide();
        UpdateWindow(m_hWnd);

        RECT rect = pButton->m_rect;
        CMFCPopupMenu::TrackOptions options;
        POINT at{rect.left, rect.bottom};
        if (!pButton->m_bVisibleOnBar) {
            // A menu with no room on the bar (a narrow window; reached by its key) opens under the
            // bar's far end, right-aligned there: beside the window, never out beyond it.
            RECT client{};
            GetClientRect(m_hWnd, &client);
            const long width = rect.right - rect.left;
            rect.right = client.right;
            rect.left = std::max(client.left, client.right - width);
            options.nFlags = TPM_RIGHTALIGN | TPM_TOPALIGN;
            at = POINT{rect.right, rect.bottom};
        }
        MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        MapWindowPoints(m_hWnd, nullptr, &at, 1);
        options.pExclude = &rect;
        options.bSelectFirst = bKeyboard;
        options.bPersonalized = true;
        options.nPlaceholderID = m_nPlaceholderID;
        options.expandPlaceholder = m_pfnExpandPlaceholder;
        options.filter = [this](MSG& msg) { return FilterMenuMessage(msg); };
        m_iSwitchTo = -1;
        m_bEscaped = false;
        const UINT nCmd = CMFCPopupMenu::Track(pButton->m_hPopup, at.x, at.y, pFrame, options);

        InvalidateButton(nIndex);
        m_iOpen = -1;
        m_iPressed = -1;
        if (nCmd != 0) {
            m_iHot = -1;
            // Last: the command may close the frame and this bar with it.
            pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
            return;
        }
        if (m_iSwitchTo >= 0) {
            nIndex = m_iSwitchTo;
            bKeyboard = m_bSwitchByKey;
            continue;
        }
        if (m_bEscaped && bWasKeyboardMode) {
            // Esc from a popup opened by keyboard goes back to the lit bar, as Windows does.
            EnterKeyboardMode(nIndex);
        } else {
            POINT pt{};
            GetCursorPos(&pt);
            ScreenToClient(m_hWnd, &pt);
            m_iHot = -1;
            SetHot(HitTest(pt));
        }
        break;
    }
}

LRESULT CMFCMenuBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_OPEN_MENU_LATER) {
        OpenMenu(static_cast<int>(wParam), lParam != 0);
        return 0;
    }
    if (msg == WM_CONTEXTMENU && CMFCCommandCatalogue::Get().IsCustomizeMode()) {
        POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        POINT client = screen;
        ScreenToClient(m_hWnd, &client);
        if (const int hit = HitTest(client); hit >= 0) {
            OnCustomizeContextMenu(hit, screen);
            return 0;
        }
    }
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        // A menu opens as soon as its button is pressed.
        const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const int hit = HitTest(pt);
        if (hit >= 0 && CMFCCommandCatalogue::Get().IsCustomizeMode()) {
            OnCustomizePress(hit, pt);
            return 0;
        }
        if (hit >= 0) {
            m_bKeyboardMode = false;
            OpenMenu(hit, false);
            return 0;
        }
    }
    if (msg == WM_MOUSELEAVE && m_bKeyboardMode) {
        // The lit button stays lit while the keyboard drives the bar.
        m_bTrackingMouse = false;
        return 0;
    }
    return CMFCToolBar::WindowProc(msg, wParam, lParam);
}

// ---- Editing the menus while the program is customized ----

void CMFCMenuBar::OpenMenuForEditing(int nIndex, bool bToggle)
{
    auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(nIndex));
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pButton == nullptr || pButton->m_hPopup == nullptr || pFrame == nullptr ||
        !CMFCCommandCatalogue::Get().IsCustomizeMode())
        return;
    CMenuEditor& editor = CMenuEditor::Get();
    if (editor.GetMenu() == pButton->m_hPopup) {
        if (bToggle)
            editor.Close();
        return;
    }
    RECT rect = pButton->m_rect;
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    editor.Open(pButton->m_hPopup, POINT{rect.left, rect.bottom}, pFrame->m_hWnd);
}

void CMFCMenuBar::ShowMenuInOrder(std::vector<core::ToolbarButtonRecord> records)
{
    for (auto& [nResId, state] : m_menuStates) {
        if (state.hMenu == m_hMenu)
            state.records = records;
    }
    CreateFromMenu(m_hMenu);
    OnContentsChanged();
}

int CMFCMenuBar::PositionOfPopup(HMENU hPopup) const
{
    for (int i = 0; i < GetMenuItemCount(m_hMenu); ++i) {
        if (GetSubMenu(m_hMenu, i) == hPopup)
            return i;
    }
    return -1;
}

std::string CMFCMenuBar::UniqueMenuName(const std::string& text) const
{
    const auto named = [this](const std::string& name) {
        return std::any_of(m_buttons.begin(), m_buttons.end(),
                           [&name](const auto& pButton) { return pButton->m_strText == name; });
    };
    std::string name = text;
    for (int n = 2; named(name); ++n)
        name = text + " " + std::to_string(n);
    return name;
}

bool CMFCMenuBar::InsertPopup(int nIndex, const std::string& text, HMENU hPopup)
{
    if (m_hMenu == nullptr || hPopup == nullptr || text.empty())
        return false;
    const std::string name = UniqueMenuName(text);
    if (!AppendMenuA(m_hMenu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(hPopup), name.c_str()))
        return false;
    std::vector<core::ToolbarButtonRecord> records = GetButtonRecords();
    core::ToolbarButtonRecord record;
    record.flags = core::ToolbarButtonRecord::Popup;
    record.text = name;
    const auto at = static_cast<std::ptrdiff_t>(std::clamp(nIndex, 0, static_cast<int>(records.size())));
    records.insert(records.begin() + at, record);
    ShowMenuInOrder(std::move(records));
    // The new menu opens, ready for what goes into it.
    for (int i = 0; i < GetCount(); ++i) {
        if (GetButton(i)->m_strText == name)
            OpenMenuForEditing(i, false);
    }
    return true;
}

HMENU CMFCMenuBar::RemovePopup(int nIndex, bool bDestroy)
{
    auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(nIndex));
    if (pButton == nullptr || pButton->m_hPopup == nullptr)
        return nullptr;
    HMENU hPopup = pButton->m_hPopup;
    const int position = PositionOfPopup(hPopup);
    if (position < 0)
        return nullptr;
    std::vector<core::ToolbarButtonRecord> records = GetButtonRecords();
    records.erase(records.begin() + nIndex);
    if (bDestroy)
        DeleteMenu(m_hMenu, static_cast<UINT>(position), MF_BYPOSITION);
    else
        RemoveMenu(m_hMenu, static_cast<UINT>(position), MF_BYPOSITION);
    ShowMenuInOrder(std::move(records));
    return bDestroy ? nullptr : hPopup;
}

void CMFCMenuBar::OnCustomizePress(int nIndex, POINT ptClient)
{
    OpenMenuForEditing(nIndex, true);
    POINT screen = ptClient;
    ClientToScreen(m_hWnd, &screen);
    if (!DragDetect(m_hWnd, screen))
        return;
    auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(nIndex));
    if (pButton == nullptr)
        return;
    const std::string text = pButton->m_strText;
    HMENU hPopup = pButton->m_hPopup;
    CMenuEditor::Get().Close();
    const std::optional<ItemDropTarget> target = AfxTrackItemDrop(m_hWnd, true);
    if (!target || target->bRefused || GetButton(nIndex) != pButton)
        return;
    if (target->IsNowhere()) {
        RemovePopup(nIndex, true);
    } else if (target->pBar == this) {
        const int to = core::IndexAfterMove(nIndex, target->nIndex);
        if (to < 0)
            return;
        std::vector<core::ToolbarButtonRecord> records = GetButtonRecords();
        const core::ToolbarButtonRecord moved = records[static_cast<size_t>(nIndex)];
        records.erase(records.begin() + nIndex);
        records.insert(records.begin() + to, moved);
        ShowMenuInOrder(std::move(records));
    } else if (AfxDropItem(*target, std::make_unique<CMFCToolBarMenuButton>(text, hPopup))) {
        // Now a submenu of the menu it was dropped into.
        RemovePopup(nIndex, false);
    }
}

void CMFCMenuBar::OnCustomizeContextMenu(int nIndex, POINT ptScreen)
{
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (GetButton(nIndex) == nullptr || pFrame == nullptr)
        return;
    CMenuEditor::Get().Close();
    if (const UINT nCmd = AfxTrackMenuItemMenu(ptScreen, pFrame->m_hWnd, MenuItemChoices{}))
        DoMenuCommand(nIndex, nCmd);
}

bool CMFCMenuBar::DoMenuCommand(int nIndex, UINT nCmd)
{
    auto* pButton = dynamic_cast<CMFCToolBarMenuButton*>(GetButton(nIndex));
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pButton == nullptr || pFrame == nullptr)
        return false;
    if (nCmd == AFX_IDM_BUTTON_DELETE)
        return RemovePopup(nIndex, true) == nullptr;
    if (nCmd != AFX_IDM_BUTTON_APPEARANCE)
        return false;
    std::string text = pButton->m_strText;
    if (!AfxAskMenuItemText(pFrame->m_hWnd, 0, text) || GetButton(nIndex) != pButton)
        return false;
    if (text == pButton->m_strText)
        return true;
    text = UniqueMenuName(text);
    // The menu's own item takes the name (what is saved), and its place on the bar stays.
    const int position = PositionOfPopup(pButton->m_hPopup);
    if (position < 0)
        return false;
    ModifyMenuA(m_hMenu, static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP | MF_STRING,
                reinterpret_cast<UINT_PTR>(pButton->m_hPopup), text.c_str());
    std::vector<core::ToolbarButtonRecord> records = GetButtonRecords();
    records[static_cast<size_t>(nIndex)].text = text;
    ShowMenuInOrder(std::move(records));
    return true;
}
