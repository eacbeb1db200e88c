// A small library for end-to-end drivers: start Tessaro.exe, find its windows, use it through the
// real keyboard input path, read what it shows, take screenshots, close it and check its exit code.
// Drivers include this one header; each part lives in its own.
#pragma once

#include "support/checks.h"
#include "support/clipboard.h"
#include "support/files.h"
#include "support/remote_windows.h"
#include "support/keyboard.h"
#include "support/mouse.h"
#include "support/program.h"
#include "support/screen.h"
#include "support/tessaro_windows.h"
#include "support/wait.h"
