// The tab groups (core::TabGroups) know windows by number and places by four edges: these turn
// the platform's window handles and rectangles into those and back.
#pragma once

#include <windows.h>

#include "core/tab_groups.h"

namespace tab_groups {

inline core::WindowId IdOf(HWND hWnd)
{
    return reinterpret_cast<core::WindowId>(hWnd);
}

inline HWND WndOf(core::WindowId id)
{
    return reinterpret_cast<HWND>(id);
}

inline RECT ToRect(const core::GroupPlace& place)
{
    return RECT{place.left, place.top, place.right, place.bottom};
}

}  // namespace tab_groups
