/*
 * Converts menus to and from flat pre-order lists of records, and copies menu items in place, all
 * through the Win32 menu calls. ReadItem is the one reader every walk uses. AppendItem and
 * AppendCopies always append at the end, so a menu is rebuilt by RemoveAllItems followed by
 * appends, and its HMENU stays the same. AfxMenuTreeOf and AfxFillMenuFromTree mirror each other
 * over the record depth: one emits a popup's record and then its children at depth + 1, and the
 * other keeps a stack of the submenu open at each depth. hResource, when given, is the reference
 * menu: labels equal to its own are left out of records and restored from it on fill.
 */
#include "framework/bars/menu_tree.h"

#include <algorithm>
#include <string>

#include "framework/customize/command_catalogue.h"
#include "framework/res/framework_ids.h"

namespace {

// The document windows' commands of the Window menu start here.
constexpr UINT kFirstWindowCommand = 0xFF00;

// One menu item as GetMenuItemInfoA reports it.
struct ItemInfo {
    UINT id = 0;
    UINT type = 0;
    UINT state = 0;
    HMENU hSubMenu = nullptr;
    ULONG_PTR data = 0;
    std::string text;
};

bool ReadItem(HMENU hMenu, int nIndex, ItemInfo& item)
{
    // The buffer is zeroed and cch leaves its last byte spare, so the text read always ends in a
    // terminator; a longer text comes back cut short.
    char text[512] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof(text) - 1;
    if (!GetMenuItemInfoA(hMenu, static_cast<UINT>(nIndex), TRUE, &info))
        return false;
    item.id = info.wID;
    item.type = info.fType;
    item.state = info.fState;
    item.hSubMenu = info.hSubMenu;
    item.data = info.dwItemData;
    // Separators carry no text, whatever the buffer holds.
    item.text = (info.fType & MFT_SEPARATOR) != 0 ? std::string() : std::string(text);
    return true;
}

// The label is the text before the first tab, e.g. "&Copy\tCtrl+C" gives "&Copy". With no tab,
// find gives npos and substr keeps the whole text.
std::string LabelOf(const std::string& text)
{
    return text.substr(0, text.find('\t'));
}

// The whole text of a command's first item in hMenu or its submenus; false when it has none.
bool FindCommandText(HMENU hMenu, UINT nID, std::string& text)
{
    // Depth-first: a submenu is searched as soon as its popup is met, so an item nested early wins
    // over a later top-level one. A null menu counts as having no items.
    const int count = hMenu != nullptr ? GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < count; ++i) {
        ItemInfo item;
        if (!ReadItem(hMenu, i, item))
            continue;
        // Popup items are never matched by id; only their submenus are searched.
        if (item.hSubMenu != nullptr) {
            if (FindCommandText(item.hSubMenu, nID, text))
                return true;
        } else if ((item.type & MFT_SEPARATOR) == 0 && item.id == nID) {
            text = item.text;
            return true;
        }
    }
    return false;
}

// Deleting from the last position down keeps each position still valid when it is removed.
void RemoveAllItems(HMENU hMenu)
{
    // Deleting a popup item destroys its submenu too.
    for (int i = GetMenuItemCount(hMenu) - 1; i >= 0; --i)
        DeleteMenu(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
}

// Inserts at the current count, which is the end of the menu, and reports whether the insert
// worked.
bool AppendItem(HMENU hMenu, UINT fType, UINT fState, UINT id, HMENU hSubMenu, ULONG_PTR data, const std::string& text)
{
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_DATA;
    info.fType = fType;
    info.fState = fState;
    info.wID = id;
    info.hSubMenu = hSubMenu;
    info.dwItemData = data;
    // The text is copied because dwTypeData is a non-const pointer. A separator gets no
    // MIIM_STRING.
    std::string buffer = text;
    if ((fType & MFT_SEPARATOR) == 0) {
        info.fMask |= MIIM_STRING;
        info.dwTypeData = buffer.data();
    }
    return InsertMenuItemA(hMenu, static_cast<UINT>(GetMenuItemCount(hMenu)), TRUE, &info) != FALSE;
}

// Copies hSource's items to the end of hMenu; hidden ones too unless bShownOnly.
void AppendCopies(HMENU hMenu, HMENU hSource, bool bShownOnly)
{
    const int count = GetMenuItemCount(hSource);
    for (int i = 0; i < count; ++i) {
        ItemInfo item;
        if (!ReadItem(hSource, i, item) || (bShownOnly && item.data == kHiddenMenuItem))
            continue;
        // Each popup gets a fresh submenu filled by recursion, so the copy shares no submenu with
        // hSource.
        HMENU hSub = nullptr;
        if (item.hSubMenu != nullptr) {
            hSub = CreatePopupMenu();
            if (hSub == nullptr)
                continue;
            AppendCopies(hSub, item.hSubMenu, bShownOnly);
        }
        // The highlight bit is cleared so that no copied item starts lit. If the insert fails, the
        // fresh submenu is attached to nothing and is destroyed here.
        if (!AppendItem(hMenu, item.type, item.state & ~MFS_HILITE, item.id, hSub, item.data, item.text) &&
            hSub != nullptr)
            DestroyMenu(hSub);
    }
}

}  // namespace

