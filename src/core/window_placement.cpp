/*
 * Stores a rectangle as 16 bytes and decides where the main window and dialogs go within a
 * monitor's work area. Put32 and Get32 move a value one byte at a time, lowest first, so the
 * stored layout does not depend on the host's byte order. The placement functions work in 64 bits
 * and narrow back to 32 bits only at the end.
 */
#include "core/window_placement.h"

#include <algorithm>

namespace core {

namespace {

void Put32(uint8_t* p, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t Get32(const uint8_t* p)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(p[i]) << (8 * i);
    // The unsigned value is cast back, so stored negative coordinates come back negative.
    return static_cast<int32_t>(u);
}

}  // namespace

std::array<uint8_t, 16> EncodeRect(const Rect& rect)
{
    std::array<uint8_t, 16> bytes{};
    Put32(bytes.data(), rect.left);
    Put32(bytes.data() + 4, rect.top);
    Put32(bytes.data() + 8, rect.right);
    Put32(bytes.data() + 12, rect.bottom);
    return bytes;
}

std::optional<Rect> DecodeRect(std::span<const uint8_t> bytes)
{
    if (bytes.size() != 16)
        return std::nullopt;
    return Rect{Get32(bytes.data()), Get32(bytes.data() + 4), Get32(bytes.data() + 8), Get32(bytes.data() + 12)};
}

std::optional<Rect> PlaceSavedRect(const Rect& saved, const Rect& workArea)
{
    // 64-bit arithmetic: a damaged store may hold extreme coordinates.
    const int64_t width = static_cast<int64_t>(saved.right) - saved.left;
    const int64_t height = static_cast<int64_t>(saved.bottom) - saved.top;
    // A size over INT32_MAX could not be held as right minus left in a Rect.
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        return std::nullopt;
    // The overlap: saved (-100, 50, 700, 650) on work area (0, 0, 1920, 1080) has corner (0, 50),
    // giving (0, 50, 800, 650).
    const int64_t left = std::max<int64_t>(saved.left, workArea.left);
    const int64_t top = std::max<int64_t>(saved.top, workArea.top);
    const int64_t right = std::min<int64_t>(saved.right, workArea.right);
    const int64_t bottom = std::min<int64_t>(saved.bottom, workArea.bottom);
    if (left >= right || top >= bottom)
        return std::nullopt;
    // The overlap's corner lies inside the work area, so the far edges stay within 32 bits only
    // when the size allows it; a size that would overflow there is as unusable as a negative one.
    if (left + width > INT32_MAX || top + height > INT32_MAX)
        return std::nullopt;
    return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
                static_cast<int32_t>(top + height)};
}

InitialPlacement ComputeInitialPlacement(const SavedPlacement& saved, const Rect& workArea, int requestedShowCmd)
{
    InitialPlacement result;
    // Any saved state but maximized, minimized included, restores to normal.
    const int savedShow = saved.showCmd == kShowMaximized ? kShowMaximized : kShowNormal;
    const bool keepRequested = requestedShowCmd == kShowMinimized || requestedShowCmd == kShowMinimize ||
                               requestedShowCmd == kShowMinNoActive || requestedShowCmd == kShowMaximized;
    // Minimized or maximized requests win over the saved state; any other request takes the saved
    // one.
    result.showCmd = keepRequested ? requestedShowCmd : savedShow;

    if (savedShow == kShowMaximized) {
        result.useSavedRect = true;
        // A maximized save takes the whole work area; its normal rectangle is not checked.
        result.rect = workArea;
        return result;
    }
    if (const auto rect = PlaceSavedRect(saved.normalRect, workArea)) {
        result.useSavedRect = true;
        result.rect = *rect;
    }
    return result;
}

Rect CenterWithin(int32_t width, int32_t height, const Rect& over, const Rect& workArea)
{
    // Over (0, 0, 800, 600), a 200 by 100 dialog starts at (300, 250) before being pulled into the
    // work area.
    int64_t left = over.left + (static_cast<int64_t>(over.Width()) - width) / 2;
    int64_t top = over.top + (static_cast<int64_t>(over.Height()) - height) / 2;
    // Right and bottom first, so that left and top win for a dialog larger than the work area.
    left = std::min<int64_t>(left, static_cast<int64_t>(workArea.right) - width);
    top = std::min<int64_t>(top, static_cast<int64_t>(workArea.bottom) - height);
    left = std::max<int64_t>(left, workArea.left);
    top = std::max<int64_t>(top, workArea.top);
    return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(left + width),
                static_cast<int32_t>(top + height)};
}

}  // namespace core
