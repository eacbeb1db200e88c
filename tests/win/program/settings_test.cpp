// What the program keeps between runs: the application profile, the workspace store, the
// recent-file list, the window placement, and what the command line does with them.
#include <windows.h>

#include <initializer_list>
#include <vector>

#include "core/command_line.h"
#include "framework/cmd/cmd_ui.h"
#include "framework/files/archive.h"
#include "framework/settings/recent_file_list.h"
#include "framework/settings/settings_store.h"
#include "printer/printed_pages.h"
#include "printer/test_printer.h"
#include "program_fixture.h"
#include "res/resource.h"
#include "support/recording_restart_manager.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace {

// Exercises the program's settings layer through the shared application object and checks each
// result in the current user's registry hive under kAppKey. Small helpers read and write registry
// values directly, so tests can plant values of the wrong type or size and inspect the exact bytes
// that were saved. theApp and its main frame outlive each test. So tests that change m_pMainWnd,
// m_nCmdShow, m_pCmdInfo, the process start line, the restart manager or the policy flags put them
// back before returning. Tests that need an empty recent-file list clear it first.
constexpr char kAppKey[] = "Software\\Local AppWizard-Generated Applications\\Vantor";

// Opens the key read-only under HKEY_CURRENT_USER and closes it again. The result is true only
// when the open succeeds, and a missing key is never created by the check.
bool KeyExists(const std::string& path)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

// Creates the key and any missing parents, then stores the value with whatever type and size the
// caller gives. This lets a test plant a value the program would never write itself. Because
// ASSERT_EQ sits in a void function, a failed create returns early and no value is set.
void SetRawValue(const std::string& keyPath, const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(hKey, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(hKey);
}

// Fixture for every test below. Its SetUp points the profile at the registry, so all profile calls
// land under kAppKey.
class SettingsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Without a registry key the profile calls would not go to the registry paths under
        // kAppKey that the checks in these tests open.
        theApp.SetRegistryKey("Local AppWizard-Generated Applications");
    }

    // The list as read at start-up from this test's clean registry, emptied of what earlier
    // tests of the process may have left in memory.
    static CRecentFileList* FreshRecentFileList()
    {
        // Loading with 10 as the count gives a list of ten slots.
        theApp.LoadStdProfileSettings(10);
        CRecentFileList* pList = theApp.GetRecentFileList();
        // Each Remove(0) shifts the remaining entries up, as the later reopen test shows. Removing
        // the first entry once per slot therefore empties every slot.
        for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
            pList->Remove(0);
        return pList;
    }
};

// A missing value yields the caller's default, and reading alone already creates the section key.
// Integers, strings in nested sections, and binary blobs each read back exactly as written.
TEST_F(SettingsTest, ProfileValuesRoundTripAndMissingOnesGiveTheDefault)
{
    EXPECT_EQ(theApp.GetProfileInt("Settings", "PreviewPages", 7), 7);
    EXPECT_TRUE(KeyExists(std::string(kAppKey) + "\\Settings")) << "reading creates the section";

    EXPECT_TRUE(theApp.WriteProfileInt("Settings", "PreviewPages", 2));
    EXPECT_EQ(theApp.GetProfileInt("Settings", "PreviewPages", 0), 2);
    EXPECT_TRUE(theApp.WriteProfileString("Deep\\Inner", "Name", "value"));
    EXPECT_EQ(theApp.GetProfileString("Deep\\Inner", "Name", "none"), "value");
    EXPECT_TRUE(KeyExists(std::string(kAppKey) + "\\Deep\\Inner"));
    const uint8_t bytes[] = {1, 0, 255, 7};
    EXPECT_TRUE(theApp.WriteProfileBinary("Settings", "Blob", bytes, sizeof(bytes)));
    std::vector<uint8_t> back;
    ASSERT_TRUE(theApp.GetProfileBinary("Settings", "Blob", back));
    EXPECT_EQ(back, std::vector<uint8_t>(bytes, bytes + 4));

    // Values of the wrong kind are not taken.
    SetRawValue(std::string(kAppKey) + "\\Settings", "Text", REG_SZ, "12", 3);
    // A REG_SZ that holds digits is still not an integer. Likewise, the DWORD under PreviewPages
    // is no string, and a string is no blob.
    EXPECT_EQ(theApp.GetProfileInt("Settings", "Text", -1), -1);
    EXPECT_EQ(theApp.GetProfileString("Settings", "PreviewPages", "dflt"), "dflt");
    EXPECT_FALSE(theApp.GetProfileBinary("Settings", "Text", back));
}

