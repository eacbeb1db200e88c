// String resources of the running program, narrow and of any length.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// Loads string id from the program's own module. False (and out empty) when the module has no
// such string or the string is empty.
bool AfxLoadString(unsigned id, std::string& out);
std::string AfxLoadString(unsigned id);

// The same from a given module. firstGuess is the buffer size tried first; the buffer grows
// until the whole string fits.
bool LoadStringFromModule(HINSTANCE module, unsigned id, std::string& out, std::size_t firstGuess = 256);
