// The command line: splitting it into arguments and parsing them into one shell command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The parse result. A plain class so the Win32 side can use it as it is or derive from it to
// accept switches of its own.
class CCommandLineInfo {
public:
    CCommandLineInfo() = default;
    CCommandLineInfo(const CCommandLineInfo&) = default;
    CCommandLineInfo& operator=(const CCommandLineInfo&) = default;
    virtual ~CCommandLineInfo() = default;

    // One argument: pszParam without its leading '-' or '/' when bFlag is set. bLast marks the
    // last argument, after which the shell command and show-splash are settled.
    virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast);

    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    bool m_bRegisterPerUser = false;
    enum ShellCommand {
        FileNew = 0,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        FileDDENoShow,
        AppRegister,
        AppUnregister,
        RestartByRestartManager
    } m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;
    std::string m_strRestartIdentifier;

    // Set by dde, ddenoshow, Embedding and Automation: another program started us, so the
    // application must not quit for lack of a main window. The application copies it.
    bool m_bNotUserControl = false;

protected:
    void ParseParamFlag(std::string_view param);
    void ParseParamNotFlag(std::string_view param);
    void ParseLast(bool bLast);
};

// Feeds every argument (those after the program name) to ParseParam in order. A leading '-' or
// '/' makes an argument a switch and is dropped.
void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& args);

// Splits the part of a command line after the program name into arguments, by the rules of the
// C runtime's startup code:
//   - blanks and tabs outside double quotes separate arguments;
//   - a double quote toggles quoting and is not part of the argument; "" between quotes is a
//     literal quote and quoting continues (the rule of the runtimes since 2008);
//   - 2n backslashes before a quote give n backslashes and the quote acts as above;
//     2n+1 backslashes before a quote give n backslashes and a literal quote;
//   - backslashes not before a quote are literal;
//   - a quoted empty argument ("") is an argument; the text ends at the first NUL.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// What follows the program name in a whole command line (GetCommandLine's form), with the
// blanks after the name skipped. The name has its own rule: quotes group, backslashes are
// literal.
std::string_view CommandLineAfterProgramName(std::string_view commandLine);

}  // namespace core
