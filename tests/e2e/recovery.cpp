// Recovery after the restart manager, from outside: text typed into an untitled document and into
// an opened file; the restart manager's real end-session messages; the open-document list and the
// auto-save copies they leave; a restart answered Yes (both documents back, recovered), closed by
// the restart manager again; a restart answered No (the file as on disk, the copies gone); and a
// run killed hard, restarted: a new document, nothing asked, and a copy nobody lists left alone.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/driver.h"

namespace {

// The key under HKEY_CURRENT_USER whose sub-keys, each named by a restart identifier, hold the
// open-document lists.
const std::string kAppKey = "Software\\Local AppWizard-Generated Applications\\Vantor";
const char kFileName[] = "recover-me.txt";
const char kOnDisk[] = "as saved on disk\r\n";
const char kTypedIntoFile[] = "typed into the file ";
const char kTypedIntoUntitled[] = "typed into Tessaro1";
const char kRestoreFirstLine[] = "One or more auto-saved documents were found.";
// This is compared exactly with the message box text, CR LF breaks and the double space included.
const char kRestoreQuestion[] =
    "One or more auto-saved documents were found.\r\n"
    "These are more recently saved than the currently open documents and contain changes that were made "
    "before the application closed.\r\n\r\n"
    "Do you want to recover these auto-saved documents?\r\n\r\n"
    "Note that if you choose to recover the auto-saved documents, you must explicitly save them to overwrite "
    "the original documents.  If you choose to not recover the auto-saved versions, they will be deleted.";

// ---- the registry of the prefix's user ----

bool KeyExists(const std::string& path)
{
    // Opening for reading is the whole test. Any failure, not only a missing key, reads as absent.
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The names of the sub-keys of the application key that look like restart identifiers.
std::vector<std::string> ListKeys()
{
    // Sub-keys are read by index until RegEnumKeyExA fails. With no application key, the list is
    // empty.
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return names;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // The length is reset on each pass, because RegEnumKeyExA replaces it with the length of
        // the name it read.
        DWORD length = sizeof(name);
        if (RegEnumKeyExA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const std::string text(name, length);
        // Only 36-character names with hyphens at 8, 13, 18 and 23 are kept, which is the
        // 8-4-4-4-12 layout of a GUID without braces. The characters in between are not checked,
        // and other sub-keys are skipped.
        if (text.size() == 36 && text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-')
            names.push_back(text);
    }
    RegCloseKey(key);
    return names;
}

// Maps each REG_SZ value name to its text; values of other types are left out. A missing key gives
// an empty map.
std::map<std::string, std::string> TextValues(const std::string& path)
{
    std::map<std::string, std::string> values;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        char name[512];
        DWORD nameLength = sizeof(name);
        char data[1024];
        DWORD dataLength = sizeof(data);
        DWORD type = 0;
        // Both lengths are reset on each pass. A value whose name or data does not fit the buffers
        // makes the call fail, and the listing ends there.
        if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataLength) !=
            ERROR_SUCCESS)
            break;
        if (type == REG_SZ)
            values[std::string(name, nameLength)] = std::string(data, strnlen(data, dataLength));
    }
    RegCloseKey(key);
    return values;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Returns everything before the last backslash, so C:\a\b.txt gives C:\a. With no backslash it
// returns an empty string.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Lowers both copies byte by byte and compares them. The unsigned char cast keeps bytes above 0x7F
// valid for tolower.
bool SameText(std::string a, std::string b)
{
    auto lower = [](std::string& s) { std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); }); };
    lower(a);
    lower(b);
    return a == b;
}

// The document windows as seen from outside: caption → text.
std::map<std::string, std::string> SeenDocuments(HWND main)
{
    // Keyed by window caption, so two windows with one caption would leave a single entry. A
    // window without a TessaroText surface maps to "(no surface)".
    std::map<std::string, std::string> seen;
    for (HWND child : e2e::DocumentWindows(main)) {
        HWND surface = e2e::FindDescendant(child, "TessaroText", 0xE900);
        seen[e2e::TitleOf(child)] = surface != nullptr ? e2e::WindowText(surface) : "(no surface)";
    }
    return seen;
}

// Carries the state of the runs. path is fixed at the start. TheList sets id after each
// restart-manager close, and the next restart passes id on the command line.
struct Driver {
    e2e::Checks& checks;
    std::string exe;
    std::string shots;
    std::string path;  // the file document, a Windows path in the prefix's temp folder
    std::string id;    // the identifier of the run the restart manager closed

