// What a printer wrote, read back as text: ghostscript turns the PostScript of a print job into
// the text of each page.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace test_printer {

// The lines of each page of the PostScript file at `path` (a Windows path), in order; every
// run of blanks becomes one space, lines are trimmed and empty ones dropped. Nothing when
// ghostscript could not read it; `error` then says why.
std::optional<std::vector<std::vector<std::string>>> ReadPrintedPages(const std::string& path, std::string& error);

// The number of pages in a PostScript file (its "%%Page:" comments); -1 when it cannot be read.
int CountPrintedPages(const std::string& path);

// A line as ReadPrintedPages gives it: blanks (tabs included) collapsed to one space, trimmed.
std::string NormalizeLine(const std::string& line);

// The Linux path of a Windows path, for programs outside Wine; empty when there is none.
std::string UnixPath(const std::string& windowsPath);

}  // namespace test_printer
