// The numbered list of document windows that a Window menu shows below its own items.
#pragma once

#include <string>
#include <vector>

namespace core {

struct WindowListItem {
    int window = -1;   // index of the window in the list given
    std::string text;  // "&1 caption": the number is the item's mnemonic
    bool checked = false;
};

// At most nine windows are listed, in the order given; when the active window would fall beyond
// the ninth place it takes the ninth. Ampersands in captions are doubled so they show as typed.
constexpr int kMaxListedWindows = 9;
std::vector<WindowListItem> WindowListItems(const std::vector<std::string>& captions, int active);

}  // namespace core
