// The copy of a menu a popup menu shows: its items as menu-item buttons, the rarely used ones
// left out of a short menu, the placeholder replaced by its list, the keys in force.
#include "framework/bars/popup_menu.h"

#include "core/command_prompt.h"
#include "framework/bars/menu_item_button.h"
#include "framework/cmd/command_prompts.h"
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

        auto item = std::make_unique<CMFCToolBarMenuItem>();
        item->m_nID = info.wID;
        if ((info.fType & MFT_SEPARATOR) != 0)
            item->m_nStyle = TBBS_SEPARATOR;
        item->m_bRadio = (info.fType & MFT_RADIOCHECK) != 0;
        item->m_bPopup = info.hSubMenu != nullptr;
        item->m_bRarelyUsed = bRarelyUsed && m_bPersonalized;
        const std::string text = buffer;
        const size_t tab = text.find('\t');
        item->m_strText = text.substr(0, tab);
        if (tab != std::string::npos)
            item->m_strAccel = text.substr(tab + 1);
        // The key shown is the one in force now, as the user may have changed it.
        if (bCommand && m_hAccel != nullptr)
            item->m_strAccel = core::FirstKeyLabel(AfxAcceleratorKeys(m_hAccel), info.wID);
        if (!item->IsSeparator() && !item->m_bPopup)
            item->m_iImage = CMFCCommandCatalogue::Get().GetCmdImage(item->m_nID);

        // The copy carries the item as shown: its text with the key in force, its state.
        std::string shown = item->m_strText;
        if (!item->m_strAccel.empty())
            shown += "\t" + item->m_strAccel;
        MENUITEMINFOA copy{};
        copy.cbSize = sizeof(copy);
        copy.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU | MIIM_STRING;
        copy.fType = info.fType & (MFT_SEPARATOR | MFT_RADIOCHECK);
        copy.fState = info.fState & ~MFS_HILITE;
        copy.wID = info.wID;
        copy.dwTypeData = item->IsSeparator() ? nullptr : shown.data();
        if (item->IsSeparator())
            copy.fMask &= ~MIIM_STRING;
        copy.dwItemData = reinterpret_cast<ULONG_PTR>(item.get());
        copy.hSubMenu = info.hSubMenu != nullptr ? BuildCopy(info.hSubMenu) : nullptr;
        InsertMenuItemA(hCopy, static_cast<UINT>(GetMenuItemCount(hCopy)), TRUE, &copy);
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