// Passing a null text removes a single value. Passing a null entry removes the whole section, but
// only when the section has no subkeys.
TEST_F(SettingsTest, NullTextDeletesTheValueNullEntryDeletesAnEmptySection)
{
    theApp.WriteProfileString("Gone", "A", "1");
    theApp.WriteProfileString("Gone", "A", nullptr);
    EXPECT_EQ(theApp.GetProfileString("Gone", "A", "missing"), "missing");

    theApp.WriteProfileString("Gone", "B", "2");
    EXPECT_TRUE(theApp.WriteProfileString("Gone", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(std::string(kAppKey) + "\\Gone"));

    theApp.WriteProfileString("Parent\\Child", "C", "3");
    // Parent holds only the subkey Child and no values, yet the delete fails and both keys remain.
    EXPECT_FALSE(theApp.WriteProfileString("Parent", nullptr, nullptr)) << "a section with keys stays";
    EXPECT_TRUE(KeyExists(std::string(kAppKey) + "\\Parent\\Child"));
}

// The path names the same key as kAppKey plus Workspace\Test. It uses a different case and a
// trailing backslash, and the registry ignores case.
TEST_F(SettingsTest, WorkspaceStoreKeepsEveryKindAndRejectsDamagedValues)
{
    const std::string path = "SOFTWARE\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\Test\\";
    {
        // A store whose second constructor argument is true is used here only for reading. Its
        // Open on a key that does not exist fails.
        CSettingsStore reader(false, true);
        EXPECT_FALSE(reader.Open(path.c_str())) << "reading never creates";
    }
    CSettingsStore store(false, false);
    ASSERT_TRUE(store.CreateKey(path.c_str()));
    const RECT rect{-5, 10, 800, 600};
    EXPECT_TRUE(store.Write("Int", -3));
    EXPECT_TRUE(store.Write("Text", "hello"));
    EXPECT_TRUE(store.Write("Rect", rect));
    EXPECT_TRUE(store.WriteObject("Object", [](CArchive& ar) { ar.Write("abc", 3); }));
    // Fifteen zero bytes, one short of the four 32-bit fields a RECT holds, are stored as a plain
    // blob.
    const uint8_t fifteen[15] = {};
    EXPECT_TRUE(store.Write("ShortRect", fifteen, sizeof(fifteen)));
    store.Close();

    CSettingsStore reader(false, true);
    ASSERT_TRUE(reader.Open(path.c_str()));
    int i = 0;
    std::string text;
    RECT got{};
    EXPECT_TRUE(reader.Read("Int", i));
    EXPECT_EQ(i, -3);
    EXPECT_TRUE(reader.Read("Text", text));
    EXPECT_EQ(text, "hello");
    ASSERT_TRUE(reader.Read("Rect", got));
    EXPECT_TRUE(EqualRect(&got, &rect));
    EXPECT_FALSE(reader.Read("ShortRect", got)) << "only 16 bytes are a rectangle";
    // Reading "Text" into an int fails because the stored value is a string.
    EXPECT_FALSE(reader.Read("Text", i)) << "a text is no integer";

    std::string loaded;
    EXPECT_TRUE(reader.ReadObject("Object", [&](CArchive& ar) {
        char buffer[3];
        ar.Read(buffer, 3);
        loaded.assign(buffer, 3);
    }));
    EXPECT_EQ(loaded, "abc");
    // A loader that finds too few bytes (a damaged value) fails the read instead of the program.
    EXPECT_FALSE(reader.ReadObject("Rect", [](CArchive& ar) {
        char buffer[64];
        if (ar.Read(buffer, sizeof(buffer)) != sizeof(buffer))
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }));
    reader.Close();

    CSettingsStore writer(false, false);
    ASSERT_TRUE(writer.CreateKey(path.c_str()));
    EXPECT_TRUE(writer.DeleteValue("Int"));
    // The delete takes effect at once: the same store no longer finds the value.
    EXPECT_FALSE(writer.Read("Int", i));
    writer.Close();
    // DeleteKey works with the store already closed. It removes Workspace together with its Test
    // subkey.
    EXPECT_TRUE(writer.DeleteKey("SOFTWARE\\Local AppWizard-Generated Applications\\Vantor\\Workspace"));
    EXPECT_FALSE(KeyExists(std::string(kAppKey) + "\\Workspace"));
}

// The main window is placed at (120,90) with size 700x500, giving the screen rectangle
// (120,90)-(820,590). Storing and loading must return that rectangle unchanged.
TEST_F(SettingsTest, WindowPlacementIsStoredInScreenCoordinatesAndAppliedBeforeCreation)
{
    SetWindowPos(m_pMain->m_hWnd, nullptr, 120, 90, 700, 500, SWP_NOZORDER);
    ASSERT_TRUE(theApp.StoreWindowPlacement(m_pMain->m_hWnd));
    RECT saved{};
    int flags = 0;
    int showCmd = 0;
    ASSERT_TRUE(theApp.LoadWindowPlacement(saved, flags, showCmd));
    EXPECT_EQ(showCmd, SW_SHOWNORMAL);
    RECT actual{};
    GetWindowRect(m_pMain->m_hWnd, &actual);
    EXPECT_TRUE(EqualRect(&saved, &actual));

    CREATESTRUCTA cs{};
    cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    theApp.m_nCmdShow = SW_SHOWNORMAL;
    // With the saved rectangle, x and y become left and top, 120 and 90. cx becomes right minus
    // left, 820-120=700, and cy becomes 590-90=500.
    theApp.ApplyWindowPlacementBeforeCreate(cs);
    EXPECT_EQ(cs.x, 120);
    EXPECT_EQ(cs.y, 90);
    EXPECT_EQ(cs.cx, 700);
    EXPECT_EQ(cs.cy, 500);

    // A rectangle of the wrong size means no saved placement: the defaults stay.
    const uint8_t twelve[12] = {};
    // Twelve bytes hold only three of the four fields, so the load treats this as no placement.
    SetRawValue(std::string(kAppKey) + "\\Workspace\\WindowPlacement", "MainWindowRect", REG_BINARY, twelve, 12);
    CREATESTRUCTA fresh{};
    fresh.x = fresh.y = fresh.cx = fresh.cy = CW_USEDEFAULT;
    theApp.ApplyWindowPlacementBeforeCreate(fresh);
    EXPECT_EQ(fresh.x, CW_USEDEFAULT);
    EXPECT_EQ(fresh.cx, CW_USEDEFAULT);
}

namespace {

// The three placement values as the store keeps them, the rectangle as raw bytes so that a
// damaged one can be written too.
void WritePlacement(const std::vector<uint8_t>& rect, int showCmd = SW_SHOWNORMAL)
{
    const std::string key = std::string(kAppKey) + "\\Workspace\\WindowPlacement";
    SetRawValue(key, "MainWindowRect", REG_BINARY, rect.data(), static_cast<DWORD>(rect.size()));
    const DWORD flags = 0;
    const DWORD show = static_cast<DWORD>(showCmd);
    SetRawValue(key, "Flags", REG_DWORD, &flags, sizeof flags);
    SetRawValue(key, "ShowCmd", REG_DWORD, &show, sizeof show);
}

// Packs each value as four little-endian bytes in the order given, matching RECT's left, top,
// right and bottom. For example, -100 becomes 9C FF FF FF. Three values give a 12-byte,
// deliberately short rectangle.
std::vector<uint8_t> RectBytes(std::initializer_list<int32_t> values)
{
    std::vector<uint8_t> bytes;
    for (const int32_t v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return bytes;
}

}  // namespace

// For each rejected case the window keeps the spot it was moved to before the reload,
// (120,90)-(820,590). The "partly off the left edge" rectangle spans -100 to 600, a width of 700.
// It is shifted to start at 0, so it ends at 700 with the same size.
TEST_F(SettingsTest, PlacementAppliedAgainAfterTheWorkspaceLoadsIgnoresADamagedRectangle)
{
    const struct {
        const char* name;
        std::vector<uint8_t> stored;
        bool applied;
        RECT expected;
    } cases[] = {
        {"normal", RectBytes({200, 150, 900, 650}), true, {200, 150, 900, 650}},
        {"partly off the left edge keeps its size", RectBytes({-100, 150, 600, 650}), true, {0, 150, 700, 650}},
        {"far away", RectBytes({30000, 30000, 30800, 30600}), false, {120, 90, 820, 590}},
        {"inverted", RectBytes({900, 700, 100, 100}), false, {120, 90, 820, 590}},
        {"empty", RectBytes({300, 300, 300, 300}), false, {120, 90, 820, 590}},
        {"wrong size", RectBytes({200, 150, 900}), false, {120, 90, 820, 590}},
    };
    for (const auto& c : cases) {
        // Moving the window back before every case makes the previous case's placement irrelevant.
        // It also gives the rejected cases a known position to compare against.
        SetWindowPos(m_pMain->m_hWnd, nullptr, 120, 90, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        WritePlacement(c.stored);
        // ReloadWindowPlacement returns true only when it moved the window.
        EXPECT_EQ(theApp.ReloadWindowPlacement(m_pMain->m_hWnd), c.applied) << c.name;
        RECT actual{};
        GetWindowRect(m_pMain->m_hWnd, &actual);
        EXPECT_TRUE(EqualRect(&actual, &c.expected))
            << c.name << ": the window is at (" << actual.left << "," << actual.top << ")-(" << actual.right << ","
            << actual.bottom << ")";
    }
}

// A frame created while a far-away or an inverted rectangle is saved must come up exactly where a
// frame with nothing saved does.
TEST_F(SettingsTest, MainWindowCreatedWithADamagedRectangleComesUpAtItsDefaultPlace)
{
    // Where a main window goes with nothing saved.
    theApp.m_pMainWnd = nullptr;
    RECT defaultRect{};
    {
        auto* pFrame = new CMainFrame;
        ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        GetWindowRect(pFrame->m_hWnd, &defaultRect);
        pFrame->DestroyWindow();
    }
    // The two rectangles are one lying entirely off screen and one whose right and bottom edges
    // lie before its left and top.
    for (const auto& stored : {RectBytes({30000, 30000, 30800, 30600}), RectBytes({900, 700, 100, 100})}) {
        WritePlacement(stored);
        theApp.m_pMainWnd = nullptr;
        auto* pFrame = new CMainFrame;
        ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        RECT actual{};
        GetWindowRect(pFrame->m_hWnd, &actual);
        EXPECT_TRUE(EqualRect(&actual, &defaultRect))
            << "(" << actual.left << "," << actual.top << ")-(" << actual.right << "," << actual.bottom
            << "), the default is (" << defaultRect.left << "," << defaultRect.top << ")-(" << defaultRect.right
            << "," << defaultRect.bottom << ")";
        pFrame->DestroyWindow();
    }
    theApp.m_pMainWnd = m_pMain;
}

TEST_F(SettingsTest, AMainWindowLastSeenMaximizedIsMadeMaximizedSoItsFirstShowChangesNoSize)
{
    // Documents opened at start-up lie in the frame before it is first shown: they must already
    // have the size they will be seen in.
    WritePlacement(RectBytes({200, 150, 900, 650}), 3);
    theApp.m_pMainWnd = nullptr;
    const int savedCmdShow = theApp.m_nCmdShow;
    theApp.m_nCmdShow = SW_SHOWNORMAL;
    auto* pFrame = new CMainFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    // LoadFrame turns the requested normal show into a maximized one, and it zooms the frame while
    // the frame is still hidden.
    EXPECT_EQ(theApp.m_nCmdShow, SW_SHOWMAXIMIZED);
    EXPECT_FALSE(IsWindowVisible(pFrame->m_hWnd));
    EXPECT_TRUE(IsZoomed(pFrame->m_hWnd));
    RECT before{};
    GetClientRect(pFrame->m_hWndMDIClient, &before);

    pFrame->ShowWindow(theApp.m_nCmdShow);
    RECT after{};
    GetClientRect(pFrame->m_hWndMDIClient, &after);
    EXPECT_TRUE(IsZoomed(pFrame->m_hWnd));
    // Because the frame was already zoomed, showing it leaves the MDI client area the same size.
    EXPECT_TRUE(EqualRect(&before, &after)) << "the document area was " << before.right << "x" << before.bottom
                                            << " and is " << after.right << "x" << after.bottom;

    pFrame->ShowWindow(SW_RESTORE);
    RECT restored{};
    GetWindowRect(pFrame->m_hWnd, &restored);
    const RECT expected{200, 150, 900, 650};
    EXPECT_TRUE(EqualRect(&restored, &expected))
        << "(" << restored.left << "," << restored.top << ")-(" << restored.right << "," << restored.bottom << ")";
    pFrame->DestroyWindow();
    theApp.m_nCmdShow = savedCmdShow;
    theApp.m_pMainWnd = m_pMain;
}


// Asks first for the type and size only, then reads the bytes into a buffer of that size. A
// missing key, a missing value or a type other than REG_BINARY each yield an empty vector.
std::vector<uint8_t> RawBinary(const std::string& keyPath, const char* name)
{
    HKEY hKey = nullptr;
    std::vector<uint8_t> bytes;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return bytes;
    DWORD size = 0;
    DWORD type = 0;
    if (RegQueryValueExA(hKey, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
        bytes.resize(size);
        RegQueryValueExA(hKey, name, nullptr, nullptr, bytes.data(), &size);
    }
    RegCloseKey(hKey);
    return bytes;
}

// CopyAcceleratorTableA with a null buffer returns the entry count. The second call then fills a
// vector of exactly that many entries. A null table gives an empty vector.
std::vector<ACCEL> Entries(HACCEL hAccel)
{
    const int count = hAccel != nullptr ? CopyAcceleratorTableA(hAccel, nullptr, 0) : 0;
    std::vector<ACCEL> entries(static_cast<std::size_t>(count > 0 ? count : 0));
    if (count > 0)
        CopyAcceleratorTableA(hAccel, entries.data(), count);
    return entries;
}

TEST_F(SettingsTest, KeyboardShortcutsAndBarSummaryAreSavedAndShortcutsComeBackUnlessDamaged)
{
    const std::string keyboard = std::string(kAppKey) + "\\Workspace\\Keyboard-0";
    ASSERT_TRUE(theApp.SaveState(m_pMain));

    // Six bytes an entry: flags, filler, key, command. The first of table 128 is Ctrl+N, New.
    const std::vector<uint8_t> saved = RawBinary(keyboard, "Accelerators");
    // The default table has 18 entries. Each saved entry is an ACCEL in memory order: flags, one
    // filler byte, a two-byte little-endian key and a two-byte little-endian command.
    ASSERT_EQ(saved.size(), 18u * 6u);
    // 0x09 is FVIRTKEY with FCONTROL. The command bytes 00 E1 read as 0xE100, which is 57600, the
    // New command in MakeFileMenu.
    EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 6),
              (std::vector<uint8_t>{0x09, 0x00, 'N', 0x00, 0x00, 0xE1}));
    EXPECT_TRUE(KeyExists(std::string(kAppKey) + "\\Workspace\\ControlBars-Summary"));
    // No bars are saved, but the summary still records the screen size in pixels.
    EXPECT_EQ(theApp.GetProfileInt("Workspace\\ControlBars-Summary", "Bars", -1), 0);
    EXPECT_EQ(theApp.GetProfileInt("Workspace\\ControlBars-Summary", "ScreenCX", -1), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(theApp.GetProfileInt("Workspace\\ControlBars-Summary", "ScreenCY", -1), GetSystemMetrics(SM_CYSCREEN));

    // A customized table: Ctrl+Q for Exit only.
    const uint8_t custom[] = {0x09, 0x00, 'Q', 0x00, 0x41, 0xE1};
    SetRawValue(keyboard, "Accelerators", REG_BINARY, custom, sizeof(custom));
    theApp.LoadState(m_pMain);
    std::vector<ACCEL> loaded = Entries(m_pMain->m_hAccelTable);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].fVirt, 0x09);
    EXPECT_EQ(loaded[0].key, 'Q');
    EXPECT_EQ(loaded[0].cmd, 57665);

    // Damaged tables are skipped: the keys in force stay.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } damaged[] = {
        {"a partial entry", {0x09, 0x00, 'N', 0x00, 0x00}},
        {"unknown flags", {0xE9, 0x00, 'N', 0x00, 0x00, 0xE1}},
        {"no command", {0x09, 0x00, 'N', 0x00, 0x00, 0x00}},
        {"empty", {}},
    };
    // Each damaged table is rejected whole. After every attempt the one Ctrl+Q entry loaded above
    // is still in force.
    for (const auto& d : damaged) {
        SetRawValue(keyboard, "Accelerators", REG_BINARY, d.bytes.data(), static_cast<DWORD>(d.bytes.size()));
        theApp.LoadState(m_pMain);
        loaded = Entries(m_pMain->m_hAccelTable);
        ASSERT_EQ(loaded.size(), 1u) << d.what;
        EXPECT_EQ(loaded[0].cmd, 57665) << d.what;
    }
}

