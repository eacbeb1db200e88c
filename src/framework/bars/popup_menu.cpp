/*
 * Runs a popup menu in a modal message loop of its own, with windows of its own rather than the
 * system's. Track makes a CMFCPopupMenu on the stack, and Run fills it from the options, records
 * it in g_pActive and loops until End sets m_bEnd. Mouse and key messages go to OnMouse, OnKeyDown
 * and OnChar; all other messages are dispatched. m_levels holds one window per open menu, the top
 * menu at index 0 and each submenu after its parent, so closing levels means popping the vector.
 * The static queries at the end read g_pActive, so they answer only during a track, and only one
 * track can run at a time.
 */
#include "framework/bars/popup_menu.h"

#include "core/menu_navigation.h"
#include "framework/bars/menu_item_button.h"
#include "framework/bars/popup_menu_wnd.h"
#include "framework/customize/command_catalogue.h"
#include "framework/frame/frame_wnd.h"
#include "framework/wnd/wnd.h"

namespace {

// The menu now tracked, or null; Track refuses to start while it is set.
CMFCPopupMenu* g_pActive = nullptr;

// Timers of the menu's windows.
constexpr UINT_PTR kSubmenuTimer = 0xE1A1;   // the mouse rested on an item with a submenu
constexpr UINT_PTR kFullMenuTimer = 0xE1A2;  // the short menu has been open long enough

// TPM_RIGHTALIGN wins over TPM_CENTERALIGN; with neither set, the menu starts at the point.
core::MenuAlign HorizontalAlign(UINT nFlags)
{
    if ((nFlags & TPM_RIGHTALIGN) != 0)
        return core::MenuAlign::End;
    return (nFlags & TPM_CENTERALIGN) != 0 ? core::MenuAlign::Centre : core::MenuAlign::Start;
}

// TPM_BOTTOMALIGN wins over TPM_VCENTERALIGN, as for the horizontal flags.
core::MenuAlign VerticalAlign(UINT nFlags)
{
    if ((nFlags & TPM_BOTTOMALIGN) != 0)
        return core::MenuAlign::End;
    return (nFlags & TPM_VCENTERALIGN) != 0 ? core::MenuAlign::Centre : core::MenuAlign::Start;
}

// Client mouse messages, and non-client ones from WM_NCMOUSEMOVE through WM_NCXBUTTONDBLCLK.
bool IsMouseMessage(UINT msg)
{
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK);
}

bool IsKeyMessage(UINT msg)
{
    return msg >= WM_KEYFIRST && msg <= WM_KEYLAST;
}

}  // namespace

CMFCPopupMenu::CMFCPopupMenu() = default;

CMFCPopupMenu::~CMFCPopupMenu()
{
    // The level windows go before the menu copies they show.
    m_levels.clear();
    DestroyCopies();
}

// ---- Track ----

UINT CMFCPopupMenu::Track(HMENU hMenu, int x, int y, CWnd* pOwner, const TrackOptions& options)
{
    // While another menu is tracked this returns 0, as a cancelled menu does.
    if (hMenu == nullptr || pOwner == nullptr || pOwner->m_hWnd == nullptr || g_pActive != nullptr)
        return 0;
    // The object lives only for this call, so g_pActive is cleared before it goes.
    CMFCPopupMenu menu;
    return menu.Run(hMenu, x, y, pOwner, options);
}

