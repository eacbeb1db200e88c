// How many GDI objects the process holds, to find drawing that keeps what it made.
#pragma once

#include <windows.h>

// The system's count where it keeps one; under Wine, which reports none, the live handles of
// the handle table (a handle with no generation part names its slot, whatever is in it).
DWORD GdiObjectCount();
