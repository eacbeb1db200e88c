// A save cut short at any moment, from outside: a 512 KiB file is opened, its whole text is
// replaced by 600 KiB of other lines, File Save is posted, and the process is ended a stepped
// number of milliseconds later, as a power cut or a crash would end it. After every kill the
// file must hold exactly the old text or exactly the new one: never nothing, never a mix.
//
// A first, undisturbed save measures how long a save takes here; the kills are then spread from
// before the save begins to well after it has ended, so they fall before, during and after the
// write, the flush and the replace.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/driver.h"

namespace {

constexpr UINT kFileSave = 57603;  // File > Save
constexpr int kKills = 30;

// Whatever a cut-short save may leave: our twins and any temporary file of the system's.
std::vector<std::string> TwinsIn(const std::string& folder)
{
    return e2e::FilesIn(folder, "*.tmp");
}

double MillisecondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Scenario {
    e2e::Checks& checks;
    const e2e::DriverArguments& args;
    std::string folder;
    std::string path;
    std::string oldText = e2e::NumberedLines(512 * 1024, "old line ", " of a long letter");
    std::string newText = e2e::NumberedLines(600 * 1024, "new line ", " of a long letter");

    // Starts the program on a fresh copy of the old file, puts the new text in its window and
    // posts File Save; the main window, or nullptr (already reported).
    HWND StartSave(e2e::Program& program, LARGE_INTEGER& posted)
    {
        if (!e2e::WriteBytes(path, oldText) || !program.Start("\"" + path + "\""))
            return nullptr;
        HWND main = program.WaitForMainWindow(e2e::MainTitle("letter.txt"));
        HWND surface = main != nullptr ? e2e::FindEditingSurface(main) : nullptr;
        if (surface == nullptr) {
            checks.Check(false, "the program shows letter.txt in an editing surface");
            checks.Note("windows: " + program.DescribeWindows());
            return nullptr;
        }
        DWORD_PTR result = 0;
        SendMessageTimeoutA(surface, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(newText.c_str()), SMTO_NORMAL,
                            e2e::kMessageTimeoutMs, &result);
        QueryPerformanceCounter(&posted);
        PostMessageA(main, WM_COMMAND, kFileSave, 0);
        return main;
    }

    // How long one undisturbed save takes, from the posted command to the new text on disk.
    double MeasureSave()
    {
        e2e::Program program(args.program);
        LARGE_INTEGER posted;
        HWND main = StartSave(program, posted);
        if (main == nullptr)
            return -1;
        // Polled every millisecond, the size first: it is cheap to ask, the bytes are not.
        bool saved = false;
        double elapsed = 0;
        while (!saved && elapsed < e2e::kDefaultTimeoutMs) {
            WIN32_FILE_ATTRIBUTE_DATA data{};
            saved = GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
                    data.nFileSizeLow == newText.size() && e2e::ReadBytes(path) == newText;
            elapsed = MillisecondsSince(posted);
            if (!saved)
                Sleep(1);
        }
        checks.Check(saved, "an undisturbed save writes the new text");
        checks.Check(TwinsIn(folder).empty(), "an undisturbed save leaves no temporary file beside it");
        program.Kill();
        return elapsed;
    }

    void Run()
    {
        const double saveMs = MeasureSave();
        if (!checks.Check(saveMs >= 0, "one undisturbed save is timed"))
            return;
        checks.Note("one save takes " + std::to_string(static_cast<int>(saveMs)) + " ms here");
        // From the moment of posting to half as long again as a save takes, and a little past.
        const double span = std::max(30.0, 1.5 * saveMs + 10);

        int oldCount = 0, newCount = 0, missing = 0, mixed = 0, litter = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            const DWORD delay = static_cast<DWORD>(span * kill / (kKills - 1));
            e2e::Program program(args.program);
            LARGE_INTEGER posted;
            if (StartSave(program, posted) == nullptr)
                return;
            if (delay > 0)
                Sleep(delay);
            program.Kill();
            const int when = static_cast<int>(MillisecondsSince(posted));

            const std::optional<std::string> left = e2e::ReadBytes(path);
            const std::vector<std::string> twins = TwinsIn(folder);
            std::string verdict;
            if (!left) {
                ++missing;
                verdict = "NO FILE";
            } else if (*left == oldText) {
                ++oldCount;
                verdict = "old text";
            } else if (*left == newText) {
                ++newCount;
                verdict = "new text";
            } else {
                ++mixed;
                verdict = "NEITHER (" + std::to_string(left->size()) + " bytes)";
            }
            litter += static_cast<int>(twins.size());
            e2e::Log("killed " + std::to_string(when) + " ms after the save was posted: " + verdict +
                     (twins.empty() ? "" : ", " + std::to_string(twins.size()) + " temporary file(s) left"));
            // What a cut-short save leaves is litter for this run only.
            for (const std::string& twin : twins)
                DeleteFileA((folder + twin).c_str());
        }
        checks.Note(std::to_string(kKills) + " kills: " + std::to_string(oldCount) + " old text, " +
                    std::to_string(newCount) + " new text, " + std::to_string(missing) + " no file, " +
                    std::to_string(mixed) + " neither; " + std::to_string(litter) + " temporary files left in all");
        checks.Check(missing == 0, "no kill leaves the document's name without a file");
        checks.Check(mixed == 0, "no kill leaves a file that is neither the old text nor the new, byte for byte");
        // Both outcomes must have been reached, or the kills did not fall inside the save.
        checks.Check(oldCount > 0 && newCount > 0, "the kills fell both before the save ended and after it");
    }
};

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    const std::optional<std::string> temp = e2e::TempFolder(checks);
    if (!temp)
        return;
    const std::string folder = *temp + "interrupted-save\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    Scenario scenario{checks, args, folder, folder + "letter.txt"};
    scenario.Run();
    DeleteFileA(scenario.path.c_str());
    for (const std::string& twin : TwinsIn(folder))
        DeleteFileA((folder + twin).c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