UINT CMFCPopupMenu::Run(HMENU hMenu, int x, int y, CWnd* pOwner, const TrackOptions& options)
{
    m_hSource = hMenu;
    m_hWndOwner = pOwner->m_hWnd;
    m_nFlags = options.nFlags;
    m_ptAt = POINT{x, y};
    m_bHasExclude = options.pExclude != nullptr;
    if (m_bHasExclude)
        m_rectExclude = *options.pExclude;
    m_nPlaceholderID = options.nPlaceholderID;
    m_expandPlaceholder = options.expandPlaceholder;
    // A menu that is not personalized starts full; a personalized one starts short until
    // ShowFullMenu.
    m_bShowAll = !options.bPersonalized;
    m_bPersonalized = options.bPersonalized;
    m_filter = options.filter;
    // Underlines show when the menu opens from the keyboard (bSelectFirst), or when the system
    // setting keeps them on.
    m_bKeyboardCues = options.bSelectFirst;
    if (!m_bKeyboardCues) {
        BOOL bCues = FALSE;
        SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &bCues, 0);
        m_bKeyboardCues = bCues != FALSE;
    }
    // m_hAccel comes from the window at the root of the owner chain, when that window is a frame.
    if (HWND hRoot = GetAncestor(m_hWndOwner, GA_ROOTOWNER)) {
        CWnd* pRoot = CWnd::FromHandlePermanent(hRoot);
        if (CFrameWnd* pFrame = pRoot != nullptr ? pRoot->AsFrameWnd() : nullptr)
            m_hAccel = pFrame->m_hAccelTable;
    }

    // Set before the owner hears WM_ENTERMENULOOP, so the owner's handlers already see a tracked
    // menu.
    g_pActive = this;
    // The handle is kept apart so it can be checked with IsWindow after the owner may have been
    // destroyed.
    const HWND hWndOwner = m_hWndOwner;
    ::SendMessageA(hWndOwner, WM_ENTERMENULOOP, TRUE, 0);
    if (OpenTop()) {
        HWND hTop = m_levels.front()->GetSafeHwnd();
        // Capture on the top level brings every mouse message to this loop; losing it ends the
        // menu below.
        SetCapture(hTop);
        if (options.bSelectFirst)
            Select(0, core::FirstMenuItem(m_levels.front()->GetItemKinds()), false);
        bool bIdleSent = false;
        while (!m_bEnd) {
            MSG msg;
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // Once everything is painted: the owner may do its idle work (as with Windows menus).
                if (!bIdleSent) {
                    bIdleSent = true;
                    ::SendMessageA(hWndOwner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(hTop));
                    continue;
                }
                WaitMessage();
                continue;
            }
            // WM_QUIT is posted again so that the program's own loop still gets it once the menu
            // closes.
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            // Timers and paints are not input; any other message allows one more WM_ENTERIDLE at
            // the next idle moment.
            if (msg.message != WM_TIMER && msg.message != WM_PAINT)
                bIdleSent = false;
            if (IsMouseMessage(msg.message) || IsKeyMessage(msg.message)) {
                // The menu bar moves between its menus with these; hooks of the thread see them too.
                if ((m_filter && m_filter(msg)) || CallMsgFilterA(&msg, MSGF_MENU))
                    continue;
                OnInput(msg);
            } else {
                DispatchMessageA(&msg);
            }
            // The capture taken away (another window took it, the program lost the activation),
            // or the owner gone: the menu closes.
            if (!m_bEnd && (GetCapture() != hTop || !IsWindow(hWndOwner)))
                End(0);
        }
        // Capture is released only if this menu still holds it, so a window that took it keeps it.
        if (GetCapture() == hTop)
            ReleaseCapture();
    }
    // The windows close before the owner hears that the loop ended, and the result is read before
    // DestroyCopies.
    m_levels.clear();
    const UINT nResult = m_nResult;
    // WM_MENUSELECT with flags 0xFFFF and no menu tells the owner that the menu closed.
    if (IsWindow(hWndOwner)) {
        ::SendMessageA(hWndOwner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        ::SendMessageA(hWndOwner, WM_EXITMENULOOP, TRUE, 0);
    }
    g_pActive = nullptr;
    DestroyCopies();
    return nResult;
}

