/*
 * Prints each result as a PASS or FAIL line and counts it. Equal builds on Check and, on failure,
 * adds an escaped dump of both strings and the first differing byte. Finish turns the two counters
 * into the driver's exit code. Every print is flushed at once, so the lines keep their order and
 * are not left in a buffer if the driver ends abruptly.
 */
#include "support/checks.h"

#include <cstdio>

namespace e2e {

void Log(const std::string& text)
{
    std::printf("  [driver] %s\n", text.c_str());
    std::fflush(stdout);
}

// Example: the bytes a, CR and 0xE9 become the text a\r\xE9; other bytes outside printable ASCII
// also become \x plus two uppercase hex digits, and a backslash is doubled so escapes stay
// unambiguous.
std::string Escape(const std::string& bytes)
{
    std::string out;
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c >= 0x20 && c < 0x7F) {
                out += ch;
            } else {
                // Eight bytes fit the five that "\xHH" and its terminator need.
                char hex[8];
                std::snprintf(hex, sizeof(hex), "\\x%02X", c);
                out += hex;
            }
        }
    }
    return out;
}

bool Checks::Check(bool ok, const std::string& what)
{
    std::printf("%s %s\n", ok ? "PASS" : "FAIL", what.c_str());
    std::fflush(stdout);
    (ok ? m_passed : m_failed)++;
    return ok;
}

bool Checks::Equal(const std::string& actual, const std::string& expected, const std::string& what)
{
    if (!Check(actual == expected, what)) {
        // at ends at the first differing byte, or at the shorter length when one string is a
        // prefix of the other: "ab\r\n" against "ab\n" gives 2.
        size_t at = 0;
        while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
            ++at;
        std::printf("     expected (%zu bytes): \"%s\"\n     actual   (%zu bytes): \"%s\"\n     first difference at byte %zu\n",
                    expected.size(), Escape(expected).c_str(), actual.size(), Escape(actual).c_str(), at);
        std::fflush(stdout);
        return false;
    }
    return true;
}

void Checks::Note(const std::string& text)
{
    std::printf("NOTE %s\n", text.c_str());
    std::fflush(stdout);
}

int Checks::Finish()
{
    std::printf("%d passed, %d failed\n", m_passed, m_failed);
    std::fflush(stdout);
    // A run with no checks at all returns 1, so a driver that stopped before its first check does
    // not pass.
    return (m_failed == 0 && m_passed > 0) ? 0 : 1;
}

}  // namespace e2e
