#include "core/restart_identity.h"

#include <cstdio>

namespace core {

std::string FormatRestartIdentifier(const Guid& guid)
{
    // 36 characters plus the terminator fit in 40.
    char text[40];
    std::snprintf(text, sizeof(text), "%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned long>(guid.data1), guid.data2, guid.data3, guid.data4[0], guid.data4[1],
                  guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
    return text;
}

std::string RestartCommandLine(std::string_view rawCommandLine, std::string_view identifier)
{
    const std::string argument = "RestartByRestartManager:" + std::string(identifier);
    std::string commandLine(rawCommandLine);
    // A plain substring search, so the argument found anywhere in the line leaves it unchanged.
    if (commandLine.find(argument) == std::string::npos)
        commandLine += " /" + argument;
    return commandLine;
}

}  // namespace core
