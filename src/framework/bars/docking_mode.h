// The docking mode: standard (a dragged pane shows an outline) or smart (docking guides appear
// while a pane is dragged and the pane moves at once). The visual style chooses it.
#pragma once

enum class DockingMode { Standard, Smart };

DockingMode AfxGetDockingMode();
void AfxSetDockingMode(DockingMode mode);
