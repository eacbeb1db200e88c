// A new document: the user types two lines with a tab and sees exactly what was typed.
#include <cstdio>
#include <string>

#include "support/driver.h"

namespace {

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    e2e::Program program(args.program.c_str());
    const std::string shots = args.screenshots;

    HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", shots, "typing");
    if (main == nullptr)
        return;

    HWND surface = e2e::FindEditingSurface(main);
    if (!checks.Check(surface != nullptr, "the document window holds an EDIT surface with id 0xE900"))
        return;
    checks.Equal(e2e::WindowText(surface), "", "a new document starts empty");

    // Only the main window is brought forward: giving the surface its focus is the program's job.
    checks.Check(e2e::FocusWindow(main), "the main window is the foreground window");
    if (!checks.Check(e2e::WaitUntil([&] { return e2e::FocusOf(main) == surface; }),
                      "the editing surface has the keyboard focus"))
        return;

    const std::string expected = "Hello\tWorld\r\nSecond line";
    checks.Check(e2e::TypeText("Hello\tWorld\nSecond line"), "the keys are accepted by SendInput");
    e2e::WaitForText(surface, expected);
    checks.Equal(e2e::WindowText(surface), expected, "the surface shows exactly what was typed");
    checks.Check(e2e::SaveScreenshot(shots, "typing"), "screenshot \"typing\" saved");

    // The typed text is not saved: if closing asks about it, the answer is No, as a person
    // leaving a scratch note would give.
    program.PostClose(main);
    HWND prompt = nullptr;
    e2e::WaitUntil([&] { return !program.Running() || (prompt = program.FindDialog()) != nullptr; });
    if (prompt != nullptr) {
        checks.Equal(e2e::DialogText(prompt), "Save changes to Tessaro1?", "closing asks whether to save the text");
        e2e::SaveScreenshot(shots, "typing-save-prompt");
        checks.Check(e2e::FocusWindow(prompt) && e2e::PressKeys("N"), "the prompt is answered No from the keyboard");
    }
    e2e::CheckExitCodeZero(checks, program.WaitForExit(), "WM_CLOSE ends the process");
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
