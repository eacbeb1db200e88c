/*
 * Stores one program-wide docking mode, Standard until AfxSetDockingMode changes it.
 */
#include "framework/bars/docking_mode.h"

namespace {
DockingMode g_mode = DockingMode::Standard;
}

DockingMode AfxGetDockingMode()
{
    return g_mode;
}

void AfxSetDockingMode(DockingMode mode)
{
    g_mode = mode;
}
