// A file named on the command line opens with its bytes untouched: every kind of line end, tabs,
// a UTF-8 signature and every byte above 0x7F show exactly as they are on disk.
#include <cstdio>
#include <string>

#include "support/driver.h"

namespace {

// Builds the test file: the three-byte UTF-8 signature, one line for each kind of line end (CR LF,
// lone LF, lone CR), a line of tabs, then every byte from 0x80 to 0xFF in order.
std::string MixedBytes()
{
    std::string bytes = "\xEF\xBB\xBF";
    bytes += "First line ends in CR LF\r\n";
    bytes += "this one in a lone LF\n";
    bytes += "this one in a lone CR\r";
    bytes += "\tTabbed\tcolumns\t\r\n";
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    // Two CR LF pairs give an empty line in the middle. The text then ends without a line end, so
    // the surface's last characters must be exactly these words.
    bytes += "\r\n\r\n";
    bytes += "Last line, no line end";
    return bytes;
}

// One start of Tessaro with `argument` naming the file at `path`.
void OpenAndCheck(e2e::Checks& checks, const std::string& exe, const std::string& shots, const std::string& folder,
                  const std::string& fileName, bool quoted, const std::string& shotName)
{
    const std::string path = folder + fileName;
    const std::string bytes = MixedBytes();
    // A failed write ends this run before the program starts and before the delete at the end.
    if (!checks.Check(e2e::WriteBytes(path, bytes), "test file written: " + path))
        return;

    e2e::Program program(exe);
    // The second call passes a name with spaces, so it sets quoted and the whole path goes in one
    // pair of double quotes.
    const std::string argument = quoted ? "\"" + path + "\"" : path;
    if (checks.Check(program.Start(argument), "Tessaro.exe starts with " + argument)) {
        const std::string title = e2e::MainTitle(fileName);
        HWND main = program.WaitForMainWindow(title);
        if (checks.Check(main != nullptr, "main window titled \"" + title + "\" appears")) {
            HWND surface = e2e::FindEditingSurface(main);
            if (checks.Check(surface != nullptr, "the document window holds a text surface with id 0xE900"))
                checks.Equal(e2e::WindowText(surface), bytes, "the surface shows the file's bytes exactly");
            checks.Check(e2e::SaveScreenshot(shots, shotName), "screenshot \"" + shotName + "\" saved");
            e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), "WM_CLOSE ends the process");
        } else {
            // With no main window, the process's windows are noted and a "-no-window" screenshot
            // is saved. No close is sent from this branch.
            checks.Note("windows: " + program.DescribeWindows());
            e2e::SaveScreenshot(shots, shotName + "-no-window");
        }
    }
    // The file is deleted whether or not the program started, so the next run writes its own copy.
    DeleteFileA(path.c_str());
}

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    const auto tempFolder = e2e::TempFolder(checks);
    if (!tempFolder)
        return;
    const char* temp = tempFolder->c_str();

    // There are two runs: a plain name passed unquoted, and a name with spaces passed quoted. Each
    // run gets its own screenshot name.
    OpenAndCheck(checks, args.program.c_str(), args.screenshots, temp, "tessaro-mixed.txt", false, "open_file");
    OpenAndCheck(checks, args.program.c_str(), args.screenshots, temp, "mixed line ends and blanks.txt", true,
                 "open_file_blanks");
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