TEST_F(SettingsTest, StartUpReadsTheListWithItsGapsAndExitWritesItBackCompacted)
{
    // Sizes include the terminating zero: 10 characters plus one. File1x matches no slot number,
    // so loading ignores it.
    SetRawValue(std::string(kAppKey) + "\\Recent File List", "File1", REG_SZ, "C:\\one.txt", 11);
    SetRawValue(std::string(kAppKey) + "\\Recent File List", "File3", REG_SZ, "C:\\three.txt", 13);
    SetRawValue(std::string(kAppKey) + "\\Recent File List", "File1x", REG_SZ, "stray", 6);
    theApp.LoadStdProfileSettings(10);
    CRecentFileList* pList = theApp.GetRecentFileList();
    ASSERT_NE(pList, nullptr);
    // FileN fills slot N-1, so the missing File2 leaves slot 1 empty.
    EXPECT_EQ((*pList)[0], "C:\\one.txt");
    EXPECT_EQ((*pList)[1], "");
    EXPECT_EQ((*pList)[2], "C:\\three.txt");

    theApp.m_nNumPreviewPages = 0;
    theApp.SaveStdProfileSettings();
    EXPECT_EQ(theApp.GetProfileString("Recent File List", "File1", ""), "C:\\one.txt");
    // Saving writes each filled slot under its own number, so C:\three.txt stays File3 and no
    // File2 appears.
    EXPECT_EQ(theApp.GetProfileString("Recent File List", "File2", "none"), "none") << "gaps are not written";
    EXPECT_EQ(theApp.GetProfileString("Recent File List", "File3", ""), "C:\\three.txt");
    // The stray File1x is gone, so saving rewrote the whole section rather than only its slots.
    EXPECT_EQ(theApp.GetProfileString("Recent File List", "File1x", "none"), "none") << "the section was renewed";
    EXPECT_EQ(theApp.GetProfileInt("Settings", "PreviewPages", -1), -1) << "0 pages are never written";

    theApp.m_nNumPreviewPages = 2;
    theApp.SaveStdProfileSettings();
    EXPECT_EQ(theApp.GetProfileInt("Settings", "PreviewPages", -1), 2);
}

