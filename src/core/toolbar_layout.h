// A toolbar's buttons along its length: where each goes, which button a point is on, and where
// a button dropped at a point would go. Positions are along the bar (x on a horizontal bar, y
// on a vertical one).
#pragma once

#include <span>
#include <vector>

namespace core {

struct ButtonSlot {
    int length = 0;         // along the bar
    bool hidden = false;    // hidden by the user: takes no room
    bool separator = false;
};

struct PlacedButton {
    int begin = 0;
    int end = 0;
    bool onBar = false;  // shown and within the bar's length
};

// Lays the buttons one after another from start; a button that ends past end is not on the bar
// (the customize button offers it), nor is any after it.
std::vector<PlacedButton> LayoutButtonRow(std::span<const ButtonSlot> slots, int start, int end);

// The button (not a separator) at pos, or -1.
int ButtonAt(std::span<const PlacedButton> placed, std::span<const ButtonSlot> slots, int pos);

// Where a button dropped at pos goes: before the first button on the bar whose middle lies
// past pos, else after the last one on the bar. marker is where the bar shows the place.
struct DropPlace {
    int index = 0;
    int marker = 0;
};
DropPlace DropPlaceAt(std::span<const PlacedButton> placed, int pos, int start);

// The index a button at from ends up at when it is taken out and put in at dropIndex (an index
// of the list it was in); -1 when it stays where it is.
int IndexAfterMove(int from, int dropIndex);

}  // namespace core
