/*
 * Decides where a popup menu's highlight goes and where a menu or submenu opens on the screen.
 * NextMenuItem steps through the items modulo their count and passes over separators;
 * FirstMenuItem and LastMenuItem are that step taken from no item. FindAccessKey scans once around
 * the list from just after the current item. PlaceMenu and PlaceSubmenu first pick a corner, flip
 * it to the other side when the right or bottom edge is passed, and finally clamp it into the work
 * area with Inside.
 */
#include "core/menu_navigation.h"

#include <algorithm>

namespace core {

int NextMenuItem(std::span<const MenuItemKind> items, int current, int step)
{
    const int count = static_cast<int>(items.size());
    if (count == 0)
        return -1;
    int index = current;
    if (current < 0 || current >= count)
        index = step > 0 ? -1 : count;
    // With a step of one, count steps visit every position once, so the loop ends only when each
    // item is a separator.
    for (int i = 0; i < count; ++i) {
        // The second modulo keeps the index non-negative for upward steps: index 0, step -1 and 5
        // items give (-1 % 5 + 5) % 5 = 4.
        index = ((index + step) % count + count) % count;
        if (!items[static_cast<std::size_t>(index)].separator)
            return index;
    }
    return -1;
}

int FirstMenuItem(std::span<const MenuItemKind> items)
{
    return NextMenuItem(items, -1, 1);
}

int LastMenuItem(std::span<const MenuItemKind> items)
{
    return NextMenuItem(items, -1, -1);
}

AccessKeyMatch FindAccessKey(std::span<const MenuItemKind> items, int current, char lowerKey)
{
    AccessKeyMatch match;
    const int count = static_cast<int>(items.size());
    if (lowerKey == '\0' || count == 0)
        return match;
    int matches = 0;
    // With no valid current item the scan begins at 0; otherwise the current item is visited last,
    // so a repeated key moves on to the next match.
    const int start = current >= 0 && current < count ? current : -1;
    for (int i = 1; i <= count; ++i) {
        // For 3 items and current 1 this visits 2, 0, then 1.
        const int index = (start + i + count) % count;
        const MenuItemKind& item = items[static_cast<std::size_t>(index)];
        if (item.separator || item.mnemonic != lowerKey)
            continue;
        // Only the first match in scan order becomes the index; later ones are just counted.
        if (matches++ == 0)
            match.index = index;
    }
    // No match leaves index -1 and unique false.
    match.unique = matches == 1;
    return match;
}

namespace {

int Aligned(int at, int size, MenuAlign align)
{
    switch (align) {
    case MenuAlign::Centre:
        // Integer division: a size of 5 puts the menu's edge 2 pixels before the point.
        return at - size / 2;
    case MenuAlign::End:
        return at - size;
    case MenuAlign::Start:
    default:
        return at;
    }
}

// Pushes [pos, pos + size) inside [low, high); a size larger than the room starts at low.
int Inside(int pos, int size, int low, int high)
{
    // When size exceeds high - low, high - size lies below low and max returns low.
    return std::max(low, std::min(pos, high - size));
}

}  // namespace

ScreenPoint PlaceMenu(int width, int height, ScreenPoint at, MenuAlign horizontal, MenuAlign vertical,
                      const ScreenRect* exclude, const ScreenRect& work)
{
    int left = Aligned(at.x, width, horizontal);
    if (left + width > work.right)
        left = at.x - width;  // opens to the left of the point
    int top = Aligned(at.y, height, vertical);
    if (top + height > work.bottom) {
        // Opens upward: above the button it drops from, else above the point.
        const int above = exclude != nullptr ? exclude->top : at.y;
        top = above - height;
        if (top < work.top) {
            // Neither fits: the side with more room, pushed inside.
            const int roomBelow = work.bottom - at.y;
            const int roomAbove = above - work.top;
            // The side with more room wins; Inside below pushes that choice back into the work
            // area.
            top = roomBelow >= roomAbove ? Aligned(at.y, height, vertical) : above - height;
        }
    }
    return ScreenPoint{Inside(left, width, work.left, work.right), Inside(top, height, work.top, work.bottom)};
}

ScreenPoint PlaceSubmenu(int width, int height, const ScreenRect& item, const ScreenRect& menu, int overlap,
                         int border, const ScreenRect& work)
{
    // The submenu's left edge starts overlap pixels inside the menu's right edge; flipped, its
    // right edge sits overlap pixels inside the menu's left edge.
    int left = menu.right - overlap;
    if (left + width > work.right)
        left = menu.left + overlap - width;
    // Shifting up by border lines the submenu's first item up with the item rather than its frame.
    int top = item.top - border;
    if (top + height > work.bottom)
        top = item.bottom + border - height;  // its last item level with the item
    return ScreenPoint{Inside(left, width, work.left, work.right), Inside(top, height, work.top, work.bottom)};
}

}  // namespace core