// The second add names the same file in other letters. It takes the first entry's place instead of
// pushing it down, so slot 1 stays empty.
TEST_F(SettingsTest, OpeningTheSameFileInAnotherCaseLeavesOneEntryWrittenTheNewWay)
{
    TempDir dir;
    WriteFileBytes(dir.File("Case.txt"), "x");
    CRecentFileList* pList = FreshRecentFileList();
    ASSERT_NE(pList, nullptr);

    theApp.AddToRecentFileList(dir.File("Case.txt").c_str());
    std::string other = dir.File("CASE.TXT");
    theApp.AddToRecentFileList(other.c_str());
    EXPECT_EQ((*pList)[1], "");
    EXPECT_TRUE(CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, (*pList)[0].c_str(), -1,
                               dir.File("case.txt").c_str(), -1) == CSTR_EQUAL);
}

// Each open puts its file at the top, giving c, b, a. The MRU commands count from
// ID_FILE_MRU_FILE1 as slot 0.
TEST_F(SettingsTest, RecentFilesComeFromOpensAndSavesAndAFailedReopenRemovesExactlyThatEntry)
{
    TempDir dir;
    CRecentFileList* pList = FreshRecentFileList();
    ASSERT_NE(pList, nullptr);

    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        WriteFileBytes(dir.File(name), name);
        ASSERT_NE(OpenFile(dir.File(name)), nullptr);
    }
    EXPECT_EQ((*pList)[0], dir.File("c.txt"));
    EXPECT_EQ((*pList)[2], dir.File("a.txt"));

    // An already open file is only activated: the list stays as it is.
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 2);
    EXPECT_EQ((*pList)[0], dir.File("c.txt"));

    theApp.CloseAllDocuments(false);
    DeleteFileA(dir.File("b.txt").c_str());
    Prompts().answers = {IDOK};
    // Slot 1 is the deleted b.txt. After the not-found prompt, only that entry is removed: a.txt
    // moves up to slot 1 and slot 2 is left empty.
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    ASSERT_EQ(Prompts().asked.size(), 1u);
    EXPECT_EQ(Prompts().asked[0].text, dir.File("b.txt") + " was not found.");
    EXPECT_EQ((*pList)[0], dir.File("c.txt"));
    EXPECT_EQ((*pList)[1], dir.File("a.txt"));
    EXPECT_EQ((*pList)[2], "");

    // Reopening the second entry moves it to the top.
    m_pMain->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ((*pList)[0], dir.File("a.txt"));
    EXPECT_EQ((*pList)[1], dir.File("c.txt"));

    // Save As puts the new name at the top as well.
    CVantorDoc* pDoc = dynamic_cast<CVantorDoc*>(Template()->GetDocuments().front());
    Prompts().fileNames = {dir.File("d.txt")};
    ASSERT_TRUE(pDoc->DoSave(nullptr));
    EXPECT_EQ((*pList)[0], dir.File("d.txt"));
}

