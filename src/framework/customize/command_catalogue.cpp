/*
 * Implements the process-wide catalogue of commands. BuildCategories walks the frame's menus and
 * fills three tables: the categories with their commands, each command's display name, and each
 * command's menu text. The name, menu-text and listing methods read these tables. Image indices
 * and bitmap starts are filled from outside through SetCmdImage and SetBitmapStart. A name falls
 * back to the command's prompt-string tooltip when no menu item gave one.
 */
#include "framework/customize/command_catalogue.h"

#include <algorithm>

#include "framework/cmd/command_prompts.h"

namespace {

// A menu text as a name: without "&" (a doubled one stays) and without the key label.
std::string NameOfItemText(const std::string& text)
{
    // For example, "Save &As...\tCtrl+S" gives "Save As...", and "R&&D" gives "R&D".
    std::string name;
    // When there is no tab, find returns npos and the whole text is kept.
    const std::string shown = text.substr(0, text.find('\t'));
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '&') {
            if (i + 1 < shown.size() && shown[i + 1] == '&')
                name += shown[++i];
            continue;
        }
        name += shown[i];
    }
    return name;
}

std::string MenuText(HMENU hMenu, int nIndex)
{
    char buffer[256] = {};
    // Item texts longer than the buffer are cut short; a failed call leaves an empty string.
    GetMenuStringA(hMenu, static_cast<UINT>(nIndex), buffer, sizeof(buffer), MF_BYPOSITION);
    return buffer;
}

// Commands the catalogue does not offer: numbered items the program fills in at run time.
bool IsListedCommand(UINT nID, UINT nPlaceholderID)
{
    // Zero, the placeholder ID, always-visible commands and one fixed ID range are left out of the
    // catalogue.
    return nID != 0 && nID != nPlaceholderID && !core::IsAlwaysVisibleCommand(nID) &&
           !(nID >= 0xE110 && nID <= 0xE11F);
}

}  // namespace

CMFCCommandCatalogue& CMFCCommandCatalogue::Get()
{
    // A function-local static, created on first use.
    static CMFCCommandCatalogue catalogue;
    return catalogue;
}

int CMFCCommandCatalogue::GetCmdImage(UINT nID) const
{
    const auto it = m_cmdImages.find(nID);
    return it != m_cmdImages.end() ? it->second : -1;
}

void CMFCCommandCatalogue::SetCmdImage(UINT nID, int iImage)
{
    // emplace does not overwrite, so when several bitmaps give a command an image, the first one
    // stays.
    m_cmdImages.emplace(nID, iImage);
}

int CMFCCommandCatalogue::GetBitmapStart(UINT nBitmapID) const
{
    const auto it = m_bitmapStarts.find(nBitmapID);
    return it != m_bitmapStarts.end() ? it->second : -1;
}

void CMFCCommandCatalogue::BuildCategories(const std::vector<HMENU>& menus, UINT nPlaceholderID)
{
    m_categories.clear();
    m_names.clear();
    // Every command of a popup and its submenus, in order.
    std::vector<std::pair<UINT, std::string>> items;
    // All three tables are cleared so that a second call starts afresh.
    m_menuTexts.clear();
    // The lambda calls itself for nested submenus, so their commands join the category of the
    // top-level popup. A submenu entry is not listed as a command.
    const auto collect = [&](auto&& self, HMENU hPopup) -> void {
        for (int i = 0; i < GetMenuItemCount(hPopup); ++i) {
            if (HMENU hSub = GetSubMenu(hPopup, i)) {
                self(self, hSub);
                continue;
            }
            const UINT nID = GetMenuItemID(hPopup, i);
            if (IsListedCommand(nID, nPlaceholderID)) {
                const std::string text = MenuText(hPopup, i);
                items.emplace_back(nID, NameOfItemText(text));
                m_menuTexts.emplace(nID, text.substr(0, text.find('\t')));
            }
        }
    };
    for (HMENU hMenu : menus) {
        for (int i = 0; hMenu != nullptr && i < GetMenuItemCount(hMenu); ++i) {
            HMENU hPopup = GetSubMenu(hMenu, i);
            if (hPopup == nullptr)
                continue;
            const std::string name = NameOfItemText(MenuText(hMenu, i));
            // Popups with the same name in different menus share one category.
            auto category = std::find_if(m_categories.begin(), m_categories.end(),
                                         [&](const Category& c) { return c.name == name; });
            if (category == m_categories.end()) {
                m_categories.push_back(Category{name, {}});
                category = m_categories.end() - 1;
            }
            // items is reused for each popup and emptied before it is collected.
            items.clear();
            collect(collect, hPopup);
            for (const auto& [nID, itemName] : items) {
                // A command repeated in a category is listed once. For a name given by several
                // items, m_names keeps the first one seen, as m_menuTexts does.
                if (std::find(category->commands.begin(), category->commands.end(), nID) == category->commands.end())
                    category->commands.push_back(nID);
                m_names.emplace(nID, itemName);
            }
        }
    }
}

std::vector<UINT> CMFCCommandCatalogue::GetCommandsOfListedCategory(int nIndex) const
{
    const int count = static_cast<int>(m_categories.size());
    // For example, with three categories, indices 0 to 2 are the categories, 3 is All Commands,
    // and 4 or more gives an empty list.
    if (nIndex >= 0 && nIndex < count)
        return m_categories[static_cast<size_t>(nIndex)].commands;
    if (nIndex == count)
        return GetAllCommands();
    return {};
}

std::vector<UINT> CMFCCommandCatalogue::GetAllCommands() const
{
    std::vector<UINT> all;
    for (const Category& category : m_categories) {
        for (UINT nID : category.commands) {
            if (std::find(all.begin(), all.end(), nID) == all.end())
                all.push_back(nID);
        }
    }
    // stable_sort keeps commands of equal name in the order they were first met; each comparison
    // looks the names up again.
    std::stable_sort(all.begin(), all.end(),
                     [this](UINT a, UINT b) { return GetCommandName(a) < GetCommandName(b); });
    return all;
}

std::string CMFCCommandCatalogue::GetCommandName(UINT nID) const
{
    if (const auto it = m_names.find(nID); it != m_names.end())
        return it->second;
    // Without a menu name, the tooltip part of the command's prompt string is used.
    return AfxLoadCommandPrompt(nID).tooltip;
}

std::string CMFCCommandCatalogue::GetCommandMenuText(UINT nID) const
{
    if (const auto it = m_menuTexts.find(nID); it != m_menuTexts.end())
        return it->second;
    return GetCommandName(nID);
}

bool CMFCCommandCatalogue::IsBasicCommand(UINT nID) const
{
    return std::find(m_basicCommands.begin(), m_basicCommands.end(), nID) != m_basicCommands.end();
}

bool CMFCCommandCatalogue::IsRarelyUsed(UINT nID) const
{
    // With the recently-used option off, no item is hidden.
    if (!m_options.recentlyUsedMenus)
        return false;
    const std::vector<unsigned> basic(m_basicCommands.begin(), m_basicCommands.end());
    return core::IsRarelyUsedMenuItem(nID, m_usage, basic, m_bCustomizeMode);
}

void CMFCCommandCatalogue::Reset()
{
    // Reset clears only usage, image choices, options and customize mode; images, categories,
    // names and basic commands are kept.
    m_usage.Reset();
    m_commandsWithoutImages.clear();
    m_menuUserImages.clear();
    m_options = core::BarOptions{};
    m_bCustomizeMode = false;
}
