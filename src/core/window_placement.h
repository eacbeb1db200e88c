// Where the main window starts, from the placement saved at the end of the last run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace core {

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// A rectangle as stored: 16 bytes, left, top, right, bottom, 32-bit little-endian each.
std::array<uint8_t, 16> EncodeRect(const Rect& rect);
// Anything but exactly 16 bytes is not a rectangle.
std::optional<Rect> DecodeRect(std::span<const uint8_t> bytes);

constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;
constexpr int kShowMinNoActive = 7;
constexpr int kShowMinimize = 6;

struct SavedPlacement {
    Rect normalRect;  // screen coordinates
    int flags = 0;
    int showCmd = kShowNormal;
};

struct InitialPlacement {
    bool useSavedRect = false;  // else the system's default position and size
    Rect rect;
    int showCmd = kShowNormal;  // the show state the window is first shown with
};

// The one rule for a saved normal rectangle, used before the main window is created and again
// when the placement is re-applied after the workspace state loads: the rectangle keeps its width
// and height and moves to the top-left corner of its overlap with the work area. A rectangle
// with no positive width and height (empty, inverted, too large to measure) or one that does not
// overlap the work area is damaged or belongs to a monitor that has gone: nothing, and the window
// keeps its default place.
std::optional<Rect> PlaceSavedRect(const Rect& saved, const Rect& workArea);

// Decides the first position and show state of the main window: a maximized save fills the
// work area of the monitor nearest its corner; a normal save goes where PlaceSavedRect puts it,
// or the default place when it has none; a start the system asked to be minimized or maximized
// stays so.
InitialPlacement ComputeInitialPlacement(const SavedPlacement& saved, const Rect& workArea, int requestedShowCmd);

// Where a dialog of the given size goes: centred over `over`, then moved into the work area, its
// left and top edges winning when it is larger than the work area.
Rect CenterWithin(int32_t width, int32_t height, const Rect& over, const Rect& workArea);

}  // namespace core
