// Printing as a person and the shell do it, on the test printer: "/p" and "/pt" print a file and
// end; File > Print (Ctrl+P) through the platform's Print dialog, to a file chosen in the Save
// dialog, with the status window seen while the job runs; and with no printer installed, Print
// Setup ends without hanging. What was printed is read back with ghostscript.
#include <string>
#include <vector>

#include "printer/printed_pages.h"
#include "printer/test_printer.h"
#include "support/driver.h"

namespace {

constexpr DWORD kPrintTimeoutMs = 120000;
// The platform Print dialog's "Print to file" box.
constexpr int kPrintToFileBox = 0x410;

std::string NumberedLines(int lines)
{
    std::string text;
    for (int i = 1; i <= lines; ++i)
        text += "line " + std::to_string(i) + " of a long document\r\n";
    return text;
}

// Checks that the file at `output` holds one page with these lines.
void CheckPrinted(e2e::Checks& checks, const std::string& output, const std::vector<std::string>& lines,
                  const std::string& what)
{
    // A job that never reached the printer leaves nothing for ghostscript to read.
    const auto bytes = e2e::ReadBytes(output);
    if (!checks.Check(bytes.has_value() && !bytes->empty(),
                      what + ": the printer wrote its output (" +
                          (bytes ? std::to_string(bytes->size()) + " bytes" : std::string("no file")) + ")"))
        return;
    std::string error;
    const auto pages = test_printer::ReadPrintedPages(output, error);
    if (!pages)
        e2e::Log(what + ": the output begins: " + bytes->substr(0, 300));
    if (!checks.Check(pages.has_value(), what + ": ghostscript reads the output (" + error + ")"))
        return;
    checks.Check(pages->size() == 1, what + ": one page printed, got " + std::to_string(pages->size()));
    if (!pages->empty()) {
        std::string seen;
        for (const auto& line : pages->front())
            seen += line + "\n";
        std::string expected;
        for (const auto& line : lines)
            expected += line + "\n";
        checks.Equal(seen, expected, what + ": the page's text");
    }
}

// Starts the program with `arguments` and waits for it to print and end by itself.
void PrintFromCommandLine(e2e::Checks& checks, const std::string& exe, const std::string& arguments,
                          const std::string& what)
{
    e2e::Program program(exe);
    if (!checks.Check(program.Start(arguments), what + ": Tessaro.exe starts"))
        return;
    const auto code = program.WaitForExit(kPrintTimeoutMs);
    if (!checks.Check(code.has_value(), what + ": the program prints and ends by itself"))
        e2e::Log("still running; its windows: " + program.DescribeWindows());
}

void CommandLinePrinting(e2e::Checks& checks, const e2e::DriverArguments& args, const std::string& temp)
{
    const std::string doc = temp + "to print.txt";
    checks.Check(e2e::WriteBytes(doc, "Printed from the command line\r\n\tafter a tab\r\n"), "test file written");
    const std::vector<std::string> lines = {"Printed from the command line", "after a tab"};

    // "/p": the default printer, which writes to its port, a file.
    const std::string quick = temp + "quick.ps";
    checks.Equal(test_printer::Install(test_printer::kPrinterName, test_printer::UnixPath(quick)), "",
                 "the test printer is installed");
    PrintFromCommandLine(checks, args.program, "/p \"" + doc + "\"", "/p");
    CheckPrinted(checks, quick, lines, "/p");

    // "/pt" after the file: the named printer, driver and port; the port is a file (a Linux
    // path would read as a switch).
    const std::string printTo = temp + "print to.ps";
    PrintFromCommandLine(checks, args.program,
                         "\"" + doc + "\" /pt \"Tessaro Test Printer\" wineps.drv \"" + printTo + "\"", "/pt");
    CheckPrinted(checks, printTo, lines, "/pt");
}

void PrintThroughTheDialogs(e2e::Checks& checks, const e2e::DriverArguments& args, const std::string& temp)
{
    // Long enough that the status window stays up for a while.
    const std::string doc = temp + "long.txt";
    checks.Check(e2e::WriteBytes(doc, NumberedLines(6000)), "long test file written");
    const std::string output = temp + "Output.prn";
    DeleteFileA(output.c_str());

    e2e::Program program(args.program);
    if (!checks.Check(program.Start("\"" + doc + "\""), "Tessaro.exe starts with the long file"))
        return;
    HWND main = program.WaitForMainWindow(e2e::MainTitle("long.txt"));
    if (!checks.Check(main != nullptr, "its main window appears")) {
        e2e::Log("windows: " + program.DescribeWindows());
        return;
    }
    HWND surface = e2e::FindEditingSurface(main);
    checks.Check(e2e::FocusWindow(surface), "the text has the focus");
    checks.Check(e2e::PressKeys("Ctrl+P"), "Ctrl+P pressed");
    HWND printDialog = program.WaitForDialog("Print");
    if (!checks.Check(printDialog != nullptr, "the Print dialog appears")) {
        e2e::Log("windows: " + program.DescribeWindows());
        return;
    }
    e2e::SaveScreenshot(args.screenshots, "print-dialog");
    HWND toFile = e2e::FindDescendant(printDialog, "Button", kPrintToFileBox);
    if (checks.Check(toFile != nullptr, "the Print dialog has its print-to-file box"))
        SendMessageTimeoutA(toFile, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, e2e::kMessageTimeoutMs, nullptr);
    PostMessageA(printDialog, WM_COMMAND, IDOK, 0);

    HWND saveDialog = program.WaitForDialog("Print to File");
    if (!checks.Check(saveDialog != nullptr, "the Save dialog \"Print to File\" appears")) {
        e2e::Log("windows: " + program.DescribeWindows());
        return;
    }
    HWND nameBox = e2e::FindFileNameBox(saveDialog);
    checks.Equal(e2e::WindowText(nameBox), "Output.prn", "it proposes Output.prn");
    SendMessageTimeoutA(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(output.c_str()), SMTO_ABORTIFHUNG,
                        e2e::kMessageTimeoutMs, nullptr);
    PostMessageA(saveDialog, WM_COMMAND, IDOK, 0);

    // The job can end before a poll sees its status window; its fields are checked in-process too.
    HWND status = program.WaitForDialog("Vantor", kPrintTimeoutMs);
    if (status == nullptr)
        checks.Note("the status window was not seen: the job ended first");
    else {
        e2e::WaitUntil([&] { return e2e::WindowText(GetDlgItem(status, 204)).rfind("Page ", 0) == 0; }, 20000);
        e2e::SaveScreenshot(args.screenshots, "print-status");
        checks.Equal(e2e::WindowText(GetDlgItem(status, 201)), "long.txt", "Document: the document's title");
        checks.Equal(e2e::WindowText(GetDlgItem(status, 202)), "Tessaro Test Printer", "Printer: the printer");
        checks.Equal(e2e::WindowText(GetDlgItem(status, 203)), "Output.prn", "Port: the output file's name");
        checks.Check(!IsWindowEnabled(main), "the main window is disabled while printing");
        checks.Check(e2e::WaitUntil([&] { return program.FindDialog("Vantor") == nullptr; }, kPrintTimeoutMs),
                     "the job ends and its status window goes");
    }
    checks.Check(e2e::WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }), "the main window is enabled again");
    const int pages = test_printer::CountPrintedPages(output);
    checks.Check(pages >= 150, "every page of the long document is in Output.prn: " + std::to_string(pages));
    e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), "WM_CLOSE ends the process");
}

