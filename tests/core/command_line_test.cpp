/*
 * Tests how a command line becomes a CCommandLineInfo: SplitCommandLine cuts the text into
 * arguments, CommandLineAfterProgramName skips the program's own name, and ParseCommandLine hands
 * each argument to the virtual ParseParam, turning a leading '-' or '/' into the switch flag and
 * marking the last one. ParseParam records the shell command, the file, printer and restart names
 * and the embedding, automation and per-user flags, and settles FileOpen and the splash only at
 * the last argument. Table cases pin down which switches are case-exact; two seeded fuzz tests
 * check invariants over random lines and that quoted arguments split back unchanged.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using namespace core;

namespace {

using Cmd = CCommandLineInfo;

// The 24 characters of "RestartByRestartManager:" plus these 36 make the 60 the restart switch
// must have; with its switch character the argument is 61 long and the identifier starts at index
// 25.
const std::string kIdentifier = "0123456789abcdef0123456789ABCDEF-xyz";  // 36 characters

CCommandLineInfo Parse(const std::vector<std::string>& args)
{
    CCommandLineInfo info;
    ParseCommandLine(info, args);
    return info;
}

// Brackets around each argument keep empty arguments and blanks visible in the trace.
std::string Join(const std::vector<std::string>& args)
{
    std::string text;
    for (const auto& arg : args)
        text += "[" + arg + "]";
    return text;
}

// The defaults match a fresh CCommandLineInfo, so each case lists only what it changes; the
// expected splash is derived from embedded and automated.
struct ParseCase {
    std::vector<std::string> args;
    Cmd::ShellCommand command = Cmd::FileNew;
    std::string file, printer, driver, port, restart;
    bool embedded = false, automated = false, perUser = false, notUserControl = false;
};

}  // namespace

TEST(CommandLine, StartsAsANewFileWithSplash)
{
    const CCommandLineInfo info;
    EXPECT_TRUE(info.m_bShowSplash);
    EXPECT_FALSE(info.m_bRunEmbedded);
    EXPECT_FALSE(info.m_bRunAutomated);
    EXPECT_FALSE(info.m_bRegisterPerUser);
    EXPECT_FALSE(info.m_bNotUserControl);
    EXPECT_EQ(info.m_nShellCommand, Cmd::FileNew);
    EXPECT_EQ(static_cast<int>(Cmd::RestartByRestartManager), 8) << "the commands keep their numbers";
}

TEST(CommandLine, ParsesSwitchesAndFileArguments)
{
    const std::string restart60 = "RestartByRestartManager:" + kIdentifier;
    ASSERT_EQ(restart60.size(), 60u);

    // Rules traced by the cases: the first non-empty non-switch argument is the file and later
    // ones are dropped; with /pt the three arguments after the file become printer, driver and
    // port, fewer leave the rest empty, and an argument before /pt is not taken; a later /p turns
    // the command back to FilePrint and stops filling names; the restart identifier may follow ':'
    // or '=', and a malformed restart switch is ignored without stopping the file argument.
    const ParseCase cases[] = {
        {.args = {}},
        {.args = {"a.txt"}, .command = Cmd::FileOpen, .file = "a.txt"},
        {.args = {"a.txt", "b.txt"}, .command = Cmd::FileOpen, .file = "a.txt"},
        {.args = {"C:\\My Files\\a b.txt"}, .command = Cmd::FileOpen, .file = "C:\\My Files\\a b.txt"},
        {.args = {""}},
        {.args = {"", "a.txt"}, .command = Cmd::FileOpen, .file = "a.txt"},
        // Print, case-exact.
        {.args = {"/p", "a.txt"}, .command = Cmd::FilePrint, .file = "a.txt"},
        {.args = {"a.txt", "-p"}, .command = Cmd::FilePrint, .file = "a.txt"},
        {.args = {"/P", "a.txt"}, .command = Cmd::FileOpen, .file = "a.txt"},
        {.args = {"/p"}, .command = Cmd::FilePrint},
        {.args = {"/p", "a.txt", "printer"}, .command = Cmd::FilePrint, .file = "a.txt"},
        // Print to, before or after the file.
        {.args = {"/pt", "a.txt", "Printer", "Driver", "Port"}, .command = Cmd::FilePrintTo, .file = "a.txt",
         .printer = "Printer", .driver = "Driver", .port = "Port"},
        {.args = {"a.txt", "-pt", "Printer", "Driver", "Port"}, .command = Cmd::FilePrintTo, .file = "a.txt",
         .printer = "Printer", .driver = "Driver", .port = "Port"},
        {.args = {"/pt", "a.txt", "Printer", "Driver", "Port", "Extra"}, .command = Cmd::FilePrintTo,
         .file = "a.txt", .printer = "Printer", .driver = "Driver", .port = "Port"},
        {.args = {"/pt", "a.txt", "Printer"}, .command = Cmd::FilePrintTo, .file = "a.txt", .printer = "Printer"},
        {.args = {"a.txt", "Early", "/pt", "Printer"}, .command = Cmd::FilePrintTo, .file = "a.txt",
         .printer = "Printer"},
        {.args = {"/PT", "a.txt", "Printer"}, .command = Cmd::FileOpen, .file = "a.txt"},
        {.args = {"/Pt", "a.txt"}, .command = Cmd::FileOpen, .file = "a.txt"},
        {.args = {"/pt", "a.txt", "Printer", "/p", "Driver"}, .command = Cmd::FilePrint, .file = "a.txt",
         .printer = "Printer"},
        // Register and unregister, any case.
        {.args = {"/Register"}, .command = Cmd::AppRegister},
        {.args = {"/REGSERVER"}, .command = Cmd::AppRegister},
        {.args = {"-regserver"}, .command = Cmd::AppRegister},
        {.args = {"/RegisterPerUser"}, .command = Cmd::AppRegister, .perUser = true},
        {.args = {"/regserverperuser"}, .command = Cmd::AppRegister, .perUser = true},
        {.args = {"/Unregister"}, .command = Cmd::AppUnregister},
        {.args = {"/unregSERVER"}, .command = Cmd::AppUnregister},
        {.args = {"/UnregisterPerUser"}, .command = Cmd::AppUnregister, .perUser = true},
        {.args = {"-UNREGSERVERPERUSER"}, .command = Cmd::AppUnregister, .perUser = true},
        {.args = {"/Unregister", "a.txt"}, .command = Cmd::AppUnregister, .file = "a.txt"},
        {.args = {"/Registerx"}},
        {.args = {"/Regist"}},
        // Restart manager: exactly 60 characters, name in any case.
        {.args = {"/" + restart60}, .command = Cmd::RestartByRestartManager, .restart = kIdentifier},
        {.args = {"-restartbyrestartmanager:" + kIdentifier}, .command = Cmd::RestartByRestartManager,
         .restart = kIdentifier},
        {.args = {"/RestartByRestartManager=" + kIdentifier}, .command = Cmd::RestartByRestartManager,
         .restart = kIdentifier},
        {.args = {"/" + restart60.substr(0, 59)}},
        {.args = {"/" + restart60 + "0"}},
        {.args = {"/RestartByRestartManager"}},
        {.args = {"a.txt", "/" + restart60.substr(0, 59)}, .command = Cmd::FileOpen, .file = "a.txt"},
        {.args = {"/" + restart60, "a.txt"}, .command = Cmd::RestartByRestartManager, .file = "a.txt",
         .restart = kIdentifier},
        // DDE, case-exact.
        {.args = {"/dde"}, .command = Cmd::FileDDE, .notUserControl = true},
        {.args = {"/ddenoshow"}, .command = Cmd::FileDDENoShow, .notUserControl = true},
        {.args = {"/DDE"}},
        {.args = {"/DdeNoShow"}},
        {.args = {"/dde", "a.txt"}, .command = Cmd::FileDDE, .file = "a.txt", .notUserControl = true},
        // Embedding and Automation, any case.
        {.args = {"/Embedding"}, .embedded = true, .notUserControl = true},
        {.args = {"-embedding"}, .embedded = true, .notUserControl = true},
        {.args = {"/Automation"}, .automated = true, .notUserControl = true},
        {.args = {"/AUTOMATION", "a.txt"}, .command = Cmd::FileOpen, .file = "a.txt", .automated = true,
         .notUserControl = true},
        {.args = {"/Embedding", "/Unregister"}, .command = Cmd::AppUnregister, .embedded = true,
         .notUserControl = true},
        // Unknown, empty and doubled switch characters are ignored.
        {.args = {"/unknown", "a.txt"}, .command = Cmd::FileOpen, .file = "a.txt"},
        {.args = {"-"}},
        {.args = {"/"}},
        {.args = {"--p", "a.txt"}, .command = Cmd::FileOpen, .file = "a.txt"},
        {.args = {"//p", "a.txt"}, .command = Cmd::FileOpen, .file = "a.txt"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(Join(c.args));
        const CCommandLineInfo info = Parse(c.args);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_strPrinterName, c.printer);
        EXPECT_EQ(info.m_strDriverName, c.driver);
        EXPECT_EQ(info.m_strPortName, c.port);
        EXPECT_EQ(info.m_strRestartIdentifier, c.restart);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
        EXPECT_EQ(info.m_bRunAutomated, c.automated);
        EXPECT_EQ(info.m_bRegisterPerUser, c.perUser);
        EXPECT_EQ(info.m_bNotUserControl, c.notUserControl);
        // The splash shows exactly when neither embedded nor automated; with no arguments this
        // holds only because a fresh record starts with it on.
        EXPECT_EQ(info.m_bShowSplash, !c.embedded && !c.automated);
    }
}

// A file name seen before the last argument leaves command and splash untouched; the call with
// bLast set settles both, and an earlier Embedding switch keeps the splash off.
TEST(CommandLine, OpenAndSplashAreSettledOnlyAfterTheLastArgument)
{
    CCommandLineInfo info;
    info.m_bShowSplash = false;
    info.ParseParam("a.txt", false, false);
    EXPECT_EQ(info.m_nShellCommand, Cmd::FileNew) << "not yet the last argument";
    EXPECT_FALSE(info.m_bShowSplash);
    info.ParseParam("b.txt", false, true);
    EXPECT_EQ(info.m_nShellCommand, Cmd::FileOpen);
    EXPECT_EQ(info.m_strFileName, "a.txt");
    EXPECT_TRUE(info.m_bShowSplash) << "neither embedded nor automated";

    CCommandLineInfo embedded;
    embedded.ParseParam("Embedding", true, false);
    EXPECT_FALSE(embedded.m_bShowSplash);
    embedded.ParseParam("x", false, true);
    EXPECT_FALSE(embedded.m_bShowSplash);

    // Without any argument nothing is settled: the record keeps what it had.
    CCommandLineInfo untouched;
    untouched.m_bShowSplash = false;
    ParseCommandLine(untouched, {});
    EXPECT_FALSE(untouched.m_bShowSplash);
}

// The recorder shows how the parser splits: a leading '-' or '/' is removed and marks a switch, a
// lone '-' becomes a switch with an empty name, an empty argument stays a plain one, a slash
// inside b/c does not count, and only the final call gets bLast.
TEST(CommandLine, ParseCommandLineTellsSwitchesAndTheLastArgument)
{
    struct Recorder : CCommandLineInfo {
        std::vector<std::string> seen;
        void ParseParam(const char* pszParam, bool bFlag, bool bLast) override
        {
            seen.push_back(std::string(bFlag ? "flag:" : "arg:") + pszParam + (bLast ? " last" : ""));
            CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
        }
    } recorder;
    ParseCommandLine(recorder, {"/p", "-x", "a.txt", "", "-", "b/c"});
    const std::vector<std::string> expected = {"flag:p", "flag:x", "arg:a.txt", "arg:", "flag:", "arg:b/c last"};
    EXPECT_EQ(recorder.seen, expected);
    EXPECT_EQ(recorder.m_nShellCommand, Cmd::FilePrint) << "the base step still runs";
}

// Blanks are space and tab only, so a newline stays inside an argument; quotes toggle a quoted
// stretch without being kept, a doubled quote inside one yields a literal quote, a NUL ends the
// line, and backslashes are literal except before a quote. Traced: a\\"b c" has two backslashes
// before a quote, so one backslash is kept and the quote opens, giving a\b c; three backslashes
// give one backslash and a literal quote.
TEST(CommandLine, SplitsByTheRuntimeRules)
{
    const struct {
        std::string line;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {" \t  ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  a    b  ", {"a", "b"}},
        {"a\nb", {"a\nb"}},
        {R"("C:\My Files\a b.txt")", {R"(C:\My Files\a b.txt)"}},
        {R"(/pt "a b.txt" "HP LaserJet 4" winspool LPT1:)", {"/pt", "a b.txt", "HP LaserJet 4", "winspool", "LPT1:"}},
        {R"(a"b c"d e)", {"ab cd", "e"}},
        {R"("")", {""}},
        {R"(a "" b)", {"a", "", "b"}},
        {R"("unterminated arg)", {"unterminated arg"}},
        {R"(\"a)", {R"("a)"}},
        {R"(a\\"b c")", {R"(a\b c)"}},
        {R"(a\\\"b c)", {R"(a\"b)", "c"}},
        {R"(a\\\\"b c")", {R"(a\\b c)"}},
        {R"(a\\\\\"b)", {R"(a\\"b)"}},
        {R"(C:\dir\ x\\y)", {R"(C:\dir\)", R"(x\\y)"}},
        {R"("C:\dir\\" next)", {R"(C:\dir\)", "next"}},
        {R"("C:\dir\" next)", {R"(C:\dir" next)"}},
        {R"("a""b")", {R"(a"b)"}},
        {R"("a"" b" c)", {R"(a" b)", "c"}},
        {R"(""")", {R"(")"}},
        {R"("""" x)", {R"(")", "x"}},
        {R"(""""" x)", {R"("" x)"}},
        {std::string("a\0b c", 5), {"a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST(CommandLine, SkipsTheProgramName)
{
    const struct {
        const char* line;
        const char* rest;
    } cases[] = {
        {R"("C:\Program Files\Tessaro\Tessaro.exe" /p "a b.txt")", R"(/p "a b.txt")"},
        {"Tessaro.exe   a.txt ", "a.txt "},
        {"Tessaro.exe", ""},
        {R"(C:\x\"quoted part"y.exe b)", "b"},
        {R"(C:\dir\\ b)", "b"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLineAfterProgramName(c.line), c.rest) << c.line;
}

namespace {

// A small fixed generator so every run and every library sees the same cases.
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : m_state(seed) {}
    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Below maps a draw into 0..n-1 by remainder; n must not be zero.
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

private:
    uint64_t m_state;
};

// Bytes that matter to the splitter and parser come up often; the rest of the byte range too.
char RandomByte(SplitMix64& rng, bool allowNul)
{
    // Half the draws pick from this list of blanks, quotes, switch characters and switch letters,
    // the other half from all 256 byte values, NUL included; with allowNul false a NUL is drawn
    // again.
    static const char kInteresting[] = {' ', '\t', '"', '\\', '/', '-', 'p', 't', 'd', 'e', 'x', ':', 'A', '\n'};
    for (;;) {
        const char c = rng.Below(2) == 0 ? kInteresting[rng.Below(sizeof kInteresting)]
                                         : static_cast<char>(rng.Below(256));
        if (allowNul || c != '\0')
            return c;
    }
}

bool IsSwitch(const std::string& arg)
{
    return !arg.empty() && (arg.front() == '-' || arg.front() == '/');
}

bool HasSwitch(const std::vector<std::string>& args, std::initializer_list<const char*> names)
{
    return std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
        return IsSwitch(arg) && std::any_of(names.begin(), names.end(), [&](const char* name) {
                   // The name must match the whole rest of the argument in exact case, so "/pt"
                   // matches pt while "/PT" and "/ptx" do not.
                   return arg.compare(1, std::string::npos, name) == 0;
               });
    });
}

// Writes an argument so that the splitter gives it back. Quotes inside a quoted argument are
// written either as \" or as "" to cover both rules.
std::string QuoteArgument(const std::string& arg, bool alwaysQuote, SplitMix64& rng)
{
    // An argument free of blanks and quotes goes out bare unless alwaysQuote is set; an empty one
    // is always quoted, since a bare empty argument would vanish.
    if (!alwaysQuote && !arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            if (rng.Below(2) == 0) {
                // Backslashes before a quote are doubled so they stay literal, plus one more to
                // escape the quote; traced for a\"b, the one pending backslash becomes three
                // before the quote, or two followed by a doubled quote.
                out.append(backslashes * 2 + 1, '\\');
                out += '"';
            } else {
                out.append(backslashes * 2, '\\');
                out += "\"\"";
            }
        } else {
            out.append(backslashes, '\\');
            out += c;
        }
        backslashes = 0;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

}  // namespace

TEST(CommandLineFuzz, RandomCommandLinesKeepTheInvariants)
{
    SplitMix64 rng(20240611);
    // How often each shell command came up, so a generator that stops reaching the parser's
    // branches shows up here instead of passing quietly.
    int commandsSeen[Cmd::RestartByRestartManager + 1] = {};
    for (int round = 0; round < 4000; ++round) {
        std::string line;
        // Lines run up to 89 random bytes, NUL included; the restart switch added in one round of
        // eight uses 36 copies of one byte, which may be a blank or a quote, so it does not always
        // split into one 61-character argument.
        const size_t length = rng.Below(90);
        for (size_t i = 0; i < length; ++i)
            line += RandomByte(rng, true);
        // Now and then a well-formed restart switch, so that branch is reached too.
        if (rng.Below(8) == 0)
            line += " /RestartByRestartManager:" + std::string(36, RandomByte(rng, false));

        const std::vector<std::string> args = SplitCommandLine(line);
        // The splitter stops at the first NUL, so the checks measure only the text before it.
        const std::string_view text(line.data(), line.find('\0') == std::string::npos ? line.size() : line.find('\0'));
        size_t total = 0;
        for (const auto& arg : args) {
            total += arg.size();
            EXPECT_EQ(arg.find('\0'), std::string::npos);
            if (text.find('"') == std::string_view::npos) {
                EXPECT_EQ(arg.find_first_of(" \t"), std::string::npos) << "blanks only survive in quotes";
            }
        }
        EXPECT_LE(total, text.size()) << "every output byte comes from at least one input byte";

        CCommandLineInfo info;
        ParseCommandLine(info, args);

        // An out-of-range command would index past commandsSeen, so the test stops here.
        if (info.m_nShellCommand < Cmd::FileNew || info.m_nShellCommand > Cmd::RestartByRestartManager) {
            ADD_FAILURE() << "shell command " << info.m_nShellCommand << " from " << ::testing::PrintToString(line);
            return;
        }
        ++commandsSeen[info.m_nShellCommand];
        for (const std::string* field : {&info.m_strFileName, &info.m_strPrinterName, &info.m_strDriverName,
                                         &info.m_strPortName, &info.m_strRestartIdentifier}) {
            EXPECT_LE(field->size(), text.size());
        }
        for (const std::string* field : {&info.m_strFileName, &info.m_strPrinterName, &info.m_strDriverName,
                                         &info.m_strPortName}) {
            EXPECT_FALSE(IsSwitch(*field)) << "a switch never lands in a name: " << *field;
        }

        // The file name is the first non-empty argument that is not a switch.
        const auto firstName = std::find_if(args.begin(), args.end(),
                                            [](const std::string& arg) { return !arg.empty() && !IsSwitch(arg); });
        EXPECT_EQ(info.m_strFileName, firstName == args.end() ? std::string() : *firstName);

        if (!info.m_strPrinterName.empty()) {
            EXPECT_TRUE(HasSwitch(args, {"pt"}));
        }
        if (info.m_nShellCommand == Cmd::FileOpen) {
            EXPECT_FALSE(info.m_strFileName.empty());
        }
        if (!info.m_strRestartIdentifier.empty()) {
            EXPECT_EQ(info.m_strRestartIdentifier.size(), 36u);
            EXPECT_TRUE(std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
                return IsSwitch(arg) && arg.size() == 61 && arg.compare(25, 36, info.m_strRestartIdentifier) == 0;
            }));
        }
        if (info.m_bNotUserControl) {
            EXPECT_TRUE(HasSwitch(args, {"dde", "ddenoshow"}) || info.m_bRunEmbedded || info.m_bRunAutomated);
        }
        // With no arguments ParseCommandLine settles nothing, so the splash keeps the fresh
        // record's value and is not checked.
        if (!args.empty()) {
            EXPECT_EQ(info.m_bShowSplash, !info.m_bRunEmbedded && !info.m_bRunAutomated);
        }
        // Naming the input only once it failed keeps the passing run fast.
        if (HasFailure()) {
            ADD_FAILURE() << "failing command line: " << ::testing::PrintToString(line);
            return;
        }
    }
    // These four commands must each come up at least once in the 4000 rounds; rarer ones such as
    // FilePrintTo are not required.
    for (const Cmd::ShellCommand command : {Cmd::FileNew, Cmd::FileOpen, Cmd::FilePrint, Cmd::RestartByRestartManager})
        EXPECT_GT(commandsSeen[command], 0) << "shell command " << command;
}

// Random arguments without NUL, each written bare or forced into quotes, joined by a space or a
// tab-space-tab run after an optional leading blank, must split back to exactly the same list; the
// first mismatch ends the test with the line shown.
TEST(CommandLineFuzz, QuotedArgumentsSplitBackUnchanged)
{
    SplitMix64 rng(7);
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::string> args(rng.Below(7));
        for (auto& arg : args) {
            const size_t length = rng.Below(14);
            for (size_t i = 0; i < length; ++i)
                arg += RandomByte(rng, false);
        }
        std::string line = rng.Below(2) == 0 ? "" : " ";
        for (const auto& arg : args) {
            line += QuoteArgument(arg, rng.Below(3) == 0, rng);
            line += rng.Below(2) == 0 ? " " : "\t \t";
        }
        const std::vector<std::string> split = SplitCommandLine(line);
        if (split != args) {
            EXPECT_EQ(split, args) << ::testing::PrintToString(line);
            return;
        }
    }
}
