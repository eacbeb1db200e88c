// Paths as Wine sees them, reading a file's bytes, and the prefix's temporary folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/checks.h"

namespace e2e {

// "/x/y" as Wine sees it: "Z:\x\y". A path that is already a Windows path is returned unchanged.
std::string WindowsPath(const std::string& path);

// A file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> ReadBytes(const std::string& path);
// Creates or replaces the file with exactly these bytes.
bool WriteBytes(const std::string& path, const std::string& bytes);

// The names of the files in `folder` (given with its trailing backslash) that match `pattern`,
// for instance "MFC*.tmp".
std::vector<std::string> FilesIn(const std::string& folder, const std::string& pattern);

// Exactly `size` bytes of CR LF lines, each `before`, its offset in the text, `after`: lines that
// differ from one another, so a misplaced or repeated block shows.
std::string NumberedLines(std::size_t size, const std::string& before, const std::string& after);

// The prefix's temporary folder, with its trailing backslash, created if need be; a failed check
// and nothing when the system has none.
std::optional<std::string> TempFolder(Checks& checks);

}  // namespace e2e