void NoPrinterInstalled(e2e::Checks& checks, const e2e::DriverArguments& args)
{
    checks.Check(test_printer::Remove(test_printer::kPrinterName), "the test printer is removed");
    e2e::Program program(args.program);
    HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", args.screenshots, "print-none");
    if (main == nullptr)
        return;
    // Print Setup with no printer: whatever the platform shows is dismissed, and the program
    // goes on without a message of its own.
    PostMessageA(main, WM_COMMAND, 57606, 0);
    Sleep(1500);
    e2e::SaveScreenshot(args.screenshots, "print-none-setup");
    for (int i = 0; i < 3; ++i) {
        HWND shown = program.FindDialog();
        if (shown == nullptr)
            break;
        checks.Note("no printer, Print Setup shows: " + e2e::TitleOf(shown) + ": " + e2e::DialogText(shown));
        PostMessageA(shown, WM_COMMAND, IDCANCEL, 0);
        Sleep(500);
    }
    checks.Check(e2e::WaitUntil([&] { return program.FindDialog() == nullptr; }, 10000), "nothing is left open");
    e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), "WM_CLOSE ends the process");
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, [](const e2e::DriverArguments& args, e2e::Checks& checks) {
        const auto temp = e2e::TempFolder(checks);
        if (!temp)
            return;
        CommandLinePrinting(checks, args, *temp);
        PrintThroughTheDialogs(checks, args, *temp);
        NoPrinterInstalled(checks, args);
    });
}