// The File menu as the classic menu shows it: the placeholder between two separators.
HMENU MakeFileMenu()
{
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, 57600, "&New");
    AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hMenu, MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File");
    AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hMenu, MF_STRING, 57665, "E&xit");
    return hMenu;
}

// Reads each item by position. Separators give an empty text. A " (grey)" suffix marks disabled
// items other than separators, so separators never carry the mark.
std::vector<std::string> MenuTexts(HMENU hMenu)
{
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        char text[128] = {};
        GetMenuStringA(hMenu, i, text, sizeof(text), MF_BYPOSITION);
        const UINT state = GetMenuState(hMenu, i, MF_BYPOSITION);
        const bool grayed = (state & MF_SEPARATOR) == 0 && (state & MF_GRAYED) != 0;
        texts.push_back(std::string(text) + (grayed ? " (grey)" : ""));
    }
    return texts;
}

TEST_F(SettingsTest, FileMenuListsTheRecentFilesOrShowsTheGreyPlaceholder)
{
    TempDir dir;
    CRecentFileList* pList = FreshRecentFileList();
    ASSERT_NE(pList, nullptr);

    HMENU hMenu = MakeFileMenu();
    UpdateMenuCommandState(hMenu, m_pMain, true);
    // With an empty list the placeholder stays, disabled and with its own text.
    EXPECT_EQ(MenuTexts(hMenu), (std::vector<std::string>{"&New", "", "Recent File (grey)", "", "E&xit"}));

    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    // The temporary folder becomes the current folder, so a file in it is listed by its bare name.
    // The previous folder is restored at the end.
    SetCurrentDirectoryA(dir.Path().c_str());
    theApp.AddToRecentFileList("C:\\w\\projects\\longdirectory\\x.txt");
    theApp.AddToRecentFileList(dir.File("R&D.txt").c_str());
    UpdateMenuCommandState(hMenu, m_pMain, true);
    // The newest file comes first. Each entry is prefixed with its mnemonic number, and its own
    // '&' is doubled so it is shown rather than taken as a mnemonic. The long path is shortened in
    // the middle. The two entries replace the single placeholder, so the menu grows by one item.
    EXPECT_EQ(MenuTexts(hMenu), (std::vector<std::string>{"&New", "", "&1 R&&D.txt",
                                                          "&2 C:\\w\\...\\longdirectory\\x.txt", "", "E&xit"}));
    // Each listed file carries the command for its slot, so the second entry is ID_FILE_MRU_FILE1
    // + 1.
    EXPECT_EQ(GetMenuItemID(hMenu, 3), ID_FILE_MRU_FILE1 + 1);

    // Emptying the list brings the grey placeholder back at position 2.
    for (int i = 0; i < pList->GetSize(); ++i)
        pList->Remove(0);
    UpdateMenuCommandState(hMenu, m_pMain, true);
    EXPECT_EQ(MenuTexts(hMenu)[2], "Recent File (grey)");
    SetCurrentDirectoryA(cwd);
    DestroyMenu(hMenu);
}

