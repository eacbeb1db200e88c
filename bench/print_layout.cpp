// Printing the largest text (1,048,575 bytes) on the test printer: the time to lay out every
// page and the exact measures per visual line; then "/p" of the same file by Wine's notepad and
// by Tessaro, side by side, with their times and page counts.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/page_layout.h"
#include "framework/gdi/dc.h"
#include "framework/print/dc_text_surface.h"
#include "framework/print/print_dialog.h"
#include "printer/printed_pages.h"
#include "printer/test_printer.h"

namespace {

constexpr size_t kLargestText = 0xFFFFF;

// Measures for real, counts the exact measures and the visual lines, and draws nothing.
class CountingSurface : public CDCTextSurface {
public:
    using CDCTextSurface::CDCTextSurface;
    long long measures = 0;
    long long lines = 0;
    int GetTabbedExtent(const char* text, std::size_t length, int tabWidth) override
    {
        ++measures;
        return CDCTextSurface::GetTabbedExtent(text, length, tabWidth);
    }
    void DrawTabbed(int, int, const char*, std::size_t, int, int) override { ++lines; }
    bool IntersectClip(const core::LayoutRect&) override { return true; }
    bool IsVisible(const core::LayoutRect&) override { return true; }
};

// Ordinary prose lines with a tab now and then, and one long paragraph per hundred lines.
std::string LargestText()
{
    std::string text;
    text.reserve(kLargestText);
    for (int n = 0; text.size() < kLargestText; ++n) {
        std::string line = n % 7 == 0 ? "\t" : "";
        line += "Line " + std::to_string(n) + " of the benchmark text, with words of several lengths";
        if (n % 100 == 0)
            for (int w = 0; w < 40; ++w)
                line += " wrapping paragraph words";
        text += line + "\r\n";
    }
    text.resize(kLargestText);
    return text;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs a program to its end; its run time in seconds, or -1.
double RunToEnd(const std::string& commandLine)
{
    std::string line = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, 600000);
    const auto took = std::chrono::steady_clock::now() - start;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return Seconds(took);
}

std::string Folder(const std::string& path)
{
    return path.substr(0, path.find_last_of('\\') + 1);
}

}  // namespace

int main()
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    const std::string benchFolder = Folder(exe);
    char tempPath[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tempPath);
    const std::string folder = tempPath;
    const std::string textFile = folder + "largest.txt";
    const std::string output = folder + "bench-print.ps";

    if (const std::string error = test_printer::Install(test_printer::kPrinterName, test_printer::UnixPath(output));
        !error.empty()) {
        std::printf("test printer: %s\n", error.c_str());
        return 1;
    }
    const std::string text = LargestText();
    HANDLE file = CreateFileA(textFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);

    // Layout alone, on the printer's surface in its default font.
    CPrintDialog defaults(true);
    if (!defaults.GetDefaults()) {
        std::printf("no default printer\n");
        return 1;
    }
    CDC dc;
    dc.Attach(defaults.CreatePrinterDC());
    const RECT area = dc.GetPrintableArea();
    CountingSurface surface(dc.m_hDC);
    const auto start = std::chrono::steady_clock::now();
    core::PageLayout layout(surface, 32);
    size_t next = 0;
    long long pages = 0;
    do {
        core::LayoutRect rect{area.left, area.top, area.right, area.bottom};
        next = layout.LayOutPage(text.c_str(), text.size(), next, text.size(), rect);
        ++pages;
    } while (next < text.size());
    const double layoutSeconds = Seconds(std::chrono::steady_clock::now() - start);
    std::printf("layout of %zu bytes: %lld pages, %lld visual lines, %.3f s, %lld exact measures (%.2f per visual line)\n",
                text.size(), pages, surface.lines, layoutSeconds, surface.measures,
                static_cast<double>(surface.measures) / static_cast<double>(surface.lines));

    // The same file printed by Wine's notepad and by Tessaro, each to the test printer.
    struct Printer {
        const char* name;
        std::string command;
    } printers[] = {
        {"notepad /p", "notepad.exe /p \"" + textFile + "\""},
        {"Tessaro /p", "\"" + benchFolder + "..\\Tessaro.exe\" /p \"" + textFile + "\""},
    };
    double times[2] = {};
    for (int i = 0; i < 2; ++i) {
        DeleteFileA(output.c_str());
        times[i] = RunToEnd(printers[i].command);
        std::printf("%-11s %.2f s, %d pages\n", printers[i].name, times[i], test_printer::CountPrintedPages(output));
    }
    if (times[0] > 0 && times[1] > 0)
        std::printf("Tessaro / notepad time: %.2f\n", times[1] / times[0]);
    DeleteFileA(textFile.c_str());
    DeleteFileA(output.c_str());
    return 0;
}
