// An editing surface of our own: a multi-line text control that answers the platform edit
// control's messages and sends its notifications, so whoever talks to an edit control can talk
// to it. The text lives in a gap buffer and is laid out in one linear pass (src/core), so any
// text up to the size limit opens, wraps and edits without the platform control's cost of laying
// out the whole text again on every change of width.
//
// It is a window class of its own ("TessaroText"), registered once per process; its state hangs
// off the window.
#pragma once

#include <windows.h>

// The class name to create the surface with; registers the class on first use.
const char* TextSurfaceClassName();

// For tests and tools: the surface's own byte text without a copy into a caller's buffer, or
// nullptr when hWnd is no surface. Valid until the next message that changes the text.
struct TextSurfaceSpans {
    const char* first = nullptr;
    size_t firstLength = 0;
    const char* second = nullptr;
    size_t secondLength = 0;
};
bool GetTextSurfaceSpans(HWND hWnd, TextSurfaceSpans& spans);

// The surface's whole text as one NUL-terminated block, read where it lies (the text's gap is
// moved to its end); nullptr when hWnd is no surface or the byte for the NUL cannot be had.
// Valid until the next message that changes the text.
const char* LockTextSurfaceText(HWND hWnd, std::size_t* pLength = nullptr);
