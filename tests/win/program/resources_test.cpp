// The resources of the built Tessaro.exe, read from the executable itself loaded as a data file:
// menus, keys, toolbar, prompts and titles, version block, icons, pictures, About box, manifest.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "framework/res/load_string.h"

namespace {

// The numbers the program's resources are known by, typed here rather than taken from the
// headers the resource script uses, so that a wrong number in the script fails a test.
// Commands of the framework's standard range.
constexpr unsigned ID_FILE_NEW = 57600;
// The file commands take consecutive numbers from ID_FILE_NEW upwards. Each constant is compared
// with what the executable stores, so a constant typed wrong here fails its test just as a wrong
// number in the script would.
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_CLOSE = 57602;
constexpr unsigned ID_FILE_SAVE = 57603;
constexpr unsigned ID_FILE_SAVE_AS = 57604;
constexpr unsigned ID_FILE_PAGE_SETUP = 57605;
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;
constexpr unsigned ID_FILE_PRINT_DIRECT = 57608;
constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
// The recent-file commands run from 57616 to 57631: 57616 + 9 = 57625 is the tenth and 57616 + 15
// = 57631 the sixteenth. The prompt test samples the first, the tenth and the last of that range.
constexpr unsigned ID_FILE_MRU_FILE1 = 57616;
constexpr unsigned ID_FILE_MRU_FILE10 = 57625;
constexpr unsigned ID_FILE_MRU_FILE16 = 57631;
constexpr unsigned ID_EDIT_CLEAR = 57632;
constexpr unsigned ID_EDIT_CLEAR_ALL = 57633;
constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_CUT = 57635;
constexpr unsigned ID_EDIT_FIND = 57636;
constexpr unsigned ID_EDIT_PASTE = 57637;
constexpr unsigned ID_EDIT_REPEAT = 57640;
constexpr unsigned ID_EDIT_REPLACE = 57641;
constexpr unsigned ID_EDIT_SELECT_ALL = 57642;
constexpr unsigned ID_EDIT_UNDO = 57643;
constexpr unsigned ID_EDIT_REDO = 57644;
constexpr unsigned ID_WINDOW_NEW = 57648;
constexpr unsigned ID_WINDOW_ARRANGE = 57649;
constexpr unsigned ID_WINDOW_TILE_HORZ = 57651;
constexpr unsigned ID_WINDOW_TILE_VERT = 57652;
constexpr unsigned ID_WINDOW_SPLIT = 57653;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_NEXT_PANE = 57680;
constexpr unsigned ID_PREV_PANE = 57681;
// Bars, which double as the commands that show and hide them.
constexpr unsigned ID_VIEW_TOOLBAR = 59392;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;
[[maybe_unused]] constexpr unsigned IDW_MENU_BAR = 59398;
// Status-bar indicators.
constexpr unsigned ID_INDICATOR_EXT = 59136;
constexpr unsigned ID_INDICATOR_CAPS = 59137;
constexpr unsigned ID_INDICATOR_NUM = 59138;
constexpr unsigned ID_INDICATOR_SCRL = 59139;
constexpr unsigned ID_INDICATOR_OVR = 59140;
constexpr unsigned ID_INDICATOR_REC = 59141;
// The program's own commands.
constexpr unsigned ID_VIEW_CUSTOMIZE_BARS = 126;
constexpr unsigned ID_WINDOW_LIST_DIALOG = 131;
constexpr unsigned ID_SKIN_WINDOWS_2000 = 205;
constexpr unsigned ID_SKIN_OFFICE_XP = 206;
constexpr unsigned ID_SKIN_WINDOWS_XP = 207;
constexpr unsigned ID_SKIN_OFFICE_2003 = 208;
constexpr unsigned ID_SKIN_VS_2005 = 209;
constexpr unsigned ID_SKIN_VS_2008 = 210;
constexpr unsigned ID_SKIN_OFFICE_2007_BLUE = 215;
constexpr unsigned ID_SKIN_OFFICE_2007_BLACK = 216;
constexpr unsigned ID_SKIN_OFFICE_2007_SILVER = 217;
constexpr unsigned ID_SKIN_OFFICE_2007_AQUA = 218;
constexpr unsigned ID_SKIN_WINDOWS_7 = 219;
// ID_SKIN_FIRST and ID_SKIN_LAST bound the range that the prompt check treats as promptless. That
// range also covers 211 to 214, which no constant here names.
constexpr unsigned ID_SKIN_FIRST = 205;
constexpr unsigned ID_SKIN_LAST = 219;
// Menus, keys, toolbars, pictures, dialogs and strings.
constexpr unsigned IDR_EDIT_POPUP_MENU = 119;
// This one number names several resources of different types: a menu, the accelerator table, a
// toolbar, a bitmap, a string and an icon. Each lookup below pairs the number with its own
// resource type.
constexpr unsigned IDR_MAINFRAME = 128;
constexpr unsigned IDR_MAINFRAME_HICOLOR = 129;
constexpr unsigned IDR_TESSARO_DOCTYPE = 130;
constexpr unsigned IDR_SKIN_MENU = 200;
constexpr unsigned IDB_PICTURE = 310;
constexpr unsigned IDR_PICTURE_PNG = 311;
constexpr unsigned IDI_SMALL = 313;
constexpr unsigned IDI_ABOUT = 314;
// IDD_ABOUT and IDP_OLE_INIT_FAILED share 100 without clashing, because one is looked up as a
// dialog and the other as a string.
constexpr unsigned IDD_ABOUT = 100;
constexpr unsigned IDP_OLE_INIT_FAILED = 100;
constexpr unsigned IDS_STATUS_PANE1 = 122;
constexpr unsigned IDS_STATUS_PANE2 = 123;
constexpr unsigned IDS_TOOLBAR_STANDARD = 124;
constexpr unsigned IDS_TOOLBAR_CUSTOMIZE = 125;
constexpr unsigned IDS_EDIT_MENU = 306;
constexpr unsigned IDS_APP_TITLE = 57344;
constexpr unsigned IDS_IDLE_MESSAGE = 57345;

// A custom resource type number, passed through MAKEINTRESOURCEA like the standard types.
// ToolbarWords reads it as raw bytes, since no loader for it is called here.
constexpr WORD kToolbarType = 241;

// <build>/tests/win/program_tests.exe -> <build>/Tessaro.exe
std::string ProgramPath()
{
    // Finds the directory of the running test executable and climbs two levels to reach the
    // program. If GetModuleFileNameA fails, length is 0 and dir is empty. find_last_of then
    // returns npos, npos + 1 wraps to 0, and the erase leaves dir empty, so the relative path is
    // resolved against the current directory.
    char self[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dir(self, length);
    dir.erase(dir.find_last_of("\\/") + 1);
    const std::string relative = dir + "..\\..\\Tessaro.exe";
    char full[MAX_PATH] = "";
    const DWORD fullLength = GetFullPathNameA(relative.c_str(), MAX_PATH, full, nullptr);
    // Falls back to the unresolved relative path when GetFullPathNameA fails (0) or needs a buffer
    // of MAX_PATH or more. The loader can still try that path, and the failure message prints it.
    return fullLength > 0 && fullLength < MAX_PATH ? std::string(full, fullLength) : relative;
}

// Looks up a resource by name and type and copies its bytes into a vector. Both names may be
// integer ids made with MAKEINTRESOURCEA or strings such as "PNG". It returns an empty vector when
// the resource is absent or cannot be locked, and every caller treats empty as failure.
std::vector<std::uint8_t> RawResource(HMODULE module, LPCSTR name, LPCSTR type)
{
    HRSRC found = FindResourceA(module, name, type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(loaded));
    if (data == nullptr) return {};
    return std::vector<std::uint8_t>(data, data + SizeofResource(module, found));
}

unsigned Word(const std::vector<std::uint8_t>& data, std::size_t offset)
{
    // Reads a little-endian 16-bit value; bytes 0x34, 0x12 give 0x1234. Past the end it returns
    // 0xFFFFFFFF, which no 16-bit value can equal, so comparisons against expected values fail
    // instead of reading outside the data.
    return offset + 2 <= data.size() ? unsigned(data[offset] | (data[offset + 1] << 8)) : 0xFFFFFFFFu;
}

std::uint32_t Dword(const std::vector<std::uint8_t>& data, std::size_t offset)
{
    // The bounds check covers all four bytes first, so neither inner Word call can return its
    // sentinel. Past the end the whole result is 0xFFFFFFFF.
    return offset + 4 <= data.size() ? std::uint32_t(Word(data, offset) | (Word(data, offset + 2) << 16)) : 0xFFFFFFFFu;
}

// A UTF-16 string stored in a resource, as ASCII; offset moves past its terminator.
std::string WideText(const std::vector<std::uint8_t>& data, std::size_t& offset)
{
    // Reads 16-bit units until a zero unit or the end of the data. For example, bytes 41 00 62 00
    // 00 00 give "Ab" and move offset forward by 6. Units of 128 or more become '?', so only ASCII
    // text compares exactly.
    std::string text;
    for (unsigned c; (c = Word(data, offset)) != 0 && c != 0xFFFFFFFFu; offset += 2)
        text += c < 128 ? char(c) : '?';
    // Steps past the terminator even when the loop stopped at the end of the data. A later read at
    // the new offset then sees the sentinel.
    offset += 2;
    return text;
}

// Escapes tabs and newlines so that failure messages keep each string on one line. Applying it to
// both sides of a comparison keeps the comparison exact.
std::string Printable(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// Loads the executable once for the whole suite and shares the handle among every test through the
// static members.
class ResourceTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_path = ProgramPath();
        // Loading as a data file maps the executable's resources for reading without running any
        // of its code or resolving its imports.
        s_module = LoadLibraryExA(s_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        // The error is captured straight after the load so that later calls cannot overwrite it
        // before SetUp reports it.
        s_error = GetLastError();
    }

    static void TearDownTestSuite()
    {
        if (s_module != nullptr) FreeLibrary(s_module);
        s_module = nullptr;
    }

    void SetUp() override
    {
        // Each test stops here with the path and error when the load failed, instead of passing a
        // null module to the resource calls.
        ASSERT_NE(s_module, nullptr) << "cannot load " << s_path << " as a data file (error " << s_error
                                     << "); build the Tessaro target first";
    }

    static HMODULE s_module;
    static std::string s_path;
    static DWORD s_error;
};

HMODULE ResourceTest::s_module = nullptr;
std::string ResourceTest::s_path;
DWORD ResourceTest::s_error = 0;

// ---------------------------------------------------------------------------------------------
// Menus, written as the lines a walk of the loaded menu prints: two spaces per level, then
// "text >" for a popup, "text #id" for an item, "----" for a separator, " grayed" when grayed.

struct MenuRow {
    int depth;
    // A null text marks a separator; a row with text and id 0 marks a popup. Every other row is a
    // command item with that id.
    const char* text;  // nullptr: separator
    unsigned id;       // 0 with text: popup
    bool grayed = false;
};

std::string Line(int depth, const std::string& body)
{
    // Indents two spaces per level: depth 2 gives four spaces before the body.
    return std::string(2 * depth, ' ') + body;
}

// Renders the expected table in exactly the format WalkMenu prints, so a menu can be compared line
// by line as strings. For example, {1, "&New\tCtrl+N", ID_FILE_NEW} becomes "  &New\tCtrl+N
// #57600", with the tab written as \t.
std::vector<std::string> Lines(const std::vector<MenuRow>& rows)
{
    std::vector<std::string> lines;
    for (const MenuRow& row : rows) {
        if (row.text == nullptr) lines.push_back(Line(row.depth, "----"));
        else if (row.id == 0) lines.push_back(Line(row.depth, Printable(row.text) + " >"));
        else lines.push_back(Line(row.depth, Printable(row.text) + " #" + std::to_string(row.id) +
                                                (row.grayed ? " grayed" : "")));
    }
    return lines;
}

// Walks the menu depth-first. Each popup prints its own line before its children, giving the same
// pre-order in which the tables list their rows.
void WalkMenu(HMENU menu, int depth, std::vector<std::string>& lines)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        // cch gives the buffer capacity in characters, which for the ANSI call equals its size in
        // bytes.
        info.cch = sizeof text;
        // TRUE makes the index a position rather than a command id, so items sharing an id and
        // items without one are still read in order.
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) {
            lines.push_back(Line(depth, "(unreadable item)"));
            continue;
        }
        std::string body;
        // The menu loader marks every separator disabled itself; only items carry a state.
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        if (separator) body = "----";
        else if (info.hSubMenu != nullptr) body = Printable(text) + " >";
        else body = Printable(text) + " #" + std::to_string(info.wID);
        if (!separator && (info.fState & MF_GRAYED)) body += " grayed";
        // Anything else (checked, default, radio, breaks...) is not in the table.
        const UINT otherState = separator ? 0 : info.fState & ~UINT(MFS_GRAYED);
        const UINT otherType = info.fType & ~UINT(MFT_SEPARATOR | MF_POPUP);
        char extra[64];
        if (otherState != 0) {
            std::snprintf(extra, sizeof extra, " state=0x%X", otherState);
            body += extra;
        }
        if (otherType != 0) {
            std::snprintf(extra, sizeof extra, " type=0x%X", otherType);
            body += extra;
        }
        lines.push_back(Line(depth, body));
        // The recursion goes through the popup's own submenu handle, which the menu owns, so only
        // the top-level menu is destroyed later.
        if (info.hSubMenu != nullptr) WalkMenu(info.hSubMenu, depth + 1, lines);
    }
}

