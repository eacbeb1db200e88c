// The copy of a menu a popup menu shows: its items as menu-item buttons, the rarely used ones
// left out of a short menu, the placeholder replaced by its list, the keys in force.
#include "framework/bars/popup_menu.h"

#include "framework/bars/menu_item_button.h"
#include "framework/customize/command_catalogue.h"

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
        auto item = std::make_unique<CMFCToolBarMenuItem>(kExpandCommand, -1, std::string());
        item->m_bExpand = true;
        MENUITEMINFOA expand{};
        expand.cbSize = sizeof(expand);
        expand.fMask = MIIM_ID | MIIM_FTYPE | MIIM_DATA | MIIM_STRING;
        expand.fType = MFT_STRING;
        expand.wID = kExpandCommand;
        expand.dwTypeData = const_cast<char*>("");
        expand.dwItemData = reinterpret_cast<ULONG_PTR>(item.get());
        InsertMenuItemA(hCopy, static_cast<UINT>(GetMenuItemCount(hCopy)), TRUE, &expand);
        m_items.push_back(std::move(item));
    }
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

        // Personalized menus leave rarely used commands out until the full menu is asked for.
        const bool bCommand = info.hSubMenu == nullptr && (info.fType & MFT_SEPARATOR) == 0;
        // (The bar list in place of View's placeholder stands for the placeholder, a basic command.)
        const bool bRarelyUsed = bCommand && bExpandPlaceholder && CMFCCommandCatalogue::Get().IsRarelyUsed(info.wID);
        if (bRarelyUsed && !m_bShowAll) {
            ++m_nHidden;
            if (const char mnemonic = MenuMnemonic(buffer); mnemonic != '\0')
                m_hiddenMnemonics.emplace_back(hCopy, mnemonic);
            continue;
        }

        auto item = CMFCToolBarMenuItem::FromMenuEntry(info, buffer, m_hAccel);
        item->m_bRarelyUsed = bRarelyUsed && m_bPersonalized;
        item->AppendTo(hCopy, info, info.hSubMenu != nullptr ? BuildCopy(info.hSubMenu) : nullptr);
        m_items.push_back(std::move(item));
    }
}

void CMFCPopupMenu::DestroyCopies()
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