    void GiveUp(e2e::Program& program, const std::string& shot)
    {
        checks.Note("windows: " + program.DescribeWindows());
        e2e::SaveScreenshot(shots, shot);
    }

    // Types into the active document of main and waits until its surface shows `expected`.
    bool TypeInto(HWND main, const std::string& text, const std::string& expected, const std::string& what)
    {
        // Brings the main window forward and waits for some window of it to hold focus before
        // typing. The wait for the expected text is unchecked; the final Equal gives the result.
        HWND surface = e2e::FindEditingSurface(main);
        if (!checks.Check(surface != nullptr, what + ": the document has an editing surface"))
            return false;
        checks.Check(e2e::FocusWindow(main), what + ": the main window is in front");
        e2e::WaitUntil([&] { return e2e::FocusOf(main) != nullptr; });
        checks.Check(e2e::TypeText(text), what + ": the keys are typed");
        e2e::WaitForText(surface, expected);
        return checks.Equal(e2e::WindowText(surface), expected, what + ": the surface shows the typed text");
    }

    // The restart manager's close of an application: WM_QUERYENDSESSION, then WM_ENDSESSION, both
    // with ENDSESSION_CLOSEAPP. The program must end by itself, without asking anything.
    void CloseByRestartManager(e2e::Program& program, HWND main, const std::string& run)
    {
        DWORD_PTR answer = 0;
        // The query must be delivered and answered TRUE, agreeing to end. The FindDialog call just
        // after it catches any box shown in reply.
        const LRESULT sent = SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_NORMAL,
                                                 e2e::kMessageTimeoutMs, &answer);
        checks.Check(sent != 0 && answer == TRUE, run + ": the query from the restart manager is answered yes");
        checks.Check(program.FindDialog() == nullptr, run + ": the query asks nothing");
        // wParam TRUE tells the program that the session really ends.
        SendMessageTimeoutA(main, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_NORMAL, e2e::kDefaultTimeoutMs,
                            &answer);
        HWND prompt = nullptr;
        // Stops as soon as the process is gone or a dialog appears, so a prompt is reported
        // instead of waited on.
        e2e::WaitUntil([&] { return !program.Running() || (prompt = program.FindDialog()) != nullptr; });
        if (!checks.Check(prompt == nullptr, run + ": the end of the session asks nothing")) {
            checks.Note("it asked: \"" + e2e::DialogText(prompt) + "\"");
            GiveUp(program, "recovery-unexpected-prompt");
        }
        e2e::CheckExitCodeZero(checks, program.WaitForExit(), run + ": WM_ENDSESSION ends the process by itself");
    }

    // The one list the run left: its identifier and its entries.
    std::map<std::string, std::string> TheList(const std::string& run)
    {
        // Exactly one key must exist. With none or several, id keeps its old value and an empty
        // map is returned, which Drive treats as a stop.
        const std::vector<std::string> keys = ListKeys();
        if (!checks.Check(keys.size() == 1, run + ": exactly one open-document list key, named by a restart identifier"))
            return {};
        id = keys[0];
        checks.Note(run + ": list key " + kAppKey + "\\" + id);
        return TextValues(kAppKey + "\\" + id);
    }

    // The restore question of a restarted run, answered with `key` ("Y" or "N").
    bool AnswerRestoreQuestion(e2e::Program& program, const std::string& key, const std::string& run)
    {
        // The text, the buttons and a screenshot are taken before the answer. The key is pressed
        // first. If the box outlives the wait, the Yes or No command is posted to it directly, and
        // only the box's disappearance decides the result.
        HWND box = program.WaitForDialog("Vantor");
        if (!checks.Check(box != nullptr, run + ": the restore question appears, captioned \"Vantor\"")) {
            GiveUp(program, "recovery-no-question");
            return false;
        }
        checks.Equal(e2e::DialogText(box), kRestoreQuestion, run + ": it asks in the program's words");
        checks.Check(e2e::FindDescendant(box, "Button", IDYES) != nullptr &&
                         e2e::FindDescendant(box, "Button", IDNO) != nullptr &&
                         e2e::FindDescendant(box, "Button", IDCANCEL) == nullptr,
                     run + ": with Yes and No only");
        e2e::SaveScreenshot(shots, key == "Y" ? "recovery-question" : "recovery-question-no");
        checks.Check(e2e::FocusWindow(box) && e2e::PressKeys(key), run + ": answered " + key + " from the keyboard");
        if (!e2e::WaitUntil([&] { return !IsWindow(box); })) {
            checks.Note(run + ": the key did not close the box; its button is pressed instead");
            PostMessageA(box, WM_COMMAND, key == "Y" ? IDYES : IDNO, 0);
        }
        return checks.Check(e2e::WaitUntil([&] { return !IsWindow(box); }), run + ": the question goes away");
    }

    // A main window of the program titled by one of `titles`.
    HWND WaitForMainTitled(e2e::Program& program, const std::vector<std::string>& titles, const std::string& run)
    {
        // Tries each title on every poll. The wait also ends when the process exits, which leaves
        // main null.
        HWND main = nullptr;
        e2e::WaitUntil([&] {
            for (const std::string& title : titles) {
                if ((main = program.FindMainWindow(e2e::MainTitle(title))) != nullptr)
                    return true;
            }
            return !program.Running();
        });
        if (!checks.Check(main != nullptr, run + ": the main window shows a document of the run before")) {
            GiveUp(program, "recovery-no-window");
            return nullptr;
        }
        return main;
    }

    // Run 1: type into both documents, then the restart manager ends the program.
    std::map<std::string, std::string> FirstRun(std::string& untitledText, std::string& fileText)
    {
        const std::string run = "run 1";
        e2e::Program program(exe);
        if (!checks.Check(program.Start("\"" + path + "\""), run + ": Tessaro.exe starts with the file"))
            return {};
        HWND main = program.WaitForMainWindow(e2e::MainTitle(kFileName));
        if (!checks.Check(main != nullptr, run + ": the file is open")) {
            GiveUp(program, "recovery-run1-no-window");
            return {};
        }
        // The typed words come before the saved line, where the caret of a freshly opened file
        // sits. The expected text is "typed into the file as saved on disk" with its CR LF.
        fileText = std::string(kTypedIntoFile) + kOnDisk;
        TypeInto(main, kTypedIntoFile, fileText, run + ", the file");
        // Ctrl+N opens Tessaro1 in the same main window. The next TypeInto on main then goes to it
        // as the active document.
        checks.Check(e2e::FocusWindow(main) && e2e::PressKeys("Ctrl+N"), run + ": Ctrl+N for a new document");
        checks.Check(program.WaitForMainWindow(e2e::MainTitle("Tessaro1")) != nullptr, run + ": Tessaro1 is open");
        untitledText = kTypedIntoUntitled;
        TypeInto(main, kTypedIntoUntitled, untitledText, run + ", Tessaro1");
        e2e::SaveScreenshot(shots, "recovery-typed");

        CloseByRestartManager(program, main, run);
        // The restart-manager close must not save. The file must still hold only kOnDisk, and an
        // unreadable file counts as a mismatch.
        checks.Equal(e2e::ReadBytes(path).value_or("(unreadable)"), kOnDisk, run + ": the file on disk is untouched");
        return TheList(run);
    }

    // Checks a list: one entry for Tessaro1 and one for the file, each with a copy holding its text.
    void CheckList(const std::map<std::string, std::string>& list, const std::string& untitledText,
                   const std::string& fileText, const std::string& run)
    {
        checks.Check(list.size() == 2, run + ": the list has two entries (" + std::to_string(list.size()) + ")");
        const auto untitled = list.find("Tessaro1");
        std::string fileCopy;
        // The file's entry is found with SameText, so a difference in letter case alone between
        // the listed path and path does not miss it.
        for (const auto& [name, copy] : list) {
            if (SameText(name, path))
                fileCopy = copy;
        }
        if (!checks.Check(untitled != list.end(), run + ": Tessaro1 is listed under its title"))
            return;
        checks.Check(!fileCopy.empty(), run + ": the file is listed under its path, with a copy");
        const std::string& untitledCopy = untitled->second;
        checks.Check(!untitledCopy.empty(), run + ": Tessaro1 has a copy");
        checks.Equal(e2e::ReadBytes(untitledCopy).value_or("(missing)"), untitledText,
                     run + ": Tessaro1's copy " + untitledCopy + " holds the typed text");
        checks.Equal(e2e::ReadBytes(fileCopy).value_or("(missing)"), fileText,
                     run + ": the file's copy " + fileCopy + " holds the edited text");
        char local[MAX_PATH] = {};
        // Checked only when LOCALAPPDATA is set. Both copies must sit directly in that folder.
        if (GetEnvironmentVariableA("LOCALAPPDATA", local, MAX_PATH) > 0) {
            checks.Check(SameText(FolderOf(untitledCopy), local) && SameText(FolderOf(fileCopy), local),
                         run + ": the copies are in the local application-data folder " + local);
        }
        // ".Tessaro1" is nine characters, so the check reads the last nine characters of the
        // untitled document's copy name.
        checks.Check(untitledCopy.size() > 42 && untitledCopy.substr(untitledCopy.size() - 9) == ".Tessaro1",
                     run + ": a copy's name ends with its document's name");
    }

    // Run 2: restarted, Yes: both documents back, recovered; then the restart manager closes it again.
    std::map<std::string, std::string> SecondRun(const std::string& untitledText, const std::string& fileText)
    {
        const std::string run = "run 2 (Yes)";
        e2e::Program program(exe);
        // Restarts with the identifier read from the previous run's single list key.
        if (!checks.Check(program.Start("/RestartByRestartManager:" + id), run + ": Tessaro.exe restarts"))
            return {};
        if (!AnswerRestoreQuestion(program, "Y", run))
            return {};
        HWND main = WaitForMainTitled(program, {"Tessaro1 [Recovered]", std::string(kFileName) + " [Recovered]"}, run);
        if (main == nullptr)
            return {};
        const std::map<std::string, std::string> seen = SeenDocuments(main);
        const std::map<std::string, std::string> expected = {
            {"Tessaro1 [Recovered]", untitledText}, {std::string(kFileName) + " [Recovered]", fileText}};
        checks.Check(seen == expected, run + ": both documents are back, titled \" [Recovered]\", texts intact");
        if (seen != expected) {
            for (const auto& [caption, text] : seen)
                checks.Note("  seen \"" + caption + "\": \"" + e2e::Escape(text) + "\"");
        }
        // After a Yes, the key of the list that was restored must be gone.
        checks.Check(!KeyExists(kAppKey + "\\" + id), run + ": the list key is consumed by the restart");
        e2e::SaveScreenshot(shots, "recovery-recovered");

        // Still modified: the restart manager's close copies both aside again.
        CloseByRestartManager(program, main, run);
        // The new list has a new identifier, which replaces id for run 3.
        return TheList(run);
    }

    // Run 3: restarted, No: the file from disk, a new Tessaro1, the copies gone.
    void ThirdRun(const std::map<std::string, std::string>& list)
    {
        const std::string run = "run 3 (No)";
        e2e::Program program(exe);
        if (!checks.Check(program.Start("/RestartByRestartManager:" + id), run + ": Tessaro.exe restarts"))
            return;
        // No must give the file as it is on disk and a fresh Tessaro1.
        if (!AnswerRestoreQuestion(program, "N", run))
            return;
        HWND main = WaitForMainTitled(program, {"Tessaro1", kFileName}, run);
        if (main == nullptr)
            return;
        const std::map<std::string, std::string> seen = SeenDocuments(main);
        const std::map<std::string, std::string> expected = {{"Tessaro1", ""}, {kFileName, kOnDisk}};
        checks.Check(seen == expected, run + ": the file as on disk and an empty Tessaro1");
        if (seen != expected) {
            for (const auto& [caption, text] : seen)
                checks.Note("  seen \"" + caption + "\": \"" + e2e::Escape(text) + "\"");
        }
        // The list here is run 2's. An entry with an empty copy path fails, instead of passing
        // because an empty path is no file.
        for (const auto& [name, copy] : list)
            checks.Check(!copy.empty() && !FileExists(copy), run + ": the copy of " + name + " is deleted");
        checks.Check(!KeyExists(kAppKey + "\\" + id), run + ": the list key is consumed");
        e2e::SaveScreenshot(shots, "recovery-declined");

        // After a No nothing is modified, so closing should end the process at once. If a prompt
        // comes anyway, it is answered No so the process can still end.
        program.PostClose(main);
        HWND prompt = nullptr;
        e2e::WaitUntil([&] { return !program.Running() || (prompt = program.FindDialog()) != nullptr; });
        if (!checks.Check(prompt == nullptr, run + ": nothing is modified, closing asks nothing")) {
            checks.Note("it asked: \"" + e2e::DialogText(prompt) + "\"");
            PostMessageA(prompt, WM_COMMAND, IDNO, 0);
        }
        e2e::CheckExitCodeZero(checks, program.WaitForExit(), run + ": WM_CLOSE ends the process");
    }

    // Run 4 and 5: killed hard while modified, then restarted; and a copy no list names.
    void KilledRun(const std::string& copiesFolder)
    {
        // What an interval auto-save of an earlier killed run would have left: a copy, no list entry.
        const std::string orphan = copiesFolder + "\\00112233445566778899aabbCCDDEEFF.Tessaro1";
        // The copy goes in the folder where run 1's copies were, with a name no list holds.
        checks.Check(e2e::WriteBytes(orphan, "left by a killed run"), "an unlisted copy is placed in " + copiesFolder);

        const std::string run = "run 4 (killed)";
        {
            e2e::Program program(exe);
            HWND main = e2e::StartAndWaitForMainWindow(program, checks, "Tessaro1", shots, "recovery-run4");
            if (main == nullptr)
                return;
            TypeInto(main, "never saved", "never saved", run);
            // Killed from outside, so the program runs no end-of-session code and writes no list.
            program.Kill();
            checks.Check(!program.Running(), run + ": the process is killed, no code of ours runs");
        }
        // The check also covers run 3, since any list it failed to consume would still be here.
        const std::vector<std::string> lists = ListKeys();
        checks.Check(lists.empty(), run + ": a killed run leaves no list");

        const std::string restarted = "run 5 (restart after the kill)";
        e2e::Program program(exe);
        // The killed run's own identifier cannot be read from outside; any identifier without a list
        // takes the same path. This one's list was consumed by run 3.
        if (!checks.Check(program.Start("/RestartByRestartManager:" + id), restarted + ": Tessaro.exe restarts"))
            return;
        HWND main = program.WaitForMainWindow(e2e::MainTitle("Tessaro1"));
        if (!checks.Check(main != nullptr, restarted + ": a new document Tessaro1 is shown")) {
            GiveUp(program, "recovery-run5-no-window");
            return;
        }
        checks.Check(program.FindDialog() == nullptr, restarted + ": nothing is asked, no file that is not there is offered");
        const std::map<std::string, std::string> seen = SeenDocuments(main);
        checks.Check(seen == std::map<std::string, std::string>{{"Tessaro1", ""}}, restarted + ": one empty document");
        e2e::SaveScreenshot(shots, "recovery-after-kill");
        e2e::CheckExitCodeZero(checks, program.CloseAndWait(main), restarted + ": WM_CLOSE ends the process, no crash");
        // The unlisted copy must still hold its text after run 5; it is deleted by the test
        // afterwards.
        checks.Equal(e2e::ReadBytes(orphan).value_or("(deleted)"), "left by a killed run",
                     "the unlisted copy is neither offered nor deleted by a run of another identifier");
        DeleteFileA(orphan.c_str());
    }
};

