// Pictures read from files the user puts beside the program (the user's button images): read
// whole, but only up to a size limit, and decoded by the validating bitmap reader, so that a
// damaged or hostile file is refused instead of read past its end.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "core/bmp_reader.h"

// The whole file, or nothing when it cannot be opened or is larger than maxBytes (the larger
// file is not read at all).
std::optional<std::vector<uint8_t>> AfxReadFileUpTo(const char* pszPath, std::size_t maxBytes);

// A bitmap file as a 32-bit top-down device-independent bitmap, or nullptr when the file is
// missing, too large or not a bitmap the reader accepts. The caller deletes the bitmap.
HBITMAP AfxLoadBitmapFile(const char* pszPath, std::size_t maxBytes);

// A decoded picture as a 32-bit top-down device-independent bitmap (nullptr when it cannot be
// made). The caller deletes the bitmap.
HBITMAP AfxCreateBitmap(const core::BmpImage& image);
