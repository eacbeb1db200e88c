// The image editor: a button image a cell per pixel, painted with the mouse (left button: the
// colour in use, right button: see-through) or the keyboard (arrows move, Space paints), the 16
// standard colours and see-through to choose from, the colour in use, and the picture at its
// real size. OK gives the pixels back; Cancel changes nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class CMFCToolBar;
class CMFCToolBarButton;
class CMFCToolBarImages;

// Runs the editor over a picture of `size` pixels (top row first, 0xAARRGGBB, alpha 0 is
// see-through). True and the new pixels on OK.
bool AfxRunImageEditor(HWND hOwner, SIZE size, std::vector<uint32_t>& pixels);

// "Edit Button Image..." for a button of a bar: a user image is edited where it is; a standard
// image is copied into the user images when there are any (the standard images come from the
// program and cannot be kept), else edited in place for this run. True when OK changed an image;
// every toolbar is drawn again.
bool AfxEditButtonImage(CMFCToolBar* pBar, int nIndex);
// Whether the button has an image the editor could work on.
bool AfxCanEditButtonImage(const CMFCToolBarButton& button);

// Copies a picture into another size: the top-left part that fits, the rest see-through.
std::vector<uint32_t> AfxFitImagePixels(const std::vector<uint32_t>& pixels, SIZE from, SIZE to);

// The window a dialog about a button of the bar belongs to: the customization dialog while it is
// open (brought back over the main window, which a click on the bar raised), else the bar's
// frame.
HWND AfxButtonDialogOwner(const CMFCToolBar* pBar);

// Every toolbar draws its buttons again (an image changed).
void AfxRedrawToolbars();