bool CMFCPopupMenu::OpenTop()
{
    m_nHidden = 0;
    m_hiddenMnemonics.clear();
    // The counts of left-out items are cleared before the copy is built from m_hSource.
    HMENU hCopy = BuildCopy(m_hSource);
    if (hCopy == nullptr)
        return false;
    m_hLastSelected = hCopy;
    m_nLastSelectedFlags = 0;
    // The owner is told as Windows tells it; the copy is already up to date with its source.
    ::SendMessageA(m_hWndOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hCopy), MAKELPARAM(0, FALSE));
    // The level window is created for the owner's root window.
    auto pLevel = std::make_unique<CPopupMenuWnd>(hCopy, GetAncestor(m_hWndOwner, GA_ROOT));
    if (!pLevel->Create())
        return false;
    pLevel->SetNoAccelPrefix(!m_bKeyboardCues);
    // Each level's timers come back through OnLevelTimer with that level's index.
    pLevel->m_onTimer = [this](UINT_PTR nID) { OnLevelTimer(0, nID); };
    m_levels.push_back(std::move(pLevel));
    PlaceTop();
    // Only a menu that itself hides items (it ends with the expand arrow) grows by itself.
    const int count = GetMenuItemCount(hCopy);
    // The copy is short exactly when its last item has kExpandCommand as its id.
    const bool bTopHides = count > 0 && GetMenuItemID(hCopy, count - 1) == kExpandCommand;
    if (bTopHides && CMFCCommandCatalogue::Get().Options().showAllMenusAfterDelay)
        SetTimer(m_levels.front()->GetSafeHwnd(), kFullMenuTimer, kFullMenuDelayMs, nullptr);
    return true;
}

void CMFCPopupMenu::PlaceTop()
{
    CPopupMenuWnd& top = *m_levels.front();
    const SIZE size = top.GetSize();
    const core::ScreenRect exclude = AfxScreenRect(m_rectExclude);
    // Placement uses the size, the point, the alignment from the TPM_ flags, the rect to keep
    // clear if one was given, and the work area at the point.
    const core::ScreenPoint at = core::PlaceMenu(size.cx, size.cy, core::ScreenPoint{m_ptAt.x, m_ptAt.y},
                                                 HorizontalAlign(m_nFlags), VerticalAlign(m_nFlags),
                                                 m_bHasExclude ? &exclude : nullptr, AfxWorkAreaAt(m_ptAt));
    const core::BarOptions& options = CMFCCommandCatalogue::Get().Options();
    top.ShowAt(POINT{at.x, at.y}, options.menuAnimation, options.menuShadows);
}

void CMFCPopupMenu::OpenSubmenu(int nLevel, int nItem, bool bSelectFirst)
{
    if (nLevel < 0 || nLevel >= static_cast<int>(m_levels.size()))
        return;
    CPopupMenuWnd& parent = *m_levels[static_cast<size_t>(nLevel)];
    HMENU hSub = GetSubMenu(parent.GetMenu(), nItem);
    // A grey or disabled popup item never opens.
    if (hSub == nullptr || (parent.GetItemState(nItem) & (MF_GRAYED | MF_DISABLED)) != 0)
        return;
    if (nLevel + 1 < static_cast<int>(m_levels.size()) && m_levels[static_cast<size_t>(nLevel) + 1]->GetMenu() == hSub) {
        // Open already: only the keyboard moves into it.
        if (bSelectFirst && m_levels[static_cast<size_t>(nLevel) + 1]->GetSelected() < 0)
            Select(nLevel + 1, core::FirstMenuItem(m_levels[static_cast<size_t>(nLevel) + 1]->GetItemKinds()), false);
        return;
    }
    // Deeper levels close first, so each level has at most one submenu open.
    CloseLevelsBelow(nLevel);
    ::SendMessageA(m_hWndOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSub), MAKELPARAM(nItem, FALSE));
    auto pLevel = std::make_unique<CPopupMenuWnd>(hSub, GetAncestor(m_hWndOwner, GA_ROOT));
    if (!pLevel->Create())
        return;
    pLevel->SetNoAccelPrefix(!m_bKeyboardCues);
    const int nNewLevel = nLevel + 1;
    pLevel->m_onTimer = [this, nNewLevel](UINT_PTR nID) { OnLevelTimer(nNewLevel, nID); };
    const SIZE size = pLevel->GetSize();
    const RECT item = parent.GetItemScreenRect(nItem);
    const RECT menu = parent.GetScreenRect();
    // The work area is the one under the middle of the parent item, so the submenu opens on that
    // item's monitor.
    const POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    const core::ScreenPoint at = core::PlaceSubmenu(size.cx, size.cy, AfxScreenRect(item), AfxScreenRect(menu),
                                                    CPopupMenuWnd::kBorder, CPopupMenuWnd::kBorder, AfxWorkAreaAt(centre));
    const core::BarOptions& options = CMFCCommandCatalogue::Get().Options();
    pLevel->ShowAt(POINT{at.x, at.y}, options.menuAnimation, options.menuShadows);
    // The level is pushed only after it shows; the Select below needs it in m_levels.
    m_levels.push_back(std::move(pLevel));
    if (bSelectFirst)
        Select(nNewLevel, core::FirstMenuItem(m_levels.back()->GetItemKinds()), false);
}