// Concatenates the parts in the order given, so shared blocks such as the View and Skin menus
// appear where they are listed.
std::vector<MenuRow> Join(std::initializer_list<std::vector<MenuRow>> parts)
{
    std::vector<MenuRow> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The toolbar item is stored under a placeholder text inside its popup. The prompt check therefore
// exempts its id.
const std::vector<MenuRow> kViewMenu = {
    {0, "&View", 0},
    {1, "&Toolbars and Docking Windows", 0},
    {2, "<placeholder>", ID_VIEW_TOOLBAR},
    {1, "&Status Bar", ID_VIEW_STATUS_BAR},
};

const std::vector<MenuRow> kSkinMenu = {
    {0, "&Skin", 0},
    {1, "Windows &2000", ID_SKIN_WINDOWS_2000},
    {1, "Office &XP", ID_SKIN_OFFICE_XP},
    {1, "&Windows XP", ID_SKIN_WINDOWS_XP},
    {1, "Office 200&3", ID_SKIN_OFFICE_2003},
    {1, "Visual Studio 200&5", ID_SKIN_VS_2005},
    {1, "Visual Studio 200&8", ID_SKIN_VS_2008},
    {1, "Office 200&7", 0},
    {2, "&Blue Style", ID_SKIN_OFFICE_2007_BLUE},
    {2, "B&lack Style", ID_SKIN_OFFICE_2007_BLACK},
    {2, "&Silver Style", ID_SKIN_OFFICE_2007_SILVER},
    {2, "&Aqua Style", ID_SKIN_OFFICE_2007_AQUA},
};

// The frame's menu without an open document. The recent-file item must load grayed.
const std::vector<MenuRow> kMainMenu = Join({
    {
        {0, "&File", 0},
        {1, "&New\tCtrl+N", ID_FILE_NEW},
        {1, "&Open...\tCtrl+O", ID_FILE_OPEN},
        {1, "&Close", ID_FILE_CLOSE},
        {1, nullptr, 0},
        {1, "P&rint Setup...", ID_FILE_PRINT_SETUP},
        {1, nullptr, 0},
        {1, "Recent File", ID_FILE_MRU_FILE1, true},
        {1, nullptr, 0},
        {1, "E&xit", ID_APP_EXIT},
    },
    kViewMenu,
    kSkinMenu,
    {
        {0, "&Help", 0},
        {1, "&About Vantor...", ID_APP_ABOUT},
    },
});

// The menu used while a document is open, with Edit and Window popups added around the same View
// and Skin blocks.
const std::vector<MenuRow> kDocumentMenu = Join({
    {
        {0, "&File", 0},
        {1, "&New\tCtrl+N", ID_FILE_NEW},
        {1, "&Open...\tCtrl+O", ID_FILE_OPEN},
        {1, "&Close", ID_FILE_CLOSE},
        {1, "&Save\tCtrl+S", ID_FILE_SAVE},
        {1, "Save &As...", ID_FILE_SAVE_AS},
        {1, nullptr, 0},
        {1, "&Print...\tCtrl+P", ID_FILE_PRINT},
        {1, "Print Pre&view", ID_FILE_PRINT_PREVIEW},
        {1, "P&rint Setup...", ID_FILE_PRINT_SETUP},
        {1, nullptr, 0},
        {1, "Recent File", ID_FILE_MRU_FILE1, true},
        {1, nullptr, 0},
        {1, "E&xit", ID_APP_EXIT},
        {0, "&Edit", 0},
        {1, "&Undo\tCtrl+Z", ID_EDIT_UNDO},
        {1, nullptr, 0},
        {1, "Cu&t\tCtrl+X", ID_EDIT_CUT},
        {1, "&Copy\tCtrl+C", ID_EDIT_COPY},
        {1, "&Paste\tCtrl+V", ID_EDIT_PASTE},
        {1, "Select A&ll\tCtrl+A", ID_EDIT_SELECT_ALL},
        {1, nullptr, 0},
        {1, "&Find...\tCtrl+F", ID_EDIT_FIND},
        {1, "F&ind Next\tF3", ID_EDIT_REPEAT},
        {1, "R&eplace\tCtrl+H", ID_EDIT_REPLACE},
    },
    kViewMenu,
    kSkinMenu,
    {
        {0, "&Window", 0},
        {1, "&New Window", ID_WINDOW_NEW},
        {0, "&Help", 0},
        {1, "&About Tessaro...", ID_APP_ABOUT},
    },
});

// A single top-level popup whose items are the clipboard commands and Select All.
const std::vector<MenuRow> kEditContextMenu = {
    {0, "Edit", 0},
    {1, "Cu&t\tCtrl+X", ID_EDIT_CUT},
    {1, "&Copy\tCtrl+C", ID_EDIT_COPY},
    {1, "&Paste\tCtrl+V", ID_EDIT_PASTE},
    {1, nullptr, 0},
    {1, "Select A&ll\tCtrl+A", ID_EDIT_SELECT_ALL},
};

// A flat list: every item is at depth 0 with no popup. It is also the only table with
// ID_SKIN_WINDOWS_7.
const std::vector<MenuRow> kSkinListMenu = {
    {0, "Office 2007 (&Blue Style)", ID_SKIN_OFFICE_2007_BLUE},
    {0, "Office 2007 (B&lack Style)", ID_SKIN_OFFICE_2007_BLACK},
    {0, "Office 2007 (&Silver Style)", ID_SKIN_OFFICE_2007_SILVER},
    {0, "Office 2007 (&Aqua Style)", ID_SKIN_OFFICE_2007_AQUA},
    {0, "Win&dows 7", ID_SKIN_WINDOWS_7},
};

struct MenuCase {
    unsigned id;
    const std::vector<MenuRow>* rows;
};

// Pairs each menu id with its expected table. Both the menu comparison and the prompt check
// iterate this list.
const MenuCase kMenus[] = {
    {IDR_MAINFRAME, &kMainMenu},
    {IDR_TESSARO_DOCTYPE, &kDocumentMenu},
    {IDR_EDIT_POPUP_MENU, &kEditContextMenu},
    {IDR_SKIN_MENU, &kSkinListMenu},
};

std::vector<std::string> LoadedMenuLines(HMODULE module, unsigned id)
{
    std::vector<std::string> lines;
    // Returns no lines when the menu cannot be loaded, which the test reports as a load failure. A
    // loaded menu is destroyed after the walk.
    HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(id));
    if (menu == nullptr) return lines;
    WalkMenu(menu, 0, lines);
    DestroyMenu(menu);
    return lines;
}

