// What customization keeps between runs besides the bars' own buttons: the options every bar
// shares, the names and buttons of the user's own toolbars, and the keyboard shortcuts. Each
// saved record is checked on its own; a record that is damaged, foreign or out of range is
// skipped and the rest still load.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/accelerator_entries.h"
#include "core/bar_state.h"

namespace core {

// ---- Options of the customization dialog ----

enum class MenuAnimation : int { None = 0, Unfold = 1, Slide = 2, Fade = 3 };

struct BarOptions {
    bool showTooltips = true;
    bool showShortcutKeys = true;
    bool largeIcons = false;
    bool recentlyUsedMenus = true;
    bool showAllMenusAfterDelay = true;
    MenuAnimation menuAnimation = MenuAnimation::None;
    bool menuShadows = true;

    bool operator==(const BarOptions&) const = default;
};

// The saved values, by name ("Tooltips", "ShortcutKeys", "LargeIcons", "RecentlyUsedMenus",
// "ShowAllMenusAfterDelay", "MenuAnimation", "MenuShadows"), in that order.
struct NamedOption {
    std::string name;
    int value = 0;
    bool operator==(const NamedOption&) const = default;
};
std::vector<NamedOption> SaveBarOptions(const BarOptions& options);
// Takes one saved value; false (options unchanged) for an unknown name or a value out of range.
bool ApplyBarOption(BarOptions& options, std::string_view name, int value);

// ---- User toolbars ----

constexpr std::size_t kLongestToolbarName = 128;
constexpr int kUserToolbarSlots = 10;

// A name as typed, made fit for a caption and a registry value: control characters become
// spaces, blanks at both ends go, and it is cut to kLongestToolbarName. Empty when nothing is
// left (such a name is refused).
std::string CleanToolbarName(std::string_view typed);

// The first slot (0-9) not in use, or -1 when all ten are.
int FirstFreeUserToolbarSlot(std::span<const bool> used);

struct UserToolbarState {
    std::string name;
    std::vector<ToolbarButtonRecord> buttons;
    bool textLabels = false;  // "Show text labels" 
    bool operator==(const UserToolbarState&) const = default;
};
// A user toolbar from its saved name and buttons (a button list or a whole toolbar state); nothing when the name is empty or not clean,
// the buttons do not decode, or they hold a menu button (a user toolbar holds commands).
std::optional<UserToolbarState> ReadUserToolbar(std::string_view name, std::span<const uint8_t> buttons);

// ---- Keyboard shortcuts ----

// Saved shortcuts that can be used: virtual keys only, a key that is a key (not a modifier on
// its own, not out of the key range), a command the program has; a key given twice keeps its
// first command. Entries that fail are skipped one at a time.
std::vector<AcceleratorEntry> UsableKeyMap(std::span<const AcceleratorEntry> entries,
                                           const std::function<bool(uint16_t)>& isCommand);

}  // namespace core