void CMFCPopupMenu::CloseLevelsBelow(int nLevel)
{
    // E.g. three levels and nLevel 0: levels 2 and 1 are popped, leaving the top menu.
    while (static_cast<int>(m_levels.size()) > nLevel + 1)
        m_levels.pop_back();
    // A pending hover on a closed level is dropped, so its timer opens nothing.
    if (m_nHoverLevel > nLevel)
        m_nHoverLevel = -1;
}

void CMFCPopupMenu::CloseDeepestLevel(int nDeepest)
{
    // The parent is now m_levels.back(). Its selection is cleared because Select returns early for
    // an item already selected; clearing it makes Select report the item to the owner again.
    CloseLevelsBelow(nDeepest - 1);
    // The item that opened it is lit again, for the prompt and the menu bar.
    CPopupMenuWnd& parent = *m_levels.back();
    const int nParentItem = parent.GetSelected();
    parent.SetSelected(-1);
    Select(nDeepest - 1, nParentItem, false);
}

void CMFCPopupMenu::Select(int nLevel, int nItem, bool bByMouse)
{
    if (nLevel < 0 || nLevel >= static_cast<int>(m_levels.size()))
        return;
    CPopupMenuWnd& level = *m_levels[static_cast<size_t>(nLevel)];
    const CMFCToolBarMenuItem* pItem = level.GetItem(nItem);
    // Separators and positions holding no item clear the selection instead.
    if (pItem == nullptr || pItem->IsSeparator()) {
        level.SetSelected(-1);
        return;
    }
    // Selecting the same item again does nothing, so its open submenu stays open while the mouse
    // moves over it.
    if (level.GetSelected() == nItem)
        return;
    // Another item of a menu closes the submenu its former item opened.
    CloseLevelsBelow(nLevel);
    level.SetSelected(nItem);
    const UINT state = level.GetItemState(nItem);
    // The owner learns the item's grey, disabled and checked state with the highlight.
    UINT flags = MF_HILITE | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED));
    if (pItem->m_bPopup)
        flags |= MF_POPUP;
    if (bByMouse)
        flags |= MF_MOUSESELECT;
    m_hLastSelected = level.GetMenu();
    m_nLastSelectedFlags = flags;
    // As with WM_MENUSELECT from Windows, popups are named by position and commands by id.
    const UINT nItemID = pItem->m_bPopup ? static_cast<UINT>(nItem) : pItem->m_nID;
    ::SendMessageA(m_hWndOwner, WM_MENUSELECT, MAKEWPARAM(nItemID, flags), reinterpret_cast<LPARAM>(level.GetMenu()));
}

void CMFCPopupMenu::Execute(int nLevel, int nItem, bool bByKeyboard)
{
    if (nLevel < 0 || nLevel >= static_cast<int>(m_levels.size()))
        return;
    CPopupMenuWnd& level = *m_levels[static_cast<size_t>(nLevel)];
    const CMFCToolBarMenuItem* pItem = level.GetItem(nItem);
    if (pItem == nullptr || pItem->IsSeparator())
        return;
    // The expand arrow shows the full menu instead of closing it.
    if (pItem->m_bExpand) {
        ShowFullMenu('\0');
        return;
    }
    if (pItem->m_bPopup) {
        // A popup item opens its submenu; from the keyboard, the submenu's first item is selected
        // too.
        Select(nLevel, nItem, !bByKeyboard);
        OpenSubmenu(nLevel, nItem, bByKeyboard);
        return;
    }
    // A grey item is lit but never chosen.
    if ((level.GetItemState(nItem) & (MF_GRAYED | MF_DISABLED)) != 0)
        return;
    End(pItem->m_nID);
}