std::string Listing(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_F(ResourceTest, MenusMatchTheCommandTable)
{
    for (const MenuCase& menu : kMenus) {
        SCOPED_TRACE("menu " + std::to_string(menu.id));
        const std::vector<std::string> actual = LoadedMenuLines(s_module, menu.id);
        const std::vector<std::string> expected = Lines(*menu.rows);
        // ASSERT returns from the whole test body, so menus listed after one that fails to load
        // are not checked in that run.
        ASSERT_FALSE(actual.empty()) << "menu cannot be loaded";
        // Compares only up to the shorter length, so every mismatching line is reported. The size
        // check after the loop then prints the full loaded menu when lines are missing or extra.
        for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
            EXPECT_EQ(actual[i], expected[i]) << "line " << i;
        EXPECT_EQ(actual.size(), expected.size()) << "loaded menu:\n" << Listing(actual);
    }
}

// ---------------------------------------------------------------------------------------------
// Keys

TEST_F(ResourceTest, AcceleratorTableHoldsTheEighteenKeysInStoredOrder)
{
    // Compared index by index, so the order of entries in the stored table matters as much as
    // their contents. Undo, Cut, Copy and Paste each appear twice under different keys.
    const ACCEL expected[] = {
        {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
        {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
        {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
        {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
        {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
        {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
        {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
        {FVIRTKEY | FCONTROL, 'A', ID_EDIT_SELECT_ALL},
        {FVIRTKEY | FCONTROL, 'F', ID_EDIT_FIND},
        {FVIRTKEY, VK_F3, ID_EDIT_REPEAT},
        {FVIRTKEY | FCONTROL, 'H', ID_EDIT_REPLACE},
        {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
        {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
        {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {FVIRTKEY, VK_F6, ID_NEXT_PANE},
        {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
    };
    HACCEL table = LoadAcceleratorsA(s_module, MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    // With a null buffer, CopyAcceleratorTableA returns the number of entries. That count sizes
    // the vector for the second call.
    const int count = CopyAcceleratorTableA(table, nullptr, 0);
    // std::max guards the size against a negative count.
    std::vector<ACCEL> actual(static_cast<std::size_t>(std::max(count, 0)));
    CopyAcceleratorTableA(table, actual.data(), count);
    DestroyAcceleratorTable(table);

    ASSERT_EQ(actual.size(), std::size(expected));
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(actual[i].fVirt, expected[i].fVirt);
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].cmd, expected[i].cmd);
    }
}

// ---------------------------------------------------------------------------------------------
// Toolbar and pictures

std::vector<unsigned> ToolbarWords(HMODULE module, unsigned id)
{
    // Splits the resource into little-endian 16-bit words. A trailing odd byte is dropped, and a
    // missing resource gives an empty list.
    const auto data = RawResource(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(kToolbarType));
    std::vector<unsigned> words;
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) words.push_back(Word(data, i));
    return words;
}

TEST_F(ResourceTest, ToolbarsHoldTheTenSlotsOfTheStandardBar)
{
    // version, button width, height, slot count, then the slots (0: separator)
    const std::vector<unsigned> expected = {1, 16, 15, 10,
                                            ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0,
                                            ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                            ID_FILE_PRINT, ID_APP_ABOUT};
    // The normal toolbar and the high-colour toolbar must describe the same buttons in the same
    // order.
    for (unsigned id : {IDR_MAINFRAME, IDR_MAINFRAME_HICOLOR}) {
        SCOPED_TRACE("toolbar " + std::to_string(id));
        EXPECT_EQ(ToolbarWords(s_module, id), expected);
    }
}

struct BitmapHeader {
    long width = 0;
    long height = 0;
    unsigned bitCount = 0;
    unsigned compression = 0;
};

BitmapHeader HeaderOf(const std::vector<std::uint8_t>& dib)
{
    BitmapHeader header;
    // Accepts only a header whose size field is 40, the plain BITMAPINFOHEADER. Anything else
    // leaves every field 0, so each later comparison fails.
    if (Dword(dib, 0) != 40) return header;
    // Width and height are read as signed 32-bit values, so a negative height survives the
    // conversion to long.
    header.width = static_cast<std::int32_t>(Dword(dib, 4));
    header.height = static_cast<std::int32_t>(Dword(dib, 8));
    header.bitCount = Word(dib, 14);
    header.compression = Dword(dib, 16);
    return header;
}

TEST_F(ResourceTest, BitmapsHaveTheirSizesAndColourDepths)
{
    struct Case {
        unsigned id;
        long width, height;
        unsigned bitCount;
    };
    // A width of 128 is the eight toolbar buttons at 16 pixels each. The test below checks the
    // same relation against the slot list.
    const Case cases[] = {
        {IDR_MAINFRAME, 128, 15, 4},
        {IDR_MAINFRAME_HICOLOR, 128, 15, 24},
        {IDB_PICTURE, 48, 48, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        // Type 2 is the standard bitmap resource type, whose data starts directly with the info
        // header.
        const BitmapHeader header = HeaderOf(RawResource(s_module, MAKEINTRESOURCEA(c.id), MAKEINTRESOURCEA(2)));
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.bitCount, c.bitCount);
        EXPECT_EQ(header.compression, unsigned(BI_RGB));

        // The raw header is checked first, then the loaded bitmap, which must report the same
        // dimensions.
        HANDLE image = LoadImageA(s_module, MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(image, nullptr);
        BITMAP bitmap{};
        GetObjectA(image, sizeof bitmap, &bitmap);
        DeleteObject(image);
        EXPECT_EQ(bitmap.bmWidth, c.width);
        EXPECT_EQ(bitmap.bmHeight, c.height);
    }
}

// One colour value per pixel of a bottom-up 4- or 24-bit DIB, top row first.
std::vector<std::vector<std::uint32_t>> Pixels(const std::vector<std::uint8_t>& dib)
{
    const BitmapHeader header = HeaderOf(dib);
    std::vector<std::vector<std::uint32_t>> rows;
    // Only 4- and 24-bit data are decoded. Any other depth, including the zero of a rejected
    // header, gives no rows.
    if (header.bitCount != 4 && header.bitCount != 24) return rows;
    const std::size_t width = static_cast<std::size_t>(header.width);
    const std::size_t height = static_cast<std::size_t>(std::abs(header.height));
    // Rows are padded to a multiple of 4 bytes. Width 128 at 4 bits needs (512 + 31) / 32 * 4 = 64
    // bytes, at 24 bits (3072 + 31) / 32 * 4 = 384 bytes, and width 48 at 4 bits needs 24 bytes.
    const std::size_t stride = ((width * header.bitCount + 31) / 32) * 4;
    // For 4-bit images, a 16-entry table of 4-byte colours sits between the header and the pixel
    // bits. 24-bit images are read as having no table.
    const std::size_t bits = 40 + (header.bitCount == 4 ? 16 * 4 : 0);
    // Data too short for every row yields no rows rather than a partial image.
    if (dib.size() < bits + stride * height) return rows;
    for (std::size_t y = 0; y < height; ++y) {
        // The rows are stored bottom-up, so output row y comes from stored row height - 1 - y.
        const std::uint8_t* row = dib.data() + bits + stride * (height - 1 - y);
        std::vector<std::uint32_t> pixels;
        for (std::size_t x = 0; x < width; ++x) {
            // In 4-bit data the high nibble of each byte is the left pixel of the pair. In 24-bit
            // data the bytes are blue, green, red, packed here as B | G << 8 | R << 16.
            if (header.bitCount == 4) pixels.push_back(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
            else pixels.push_back(row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16));
        }
        rows.push_back(pixels);
    }
    return rows;
}

TEST_F(ResourceTest, ToolbarImagesAreEightDifferentPictures)
{
    const auto slots = ToolbarWords(s_module, IDR_MAINFRAME);
    ASSERT_GE(slots.size(), 4u);
    // Counts the nonzero slots after the four header words, 8 for the standard bar. Each button
    // needs its own 16-pixel-wide cell.
    const auto buttons = std::count_if(slots.begin() + 4, slots.end(), [](unsigned id) { return id != 0; });

    for (unsigned id : {IDR_MAINFRAME, IDR_MAINFRAME_HICOLOR}) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        const auto pixels = Pixels(RawResource(s_module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2)));
        ASSERT_EQ(pixels.size(), 15u);
        ASSERT_EQ(pixels[0].size(), std::size_t(16 * buttons)) << "one 16x15 cell per button";

        std::vector<std::vector<std::uint32_t>> cells;
        for (long cell = 0; cell < buttons; ++cell) {
            std::vector<std::uint32_t> image;
            for (const auto& row : pixels) image.insert(image.end(), row.begin() + 16 * cell, row.begin() + 16 * cell + 16);
            // The top-left pixel is taken as the cell's background. More than 20 pixels must
            // differ from it for the cell to count as a drawn picture.
            const std::uint32_t background = image.front();
            EXPECT_GT(std::count_if(image.begin(), image.end(), [&](std::uint32_t p) { return p != background; }), 20)
                << "cell " << cell << " is nearly empty";
            // Each cell is compared with every earlier cell, so two buttons sharing one picture
            // fail with both cell numbers.
            for (std::size_t other = 0; other < cells.size(); ++other)
                EXPECT_NE(image, cells[other]) << "cells " << other << " and " << cell << " are the same picture";
            cells.push_back(image);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Strings

struct StringCase {
    unsigned id;
    // A null text means the string must be absent, not empty.
    const char* text;  // nullptr: no such string
};

void ExpectStrings(HMODULE module, const std::vector<StringCase>& cases)
{
    for (const StringCase& c : cases) {
        SCOPED_TRACE("string " + std::to_string(c.id));
        std::string text;
        // The boolean result is taken as whether the string exists in the module.
        const bool found = LoadStringFromModule(module, c.id, text);
        if (c.text == nullptr) {
            EXPECT_FALSE(found) << "unexpected \"" << Printable(text) << "\"";
        } else {
            EXPECT_TRUE(found);
            // Both sides are escaped, so a newline in a mismatch shows as \n in the message.
            EXPECT_EQ(Printable(text), Printable(c.text));
        }
    }
}

TEST_F(ResourceTest, PromptStringsReadAsStored)
{
    // Most prompts hold a status-bar text and, after a newline, a tooltip.
    ExpectStrings(s_module, {
        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_FILE_OPEN, "Open an existing document\nOpen"},
        {ID_FILE_CLOSE, "Close the active document\nClose"},
        {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
        {ID_FILE_PAGE_SETUP, "Change the printing options\nPage Setup"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
        {ID_FILE_PRINT_DIRECT, "Print the active document using current options\nQuick Print"},
        {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
        {ID_FILE_MRU_FILE1, "Open this document"},
        {ID_FILE_MRU_FILE10, "Open this document"},
        {ID_FILE_MRU_FILE16, "Open this document"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_EDIT_CLEAR, "Erase the selection\nErase"},
        {ID_EDIT_CLEAR_ALL, "Erase everything\nErase All"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
        {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
        {ID_EDIT_REPEAT, "Repeat the last action\nRepeat"},  // Find Next: not a find-specific text
        {ID_EDIT_REPLACE, "Replace specific text with different text\nReplace"},
        {ID_EDIT_UNDO, "Undo the last action\nUndo"},
        {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
        {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
        {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
        {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {ID_WINDOW_TILE_VERT, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
        {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
        {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle Status Bar"},
        {ID_WINDOW_LIST_DIALOG, "&Windows..."},  // no newline: the prompt is the item text itself
        {ID_VIEW_TOOLBAR, nullptr},
        {ID_VIEW_CUSTOMIZE_BARS, nullptr},
        {ID_SKIN_WINDOWS_2000, nullptr},
        {ID_SKIN_VS_2008, nullptr},
        {ID_SKIN_OFFICE_2007_AQUA, nullptr},
        {ID_SKIN_WINDOWS_7, nullptr},
    });
}

TEST_F(ResourceTest, TitleAndIdentityStrings)
{
    // The document type string has seven newline-separated fields; the first, fourth and fifth are
    // empty.
    ExpectStrings(s_module, {
        {IDP_OLE_INIT_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {IDS_STATUS_PANE1, "Pane 1"},
        {IDS_STATUS_PANE2, "Pane 2"},
        {IDS_TOOLBAR_STANDARD, "Standard"},
        {IDS_TOOLBAR_CUSTOMIZE, "Customize..."},
        {IDR_MAINFRAME, "Tessaro Editor"},
        {IDR_TESSARO_DOCTYPE, "\nTessaro\nTessaro\n\n\nTessaro.Document\nTessaro.Document"},
        {IDS_EDIT_MENU, "Edit"},
        {IDS_APP_TITLE, "Vantor"},
        {IDS_IDLE_MESSAGE, "Ready"},
    });
}

TEST_F(ResourceTest, FrameworkStringsComeWithTheProgram)
{
    // The number-only entries have no named constant here. Their texts must load from the
    // program's own module.
    ExpectStrings(s_module, {
        {ID_INDICATOR_EXT, "EXT"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_INDICATOR_OVR, "OVR"},
        {ID_INDICATOR_REC, "REC"},
        {61184, "Change the window size"},
        {61190, "Close the active window and prompts to save the documents"},
        {61202, "Restore the window to normal size"},
        {61203, "Activate Task List"},
        {61215, "Activate this window"},
        {61445, "Close print preview mode\nCancel Preview"},
        {61705, "Command failed."},
        {61707, "System registry entries have been removed and the INI file (if any) was deleted."},
    });
}

// Every command on a menu or a button has a status prompt, except those the table gives none:
// the bar list placeholder and the looks.
TEST_F(ResourceTest, EveryMenuCommandHasItsPromptAndEveryButtonItsTooltip)
{
    // These ids must have no prompt string; every other command on a menu must have one.
    auto promptless = [](unsigned id) {
        return id == ID_VIEW_TOOLBAR || (id >= ID_SKIN_FIRST && id <= ID_SKIN_LAST);
    };
    for (const MenuCase& menu : kMenus) {
        for (const MenuRow& row : *menu.rows) {
            // Separators and popups carry no command and are skipped.
            if (row.text == nullptr || row.id == 0) continue;
            SCOPED_TRACE(Printable(row.text) + " in menu " + std::to_string(menu.id));
            std::string prompt;
            // Comparing the result with !promptless checks both directions: a missing prompt
            // fails, and so does a prompt on an exempt command. Commands on several menus are
            // checked once per occurrence.
            EXPECT_EQ(LoadStringFromModule(s_module, row.id, prompt), !promptless(row.id));
        }
    }
    const auto slots = ToolbarWords(s_module, IDR_MAINFRAME);
    // Starts after the four header words and skips separator slots.
    for (std::size_t i = 4; i < slots.size(); ++i) {
        if (slots[i] == 0) continue;
        SCOPED_TRACE("button " + std::to_string(slots[i]));
        std::string prompt;
        ASSERT_TRUE(LoadStringFromModule(s_module, slots[i], prompt));
        const auto newline = prompt.find('\n');
        ASSERT_NE(newline, std::string::npos);
        // Text must follow the newline, otherwise the button would have an empty tooltip.
        EXPECT_GT(prompt.size(), newline + 1) << "empty tooltip";
    }
}

// ---------------------------------------------------------------------------------------------
// Version block

class VersionBlock {
public:
    explicit VersionBlock(const std::string& path)
    {
        DWORD ignored = 0;
        // A size of zero leaves the data empty, so Loaded reports false. The tests assert Loaded
        // before calling Query.
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        if (size == 0) return;
        m_data.resize(size);
        if (!GetFileVersionInfoA(path.c_str(), 0, size, m_data.data())) m_data.clear();
    }

    bool Loaded() const { return !m_data.empty(); }

    const void* Query(const std::string& key, UINT& length)
    {
        void* value = nullptr;
        length = 0;
        // length is reset first, so it reads 0 whenever the lookup fails and null is returned.
        if (!VerQueryValueA(m_data.data(), key.c_str(), &value, &length)) return nullptr;
        return value;
    }

private:
    std::vector<char> m_data;
};

TEST_F(ResourceTest, VersionBlockFixedPart)
{
    VersionBlock block(s_path);
    ASSERT_TRUE(block.Loaded());
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(block.Query("\\", length));
    ASSERT_NE(fixed, nullptr);
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    // The fixed part must start with the signature value before any other field is trusted.
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    // Masking by the valid-flags mask requires that the debug flag be the only valid flag set.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, DWORD(VS_FF_DEBUG));
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    EXPECT_EQ(fixed->dwFileSubtype, 0u);

    const auto* translation = static_cast<const WORD*>(block.Query("\\VarFileInfo\\Translation", length));
    ASSERT_NE(translation, nullptr);
    // Four bytes hold one pair of 16-bit values: a language and a code page.
    ASSERT_EQ(length, 4u) << "one translation";
    // Language 0x0409 and code page 0x04B0 (1200) together form the "040904B0" key that the
    // strings test reads under StringFileInfo.
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 0x04B0);
}

TEST_F(ResourceTest, VersionBlockStrings)
{
    const std::pair<const char*, const char*> expected[] = {
        {"FileDescription", "Edit text, source code and more with this tool."},
        {"FileVersion", "1.0.0.1"},
        {"InternalName", "Tessaro.exe"},
        {"OriginalFilename", "Tessaro.exe"},
        {"ProductName", "Tessaro Text Editor"},
        {"ProductVersion", "1.0.0.1"},
        {"CompanyName", "Tessaro Editor developers"},
        {"LegalCopyright", "Copyright (C) 2026 Tessaro Editor developers"},
    };
    VersionBlock block(s_path);
    ASSERT_TRUE(block.Loaded());
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        UINT length = 0;
        // Each value is looked up under the language and code page key checked by the fixed-part
        // test.
        const auto* text = static_cast<const char*>(block.Query(std::string("\\StringFileInfo\\040904B0\\") + key, length));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, value);
    }
}

// ---------------------------------------------------------------------------------------------
// Icons

struct IconImage {
    unsigned size;
    unsigned bitCount;
    // Orders images by size, then by bit count. The sorted loaded list can then be compared with
    // expected lists written in that order.
    bool operator<(const IconImage& other) const { return std::tie(size, bitCount) < std::tie(other.size, other.bitCount); }
    bool operator==(const IconImage& other) const { return size == other.size && bitCount == other.bitCount; }
};

// Lets the test framework print an image as, for example, "16x16 4-bit" when two lists differ.
void PrintTo(const IconImage& image, std::ostream* out)
{
    *out << image.size << "x" << image.size << " " << image.bitCount << "-bit";
}

TEST_F(ResourceTest, IconsHoldTheirImagesAndLoadAtEachSize)
{
    struct Case {
        unsigned id;
        std::vector<IconImage> images;
    };
    const Case cases[] = {
        {IDR_MAINFRAME, {{32, 32}}},
        {IDR_TESSARO_DOCTYPE, {{16, 4}, {16, 8}, {32, 4}, {32, 8}}},
        {IDI_SMALL, {{16, 4}, {32, 4}}},
        {IDI_ABOUT, {{32, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("icon " + std::to_string(c.id));
        // The group lists its images; each image's own header must say the same.
        const auto group = RawResource(s_module, MAKEINTRESOURCEA(c.id), MAKEINTRESOURCEA(14));
        ASSERT_GE(group.size(), 6u);
        const unsigned count = Word(group, 4);
        std::vector<IconImage> images;
        for (unsigned i = 0; i < count; ++i) {
            const std::size_t entry = 6 + 14 * i;
            // Byte 0 of an entry is the width, where 0 stands for 256. The bit count is the word
            // at offset 6.
            const IconImage listed{group[entry] == 0 ? 256u : group[entry], Word(group, entry + 6)};
            images.push_back(listed);
            EXPECT_EQ(group[entry + 1], group[entry]) << "square";
            // Byte 2 is the palette size: 16 for 4-bit images and 0 for every other depth here.
            EXPECT_EQ(group[entry + 2], listed.bitCount == 4 ? 16 : 0) << "colour count";

            // The word at offset 12 is the id of the image itself, stored as type 3. That data
            // starts with a bitmap header.
            const auto dib = RawResource(s_module, MAKEINTRESOURCEA(Word(group, entry + 12)), MAKEINTRESOURCEA(3));
            const BitmapHeader header = HeaderOf(dib);
            EXPECT_EQ(header.width, long(listed.size));
            // An icon image's header gives twice the real height, because the colour rows are
            // followed by the mask rows.
            EXPECT_EQ(header.height, 2 * long(listed.size)) << "colour and mask";
            EXPECT_EQ(header.bitCount, listed.bitCount);
            // In 32-bit images the fourth byte of each 4-byte pixel is alpha. Only the first size
            // * size pixels after the 40-byte header are read, and only when the data is long
            // enough for all of them.
            if (listed.bitCount == 32 && dib.size() >= 40 + 4 * listed.size * listed.size) {
                // The alpha channel must carry the shape: some pixels clear, some opaque.
                bool clear = false, opaque = false;
                for (std::size_t p = 0; p < listed.size * listed.size; ++p) {
                    clear |= dib[40 + 4 * p + 3] == 0;
                    opaque |= dib[40 + 4 * p + 3] == 255;
                }
                EXPECT_TRUE(clear && opaque) << "alpha channel unused";
            }
        }
        // The group may list its images in any order; only the set of sizes and depths must match.
        std::sort(images.begin(), images.end());
        EXPECT_EQ(images, c.images);

        for (const IconImage& image : c.images) {
            const int size = static_cast<int>(image.size);
            // Each listed size is requested explicitly, and the colour bitmap of the icon returned
            // must have exactly that size.
            HANDLE icon = LoadImageA(s_module, MAKEINTRESOURCEA(c.id), IMAGE_ICON, size, size, 0);
            ASSERT_NE(icon, nullptr) << "at " << size;
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info));
            BITMAP colour{};
            GetObjectA(info.hbmColor, sizeof colour, &colour);
            EXPECT_EQ(colour.bmWidth, size);
            EXPECT_EQ(colour.bmHeight, size);
            // GetIconInfo creates the colour and mask bitmaps, so they are deleted here along with
            // the icon.
            if (info.hbmColor) DeleteObject(info.hbmColor);
            if (info.hbmMask) DeleteObject(info.hbmMask);
            DestroyIcon(static_cast<HICON>(icon));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// PNG picture, About box, manifest

TEST_F(ResourceTest, PngPictureIs32By32Rgba)
{
    const auto png = RawResource(s_module, MAKEINTRESOURCEA(IDR_PICTURE_PNG), "PNG");
    // 33 bytes cover the 8-byte signature, the first chunk's 4-byte length and 4-byte type, its 13
    // data bytes and its 4-byte CRC.
    ASSERT_GE(png.size(), 33u);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
    // The first chunk's type sits at offset 12, after the signature and the length word.
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    // PNG stores multi-byte numbers big-endian, unlike the resource formats read by Word and
    // Dword.
    auto bigEndian = [&](std::size_t at) {
        return std::uint32_t(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    };
    // Width is at offset 16 and height at offset 20, the first two fields of the header chunk.
    EXPECT_EQ(bigEndian(16), 32u);
    EXPECT_EQ(bigEndian(20), 32u);
    EXPECT_EQ(png[24], 8) << "bits per channel";
    EXPECT_EQ(png[25], 6) << "colour type: RGBA";
}

TEST_F(ResourceTest, AboutDialogTemplate)
{
    // Type 5 is the dialog resource type.
    const auto dialog = RawResource(s_module, MAKEINTRESOURCEA(IDD_ABOUT), MAKEINTRESOURCEA(5));
    ASSERT_GE(dialog.size(), 26u);
    // An extended template starts with version 1 and the 0xFFFF marker. Style is at offset 12,
    // then the control count at 16, x and y at 18 and 20, and width and height at 22 and 24.
    ASSERT_EQ(Word(dialog, 0), 1u) << "extended template";
    ASSERT_EQ(Word(dialog, 2), 0xFFFFu);
    EXPECT_EQ(Dword(dialog, 12), 0x80C800C8u) << "style";
    EXPECT_EQ(Word(dialog, 16), 4u) << "controls: icon, two texts, Close";
    EXPECT_EQ(Word(dialog, 18), 0u);
    EXPECT_EQ(Word(dialog, 20), 0u);
    EXPECT_EQ(Word(dialog, 22), 291u);
    EXPECT_EQ(Word(dialog, 24), 79u);
    std::size_t at = 26;
    // A single zero word means the dialog names no menu and no class; each read moves past its
    // terminator.
    EXPECT_EQ(WideText(dialog, at), "") << "menu";
    EXPECT_EQ(WideText(dialog, at), "") << "class";
    EXPECT_EQ(WideText(dialog, at), "About Tessaro...");
    // The point size is read without moving. The 6 bytes skipped are the point size plus the
    // weight, italic and charset fields, which leaves the offset at the font name.
    EXPECT_EQ(Word(dialog, at), 9u) << "point size";
    at += 6;
    EXPECT_EQ(WideText(dialog, at), "MS Shell Dlg");
}

TEST_F(ResourceTest, ManifestRunsAsInvokerAndIsDpiAware)
{
    // Manifest resource type 24 with id 1; its bytes are read as narrow text.
    const auto data = RawResource(s_module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_FALSE(data.empty());
    const std::string manifest(data.begin(), data.end());
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("uiAccess=\"false\""), std::string::npos);
    const auto open = manifest.find("<dpiAware");
    ASSERT_NE(open, std::string::npos);
    // Takes the text between the end of the opening dpiAware tag and the closing tag, which must
    // be exactly "true". If the closing tag is missing, find returns npos and the substring runs
    // to the end of the manifest.
    const auto textStart = manifest.find('>', open) + 1;
    EXPECT_EQ(manifest.substr(textStart, manifest.find("</dpiAware>", textStart) - textStart), "true");
    // The manifest must not mention the common-controls assembly anywhere.
    EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos) << "no common-controls dependency";
}

}  // namespace
