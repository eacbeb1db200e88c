// Reading another process's windows: their class, title and text, the controls inside them, and
// what a dialog says.
#pragma once

#include <windows.h>

#include <string>

#include "support/wait.h"

namespace e2e {

// A cross-process message must not hang the driver when the program does.
constexpr UINT kMessageTimeoutMs = 10000;

// A window's class name.
std::string ClassOf(HWND hwnd);
// A window's title, read without sending it a message.
std::string TitleOf(HWND hwnd);

// The first descendant (at any depth) of `parent` of window class `className` (case-insensitive),
// with control id `id` unless `id` is negative; nullptr when there is none.
HWND FindDescendant(HWND parent, const char* className, int id = -1);

// What a dialog says: the texts of its visible static controls, one per line.
std::string DialogText(HWND dialog);

// The file-name box of a common Open or Save As dialog: the edit inside the cmb13 combo box (id
// 0x47C) or the plain edt1 edit (id 0x480), whichever the dialog style has; nullptr when neither.
HWND FindFileNameBox(HWND fileDialog);

// The text of a window of any process, through WM_GETTEXTLENGTH and WM_GETTEXT.
std::string WindowText(HWND hwnd);
bool WaitForText(HWND hwnd, const std::string& expected, DWORD timeoutMs = kDefaultTimeoutMs);

// The text of entry `index` of a list box of any process. Asked in wide characters: Wine hands a
// narrow LB_GETTEXT from another process the wide text unconverted ("T\0e\0..."), which reads as
// "T".
std::string ListEntryText(HWND list, int index);
// The index of the list box entry reading exactly `text`, or -1.
int FindListEntry(HWND list, const std::string& text);

}  // namespace e2e