void Drive(const e2e::DriverArguments& args, e2e::Checks& checks)
{
    const auto temp = e2e::TempFolder(checks);
    if (!temp)
        return;
    char longTemp[MAX_PATH] = {};
    // A short 8.3 temp path is turned into its long form. If the call fails, the folder is used as
    // TempFolder gave it.
    const std::string folder =
        GetLongPathNameA(temp->c_str(), longTemp, MAX_PATH) > 0 ? std::string(longTemp) : *temp;
    // id starts empty and is only set by FirstRun's call to TheList.
    Driver driver{checks, args.program, args.screenshots, folder + kFileName, {}};
    if (!checks.Check(e2e::WriteBytes(driver.path, kOnDisk), "test file written: " + driver.path))
        return;

    std::string untitledText;
    std::string fileText;
    const std::map<std::string, std::string> first = driver.FirstRun(untitledText, fileText);
    if (first.empty())
        return;
    driver.CheckList(first, untitledText, fileText, "run 1");
    // std::map orders by name, so this is the folder of the copy whose document name sorts first.
    // KilledRun places its unlisted copy there.
    const std::string copiesFolder = FolderOf(first.begin()->second);

    const std::map<std::string, std::string> second = driver.SecondRun(untitledText, fileText);
    if (second.empty())
        return;
    driver.CheckList(second, untitledText, fileText, "run 2");
    // Run 2's close must have written new copies and removed run 1's. Each old copy path must now
    // be gone.
    for (const auto& [name, copy] : first)
        checks.Check(!FileExists(copy), "run 2: the copy of " + name + " from run 1 was replaced by a new one");

    // The order matters. ThirdRun consumes the list whose id run 2 left, and KilledRun restarts
    // with that same, now list-less id.
    driver.ThirdRun(second);
    driver.KilledRun(copiesFolder);
    DeleteFileA(driver.path.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    return e2e::RunDriver(argc, argv, Drive);
}