// Only the first file on a line is opened. Upper-case /P is taken as a file to open, not as a
// print request. A missing file or /REGSERVER makes the shell command fail. /dde succeeds without
// a document.
TEST_F(SettingsTest, CommandLineCommandsDoWhatTheyAsk)
{
    TempDir dir;
    WriteFileBytes(dir.File("from command line.txt"), "text");
    const struct {
        const char* name;
        std::string commandLine;
        bool result;
        int documents;
    } cases[] = {
        {"nothing", "", true, 1},
        {"a quoted file with blanks and a surplus one", "\"" + dir.File("from command line.txt") + "\" other.txt", true, 1},
        {"upper-case P is no print request", "/P \"" + dir.File("from command line.txt") + "\"", true, 1},
        {"a missing file", "\"" + dir.File("missing.txt") + "\"", false, 0},
        {"dde", "/dde", true, 0},
        {"register", "/REGSERVER", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no open documents, no current command info and one OK ready for
        // any prompt. This keeps one case's documents and answers from reaching the next.
        theApp.CloseAllDocuments(false);
        theApp.m_pCmdInfo = nullptr;
        Prompts().asked.clear();
        Prompts().answers = {IDOK};
        theApp.SetProcessStart(GetModuleHandleA(nullptr), c.commandLine.c_str(), SW_SHOWNORMAL);
        core::CCommandLineInfo info;
        theApp.ParseCommandLine(info);
        EXPECT_EQ(theApp.ProcessShellCommand(info), c.result);
        EXPECT_EQ(Template()->GetDocuments().size(), static_cast<size_t>(c.documents));
        Prompts().answers.clear();
    }
    // Because the /REGSERVER case ran, the flag stays set. Clearing m_pCmdInfo, setting
    // m_bUserCtrl and an empty start line then return the shared app to a normal run.
    EXPECT_TRUE(theApp.IsRegisterRun()) << "the register request is remembered until exit";
    theApp.m_pCmdInfo = nullptr;
    theApp.m_bUserCtrl = true;
    theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
}


TEST_F(SettingsTest, RestartKeepsTheIdentifierAndStartsANewTextWhenNothingIsRestored)
{
    std::vector<std::string> registered;
    // The recording manager appends one line per registration to registered. This lets the test
    // see exactly what the program registered.
    theApp.SetRestartManager(std::make_unique<RecordingRestartManager>(&registered));
    const std::string id = "0123ABCD-BEEF-cafe-DEAD-01020A0BFF00";
    const std::string commandLine = "/RestartByRestartManager:" + id;
    theApp.SetProcessStart(GetModuleHandleA(nullptr), commandLine.c_str(), SW_SHOWNORMAL);
    core::CCommandLineInfo info;
    theApp.ParseCommandLine(info);
    EXPECT_TRUE(theApp.ProcessShellCommand(info));

    EXPECT_EQ(theApp.GetRestartIdentifier(), id);
    const std::vector<std::string> expected = {commandLine, "recovery callback ping=5000 flags=0"};
    // The program registers the line it was started with, unchanged, and one recovery callback
    // with a 5000 ping and no flags. Nothing was restored, so a single new document is opened.
    EXPECT_EQ(registered, expected) << "the switch is not added twice";
    EXPECT_EQ(Template()->GetDocuments().size(), 1u);
    // Removing the manager and resetting the start line keeps later tests from registering
    // anything.
    theApp.SetRestartManager(nullptr);
    theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
}

TEST_F(SettingsTest, PrintRequestOpensTheFileHiddenAndEndsTheRunWithTheFileOnTopOfTheList)
{
    TempDir dir;
    WriteFileBytes(dir.File("to print.txt"), "print me");
    // The default printer writes what it prints to a file of the test's own.
    ASSERT_EQ(test_printer::Install(test_printer::kPrinterName, test_printer::UnixPath(dir.File("printed.ps"))), "");
    theApp.UpdatePrinterSelection(true);
    theApp.LoadStdProfileSettings(10);
    // Lower-case /p followed by a quoted file is the print request.
    const std::string commandLine = "/p \"" + dir.File("to print.txt") + "\"";
    theApp.SetProcessStart(GetModuleHandleA(nullptr), commandLine.c_str(), SW_SHOWNORMAL);
    core::CCommandLineInfo info;
    theApp.ParseCommandLine(info);
    // The print run reports false so the program ends. The window is hidden, the file is open and
    // on top of the recent list, and one page goes to the default printer with no dialog shown.
    EXPECT_FALSE(theApp.ProcessShellCommand(info)) << "the program ends after printing";
    EXPECT_EQ(theApp.m_nCmdShow, SW_HIDE);
    EXPECT_EQ(theApp.m_pCmdInfo, nullptr) << "the print command is current only while it runs";
    ASSERT_EQ(Template()->GetDocuments().size(), 1u);
    EXPECT_EQ((*theApp.GetRecentFileList())[0], dir.File("to print.txt"));
    EXPECT_EQ(test_printer::CountPrintedPages(dir.File("printed.ps")), 1) << "printed on the default printer";
    EXPECT_TRUE(Prompts().printDialogs.empty()) << "without a dialog";
    theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
}

// Unregistering deletes the whole application key, and it also deletes the parent only when
// nothing else is left under it. The message is shown unless /Embedding is given.
TEST_F(SettingsTest, UnregisterRemovesTheSettingsAndSaysSoAndTheRunWritesNothing)
{
    theApp.WriteProfileInt("Settings", "PreviewPages", 2);
    // The sibling Other keeps the parent key in use during the first case.
    SetRawValue("Software\\Local AppWizard-Generated Applications\\Other", "x", REG_DWORD, "\1\0\0\0", 4);
    const struct {
        const char* commandLine;
        bool parentStays;
        bool message;
    } cases[] = {{"/Unregister", true, true}, {"/unregserver /Embedding", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // Writing PreviewPages again recreates kAppKey each time, so the deletion is seen anew in
        // every case.
        theApp.WriteProfileInt("Settings", "PreviewPages", 2);
        theApp.m_pCmdInfo = nullptr;
        Prompts().asked.clear();
        Prompts().answers = {IDOK};
        theApp.SetProcessStart(GetModuleHandleA(nullptr), c.commandLine, SW_SHOWNORMAL);
        core::CCommandLineInfo info;
        theApp.ParseCommandLine(info);
        EXPECT_FALSE(theApp.ProcessShellCommand(info));
        EXPECT_FALSE(KeyExists(kAppKey));
        // Other is deleted at the end of the first case. In the second case the parent is
        // therefore empty after the application key goes, and it is removed too.
        EXPECT_EQ(KeyExists("Software\\Local AppWizard-Generated Applications"), c.parentStays);
        if (c.message) {
            ASSERT_EQ(Prompts().asked.size(), 1u);
            EXPECT_EQ(Prompts().asked[0].text,
                      "System registry entries have been removed and the INI file (if any) was deleted.");
        } else {
            EXPECT_TRUE(Prompts().asked.empty());
            Prompts().answers.clear();
        }
        EXPECT_TRUE(theApp.IsRegisterRun());
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Local AppWizard-Generated Applications\\Other");
    }
    theApp.m_pCmdInfo = nullptr;
    theApp.m_bUserCtrl = true;
    theApp.SetProcessStart(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
}

TEST_F(SettingsTest, PolicyAgainstRecentDocumentsMeansNoListAndAGreyItem)
{
    // The DWORD 1 is written under the Explorer policy key in the current user's hive.
    // InitApplication then reads it into the application's policy flags.
    SetRawValue("Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", "NoRecentDocsHistory", REG_DWORD,
                "\1\0\0\0", 4);
    theApp.InitApplication();
    theApp.LoadStdProfileSettings(10);
    // With the policy set, no list exists and no recent-file section is read or written. The menu
    // shows only the grey placeholder.
    EXPECT_EQ(theApp.GetRecentFileList(), nullptr);
    EXPECT_FALSE(KeyExists(std::string(kAppKey) + "\\Recent File List")) << "not even read";

    HMENU hMenu = MakeFileMenu();
    UpdateMenuCommandState(hMenu, m_pMain, true);
    EXPECT_EQ(MenuTexts(hMenu)[2], "Recent File (grey)");
    DestroyMenu(hMenu);

    theApp.SaveStdProfileSettings();
    EXPECT_FALSE(KeyExists(std::string(kAppKey) + "\\Recent File List")) << "nor written";
    // Clearing the policy flags lets later tests that reload the settings get a recent-file list
    // again.
    theApp.m_dwPolicies = 0;
}

}  // namespace
