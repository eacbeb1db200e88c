/*
 * Builds Window menu items from captions, numbering each from 1 by its place in the list.
 */
#include "core/window_list.h"

namespace core {

std::vector<WindowListItem> WindowListItems(const std::vector<std::string>& captions, int active)
{
    std::vector<WindowListItem> items;
    const int count = static_cast<int>(captions.size());
    for (int i = 0; i < count && static_cast<int>(items.size()) < kMaxListedWindows; ++i) {
        int window = i;
        // Only the ninth place is given up to an active window further on: 12 windows with active
        // 10 list windows 0 to 7, then 10.
        if (static_cast<int>(items.size()) == kMaxListedWindows - 1 && active > i && active < count)
            window = active;
        WindowListItem item;
        item.window = window;
        item.checked = window == active;
        item.text = "&" + std::to_string(items.size() + 1) + " ";
        for (char ch : captions[static_cast<size_t>(window)]) {
            item.text += ch;
            if (ch == '&')
                item.text += '&';
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace core
