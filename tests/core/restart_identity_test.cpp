/*
 * Tests the identifier given to a restarted instance and the command line that carries it.
 * FormatRestartIdentifier writes a Guid as text. RestartCommandLine adds the
 * /RestartByRestartManager switch with that text. SplitCommandLine followed by ParseCommandLine
 * must read the same identifier back.
 */
#include "core/restart_identity.h"

#include <gtest/gtest.h>

#include "core/command_line.h"

using namespace core;

TEST(RestartIdentity, IdentifierHasThirtySixCharactersWithItsLowerCaseGroup)
{
    const Guid guid{0x0123ABCD, 0xBEEF, 0xCAFE, {0xDE, 0xAD, 0x01, 0x02, 0x0A, 0x0B, 0xFF, 0x00}};
    const std::string id = FormatRestartIdentifier(guid);
    // The third group comes out in lower case while the others stay upper case. 32 hex digits plus
    // 4 hyphens make 36 characters.
    EXPECT_EQ(id, "0123ABCD-BEEF-cafe-DEAD-01020A0BFF00");
    EXPECT_EQ(id.size(), 36u);
}

TEST(RestartIdentity, CommandLineGetsTheSwitchOnceAndParsesBackToTheIdentifier)
{
    const std::string id = "0123ABCD-BEEF-cafe-DEAD-01020A0BFF00";
    const struct {
        const char* raw;
        std::string expected;
    } cases[] = {
        {"", " /RestartByRestartManager:" + id},
        {"\"C:\\a b.txt\"", "\"C:\\a b.txt\" /RestartByRestartManager:" + id},
        {"/RestartByRestartManager:0123ABCD-BEEF-cafe-DEAD-01020A0BFF00", "/RestartByRestartManager:" + id},
    };
    // An empty line gets the switch after a space, a quoted argument keeps its place before the
    // switch, and a line already holding the switch comes back unchanged.
    for (const auto& c : cases) {
        const std::string line = RestartCommandLine(c.raw, id);
        EXPECT_EQ(line, c.expected) << c.raw;
        CCommandLineInfo info;
        ParseCommandLine(info, SplitCommandLine(line));
        EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::RestartByRestartManager) << c.raw;
        EXPECT_EQ(info.m_strRestartIdentifier, id) << c.raw;
    }
}