void CMFCPopupMenu::ShowFullMenu(char chReplay)
{
    // Once the full menu shows, further calls do nothing.
    if (m_bShowAll || m_levels.empty())
        return;
    KillTimer(m_levels.front()->GetSafeHwnd(), kFullMenuTimer);
    CloseLevelsBelow(0);
    m_bShowAll = true;
    // The same window shows the full menu: the capture and the place stay.
    HMENU hOld = m_copies.empty() ? nullptr : m_copies.front();
    // The old items and copy are kept until the window has the new copy, so it never shows a
    // destroyed menu.
    std::vector<std::unique_ptr<CMFCToolBarMenuItem>> oldItems = std::move(m_items);
    m_items.clear();
    m_copies.clear();
    m_nHidden = 0;
    m_hiddenMnemonics.clear();
    HMENU hCopy = BuildCopy(m_hSource);
    if (hCopy == nullptr) {
        End(0);
        return;
    }
    m_levels.front()->SetMenu(hCopy);
    if (hOld != nullptr)
        DestroyMenu(hOld);
    oldItems.clear();
    m_hLastSelected = hCopy;
    m_nLastSelectedFlags = 0;
    ::SendMessageA(m_hWndOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hCopy), MAKELPARAM(0, FALSE));
    PlaceTop();
    // A character that matched only a left-out item is tried again on the full menu.
    if (chReplay != '\0')
        OnChar(chReplay);
    else if (m_bKeyboardCues)
        Select(0, core::FirstMenuItem(m_levels.front()->GetItemKinds()), false);
}

void CMFCPopupMenu::End(UINT nCmd)
{
    m_nResult = nCmd;
    m_bEnd = true;
}

int CMFCPopupMenu::LevelAt(POINT ptScreen) const
{
    // Deepest first, since a submenu may lie over its parent.
    for (int i = static_cast<int>(m_levels.size()) - 1; i >= 0; --i) {
        if (m_levels[static_cast<size_t>(i)]->Contains(ptScreen))
            return i;
    }
    return -1;
}

void CMFCPopupMenu::UseKeyboardCues()
{
    if (m_bKeyboardCues)
        return;
    m_bKeyboardCues = true;
    for (auto& pLevel : m_levels)
        pLevel->SetNoAccelPrefix(false);
}

void CMFCPopupMenu::OnInput(MSG& msg)
{
    if (IsMouseMessage(msg.message)) {
        OnMouse(msg);
        return;
    }
    // Keys arrive untranslated: OnKeyDown translates those it does not handle, and the WM_CHAR
    // that results comes back through the loop to OnChar.
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(static_cast<UINT>(msg.wParam), msg);
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        OnChar(static_cast<char>(msg.wParam));
        break;
    default:
        break;  // key releases and dead keys
    }
}