// Loads from the executable's own module. m_hMenu stays null when the resource does not load, and
// Get and FirstPopup then return null.
CResourceMenu::CResourceMenu(UINT nResId)
    : m_hMenu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nResId)))
{
}

CResourceMenu::~CResourceMenu()
{
    if (m_hMenu != nullptr)
        DestroyMenu(m_hMenu);
}

std::vector<core::MenuTreeRecord> AfxMenuTreeOf(HMENU hMenu, HMENU hResource, uint8_t nDepth)
{
    std::vector<core::MenuTreeRecord> tree;
    // At kMostMenuDepth the count is zero. A popup at the deepest allowed level is still recorded,
    // but its submenu's items are not.
    const int count = hMenu != nullptr && nDepth < core::kMostMenuDepth ? GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < count; ++i) {
        ItemInfo item;
        // A run-time popup is dropped along with its whole submenu, because the recursion is never
        // entered.
        if (!ReadItem(hMenu, i, item) || item.data == kRunTimeMenuItem)
            continue;
        core::MenuTreeRecord record;
        record.depth = nDepth;
        if (item.data == kHiddenMenuItem)
            record.item.flags |= core::ToolbarButtonRecord::Hidden;
        if ((item.type & MFT_SEPARATOR) != 0) {
            record.item.flags |= core::ToolbarButtonRecord::Separator;
            tree.push_back(std::move(record));
        } else if (item.hSubMenu != nullptr) {
            if (item.text.empty())
                continue;  // nothing to show it by
            record.item.flags |= core::ToolbarButtonRecord::Popup;
            // A popup keeps its whole text, cut to kLongestButtonText characters; LabelOf is not
            // applied to it.
            record.item.text = item.text.substr(0, core::kLongestButtonText);
            tree.push_back(std::move(record));
            auto items = AfxMenuTreeOf(item.hSubMenu, hResource, static_cast<uint8_t>(nDepth + 1));
            tree.insert(tree.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        } else {
            // Recent files after the first and the document windows are the program's, not the
            // user's; the first recent file stands for the list.
            if (item.id == 0 || item.id >= kFirstWindowCommand ||
                (item.id > ID_FILE_MRU_FILE1 && item.id <= ID_FILE_MRU_LAST))
                continue;
            // Ids that reach here are below kFirstWindowCommand, so the cast to 16 bits loses
            // nothing.
            record.item.nID = static_cast<uint16_t>(item.id);
            // The first recent file always keeps an empty text. For any other command, an equal
            // label in hResource (both "&Open...", say) leaves the text empty. A renamed command,
            // or one with no item in hResource, stores its label.
            if (item.id != ID_FILE_MRU_FILE1) {
                const std::string label = LabelOf(item.text);
                std::string own;
                if (!FindCommandText(hResource, item.id, own) || LabelOf(own) != label)
                    record.item.text = label.substr(0, core::kLongestButtonText);
            }
            tree.push_back(std::move(record));
        }
    }
    return tree;
}

int AfxFillMenuFromTree(HMENU hMenu, std::span<const core::MenuTreeRecord> tree, HMENU hResource,
                        const MenuCommandTest& isCommand, HiddenMenuItems hidden)
{
    // A null menu takes nothing, so every record counts as skipped.
    if (hMenu == nullptr)
        return static_cast<int>(tree.size());
    RemoveAllItems(hMenu);
    // The menu each level's items go into; a level whose popup was skipped has none.
    std::vector<HMENU> levels{hMenu};
    int skipped = 0;
    for (const core::MenuTreeRecord& record : tree) {
        // E.g. depths 0 (popup, skipped), 1, 1, 0: the popup pushes null at index 1, both depth-1
        // records are skipped, and the last depth-0 record is placed.
        if (record.depth >= levels.size() || levels[record.depth] == nullptr) {
            ++skipped;
            continue;
        }
        // Shrinking to depth + 1 closes every deeper level, so a later record can only land under
        // the most recent popup at its parent depth.
        levels.resize(record.depth + 1u);
        HMENU hInto = levels[record.depth];
        const core::ToolbarButtonRecord& item = record.item;
        const bool bHidden = (item.flags & core::ToolbarButtonRecord::Hidden) != 0;
        // Hidden records that are kept get kHiddenMenuItem as their item data, the mark
        // AfxMenuTreeOf reads back.
        const ULONG_PTR data = bHidden ? kHiddenMenuItem : 0;
        const bool bPopup = (item.flags & core::ToolbarButtonRecord::Popup) != 0;
        if (bHidden && hidden == HiddenMenuItems::Skip) {
            ++skipped;
            // The null pushed for a skipped popup makes its children skipped and counted too.
            if (bPopup)
                levels.push_back(nullptr);
            continue;
        }
        if ((item.flags & core::ToolbarButtonRecord::Separator) != 0) {
            AppendItem(hInto, MFT_SEPARATOR, 0, 0, nullptr, data, std::string());
        } else if (bPopup) {
            HMENU hSub = CreatePopupMenu();
            // A submenu that could not be attached is destroyed; the null pushed below then stands
            // for its level.
            if (hSub != nullptr && !AppendItem(hInto, MFT_STRING, 0, 0, hSub, data, item.text)) {
                DestroyMenu(hSub);
                hSub = nullptr;
            }
            if (hSub == nullptr)
                ++skipped;
            levels.push_back(hSub);
        } else {
            std::string text;
            std::string own;
            const bool bOwn = FindCommandText(hResource, item.nID, own);
            if (!item.text.empty()) {
                // The user's label, with the key part the program's item has.
                text = item.text;
                // Only the tab and what follows it in the program's text are added, e.g.
                // "Dup&licate" with own "&Copy\tCtrl+C" gives "Dup&licate\tCtrl+C".
                if (const size_t tab = own.find('\t'); bOwn && tab != std::string::npos)
                    text += own.substr(tab);
            } else if (bOwn) {
                text = own;
            } else {
                // As a last resort, the catalogue's name; an empty name gets the record skipped
                // below.
                text = CMFCCommandCatalogue::Get().GetCommandName(item.nID);
            }
            // An empty test function lets every command through.
            if ((isCommand && !isCommand(item.nID)) || text.empty()) {
                ++skipped;
                continue;
            }
            AppendItem(hInto, MFT_STRING, 0, item.nID, nullptr, data, text);
        }
    }
    return skipped;
}

