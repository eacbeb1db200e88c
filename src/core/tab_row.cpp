/*
 * Computes a tab row's geometry as pure functions of the measured label widths and fixed metrics.
 * LayoutTabRow produces the places that HitTestTabRow, CloseButtonSpan and DragTargetIndex then
 * read. Each tab has a natural width (label plus padding, capped at maxTab, plus close-button room
 * on the active tab) and a floor. When the natural widths overflow the row, a binary search finds
 * the largest common cap that fits; when even the floors overflow, the row scrolls with every tab
 * at its floor. The hit tests must be given the same input and metrics as the layout, because the
 * close button is located from them again.
 */
#include "core/tab_row.h"

#include <algorithm>
#include <numeric>

namespace core {

namespace {

int Extra(const TabRowInput& input, const TabRowMetrics& metrics, int i)
{
    return input.closeOnActive && i == input.active ? metrics.closeButton : 0;
}

int Natural(const TabRowInput& input, const TabRowMetrics& metrics, int i)
{
    const int label = std::max(0, input.labelWidths[static_cast<size_t>(i)]);
    const int extra = Extra(input, metrics, i);
    // The cap applies to label and padding only, and the close room is added after it, e.g. label
    // 300 with padding 6 gives min(312,240)=240, or 256 on the active tab.
    return std::min(label + 2 * metrics.padding, metrics.maxTab) + extra;
}

// The narrowest a tab gets: the minimum width, or less when its label needs less; the close
// button always keeps its room.
int Floor(const TabRowInput& input, const TabRowMetrics& metrics, int i)
{
    // Example: a label of 20 has natural width 32, below minTab 48, so its floor is 32.
    return std::min(Natural(input, metrics, i), metrics.minTab + Extra(input, metrics, i));
}

// Widths when every tab's label part is capped at `cap`.
long long CappedSum(const TabRowInput& input, const TabRowMetrics& metrics, int cap, std::vector<int>* widths)
{
    long long sum = 0;
    const int n = static_cast<int>(input.labelWidths.size());
    for (int i = 0; i < n; ++i) {
        // Each width is nondecreasing in cap, so the sum is too, which is what lets LayoutTabRow
        // binary-search the cap.
        const int w = std::max(Floor(input, metrics, i), std::min(Natural(input, metrics, i), cap + Extra(input, metrics, i)));
        if (widths != nullptr)
            (*widths)[static_cast<size_t>(i)] = w;
        sum += w;
    }
    return sum;
}

}  // namespace

TabRowLayout LayoutTabRow(const TabRowInput& input, const TabRowMetrics& metrics)
{
    TabRowLayout layout;
    const int n = static_cast<int>(input.labelWidths.size());
    layout.tabs.resize(static_cast<size_t>(n));

    int available = std::max(0, input.rowWidth);
    if (input.listButton) {
        // The list button takes the right end; on a row narrower than the button it sits at 0 and
        // leaves the tabs no room.
        layout.listButtonX = std::max(0, available - metrics.listButton);
        available = layout.listButtonX;
    }
    layout.tabsRight = available;
    if (n == 0)
        return layout;

    std::vector<int> natural(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        natural[static_cast<size_t>(i)] = Natural(input, metrics, i);
    std::vector<int> widths = natural;

    // Summed in long long so that many wide tabs cannot overflow int.
    if (std::accumulate(natural.begin(), natural.end(), 0LL) > available) {
        if (CappedSum(input, metrics, metrics.minTab, nullptr) <= available) {
            // Shrink the widest tabs first: the largest common cap that still fits.
            int lo = metrics.minTab, hi = metrics.maxTab;
            while (lo < hi) {
                // Rounding the midpoint up makes lo=mid always progress, so the loop ends with lo
                // as the largest cap that fits.
                const int mid = lo + (hi - lo + 1) / 2;
                if (CappedSum(input, metrics, mid, nullptr) <= available)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            // Example: natural widths 240, 100 and 60 with 300 available give cap 140
            // (140+100+60=300), while cap 141 would need 301.
            CappedSum(input, metrics, lo, &widths);
        } else {
            for (int i = 0; i < n; ++i)
                widths[static_cast<size_t>(i)] = Floor(input, metrics, i);
            layout.scrolling = true;
        }
    }

    int first = 0;
    if (layout.scrolling) {
        // The two arrows take the right end of the tab space, and the tabs end where the arrows
        // begin.
        available = std::max(0, available - 2 * metrics.scrollButton);
        layout.scrollLeftX = available;
        layout.tabsRight = available;
        // The earlier position is clamped in case the row now has fewer tabs.
        first = std::clamp(input.firstVisible, 0, n - 1);
        const int active = input.keepActiveInView && input.active >= 0 && input.active < n ? input.active : -1;
        if (active >= 0) {
            if (active < first)
                first = active;
            auto span = [&](int from, int to) {
                long long sum = 0;
                for (int i = from; i <= to; ++i)
                    sum += widths[static_cast<size_t>(i)];
                return sum;
            };
            // Advances until the tabs from first through the active one fit, or until the active
            // tab itself is first.
            while (first < active && span(first, active) > available)
                ++first;
        }
        // No empty room at the end while tabs are hidden on the left.
        long long tail = 0;
        for (int i = first; i < n; ++i)
            tail += widths[static_cast<size_t>(i)];
        // Pulls hidden tabs back in from the left while the whole tail still fits.
        while (first > 0 && tail + widths[static_cast<size_t>(first - 1)] <= available) {
            --first;
            tail += widths[static_cast<size_t>(first)];
        }
    }
    layout.firstVisible = first;

    int x = 0;
    int lastVisible = first - 1;
    for (int i = first; i < n; ++i) {
        TabPlace& place = layout.tabs[static_cast<size_t>(i)];
        int w = widths[static_cast<size_t>(i)];
        // Tabs after the first one that does not fit get no place and stay invisible.
        if (x + w > available) {
            // The first tab shown is shown even when the row is narrower than it, clipped.
            if (i != first || available <= 0)
                break;
            w = available;
        }
        place.left = x;
        place.width = w;
        place.visible = true;
        // Measured against the uncapped label, so a tab cut at maxTab counts as truncated even at
        // its natural width.
        const int needed = input.labelWidths[static_cast<size_t>(i)] + 2 * metrics.padding + Extra(input, metrics, i);
        place.truncated = w < needed;
        x += w;
        lastVisible = i;
    }
    if (layout.scrolling) {
        // Both flags stay false when the row does not scroll.
        layout.canScrollLeft = first > 0;
        layout.canScrollRight = lastVisible < n - 1;
    }
    return layout;
}

Span CloseButtonSpan(const TabRowLayout& layout, const TabRowInput& input, const TabRowMetrics& metrics)
{
    if (!input.closeOnActive || input.active < 0 || input.active >= static_cast<int>(layout.tabs.size()))
        return {};
    const TabPlace& tab = layout.tabs[static_cast<size_t>(input.active)];
    if (!tab.visible)
        return {};
    const int width = std::min(metrics.closeButton, tab.width);
    // Example: a tab at 100 of width 120 with close 16 and padding 6 gives left=max(100, 201)=201.
    const int left = std::max(tab.left, tab.left + tab.width - width - metrics.padding / 2);
    return Span{left, width};
}

TabHit HitTestTabRow(const TabRowLayout& layout, const TabRowInput& input, const TabRowMetrics& metrics, int x)
{
    // The list button and the arrows are tested before the tabs.
    if (layout.listButtonX >= 0 && x >= layout.listButtonX && x < layout.listButtonX + metrics.listButton)
        return {TabPart::ListButton, -1};
    if (layout.scrolling && x >= layout.scrollLeftX && x < layout.scrollLeftX + 2 * metrics.scrollButton)
        return {x < layout.scrollLeftX + metrics.scrollButton ? TabPart::ScrollLeft : TabPart::ScrollRight, -1};
    for (size_t i = 0; i < layout.tabs.size(); ++i) {
        const TabPlace& tab = layout.tabs[i];
        if (!tab.visible || x < tab.left || x >= tab.left + tab.width)
            continue;
        const int index = static_cast<int>(i);
        const Span close = CloseButtonSpan(layout, input, metrics);
        if (index == input.active && close.width > 0 && x >= close.left && x < close.left + close.width)
            return {TabPart::CloseButton, index};
        return {TabPart::Tab, index};
    }
    return {};
}

int DragTargetIndex(const TabRowLayout& layout, int dragged, int x)
{
    const int n = static_cast<int>(layout.tabs.size());
    // A dragged tab that is out of range or hidden never moves.
    if (dragged < 0 || dragged >= n || !layout.tabs[static_cast<size_t>(dragged)].visible)
        return dragged;
    const int draggedWidth = layout.tabs[static_cast<size_t>(dragged)].width;
    // The dragged tab is visible, so both indexes end up valid.
    int firstShown = -1, lastShown = -1;
    for (int i = 0; i < n; ++i) {
        if (!layout.tabs[static_cast<size_t>(i)].visible)
            continue;
        if (firstShown < 0)
            firstShown = i;
        lastShown = i;
    }
    const TabPlace& last = layout.tabs[static_cast<size_t>(lastShown)];
    int target = dragged;
    if (x < layout.tabs[static_cast<size_t>(firstShown)].left)
        target = firstShown;
    else if (x >= last.left + last.width)
        target = lastShown;
    else {
        for (int i = firstShown; i <= lastShown; ++i) {
            const TabPlace& tab = layout.tabs[static_cast<size_t>(i)];
            if (x >= tab.left && x < tab.left + tab.width) {
                target = i;
                break;
            }
        }
    }
    if (target == dragged)
        return dragged;
    // Move only when the pointer would then be over the dragged tab in its new place; else a
    // narrow tab dragged over a wide one would jump back and forth.
    const TabPlace& over = layout.tabs[static_cast<size_t>(target)];
    // Example: a dragged tab of width 50 over a target at 50 of width 150 moves only once x
    // reaches 150, the target's last 50 pixels.
    if (target > dragged && x < over.left + over.width - draggedWidth)
        return dragged;
    if (target < dragged && x >= over.left + draggedWidth)
        return dragged;
    return target;
}

}  // namespace core
