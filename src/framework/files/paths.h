// Paths as documents keep them: absolute, shorter than 260 characters, with the case the file
// system gives them; shortcuts resolved to their targets; file titles.
#pragma once

#include <windows.h>

#include <string>

// The absolute form of a path; false when it would be 260 characters or more or its volume
// cannot be asked about its names.
bool AfxFullPath(std::string& out, const char* pszPath);

// When the path names a shell shortcut, its target; false when it is none or cannot be resolved.
bool AfxResolveShortcut(HWND hWndOwner, const char* pszPath, std::string& target);

// The file title of a path as the shell shows it; the part after the last separator if that fails.
std::string AfxGetFileTitle(const char* pszPath);
