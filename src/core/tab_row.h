// Where the tabs of one tab row go: widths from their labels, shrinking and then scrolling when
// they do not fit, what lies under a point, and where a dragged tab drops.
#pragma once

#include <cstddef>
#include <vector>

namespace core {

// Fixed sizes of a row, in pixels; the drawing side fills them from its font and style.
struct TabRowMetrics {
    int padding = 6;          // on each side of a label
    int closeButton = 16;     // added to the tab that carries the close button
    int minTab = 48;          // a tab never shrinks below this (or its natural width, if smaller)
    int maxTab = 240;         // a long caption is cut at this width
    int scrollButton = 16;    // each of the two scroll arrows
    int listButton = 18;      // the document-list button at the right end
};

struct TabRowInput {
    std::vector<int> labelWidths;  // measured label texts, in tab order
    int active = -1;               // index of the active tab, -1 for none
    int rowWidth = 0;              // the whole row, list button included
    int firstVisible = 0;          // the scroll position the row had before
    bool closeOnActive = false;    // the active tab carries a close button
    bool listButton = false;       // the row ends with the document-list button
    bool keepActiveInView = true;  // false once the user scrolled the row away from it
};

struct TabPlace {
    int left = 0;
    int width = 0;
    bool visible = false;
    bool truncated = false;  // narrower than its label needs: drawn with an ellipsis
};

struct TabRowLayout {
    std::vector<TabPlace> tabs;
    int firstVisible = 0;
    bool scrolling = false;  // the arrows are shown: not all tabs fit even at their smallest
    bool canScrollLeft = false;
    bool canScrollRight = false;
    int scrollLeftX = -1;    // left edge of the left arrow (the right one follows), -1 when none
    int listButtonX = -1;    // left edge of the list button, -1 when none
    int tabsRight = 0;       // tabs end before this x
};

// Lays out the row. All tabs fit at their natural width when they can; otherwise the widest
// shrink first, down to the minimum; when even that is too wide the row scrolls, keeping the
// previous position where possible and always the active tab in view.
TabRowLayout LayoutTabRow(const TabRowInput& input, const TabRowMetrics& metrics);

enum class TabPart { None, Tab, CloseButton, ScrollLeft, ScrollRight, ListButton };

struct TabHit {
    TabPart part = TabPart::None;
    int index = -1;  // the tab, for Tab and CloseButton
};

// What lies at x along the row (y is the caller's business).
TabHit HitTestTabRow(const TabRowLayout& layout, const TabRowInput& input, const TabRowMetrics& metrics, int x);

// The close button's horizontal span inside the active tab: {left, width}, or width 0 if none.
struct Span {
    int left = 0;
    int width = 0;
};
Span CloseButtonSpan(const TabRowLayout& layout, const TabRowInput& input, const TabRowMetrics& metrics);

// While tab `dragged` is dragged to x: the index it should take, or `dragged` itself when it
// stays where it is. Over another visible tab it takes that tab's place; past the last visible
// tab it goes to the end of what is shown.
int DragTargetIndex(const TabRowLayout& layout, int dragged, int x);

// Moves the element at `from` to `to`, shifting the ones between; out-of-range indexes do nothing.
template <class T>
void MoveElement(std::vector<T>& items, size_t from, size_t to)
{
    if (from >= items.size() || to >= items.size() || from == to)
        return;
    T item = std::move(items[from]);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
}

}  // namespace core
