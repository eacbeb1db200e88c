// Saving on a nearly full disk, from outside: a file of 88,290 bytes on a small volume with
// 40 KiB left is opened, 100,000 bytes are pasted at its start, and it is saved with Ctrl+S. The
// new text does not fit even in place of the old one, so writing over the file would cut it and
// stop half-way; the save must instead fail with the disk-full message, once, and leave the file
// byte for byte as it was, with no temporary twin; the window keeps the changed text, still
// modified, which closing the program shows by asking to save it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/driver.h"

namespace {

constexpr int kSkipped = 77;  // ctest's "skipped" for this driver

std::string Lines(size_t size)
{
    return e2e::NumberedLines(size, "line ", " of the notes kept on a small disk");
}

std::vector<std::string> TwinsIn(const std::string& folder)
{
    return e2e::FilesIn(folder, "MFC*.tmp");
}

struct Scenario {
    e2e::Checks& checks;
    e2e::Program& program;
    std::string shots;
    std::string folder;  // on the small volume, with its trailing backslash
    std::string path;
    std::string old;

    void GiveUp(const std::string& shot)
    {
        checks.Note("windows: " + program.DescribeWindows());
        e2e::SaveScreenshot(shots, shot);
    }

    void Run()
    {
        HWND main = program.WaitForMainWindow(e2e::MainTitle("notes.txt"));
        if (!checks.Check(main != nullptr, "the main window shows notes.txt")) {
            GiveUp("full_disk-no-window");
            return;
        }
        HWND surface = e2e::FindEditingSurface(main);
        if (!checks.Check(surface != nullptr, "the document window holds an EDIT surface"))
            return;
        checks.Check(e2e::WindowText(surface) == old, "the surface shows the file");
        if (!checks.Check(e2e::FocusWindow(surface), "the surface has the keyboard focus")) {
            GiveUp("full_disk-no-focus");
            return;
        }
        const std::string pasted = Lines(100000);
        checks.Check(e2e::SetClipboardText(pasted), "100,000 bytes of lines are put on the clipboard");
        checks.Check(e2e::PressKeys("Ctrl+Home") && e2e::PressKeys("Ctrl+V"), "they are pasted at the start");
        const std::string edited = pasted + old;
        e2e::WaitUntil([&] { return e2e::WindowText(surface).size() == edited.size(); });
        checks.Check(e2e::WindowText(surface) == edited, "the surface shows the change");

        checks.Check(e2e::FocusWindow(main) && e2e::PressKeys("Ctrl+S"), "Ctrl+S is pressed");
        HWND box = program.WaitForDialog("Vantor");
        if (!checks.Check(box != nullptr, "the save brings up a message")) {
            GiveUp("full_disk-no-message");
            return;
        }
        checks.Equal(e2e::DialogText(box), "Disk full while accessing " + path + ".", "the message");
        checks.Check(e2e::SaveScreenshot(shots, "full_disk_message"), "screenshot \"full_disk_message\" saved");
        checks.Check(e2e::FocusWindow(box) && e2e::PressKeys("Enter"), "the message is closed with Enter");
        checks.Check(e2e::WaitUntil([&] { return !IsWindow(box); }), "the message goes away");
        // A second message would come at once; give it time to show.
        Sleep(1500);
        HWND again = program.FindDialog();
        checks.Check(again == nullptr, "the failure is reported exactly once" +
                                           (again != nullptr ? " (another box: \"" + e2e::DialogText(again) + "\")"
                                                             : std::string()));
        if (again != nullptr) {
            e2e::FocusWindow(again);
            e2e::PressKeys("Enter");
        }

        checks.Check(e2e::ReadBytes(path) == old, "the file on the full disk is byte for byte as it was (" +
                                                     std::to_string(e2e::ReadBytes(path).value_or("").size()) +
                                                     " bytes, " + std::to_string(old.size()) + " before)");
        checks.Check(TwinsIn(folder).empty(), "no temporary twin MFC*.tmp is left beside it");
        checks.Check(e2e::WindowText(surface) == edited, "the window still shows the changed text");
        checks.Check(e2e::SaveScreenshot(shots, "full_disk_after"), "screenshot \"full_disk_after\" saved");

        // Still modified: closing asks to save it. No leaves the file alone.
        program.PostClose(main);
        HWND prompt = program.WaitForDialog("Vantor");
        if (checks.Check(prompt != nullptr, "closing the program asks about the unsaved change")) {
            checks.Equal(e2e::DialogText(prompt), "Save changes to notes.txt?", "the question");
            checks.Check(e2e::FocusWindow(prompt) && e2e::PressKeys("N"), "the question is answered No");
        }
        e2e::CheckExitCodeZero(checks, program.WaitForExit(), "the program ends after No");
        checks.Check(e2e::ReadBytes(path) == old, "the file is still as it was after the program ended");
    }
};

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    const char* volume = std::getenv("TESSARO_SMALL_VOLUME");
    const std::string folder = std::string(volume) + "full-disk\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "notes.txt";
    const std::string filler = folder + "filler.bin";
    const std::string old = Lines(88290);
    if (!checks.Check(e2e::WriteBytes(path, old), "an 88,290-byte file is written on the small volume: " + path))
        return;
    ULARGE_INTEGER available{};
    if (!checks.Check(GetDiskFreeSpaceExA(volume, &available, nullptr, nullptr) && available.QuadPart > 40960,
                      "the small volume has room for a filler"))
        return;
    e2e::WriteBytes(filler, std::string(static_cast<size_t>(available.QuadPart - 40960), 'f'));
    GetDiskFreeSpaceExA(volume, &available, nullptr, nullptr);
    checks.Check(available.QuadPart < old.size(),
                 "the volume is nearly full: " + std::to_string(available.QuadPart) + " bytes left");

    e2e::Program program(args.program);
    if (checks.Check(program.Start(path), "Tessaro.exe starts with " + path)) {
        Scenario scenario{checks, program, args.screenshots, folder, path, old};
        scenario.Run();
    }
    program.Kill();
    DeleteFileA(filler.c_str());
    DeleteFileA(path.c_str());
    for (const std::string& twin : TwinsIn(folder))
        DeleteFileA((folder + twin).c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    const char* volume = std::getenv("TESSARO_SMALL_VOLUME");
    if (volume == nullptr || *volume == '\0') {
        std::printf("SKIP no small volume was mounted for this run (tools/test mounts one where the machine "
                    "allows it); the in-process tests simulate the full volume instead\n");
        return kSkipped;
    }
    return e2e::RunDriver(argc, argv, Drive);
}
