// What a driver prints: its checks, its notes, a closing summary, and its own trace lines.
#pragma once

#include <string>

namespace e2e {

// A trace line of the driver itself ("[driver] ..."), set apart from the checks.
void Log(const std::string& text);

// Bytes made readable: CR, LF, tab and non-ASCII bytes are escaped.
std::string Escape(const std::string& bytes);

// Collects results and prints one line per check and a closing "N passed, M failed" line.
class Checks {
public:
    bool Check(bool ok, const std::string& what);
    bool Equal(const std::string& actual, const std::string& expected, const std::string& what);
    // Prints a note that is not a check (what was found, why something was skipped).
    void Note(const std::string& text);
    // Prints the summary; the driver's exit code: 0 when every check passed and there was one.
    int Finish();
    int Failed() const { return m_failed; }

private:
    int m_passed = 0;
    int m_failed = 0;
};

}  // namespace e2e
