// The context menu of a toolbar button while the program is customized (menu 16102): delete the
// button, reset it to the resource's, show its image, its text or both, start a group before it,
// copy and paste button images, open the button appearance dialog and the image editor.
#pragma once

#include <windows.h>

class CMFCToolBar;

// Shows the menu for button nIndex of pBar at a screen point and carries out the choice.
void AfxShowButtonContextMenu(CMFCToolBar* pBar, int nIndex, POINT ptScreen);

// The choices of the menu, also for the keyboard and tests. False when the button is not there.
bool AfxDoButtonMenuCommand(CMFCToolBar* pBar, int nIndex, UINT nCmd);
