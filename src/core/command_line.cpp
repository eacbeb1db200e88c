/*
 * Turns a command line into a filled CCommandLineInfo. CommandLineAfterProgramName finds the text
 * after the program name, SplitCommandLine breaks such text into arguments, and ParseCommandLine
 * marks each argument as a switch or not and feeds it to ParseParam, which hands it to
 * ParseParamFlag or ParseParamNotFlag. The object's fields are the state all calls share: switches
 * set the shell command, plain arguments fill the file name and, under FilePrintTo, printer,
 * driver and port. Arguments must arrive in order, because which field a plain argument fills
 * depends on what came before it, and ParseLast settles the result only on the last one.
 */
#include "core/command_line.h"

#include <algorithm>

namespace core {

namespace {

// Matched without regard to case; it is 23 characters long, the 23 in kRestartSwitchLength.
constexpr std::string_view kRestartSwitch = "RestartByRestartManager";
// The switch name, a colon and the restart manager's 36-character identifier.
constexpr size_t kRestartIdentifierLength = 36;
// For example 23 + 1 + 36 = 60: an argument of exactly 60 characters whose first 23 match the
// switch is accepted, and its last 36 become the identifier.
constexpr size_t kRestartSwitchLength = 23 + 1 + kRestartIdentifierLength;

// ASCII only: characters outside A-Z, non-ASCII bytes included, compare exactly.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

void CCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool bLast)
{
    // A null pointer parses as an empty argument, which as a plain argument can still fill an
    // empty file name.
    const std::string_view param = pszParam ? std::string_view(pszParam) : std::string_view();
    if (bFlag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    // Called after every argument; it returns at once unless bLast is set.
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(std::string_view param)
{
    // The shell's verbs are case-exact, so "/P" is not a print request.
    if (param == "pt") {
        m_nShellCommand = FilePrintTo;
    } else if (param == "p") {
        m_nShellCommand = FilePrint;
    } else if (EqualsIgnoringCase(param, "Register") || EqualsIgnoringCase(param, "Regserver")) {
        m_nShellCommand = AppRegister;
    } else if (EqualsIgnoringCase(param, "RegisterPerUser") || EqualsIgnoringCase(param, "RegserverPerUser")) {
        // The flag is only ever set, so a plain Register after RegisterPerUser still registers per
        // user.
        m_nShellCommand = AppRegister;
        m_bRegisterPerUser = true;
    } else if (EqualsIgnoringCase(param, "Unregister") || EqualsIgnoringCase(param, "Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (EqualsIgnoringCase(param, "UnregisterPerUser") || EqualsIgnoringCase(param, "UnregserverPerUser")) {
        m_nShellCommand = AppUnregister;
        m_bRegisterPerUser = true;
    } else if (param.size() >= kRestartSwitch.size() &&
               EqualsIgnoringCase(param.substr(0, kRestartSwitch.size()), kRestartSwitch)) {
        // Only the length is checked, not the separator: a wrong length is ignored whole.
        if (param.size() == kRestartSwitchLength) {
            m_nShellCommand = RestartByRestartManager;
            // The identifier is the tail after the name and one separator character, whatever that
            // character is.
            m_strRestartIdentifier = std::string(param.substr(param.size() - kRestartIdentifierLength));
        }
    } else if (param == "ddenoshow") {
        m_bNotUserControl = true;
        m_nShellCommand = FileDDENoShow;
    } else if (param == "dde") {
        m_bNotUserControl = true;
        m_nShellCommand = FileDDE;
    } else if (EqualsIgnoringCase(param, "Embedding")) {
        // Changes no shell command; ParseLast recomputes m_bShowSplash from the run flags in any
        // case.
        m_bNotUserControl = true;
        m_bRunEmbedded = true;
        m_bShowSplash = false;
    } else if (EqualsIgnoringCase(param, "Automation")) {
        m_bNotUserControl = true;
        m_bRunAutomated = true;
        m_bShowSplash = false;
    }
    // Unknown switches are ignored without a word.
}

void CCommandLineInfo::ParseParamNotFlag(std::string_view param)
{
    // The first plain argument is the file name, whatever the shell command.
    if (m_strFileName.empty()) {
        m_strFileName = std::string(param);
    } else if (m_nShellCommand == FilePrintTo) {
        if (m_strPrinterName.empty())
            m_strPrinterName = std::string(param);
        else if (m_strDriverName.empty())
            m_strDriverName = std::string(param);
        else if (m_strPortName.empty())
            m_strPortName = std::string(param);
    }
    // Surplus arguments are ignored.
}

void CCommandLineInfo::ParseLast(bool bLast)
{
    if (!bLast)
        return;
    // A file name with no switch-set command means open it; any command a switch set stays.
    if (m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
    // Overrides whatever the switches set: the splash shows exactly when neither Embedding nor
    // Automation was seen.
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& args)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument (from a quoted "") is not a switch and goes in as empty plain text.
        const bool isFlag = !arg.empty() && (arg.front() == '-' || arg.front() == '/');
        const char* param = arg.c_str() + (isFlag ? 1 : 0);
        // With no arguments ParseParam is never called, so ParseLast never runs and the command
        // stays FileNew.
        info.ParseParam(param, isFlag, i + 1 == args.size());
    }
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    // The platform hands the command line over as a C string; nothing after a NUL belongs to it.
    commandLine = commandLine.substr(0, commandLine.find('\0'));

    std::vector<std::string> args;
    size_t i = 0;
    const size_t size = commandLine.size();
    for (;;) {
        // Blanks between arguments are skipped; trailing blanks end the loop without adding an
        // argument.
        while (i < size && IsBlank(commandLine[i]))
            ++i;
        if (i >= size)
            break;

        std::string arg;
        bool quoted = false;
        while (i < size) {
            const char c = commandLine[i];
            if (c == '\\') {
                // Trace: three backslashes then a quote give 3/2 = 1 backslash and, the run being
                // odd, a literal quote; four give two backslashes and the quote then toggles
                // quoting.
                size_t backslashes = 0;
                while (i < size && commandLine[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < size && commandLine[i] == '"') {
                    arg.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        arg += '"';
                        ++i;
                    }
                    // An even run leaves the quote to the quote rule below.
                } else {
                    arg.append(backslashes, '\\');
                }
            } else if (c == '"') {
                // Inside quotes a doubled quote yields one literal quote and quoting stays on;
                // outside quotes a quote only opens quoting.
                if (quoted && i + 1 < size && commandLine[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else if (!quoted && IsBlank(c)) {
                // The blank is left unconsumed; the skip at the top of the outer loop passes over
                // it.
                break;
            } else {
                arg += c;
                ++i;
            }
        }
        // Pushed even when empty, so a lone "" yields one empty argument.
        args.push_back(std::move(arg));
    }
    return args;
}

std::string_view CommandLineAfterProgramName(std::string_view commandLine)
{
    commandLine = commandLine.substr(0, commandLine.find('\0'));
    size_t i = 0;
    bool quoted = false;
    // Quotes group blanks into the name but stay in it and backslashes do nothing, so in "C:\a
    // b\x.exe" -q the name ends at the blank after the closing quote.
    while (i < commandLine.size() && (quoted || !IsBlank(commandLine[i]))) {
        if (commandLine[i] == '"')
            quoted = !quoted;
        ++i;
    }
    while (i < commandLine.size() && IsBlank(commandLine[i]))
        ++i;
    // The result views the caller's text, which must outlive it.
    return commandLine.substr(i);
}

}  // namespace core
