/*
 * Lays buttons end to end along a bar, then answers hit tests and drop places from that layout.
 * The placed list is index-parallel to the slots; a hidden slot keeps a default entry that is
 * never on the bar.
 */
#include "core/toolbar_layout.h"

namespace core {

std::vector<PlacedButton> LayoutButtonRow(std::span<const ButtonSlot> slots, int start, int end)
{
    std::vector<PlacedButton> placed(slots.size());
    int pos = start;
    bool bFull = false;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].hidden)
            continue;
        placed[i].begin = pos;
        placed[i].end = pos + slots[i].length;
        pos = placed[i].end;
        // Once a button ends past end the flag sticks: lengths 20, 20, 20 from 0 with end 50 leave
        // the third off.
        bFull = bFull || placed[i].end > end;
        placed[i].onBar = !bFull;
    }
    return placed;
}

int ButtonAt(std::span<const PlacedButton> placed, std::span<const ButtonSlot> slots, int pos)
{
    for (size_t i = 0; i < placed.size() && i < slots.size(); ++i) {
        if (placed[i].onBar && !slots[i].separator && pos >= placed[i].begin && pos < placed[i].end)
            return static_cast<int>(i);
    }
    return -1;
}

DropPlace DropPlaceAt(std::span<const PlacedButton> placed, int pos, int start)
{
    DropPlace place{0, start};
    for (size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].onBar)
            continue;
        // Integer middle: a button at 10..30 takes pos 19 before it.
        if ((placed[i].begin + placed[i].end) / 2 > pos)
            return DropPlace{static_cast<int>(i), placed[i].begin};
        place = DropPlace{static_cast<int>(i) + 1, placed[i].end};
    }
    return place;
}

int IndexAfterMove(int from, int dropIndex)
{
    if (dropIndex == from || dropIndex == from + 1)
        return -1;
    // Taking the button out first shifts later indices down: from 1, drop 4 gives 3.
    return dropIndex > from ? dropIndex - 1 : dropIndex;
}

}  // namespace core