void CMFCPopupMenu::OnMouse(const MSG& msg)
{
    // Client messages come to the capture window (or to the window a test posts them to), in its
    // coordinates; non-client ones in the screen's.
    POINT pt{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    // Going through short above keeps points left of or above the main monitor negative. Only
    // client points need converting to the screen.
    const bool bClient = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    if (bClient && msg.hwnd != nullptr)
        ClientToScreen(msg.hwnd, &pt);
    // The wheel is ignored.
    if (msg.message == WM_MOUSEWHEEL)
        return;
    const int nLevel = LevelAt(pt);
    const int nItem = nLevel >= 0 ? m_levels[static_cast<size_t>(nLevel)]->HitTest(pt) : -1;
    const CMFCToolBarMenuItem* pItem = nLevel >= 0 ? m_levels[static_cast<size_t>(nLevel)]->GetItem(nItem) : nullptr;
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (pItem != nullptr && !pItem->IsSeparator()) {
            CPopupMenuWnd& level = *m_levels[static_cast<size_t>(nLevel)];
            // Only entering a new popup item starts the submenu timer; moving within the same item
            // starts nothing.
            const bool bSame = level.GetSelected() == nItem;
            Select(nLevel, nItem, true);
            if (!bSame && pItem->m_bPopup) {
                m_nHoverLevel = nLevel;
                SetTimer(level.GetSafeHwnd(), kSubmenuTimer, kSubmenuDelayMs, nullptr);
            } else if (!bSame) {
                m_nHoverLevel = -1;
            }
        } else if (nLevel < 0 && !m_levels.empty()) {
            // Off the menus: the deepest one lights nothing, unless its lit item's submenu is open.
            CPopupMenuWnd& deepest = *m_levels.back();
            const CMFCToolBarMenuItem* pLit = deepest.GetItem(deepest.GetSelected());
            if (pLit != nullptr && !pLit->m_bPopup)
                deepest.SetSelected(-1);
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        if (nLevel < 0) {
            End(0);  // a click outside closes the menu; the click goes nowhere else
        } else if (pItem != nullptr && pItem->m_bPopup) {
            Select(nLevel, nItem, true);
            OpenSubmenu(nLevel, nItem, false);
        } else if (pItem != nullptr && !pItem->IsSeparator()) {
            Select(nLevel, nItem, true);
        }
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
        // Only the lit command is chosen on release; popups open on the press, not here.
        if (pItem != nullptr && !pItem->m_bPopup && m_levels[static_cast<size_t>(nLevel)]->GetSelected() == nItem)
            Execute(nLevel, nItem, false);
        break;
    default:
        break;
    }
}

void CMFCPopupMenu::OnKeyDown(UINT vk, MSG& msg)
{
    if (m_levels.empty())
        return;
    const int nDeepest = static_cast<int>(m_levels.size()) - 1;
    CPopupMenuWnd& level = *m_levels.back();
    const int nSelected = level.GetSelected();
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
        UseKeyboardCues();
        Select(nDeepest, core::NextMenuItem(level.GetItemKinds(), nSelected, vk == VK_UP ? -1 : 1), false);
        break;
    case VK_HOME:
    case VK_END: {
        UseKeyboardCues();
        const auto kinds = level.GetItemKinds();
        Select(nDeepest, vk == VK_HOME ? core::FirstMenuItem(kinds) : core::LastMenuItem(kinds), false);
        break;
    }
    case VK_RIGHT:
        UseKeyboardCues();
        if (const CMFCToolBarMenuItem* pItem = level.GetItem(nSelected); pItem != nullptr && pItem->m_bPopup)
            OpenSubmenu(nDeepest, nSelected, true);
        break;
    case VK_LEFT:
        UseKeyboardCues();
        if (nDeepest > 0)
            CloseDeepestLevel(nDeepest);
        break;
    case VK_RETURN:
        UseKeyboardCues();
        Execute(nDeepest, nSelected, true);
        break;
    case VK_ESCAPE:
        if (nDeepest > 0)
            CloseDeepestLevel(nDeepest);
        else
            End(0);
        break;
    // Bit 30 of lParam is set when the key was already down, as in auto-repeat.
    case VK_MENU:
    case VK_F10:
        // Alt or F10 leave the menus altogether (not Alt still held from the key that opened them).
        if ((msg.lParam & (1 << 30)) == 0)
            End(0);
        break;
    default:
        // Translation turns letters into WM_CHAR, which reaches OnChar as an access key.
        TranslateMessage(&msg);
        break;
    }
}

void CMFCPopupMenu::OnChar(char ch)
{
    // Control characters are ignored.
    if (m_levels.empty() || static_cast<unsigned char>(ch) < ' ')
        return;
    UseKeyboardCues();
    const int nDeepest = static_cast<int>(m_levels.size()) - 1;
    CPopupMenuWnd& level = *m_levels.back();
    const char wanted = LowerMenuChar(ch);
    // The search starts after the selected item; unique says no other item has the same key.
    const core::AccessKeyMatch match = core::FindAccessKey(level.GetItemKinds(), level.GetSelected(), wanted);
    if (match.index >= 0) {
        // The item is lit first (its prompt shows), as with Windows menus; the only one is chosen.
        Select(nDeepest, match.index, false);
        if (match.unique)
            Execute(nDeepest, match.index, true);
        return;
    }
    // Only the top menu asks again: a left-out item of a submenu is reached through the arrow.
    if (nDeepest == 0 && !m_copies.empty()) {
        for (const auto& [hCopy, mnemonic] : m_hiddenMnemonics) {
            if (hCopy == m_copies.front() && mnemonic == wanted) {
                ShowFullMenu(ch);
                return;
            }
        }
    }
    // Neither a shown item nor a left-out item has the key.
    MessageBeep(0);
}

