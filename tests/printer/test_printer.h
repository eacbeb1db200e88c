// The printer every printing test uses: a PostScript printer on Wine's own driver, described by
// a small PPD of ours (A4 and Letter, 300 dpi), its default settings stored, made the user's
// default. No print server is needed; what it prints goes to a file.
#pragma once

#include <string>

namespace test_printer {

// The names a test sees.
inline constexpr char kPrinterName[] = "Tessaro Test Printer";
inline constexpr char kDriverName[] = "Tessaro PostScript";
inline constexpr char kSecondPrinterName[] = "Tessaro Second Printer";

// Registers the driver and the printer named `name` (once per prefix; again only refreshes its
// port), printing to `port`: "FILE:" or a path where every job's output is written. With
// `makeDefault` the printer becomes the current user's default. Empty result on success, else
// what failed.
std::string Install(const std::string& name = kPrinterName, const std::string& port = "FILE:",
                    bool makeDefault = true);

// Makes an installed printer the current user's default; empty on success, else what failed.
std::string MakeDefault(const std::string& name);

// Removes the printer (the driver stays); true when it is gone.
bool Remove(const std::string& name);

}  // namespace test_printer
