// A damaged saved window rectangle is ignored at start-up: after a clean first start shows where
// the main window goes by default, a rectangle far outside every monitor and an inverted one are
// written into the registry before the next starts, and each time the window comes up at the
// default place, at its default size.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/driver.h"

namespace {

const char kPlacementKey[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\WindowPlacement";

std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// The three placement values, the rectangle as the 16 little-endian bytes the store keeps.
bool WritePlacement(const RECT& rect)
{
    std::vector<uint8_t> bytes;
    for (const LONG v : {rect.left, rect.top, rect.right, rect.bottom})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    HKEY hKey = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kPlacementKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const DWORD flags = 0;
    const DWORD show = SW_SHOWNORMAL;
    const bool ok =
        RegSetValueExA(hKey, "MainWindowRect", 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())) ==
            ERROR_SUCCESS &&
        RegSetValueExA(hKey, "Flags", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flags), sizeof flags) ==
            ERROR_SUCCESS &&
        RegSetValueExA(hKey, "ShowCmd", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&show), sizeof show) ==
            ERROR_SUCCESS;
    RegCloseKey(hKey);
    return ok;
}

// One start: the main window's rectangle once it is up, or nothing (already reported).
std::optional<RECT> StartAndMeasure(e2e::Checks& checks, const e2e::DriverArguments& args, const std::string& shot)
{
    e2e::Program program(args.program);
    HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", args.screenshots, shot);
    if (main == nullptr)
        return std::nullopt;
    // Let the start-up finish its work (the placement is applied while the frame is created).
    e2e::WaitUntil([&] { return IsWindowVisible(main) != FALSE; });
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, program.ProcessId())) {
        WaitForInputIdle(process, 5000);
        CloseHandle(process);
    }
    RECT rect{};
    GetWindowRect(main, &rect);
    checks.Check(e2e::SaveScreenshot(args.screenshots, shot), "screenshot \"" + shot + "\" saved");
    e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), "WM_CLOSE ends the process");
    return rect;
}

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    // A clean prefix: nothing saved yet, so the window goes where the system puts a new one.
    const auto home = StartAndMeasure(checks, args, "placement_default");
    if (!home)
        return;
    checks.Note("default place " + Describe(*home));
    checks.Check(home->right - home->left > 200 && home->bottom - home->top > 150,
                 "the default window has a usable size " + Describe(*home));

    const struct {
        const char* name;
        RECT saved;
        const char* shot;
    } cases[] = {
        {"far outside every monitor", {30000, 30000, 30800, 30600}, "placement_far_away"},
        {"inverted", {900, 700, 100, 100}, "placement_inverted"},
    };
    for (const auto& c : cases) {
        if (!checks.Check(WritePlacement(c.saved), std::string("a ") + c.name + " rectangle " + Describe(c.saved) +
                                                       " is written before the start"))
            continue;
        const auto rect = StartAndMeasure(checks, args, c.shot);
        if (!rect)
            continue;
        checks.Check(EqualRect(&*rect, &*home) != FALSE, std::string("with the ") + c.name +
                                                              " rectangle the window comes up at the default place " +
                                                              Describe(*home) + " (is " + Describe(*rect) + ")");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
