// How a run identifies itself to the restart manager: a GUID in text form and the command line
// that starts the program again as this run's successor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};
};

// 36 characters: "XXXXXXXX-XXXX-xxxx-XXXX-XXXXXXXXXXXX", the third group in lower case, as identifiers
// have always been written by this program.
std::string FormatRestartIdentifier(const Guid& guid);

// The raw command line with "/RestartByRestartManager:<identifier>" appended, unless it holds
// that argument already.
std::string RestartCommandLine(std::string_view rawCommandLine, std::string_view identifier);

}  // namespace core
