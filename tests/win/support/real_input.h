// Input as the user makes it, through the system's input queue: keys and mouse events for
// SendInput, and a pump that lets the program take them for a while.
#pragma once

#include <windows.h>

#include <initializer_list>

INPUT KeyEvent(WORD vk, bool up);
// A move to a screen point, with the button flags given (MOUSEEVENTF_LEFTDOWN...).
INPUT MouseEvent(POINT pt, DWORD flags);
void SendInputs(std::initializer_list<INPUT> inputs);
// Moves the pointer, the way the other input went, to the screen's far corner, away from where
// windows and menus open, and lets the move land: a test that used the mouse leaves it there
// for the next.
void ParkPointer(bool (*pfnPreTranslate)(MSG*) = nullptr);
// The middle of a rectangle (where a click on a button goes).
POINT Centre(const RECT& rect);
// Lets the program handle its messages for ms milliseconds, as the application's loop does
// (pfnPreTranslate first, when given).
void PumpFor(DWORD ms, bool (*pfnPreTranslate)(MSG*) = nullptr);