void CMFCPopupMenu::OnLevelTimer(int nLevel, UINT_PTR nID)
{
    if (nLevel < 0 || nLevel >= static_cast<int>(m_levels.size()))
        return;
    CPopupMenuWnd& level = *m_levels[static_cast<size_t>(nLevel)];
    // Each timer is one-shot: it is killed as it fires.
    KillTimer(level.GetSafeHwnd(), nID);
    // The submenu opens only if the hover that set the timer is still current at that level.
    if (nID == kSubmenuTimer && m_nHoverLevel == nLevel) {
        m_nHoverLevel = -1;
        const int nItem = level.GetSelected();
        const CMFCToolBarMenuItem* pItem = level.GetItem(nItem);
        if (pItem != nullptr && pItem->m_bPopup)
            OpenSubmenu(nLevel, nItem, false);
    } else if (nID == kFullMenuTimer && nLevel == 0) {
        // Not while a submenu is open: that would close it under the mouse; a little later.
        if (m_levels.size() > 1)
            SetTimer(level.GetSafeHwnd(), kFullMenuTimer, kSubmenuDelayMs, nullptr);
        else
            ShowFullMenu('\0');
    }
}

// ---- What the rest of the program asks ----

HMENU CMFCPopupMenu::GetShownMenu()
{
    // The top level's copy, not the menu the caller passed to Track.
    return g_pActive != nullptr && !g_pActive->m_copies.empty() ? g_pActive->m_copies.front() : nullptr;
}

HWND CMFCPopupMenu::GetShownWindow()
{
    // The window of the deepest open level.
    return g_pActive != nullptr && !g_pActive->m_levels.empty() ? g_pActive->m_levels.back()->GetSafeHwnd() : nullptr;
}

bool CMFCPopupMenu::GetItemScreenRect(HMENU hMenu, int nIndex, RECT& rect)
{
    if (g_pActive == nullptr)
        return false;
    for (const auto& pLevel : g_pActive->m_levels) {
        // Levels are matched by the menu they show, so hMenu must be a shown copy or one of its
        // submenus.
        if (pLevel->GetMenu() == hMenu && nIndex >= 0 && nIndex < pLevel->GetCount()) {
            rect = pLevel->GetItemScreenRect(nIndex);
            return true;
        }
    }
    return false;
}

void CMFCPopupMenu::GetLastSelection(HMENU& hMenu, UINT& nFlags)
{
    hMenu = g_pActive != nullptr ? g_pActive->m_hLastSelected : nullptr;
    nFlags = g_pActive != nullptr ? g_pActive->m_nLastSelectedFlags : 0;
}

bool CMFCPopupMenu::IsTracking()
{
    return g_pActive != nullptr;
}

bool CMFCPopupMenu::IsShowingShortMenu()
{
    // m_nHidden counts the items left out of the short menu.
    return g_pActive != nullptr && g_pActive->m_nHidden > 0;
}

void CMFCPopupMenu::CancelTracking()
{
    if (g_pActive == nullptr)
        return;
    // End only sets flags; the loop stops at its next check.
    g_pActive->End(0);
    // Wakes the loop should it be waiting for a message.
    if (!g_pActive->m_levels.empty())
        PostMessageA(g_pActive->m_levels.front()->GetSafeHwnd(), WM_NULL, 0, 0);
}

bool CMFCPopupMenu::HandleOwnerMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT* pResult)
{
    if (g_pActive == nullptr)
        return false;
    if (msg == WM_INITMENUPOPUP && g_pActive->IsCopy(reinterpret_cast<HMENU>(wParam))) {
        // The copy was brought up to date from its source before it was shown.
        *pResult = 0;
        return true;
    }
    // Every other message, and any menu that is not a copy, is left to the owner.
    return false;
}