void AfxCopyMenuItems(HMENU hMenu, HMENU hSource)
{
    // Copying a menu into itself would empty the source through RemoveAllItems before reading it.
    if (hMenu == nullptr || hSource == nullptr || hMenu == hSource)
        return;
    RemoveAllItems(hMenu);
    AppendCopies(hMenu, hSource, false);
}

bool AfxResetMenuItems(HMENU hMenu, UINT nResId, bool bFirstPopup)
{
    // The resource menu lives only for this call; its items, submenus included, are copied before
    // it is destroyed.
    const CResourceMenu resource(nResId);
    HMENU hSource = bFirstPopup ? resource.FirstPopup() : resource.Get();
    if (hMenu == nullptr || hSource == nullptr)
        return false;
    AfxCopyMenuItems(hMenu, hSource);
    return true;
}

bool AfxMenuDiffers(HMENU hMenu, HMENU hResource)
{
    // Both sides are read against hResource, so labels equal to the resource are empty on both
    // sides. Only changed labels, order, hidden marks and the set of items make the trees differ.
    return AfxMenuTreeOf(hMenu, hResource) != AfxMenuTreeOf(hResource, hResource);
}

bool AfxHasHiddenMenuItems(HMENU hMenu)
{
    const int count = hMenu != nullptr ? GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < count; ++i) {
        ItemInfo item;
        if (!ReadItem(hMenu, i, item))
            continue;
        // Recursive through every submenu; stops at the first mark found.
        if (item.data == kHiddenMenuItem || (item.hSubMenu != nullptr && AfxHasHiddenMenuItems(item.hSubMenu)))
            return true;
    }
    return false;
}

HMENU AfxCreateShownCopy(HMENU hMenu)
{
    // The copy is created even for a null hMenu, and is then empty.
    HMENU hCopy = CreatePopupMenu();
    if (hCopy != nullptr && hMenu != nullptr)
        AppendCopies(hCopy, hMenu, true);
    return hCopy;
}

MenuCommandTest AfxMakeCommandTest(std::vector<HMENU> menus, HACCEL hOwnKeys)
{
    std::vector<ACCEL> keys;
    // The first call, with no buffer, returns the entry count; the second copies the entries.
    const int count = hOwnKeys != nullptr ? CopyAcceleratorTableA(hOwnKeys, nullptr, 0) : 0;
    if (count > 0) {
        keys.resize(static_cast<size_t>(count));
        CopyAcceleratorTableA(hOwnKeys, keys.data(), count);
    }
    // The test owns copies of the handle list and key table; the menus behind the handles are only
    // looked up at call time.
    return [menus = std::move(menus), keys = std::move(keys)](UINT nID) {
        // Zero and ids above 16 bits are refused before any lookup.
        if (nID == 0 || nID > 0xFFFF)
            return false;
        // A four-byte buffer is enough: only whether a string exists matters.
        char text[4] = {};
        if (LoadStringA(GetModuleHandleA(nullptr), nID, text, sizeof(text)) > 0)
            return true;
        std::string found;
        for (HMENU hMenu : menus) {
            if (FindCommandText(hMenu, nID, found))
                return true;
        }
        return std::any_of(keys.begin(), keys.end(), [nID](const ACCEL& key) { return key.cmd == nID; });
    };
}
