/*
 * Saves and restores the options all bars share as named integers, cleans and checks the names and
 * buttons of user toolbars, and filters saved keyboard shortcuts. The five boolean options go
 * through one table of member pointers, so SaveBarOptions and ApplyBarOption use the same names
 * and loop for them, with MenuAnimation and MenuShadows handled on their own. ReadUserToolbar
 * relies on CleanToolbarName to judge a saved name and on DecodeToolbarState for the buttons.
 */
#include "core/customize_state.h"

#include <algorithm>
#include <set>
#include <utility>

namespace core {

namespace {

struct BoolOption {
    const char* name;
    // A pointer to a bool member, so one table entry both reads and writes its option on any
    // BarOptions.
    bool BarOptions::*member;
};

constexpr BoolOption kBoolOptions[] = {
    {"Tooltips", &BarOptions::showTooltips},
    {"ShortcutKeys", &BarOptions::showShortcutKeys},
    {"LargeIcons", &BarOptions::largeIcons},
    {"RecentlyUsedMenus", &BarOptions::recentlyUsedMenus},
    {"ShowAllMenusAfterDelay", &BarOptions::showAllMenusAfterDelay},
};
constexpr char kMenuAnimation[] = "MenuAnimation";
constexpr char kMenuShadows[] = "MenuShadows";

bool SameName(std::string_view a, std::string_view b)
{
    // Registry value names compare without regard to case.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Keys that only modify others, and codes that are no key.
bool IsUsableKey(uint16_t key)
{
    if (key == 0 || key > 0xFE)
        return false;
    switch (key) {
    case 0x10: case 0x11: case 0x12:  // Shift, Ctrl, Alt
    case 0xA0: case 0xA1: case 0xA2: case 0xA3: case 0xA4: case 0xA5:
    case 0x5B: case 0x5C:  // the Windows keys
        return false;
    default:
        return true;
    }
}

}  // namespace

std::vector<NamedOption> SaveBarOptions(const BarOptions& options)
{
    std::vector<NamedOption> values;
    for (const BoolOption& option : kBoolOptions)
        values.push_back({option.name, options.*option.member ? 1 : 0});
    values.push_back({kMenuAnimation, static_cast<int>(options.menuAnimation)});
    values.push_back({kMenuShadows, options.menuShadows ? 1 : 0});
    return values;
}

bool ApplyBarOption(BarOptions& options, std::string_view name, int value)
{
    for (const BoolOption& option : kBoolOptions) {
        if (SameName(name, option.name)) {
            // Any other value fails and leaves the options as they were.
            if (value != 0 && value != 1)
                return false;
            options.*option.member = value != 0;
            return true;
        }
    }
    if (SameName(name, kMenuShadows)) {
        if (value != 0 && value != 1)
            return false;
        options.menuShadows = value != 0;
        return true;
    }
    if (SameName(name, kMenuAnimation)) {
        // Accepts 0 to 3, None through Fade; e.g. 4 fails.
        if (value < 0 || value > static_cast<int>(MenuAnimation::Fade))
            return false;
        options.menuAnimation = static_cast<MenuAnimation>(value);
        return true;
    }
    return false;
}

std::string CleanToolbarName(std::string_view typed)
{
    std::string name;
    for (char ch : typed)
        name += static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F ? ' ' : ch;
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // Trims spaces at both ends, e.g. "\t My bar \n" becomes "My bar".
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    if (name.size() > kLongestToolbarName) {
        name.resize(kLongestToolbarName);
        // Cutting at 128 can leave a space at the new end, so it is trimmed again and a cleaned
        // name never ends in a blank.
        name.erase(name.find_last_not_of(' ') + 1);
    }
    return name;
}

int FirstFreeUserToolbarSlot(std::span<const bool> used)
{
    for (int i = 0; i < kUserToolbarSlots; ++i) {
        // Slots beyond the span count as free, so an empty span gives slot 0.
        if (static_cast<size_t>(i) >= used.size() || !used[static_cast<size_t>(i)])
            return i;
    }
    return -1;
}

std::optional<UserToolbarState> ReadUserToolbar(std::string_view name, std::span<const uint8_t> buttons)
{
    // A saved name must already be clean; one that cleaning would change is refused, not repaired.
    if (name.empty() || CleanToolbarName(name) != name)
        return std::nullopt;
    auto state = DecodeToolbarState(buttons);
    if (!state)
        return std::nullopt;
    for (const ToolbarButtonRecord& record : state->buttons) {
        // One Popup button rejects the whole toolbar.
        if (record.flags & ToolbarButtonRecord::Popup)
            return std::nullopt;
    }
    return UserToolbarState{std::string(name), std::move(state->buttons), state->textLabels};
}

std::vector<AcceleratorEntry> UsableKeyMap(std::span<const AcceleratorEntry> entries,
                                           const std::function<bool(uint16_t)>& isCommand)
{
    std::vector<AcceleratorEntry> usable;
    std::set<std::pair<uint8_t, uint16_t>> keys;
    constexpr uint8_t kModifiers = AcceleratorEntry::Shift | AcceleratorEntry::Control | AcceleratorEntry::Alt;
    for (const AcceleratorEntry& entry : entries) {
        // Only entries with VirtKey set and no flag bits outside kKnownFlags go on.
        if ((entry.flags & AcceleratorEntry::VirtKey) == 0 || (entry.flags & ~AcceleratorEntry::kKnownFlags) != 0)
            continue;
        if (!IsUsableKey(entry.key) || entry.cmd == 0 || !isCommand(entry.cmd))
            continue;
        // The key is the modifiers plus the key code, so Ctrl+A and Shift+A both stay while a
        // second Ctrl+A is dropped; entries skipped above reserve no key.
        if (!keys.insert({static_cast<uint8_t>(entry.flags & kModifiers), entry.key}).second)
            continue;
        usable.push_back(entry);
    }
    return usable;
}

}  // namespace core
