// How a popup menu moves its highlight and where it opens: the arrow keys, Home and End, the
// access keys, and the place of a menu on the screen. The menu window asks; nothing here knows
// of windows.
#pragma once

#include <span>
#include <string_view>

namespace core {

// What the highlight can rest on: every item but a separator (grey items too, as in Windows
// menus, though choosing one does nothing).
struct MenuItemKind {
    bool separator = false;
    char mnemonic = '\0';  // lower case; '\0' when none
};

// The item the highlight goes to from current (-1: none) one step up (-1) or down (+1), wrapping
// around and passing over separators; -1 when no item can be highlighted. From none, down goes to
// the first item and up to the last.
int NextMenuItem(std::span<const MenuItemKind> items, int current, int step);
int FirstMenuItem(std::span<const MenuItemKind> items);
int LastMenuItem(std::span<const MenuItemKind> items);

// An access key pressed in a menu: the next item after current with that mnemonic (wrapping),
// and whether it is the only one (then it is chosen, else only highlighted). index -1: none.
struct AccessKeyMatch {
    int index = -1;
    bool unique = false;
};
AccessKeyMatch FindAccessKey(std::span<const MenuItemKind> items, int current, char lowerKey);

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

enum class MenuAlign { Start, Centre, End };

// The top-left corner of a menu of the given size asked for at (x, y), aligned there as asked
// (Start: its left or top edge at the point). It always lies wholly in the work area: where it
// would pass the right or bottom edge it opens to the other side of the point (above the
// excluded rectangle, when one is given: the menu-bar button it drops from), and it is pushed
// back inside where even that does not fit.
ScreenPoint PlaceMenu(int width, int height, ScreenPoint at, MenuAlign horizontal, MenuAlign vertical,
                      const ScreenRect* exclude, const ScreenRect& work);

// The top-left corner of a submenu opened from an item (its rectangle on the screen) of a menu
// (its rectangle): to the right of the menu, its first item level with the item, overlapping the
// menu by overlap pixels; to the left when the right has no room; always wholly in the work area.
ScreenPoint PlaceSubmenu(int width, int height, const ScreenRect& item, const ScreenRect& menu, int overlap,
                         int border, const ScreenRect& work);

}  // namespace core
