#include "framework/bars/popup_menu.h"

#include "framework/bars/toolbar.h"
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
    AppendCopies(hCopy, hSource);
    return hCopy;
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

        auto item = std::make_unique<Item>();
        item->nID = info.wID;
        item->bSeparator = (info.fType & MFT_SEPARATOR) != 0;
        item->bRadio = (info.fType & MFT_RADIOCHECK) != 0;
        item->bPopup = info.hSubMenu != nullptr;
        const std::string text = buffer;
        const size_t tab = text.find('\t');
        item->text = text.substr(0, tab);
        if (tab != std::string::npos)
            item->accel = text.substr(tab + 1);
        if (!item->bSeparator && !item->bPopup)
            item->iImage = CMFCToolBar::GetCmdImage(item->nID);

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
    HMENU hCopy = menu.BuildCopy(hMenu);
    if (hCopy == nullptr)
        return 0;
    menu.m_filter = options.filter;
    menu.m_hLastSelected = hCopy;
    g_pActive = &menu;
    g_hWndOwner = pOwner->m_hWnd;
    if (menu.m_filter)
        menu.m_hHook = SetWindowsHookExA(WH_MSGFILTER, &MessageFilterHook, nullptr, GetCurrentThreadId());
    if (options.bSelectFirst) {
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
    if (menu.m_hHook != nullptr)
        UnhookWindowsHookEx(menu.m_hHook);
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

    if (pItem->bSeparator) {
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
        const CMFCToolBarImages& images = CMFCToolBar::GetImages();
        look.hasImage = pItem->iImage >= 0 && pItem->iImage < images.GetCount();
        pStyle->OnDrawMenuItem(hdcMem, local, look);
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
    return MAKELRESULT(0, MNC_IGNORE);
}
