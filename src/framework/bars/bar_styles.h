// Styles of bars: where a bar docks, what it shows, how it sizes; and the messages bars and
// their frame exchange.
#pragma once

#include <windows.h>

// Bar styles (a bar's own style word, not the window style).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_ALL = 0x0040FFFF;

// Toolbar creation style: flat buttons (the common controls' value, when their header is not in).
#ifndef TBSTYLE_FLAT
#define TBSTYLE_FLAT 0x0800
#endif

// Status-bar pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

// Asks the frame to show a command's prompt (wParam: the command id, 0 for an empty text;
// lParam: a text instead, when not null) in its status bar.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
// Asks the frame to show its idle text again (the mouse left a bar).
constexpr UINT WM_POPMESSAGESTRING = 0x0375;
// Sent by a bar to its parent right after the bar's window is created, and when it is
// destroyed (lParam: the CBasePane), so the frame knows its bars.
constexpr UINT WM_AFX_PANECREATED = 0x0377;
constexpr UINT WM_AFX_PANEDESTROYED = 0x0378;
// Posted to a frame to put its floating bars' mini-frames in front of it again once the
// frame's own showing and activation are over.
constexpr UINT WM_AFX_RAISEMINIFRAMES = 0x0379;
