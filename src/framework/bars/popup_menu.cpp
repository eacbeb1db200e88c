#include "framework/bars/popup_menu.h"

#include "core/command_prompt.h"
#include "framework/cmd/command_prompts.h"
#include "framework/customize/command_catalogue.h"
#include "framework/frame/frame_wnd.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"
#include "framework/wnd/wnd.h"

namespace {

CMFCPopupMenu* g_pActive = nullptr;
HWND g_hWndOwner = nullptr;

// Room after the text before the accelerator, and for the submenu arrow.
constexpr int kAccelGap = 24;
constexpr int kArrowWidth = 18;
constexpr int kTextIndent = 6;

}  // namespace

char LowerMenuChar(char ch)
{
    // CharLower with a character in the low word converts that character, in the ANSI code page.
    const auto converted = reinterpret_cast<UINT_PTR>(
        CharLowerA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(static_cast<unsigned char>(ch)))));
    return static_cast<char>(converted & 0xFF);
}

char MenuMnemonic(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return LowerMenuChar(text[i + 1]);
    }
    return '\0';
}


int CMFCPopupMenu::MeasureText(const std::string& text)
{
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, GetGlobalData().fontRegular);
    RECT rect{0, 0, 0, 0};
    DrawTextA(hdc, text.c_str(), -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    return rect.right - rect.left;
}

