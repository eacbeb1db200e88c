// Reads a style's colour table from a "STYLE_XML" resource of a module.
#pragma once

#include <windows.h>

#include <string>

#include "framework/looks/style_colours.h"

// The module whose resources hold the styles' tables: the program itself unless a test sets
// another (nullptr goes back to the program).
HMODULE AfxGetStyleResourceModule();
void AfxSetStyleResourceModule(HMODULE hModule);

enum class StyleResourceResult { Loaded, Missing, Damaged };

// Fills colours from the named resource; on Missing or Damaged leaves them untouched and says
// why in reason.
StyleResourceResult LoadStyleColours(const char* pszName, StyleColours& colours, std::string& reason);