HMENU CMFCPopupMenu::BuildCopy(HMENU hSource)
{
    HMENU hCopy = CreatePopupMenu();
    if (hCopy == nullptr)
        return nullptr;
    m_copies.push_back(hCopy);
    const int hiddenBefore = m_nHidden;
    AppendCopies(hCopy, hSource);

    // Separators left at either end or doubled by hidden items go too.
    for (int i = GetMenuItemCount(hCopy) - 1; i >= 0; --i) {
        const bool bSeparator = (GetMenuState(hCopy, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if (!bSeparator)
            continue;
        const int count = GetMenuItemCount(hCopy);
        const bool bAtEnd = i == 0 || i == count - 1;
        const bool bDoubled =
            i + 1 < count && (GetMenuState(hCopy, static_cast<UINT>(i + 1), MF_BYPOSITION) & MF_SEPARATOR) != 0;
        if ((bAtEnd || bDoubled) && m_nHidden > hiddenBefore)
            DeleteMenu(hCopy, static_cast<UINT>(i), MF_BYPOSITION);
    }
    // A menu that hides items ends with the arrow that shows them.
    if (m_nHidden > hiddenBefore) {
        auto item = std::make_unique<Item>();
        item->nID = kExpandCommand;
        item->bExpand = true;
        MENUITEMINFOA expand{};
        expand.cbSize = sizeof(expand);
        expand.fMask = MIIM_ID | MIIM_FTYPE | MIIM_DATA;
        expand.fType = MFT_OWNERDRAW;
        expand.wID = kExpandCommand;
        expand.dwItemData = reinterpret_cast<ULONG_PTR>(item.get());
        InsertMenuItemA(hCopy, static_cast<UINT>(GetMenuItemCount(hCopy)), TRUE, &expand);
        m_items.push_back(std::move(item));
    }
    return hCopy;
}

bool CMFCPopupMenu::IsShowingShortMenu()
{
    return g_pActive != nullptr && g_pActive->m_nHidden > 0;
}

void CALLBACK CMFCPopupMenu::OnFullMenuTimer(HWND, UINT, UINT_PTR nID, DWORD)
{
    KillTimer(nullptr, nID);
    if (g_pActive != nullptr && !g_pActive->m_bShowAll && g_pActive->m_nHidden > 0) {
        g_pActive->m_bExpandRequested = true;
        EndMenu();
    }
}

void CMFCPopupMenu::AppendCopies(HMENU hCopy, HMENU hSource, bool bExpandPlaceholder)
{
    const int count = GetMenuItemCount(hSource);
    for (int i = 0; i < count; ++i) {
        char buffer[512] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = buffer;
        info.cch = sizeof(buffer) - 1;
        if (!GetMenuItemInfoA(hSource, static_cast<UINT>(i), TRUE, &info))
            continue;
        if (bExpandPlaceholder && m_nPlaceholderID != 0 && info.wID == m_nPlaceholderID &&
            info.hSubMenu == nullptr && m_expandPlaceholder) {
            if (HMENU hList = m_expandPlaceholder()) {
                // The list may hold the placeholder's id itself (the bar it stands for).
                AppendCopies(hCopy, hList, false);
                DestroyMenu(hList);
                continue;
            }
        }

        // Personalized menus leave rarely used commands out until the full menu is asked for.
        const bool bCommand = info.hSubMenu == nullptr && (info.fType & MFT_SEPARATOR) == 0;
        // (The bar list in place of View's placeholder stands for the placeholder, a basic command.)
        const bool bRarelyUsed = bCommand && bExpandPlaceholder && CMFCCommandCatalogue::Get().IsRarelyUsed(info.wID);
        if (bRarelyUsed && !m_bShowAll) {
            ++m_nHidden;
            if (const char mnemonic = MenuMnemonic(buffer); mnemonic != '\0')
                m_hiddenMnemonics.emplace_back(hCopy, std::string(1, mnemonic));
            continue;
        }

        auto item = std::make_unique<Item>();
        item->nID = info.wID;
        item->bSeparator = (info.fType & MFT_SEPARATOR) != 0;
        item->bRadio = (info.fType & MFT_RADIOCHECK) != 0;
        item->bPopup = info.hSubMenu != nullptr;
        item->bRarelyUsed = bRarelyUsed && m_bPersonalized;
        const std::string text = buffer;
        const size_t tab = text.find('\t');
        item->text = text.substr(0, tab);
        if (tab != std::string::npos)
            item->accel = text.substr(tab + 1);
        // The key shown is the one in force now, as the user may have changed it.
        if (bCommand && m_hAccel != nullptr)
            item->accel = core::FirstKeyLabel(AfxAcceleratorKeys(m_hAccel), info.wID);
        if (!item->bSeparator && !item->bPopup)
            item->iImage = CMFCCommandCatalogue::Get().GetCmdImage(item->nID);

        MENUITEMINFOA copy{};
        copy.cbSize = sizeof(copy);
        copy.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU;
        copy.fType = MFT_OWNERDRAW | (info.fType & (MFT_SEPARATOR | MFT_RADIOCHECK));
        copy.fState = info.fState & ~MFS_HILITE;
        copy.wID = info.wID;
        copy.dwItemData = reinterpret_cast<ULONG_PTR>(item.get());
        copy.hSubMenu = info.hSubMenu != nullptr ? BuildCopy(info.hSubMenu) : nullptr;
        InsertMenuItemA(hCopy, static_cast<UINT>(GetMenuItemCount(hCopy)), TRUE, &copy);
        m_items.push_back(std::move(item));
    }
}

void CMFCPopupMenu::Destroy()
{
    // Destroying the top menu destroys its submenus too.
    if (!m_copies.empty())
        DestroyMenu(m_copies.front());
    m_copies.clear();
    m_items.clear();
}

bool CMFCPopupMenu::IsCopy(HMENU hMenu) const
{
    for (HMENU h : m_copies) {
        if (h == hMenu)
            return true;
    }
    return false;
}

UINT CMFCPopupMenu::Track(HMENU hMenu, int x, int y, CWnd* pOwner, const TrackOptions& options)
{
    if (hMenu == nullptr || pOwner == nullptr || pOwner->m_hWnd == nullptr || g_pActive != nullptr)
        return 0;
    CMFCPopupMenu menu;
    menu.m_nPlaceholderID = options.nPlaceholderID;
    menu.m_expandPlaceholder = options.expandPlaceholder;
    menu.m_bShowAll = !options.bPersonalized;
    menu.m_bPersonalized = options.bPersonalized;
    if (HWND hRoot = GetAncestor(pOwner->m_hWnd, GA_ROOTOWNER)) {
        CWnd* pRoot = CWnd::FromHandlePermanent(hRoot);
        if (CFrameWnd* pFrame = pRoot != nullptr ? pRoot->AsFrameWnd() : nullptr)
            menu.m_hAccel = pFrame->m_hAccelTable;
    }
    for (;;) {
        const UINT nCmd = menu.TrackOnce(hMenu, x, y, pOwner, options);
        // The expand arrow, or the delay: the same menu again, now with every item.
        if (nCmd != kExpandCommand && !menu.m_bExpandRequested)
            return nCmd;
        menu.m_bShowAll = true;
        menu.m_bExpandRequested = false;
    }
}

UINT CMFCPopupMenu::TrackOnce(HMENU hMenu, int x, int y, CWnd* pOwner, const TrackOptions& options)
{
    CMFCPopupMenu& menu = *this;
    menu.m_nHidden = 0;
    menu.m_hiddenMnemonics.clear();
    HMENU hCopy = menu.BuildCopy(hMenu);
    if (hCopy == nullptr)
        return 0;
    menu.m_filter = options.filter;
    menu.m_hLastSelected = hCopy;
    g_pActive = &menu;
    g_hWndOwner = pOwner->m_hWnd;
    if (menu.m_filter)
        menu.m_hHook = SetWindowsHookExA(WH_MSGFILTER, &MessageFilterHook, nullptr, GetCurrentThreadId());
    UINT_PTR nFullMenuTimer = 0;
    if (menu.m_nHidden > 0 && CMFCCommandCatalogue::Get().Options().showAllMenusAfterDelay)
        nFullMenuTimer = SetTimer(nullptr, 0, kFullMenuDelayMs, &CMFCPopupMenu::OnFullMenuTimer);
    if (menu.m_chReplay != 0) {
        // The key of an item the short menu left out, pressed again in the full menu.
        PostMessageA(pOwner->m_hWnd, WM_CHAR, static_cast<unsigned char>(menu.m_chReplay), 0);
        menu.m_chReplay = 0;
    } else if (options.bSelectFirst || (options.bPersonalized && menu.m_bShowAll)) {
        // The menu's own loop takes this key first: the first item is highlighted as with Windows menus
        // opened from the keyboard.
        PostMessageA(pOwner->m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    }
    TPMPARAMS params{};
    params.cbSize = sizeof(params);
    if (options.pExclude != nullptr)
        params.rcExclude = *options.pExclude;
    const UINT nCmd = static_cast<UINT>(TrackPopupMenuEx(hCopy, options.nFlags | TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y,
                                                         pOwner->m_hWnd,
                                                         options.pExclude != nullptr ? &params : nullptr));
    if (nFullMenuTimer != 0)
        KillTimer(nullptr, nFullMenuTimer);
    if (menu.m_hHook != nullptr)
        UnhookWindowsHookEx(menu.m_hHook);
    menu.m_hHook = nullptr;
    g_pActive = nullptr;
    g_hWndOwner = nullptr;
    menu.Destroy();
    return nCmd;
}

HMENU CMFCPopupMenu::GetShownMenu()
{
    return g_pActive != nullptr && !g_pActive->m_copies.empty() ? g_pActive->m_copies.front() : nullptr;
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

void CMFCPopupMenu::CancelTracking()
{
    if (g_pActive != nullptr)
        EndMenu();
}

LRESULT CALLBACK CMFCPopupMenu::MessageFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_MENU && g_pActive != nullptr && g_pActive->m_filter) {
        MSG* pMsg = reinterpret_cast<MSG*>(lParam);
        if (g_pActive->m_filter(*pMsg))
            return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool CMFCPopupMenu::HandleOwnerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (g_pActive == nullptr)
        return false;
    switch (msg) {
    case WM_MEASUREITEM: {
        auto* pMeasure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (pMeasure->CtlType != ODT_MENU || !g_pActive->OnMeasureItem(pMeasure))
            return false;
        *pResult = TRUE;
        return true;
    }
    case WM_DRAWITEM: {
        auto* pDraw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (pDraw->CtlType != ODT_MENU || !g_pActive->IsCopy(reinterpret_cast<HMENU>(pDraw->hwndItem)) ||
            !g_pActive->OnDrawItem(pDraw))
            return false;
        *pResult = TRUE;
        return true;
    }
    case WM_MENUCHAR:
        if (!g_pActive->IsCopy(reinterpret_cast<HMENU>(lParam)))
            return false;
        *pResult = g_pActive->OnMenuChar(static_cast<char>(LOWORD(wParam)), reinterpret_cast<HMENU>(lParam));
        return true;
    case WM_MENUSELECT:
        // Remembered for the menu bar's arrow keys; the owner still shows the item's prompt.
        if (lParam != 0 && HIWORD(wParam) != 0xFFFF && g_pActive->IsCopy(reinterpret_cast<HMENU>(lParam))) {
            g_pActive->m_hLastSelected = reinterpret_cast<HMENU>(lParam);
            g_pActive->m_nLastSelectedFlags = HIWORD(wParam);
        }
        return false;
    case WM_INITMENUPOPUP:
        // The copy was brought up to date from its source before it was shown.
        if (!g_pActive->IsCopy(reinterpret_cast<HMENU>(wParam)))
            return false;
        *pResult = 0;
        return true;
    default:
        return false;
    }
}

bool CMFCPopupMenu::OnMeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    const auto* pItem = reinterpret_cast<const Item*>(pMeasure->itemData);
    if (pItem == nullptr)
        return false;
    bool bKnown = false;
    for (const auto& item : m_items)
        bKnown = bKnown || item.get() == pItem;
    if (!bKnown)
        return false;
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    if (pItem->bExpand) {
        pMeasure->itemWidth = 40;
        pMeasure->itemHeight = 14;
        return true;
    }
    if (pItem->bSeparator) {
        pMeasure->itemWidth = 10;
        pMeasure->itemHeight = static_cast<UINT>(pStyle->GetMenuSeparatorHeight());
        return true;
    }
    int width = pStyle->GetMenuImageMargin() + kTextIndent + MeasureText(pItem->text) + kArrowWidth;
    if (!pItem->accel.empty())
        width += kAccelGap + MeasureText(pItem->accel);
    // The system adds the width of a check mark to owner-drawn items by itself.
    width -= GetSystemMetrics(SM_CXMENUCHECK) - 1;
    pMeasure->itemWidth = static_cast<UINT>(width > 40 ? width : 40);
    pMeasure->itemHeight = static_cast<UINT>(pStyle->GetMenuItemHeight());
    return true;
}

bool CMFCPopupMenu::OnDrawItem(DRAWITEMSTRUCT* pDraw)
{
    const auto* pItem = reinterpret_cast<const Item*>(pDraw->itemData);
    if (pItem == nullptr)
        return false;
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    RECT rect = pDraw->rcItem;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return true;

    // Each item is drawn off-screen and copied, so moving the highlight does not flicker.
    HDC hdcMem = CreateCompatibleDC(pDraw->hDC);
    HBITMAP hBitmap = CreateCompatibleBitmap(pDraw->hDC, width, height);
    HGDIOBJ oldBitmap = SelectObject(hdcMem, hBitmap);
    RECT local{0, 0, width, height};

    if (pItem->bExpand) {
        // The expand arrow: a double chevron pointing down, in the middle of the item.
        pStyle->OnFillPopupMenuBackground(hdcMem, local);
        if ((pDraw->itemState & ODS_SELECTED) != 0) {
            MenuItemLook look;
            look.highlighted = true;
            pStyle->OnDrawMenuItem(hdcMem, local, look);
        }
        HPEN hPen = CreatePen(PS_SOLID, 1, GetGlobalData().clrBtnText);
        HGDIOBJ oldPen = SelectObject(hdcMem, hPen);
        const int cx = width / 2;
        for (int chevron = 0; chevron < 2; ++chevron) {
            const int top = height / 2 - 4 + chevron * 4;
            for (int d = 0; d < 2; ++d) {
                MoveToEx(hdcMem, cx - 3, top + d, nullptr);
                LineTo(hdcMem, cx, top + 3 + d);
                LineTo(hdcMem, cx + 4, top - 1 + d);
            }
        }
        SelectObject(hdcMem, oldPen);
        DeleteObject(hPen);
    } else if (pItem->bSeparator) {
        pStyle->OnFillPopupMenuBackground(hdcMem, local);
        pStyle->OnDrawPopupMenuImageMargin(hdcMem, RECT{0, 0, pStyle->GetMenuImageMargin(), height});
        pStyle->OnDrawMenuItemSeparator(hdcMem, RECT{pStyle->GetMenuImageMargin() + 2, 0, width, height});
    } else {
        MenuItemLook look;
        look.text = pItem->text;
        look.accel = pItem->accel;
        look.highlighted = (pDraw->itemState & ODS_SELECTED) != 0;
        look.disabled = (pDraw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
        look.checked = (pDraw->itemState & ODS_CHECKED) != 0;
        look.radio = pItem->bRadio;
        look.popup = pItem->bPopup;
        look.noAccelPrefix = (pDraw->itemState & ODS_NOACCEL) != 0;
        const CMFCToolBarImages& images = CMFCCommandCatalogue::Get().GetImages();
        look.hasImage = pItem->iImage >= 0 && pItem->iImage < images.GetCount();
        pStyle->OnDrawMenuItem(hdcMem, local, look);
        if (pItem->bRarelyUsed && !look.highlighted) {
            // Items revealed by the full menu: their margin a lighter shade than the others'.
            const int margin = pStyle->GetMenuImageMargin();
            HDC hdcLight = CreateCompatibleDC(hdcMem);
            HBITMAP hLight = CreateCompatibleBitmap(hdcMem, 1, 1);
            HGDIOBJ oldLight = SelectObject(hdcLight, hLight);
            SetPixel(hdcLight, 0, 0, RGB(255, 255, 255));
            BLENDFUNCTION blend{AC_SRC_OVER, 0, 140, 0};
            AlphaBlend(hdcMem, 0, 0, margin, height, hdcLight, 0, 0, 1, 1, blend);
            SelectObject(hdcLight, oldLight);
            DeleteObject(hLight);
            DeleteDC(hdcLight);
        }
        if (look.hasImage) {
            const SIZE image = images.GetImageSize();
            const int margin = pStyle->GetMenuImageMargin();
            const POINT pt{(margin - image.cx) / 2, (height - image.cy) / 2};
            if (look.checked)
                pStyle->OnDrawMenuImageFrame(hdcMem, RECT{pt.x, pt.y, pt.x + image.cx, pt.y + image.cy},
                                             look.highlighted);
            pStyle->OnDrawButtonImage(hdcMem, images, pItem->iImage, pt, look.disabled, ButtonState::Normal);
        }
    }

    BitBlt(pDraw->hDC, rect.left, rect.top, width, height, hdcMem, 0, 0, SRCCOPY);
    SelectObject(hdcMem, oldBitmap);
    DeleteObject(hBitmap);
    DeleteDC(hdcMem);
    return true;
}

LRESULT CMFCPopupMenu::OnMenuChar(char ch, HMENU hMenu)
{
    const char wanted = LowerMenuChar(ch);
    const int count = GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA | MIIM_STATE;
        if (!GetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &info))
            continue;
        const auto* pItem = reinterpret_cast<const Item*>(info.dwItemData);
        if (pItem == nullptr || pItem->bSeparator)
            continue;
        if (MenuMnemonic(pItem->text) == wanted)
            return MAKELRESULT(i, MNC_EXECUTE);
    }
    // Only the top menu asks again: a left-out item of a submenu is reached through the arrow.
    if (!m_copies.empty() && hMenu == m_copies.front()) {
        for (const auto& [hCopy, mnemonic] : m_hiddenMnemonics) {
            if (hCopy == hMenu && mnemonic[0] == wanted) {
                m_bExpandRequested = true;
                m_chReplay = ch;
                return MAKELRESULT(0, MNC_CLOSE);
            }
        }
    }
    return MAKELRESULT(0, MNC_IGNORE);
}
