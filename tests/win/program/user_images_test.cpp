// The user images file: loaded at start-up from the current directory, written back when the
// main window closes after its images were edited or added to, left alone when nothing changed
// or when it cannot be replaced; and a toolbar's saved state, with its text labels and the
// buttons of its resource, across a restart.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/bar_state.h"
#include "core/bmp_reader.h"
#include "framework/bars/toolbar_images.h"
#include "framework/customize/command_catalogue.h"
#include "program_fixture.h"
#include "res/resource.h"
#include "support/scripted_prompts.h"
#include "support/temp_dir.h"

namespace {

constexpr char kWorkspace[] = "Software\\Local AppWizard-Generated Applications\\Vantor\\Workspace\\";
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;

// A 24-bit bitmap file of `count` 16x16 images side by side, written byte by byte: image i is
// filled with 0x10 * (i + 1) in all three colours; the top-left pixel of every image is the
// see-through silver 0xC0C0C0. `extra` bytes of zeros pad the end (files that tools write).
std::string UserImagesFile(int count, size_t extra = 0)
{
    const int width = 16 * count;
    const int height = 16;
    const int row = (width * 3 + 3) & ~3;
    std::string bytes;
    const auto u16 = [&](uint16_t v) { bytes += static_cast<char>(v & 0xFF); bytes += static_cast<char>(v >> 8); };
    const auto u32 = [&](uint32_t v) { u16(static_cast<uint16_t>(v & 0xFFFF)); u16(static_cast<uint16_t>(v >> 16)); };
    bytes += "BM";
    u32(static_cast<uint32_t>(54 + row * height + extra));
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<uint32_t>(width));
    u32(height);
    u16(1);
    u16(24);
    u32(0);
    u32(static_cast<uint32_t>(row * height));
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const char shade = static_cast<char>(0x10 * (x / 16 + 1));
            const bool corner = x % 16 == 0 && y == 0;
            for (int c = 0; c < 3; ++c)
                bytes += corner ? static_cast<char>(0xC0) : shade;
        }
        bytes.append(static_cast<size_t>(row - width * 3), '\0');
    }
    bytes.append(extra, '\0');
    return bytes;
}

std::optional<core::BmpImage> ReadBack(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    return core::ReadBmp(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

class UserImagesFileTest : public ProgramTest {
protected:
    void SetUp() override
    {
        CMFCCommandCatalogue::Get().Reset();
        ProgramTest::SetUp();
        theApp.SetRegistryKey("Local AppWizard-Generated Applications");
        GetCurrentDirectoryA(sizeof(m_previous), m_previous);
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(m_previous);
        ProgramTest::TearDown();
        CMFCCommandCatalogue::Get().Reset();
    }
    // A new main window started in the folder (its current directory then), which stays the
    // current directory only while the window is made.
    void StartIn(const TempDir& dir)
    {
        if (theApp.m_pMainWnd == m_pMain)
            m_pMain->DestroyWindow();
        Pump();
        CMFCCommandCatalogue::Get().Reset();
        SetCurrentDirectoryA(dir.Path().c_str());
        m_pMain = new CMainFrame;
        const bool loaded = m_pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
        SetCurrentDirectoryA(m_previous);
        ASSERT_TRUE(loaded);
        theApp.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        Pump();
    }
    // Closes the main window as the user does; a fresh one takes its place for the test's end.
    void CloseMainWindow()
    {
        m_pMain->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_EQ(theApp.m_pMainWnd, nullptr) << "the main window closed";
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        theApp.m_pMainWnd = m_pMain;
    }
    static CMFCToolBarImages* UserImages() { return CMFCCommandCatalogue::Get().GetUserImages(); }

    char m_previous[MAX_PATH] = {};
};

TEST_F(UserImagesFileTest, EditedImagesAreWrittenBackAtCloseAndLoadAgain)
{
    TempDir dir;
    const std::string file = dir.File("UserImages.bmp");
    WriteFileBytes(file, UserImagesFile(2));
    StartIn(dir);
    ASSERT_NE(UserImages(), nullptr);
    ASSERT_EQ(UserImages()->GetCount(), 2);
    EXPECT_EQ(UserImages()->GetImagePixels(0)[0], 0u) << "silver is see-through";
    EXPECT_EQ(UserImages()->GetImagePixels(1)[1], 0xFF202020u);

    std::vector<uint32_t> pixels = UserImages()->GetImagePixels(1);
    pixels[1] = kRed;
    ASSERT_TRUE(UserImages()->SetImagePixels(1, pixels));
    ASSERT_EQ(UserImages()->AddImage(std::vector<uint32_t>(256, kGreen)), 2);
    // The current directory moves on (file dialogs move it): the file is still the one loaded.
    TempDir elsewhere;
    SetCurrentDirectoryA(elsewhere.Path().c_str());
    CloseMainWindow();
    EXPECT_FALSE(FileExists(elsewhere.File("UserImages.bmp")));

    const auto image = ReadBack(file);
    ASSERT_TRUE(image) << "the validating reader takes the written file";
    EXPECT_EQ(image->bitCount, 24);
    EXPECT_EQ(image->width, 48) << "three images now";
    EXPECT_EQ(image->height, 16);
    EXPECT_EQ(image->pixels[0] & 0xFFFFFF, 0xC0C0C0u) << "see-through written as silver";
    EXPECT_EQ(image->pixels[16 + 1] & 0xFFFFFF, 0xFF0000u) << "the edited pixel";
    EXPECT_EQ(image->pixels[16 + 2] & 0xFFFFFF, 0x202020u) << "the rest of image 2 as it was";
    EXPECT_EQ(image->pixels[32 + 5] & 0xFFFFFF, 0x00FF00u) << "the added image";
    EXPECT_TRUE(Prompts().asked.empty()) << "no message";

    // And the next start shows them.
    StartIn(dir);
    ASSERT_NE(UserImages(), nullptr);
    EXPECT_EQ(UserImages()->GetCount(), 3);
    EXPECT_EQ(UserImages()->GetImagePixels(1)[1], kRed);
    EXPECT_FALSE(UserImages()->IsModified());
}

TEST_F(UserImagesFileTest, UnchangedImagesAreNotRewritten)
{
    TempDir dir;
    const std::string file = dir.File("UserImages.bmp");
    // Padding a rewrite would drop tells whether the file was written again.
    const std::string original = UserImagesFile(2, 10);
    WriteFileBytes(file, original);
    StartIn(dir);
    ASSERT_NE(UserImages(), nullptr);
    CloseMainWindow();
    EXPECT_EQ(ReadFileBytes(file), original);
}

TEST_F(UserImagesFileTest, AReadOnlyOrLockedFileKeepsItsImagesWithoutAMessage)
{
    struct Case {
        const char* what;
        bool readOnly;
        bool locked;
    };
    for (const Case c : {Case{"read-only", true, false}, Case{"locked", false, true}}) {
        TempDir dir;
        const std::string file = dir.File("UserImages.bmp");
        const std::string original = UserImagesFile(2);
        WriteFileBytes(file, original);
        StartIn(dir);
        ASSERT_NE(UserImages(), nullptr) << c.what;
        std::vector<uint32_t> pixels = UserImages()->GetImagePixels(0);
        pixels[3] = kRed;
        UserImages()->SetImagePixels(0, pixels);
        if (c.readOnly)
            SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
        HANDLE hLock = c.locked ? CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                                : INVALID_HANDLE_VALUE;
        ASSERT_TRUE(!c.locked || hLock != INVALID_HANDLE_VALUE) << c.what;
        CloseMainWindow();
        if (hLock != INVALID_HANDLE_VALUE)
            CloseHandle(hLock);
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(ReadFileBytes(file), original) << c.what << ": the old file stays";
        EXPECT_TRUE(Prompts().asked.empty()) << c.what << ": no message";
        // No twin left behind beside it.
        WIN32_FIND_DATAA found{};
        HANDLE hFind = FindFirstFileA(dir.File("*.tmp").c_str(), &found);
        EXPECT_EQ(hFind, INVALID_HANDLE_VALUE) << c.what << ": " << found.cFileName;
        if (hFind != INVALID_HANDLE_VALUE)
            FindClose(hFind);
    }
}

TEST_F(UserImagesFileTest, WithoutAUserImagesFileNothingIsWritten)
{
    TempDir dir;
    StartIn(dir);
    EXPECT_EQ(UserImages(), nullptr);
    CloseMainWindow();
    EXPECT_FALSE(FileExists(dir.File("UserImages.bmp")));
}

// ---- A toolbar's state across a restart ----

class ToolbarStateTest : public UserImagesFileTest {
protected:
    void Restart()
    {
        theApp.SaveState(m_pMain);
        m_pMain->DestroyWindow();
        Pump();
        CMFCCommandCatalogue::Get().Reset();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        theApp.m_pMainWnd = m_pMain;
        m_pMain->ShowWindow(SW_SHOW);
        Pump();
    }
    static void WriteButtons(const std::vector<uint8_t>& bytes)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kWorkspace) + "MFCToolBar-59392").c_str(), 0,
                                  nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(hKey, "Buttons", 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
        RegCloseKey(hKey);
    }
    static std::vector<uint8_t> ReadButtons()
    {
        std::vector<uint8_t> bytes(4096);
        DWORD size = static_cast<DWORD>(bytes.size());
        if (RegGetValueA(HKEY_CURRENT_USER, (std::string(kWorkspace) + "MFCToolBar-59392").c_str(), "Buttons",
                         RRF_RT_REG_BINARY, nullptr, bytes.data(), &size) != ERROR_SUCCESS)
            return {};
        bytes.resize(size);
        return bytes;
    }
};

TEST_F(ToolbarStateTest, TextLabelsSurviveARestartAndOlderStatesStillLoad)
{
    m_pMain->m_wndToolBar.SetTextLabels(true);
    Restart();
    EXPECT_TRUE(m_pMain->m_wndToolBar.HasTextLabels());
    m_pMain->m_wndToolBar.SetTextLabels(false);
    Restart();
    EXPECT_FALSE(m_pMain->m_wndToolBar.HasTextLabels());

    // A state saved as the buttons alone (before labels were kept): the buttons load, no labels.
    m_pMain->m_wndToolBar.SetTextLabels(true);
    theApp.SaveState(m_pMain);
    const auto saved = core::DecodeToolbarState(ReadButtons());
    ASSERT_TRUE(saved);
    std::vector<core::ToolbarButtonRecord> buttons = saved->buttons;
    buttons.erase(buttons.begin());  // New is gone
    m_pMain->DestroyWindow();
    Pump();
    WriteButtons(core::EncodeToolbarButtons(buttons));
    CMFCCommandCatalogue::Get().Reset();
    m_pMain = new CMainFrame;
    ASSERT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    theApp.m_pMainWnd = m_pMain;
    EXPECT_EQ(m_pMain->m_wndToolBar.CommandToIndex(57600), -1) << "the saved buttons were taken";
    EXPECT_FALSE(m_pMain->m_wndToolBar.HasTextLabels());
}

TEST_F(ToolbarStateTest, AUserToolbarKeepsItsTextLabels)
{
    auto* pBar = reinterpret_cast<CMFCToolBar*>(
        m_pMain->SendMessage(AfxCreateToolbarMessage(), 0, reinterpret_cast<LPARAM>("Labelled")));
    ASSERT_NE(pBar, nullptr);
    pBar->InsertButton(std::make_unique<CMFCToolBarButton>(57634, 4));
    pBar->SetTextLabels(true);
    Restart();
    CMFCToolBar* pAgain = m_pMain->GetUserToolBarByIndex(0);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_TRUE(pAgain->HasTextLabels());
}

TEST_F(ToolbarStateTest, ChangedResourceButtonsResetTheImagesAfterLoading)
{
    // The Standard toolbar's resource now: New, Open, Save, -, Cut, Copy, Paste, -, Print, About
    // with images 0 to 7.
    CMFCToolBar& bar = m_pMain->m_wndToolBar;
    const int copy = bar.CommandToIndex(57634);
    bar.GetButton(copy)->m_iImage = 7;  // Copy shows About's picture, as chosen by the user
    theApp.SaveState(m_pMain);
    auto saved = core::DecodeToolbarState(ReadButtons());
    ASSERT_TRUE(saved);
    ASSERT_TRUE(saved->resourceButtons);
    EXPECT_EQ(*saved->resourceButtons,
              (std::vector<uint16_t>{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664}));

    struct Case {
        const char* what;
        std::optional<std::vector<uint16_t>> resource;
        int copyImage;  // after loading
    };
    const Case cases[] = {
        {"same resource", std::vector<uint16_t>{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57664}, 7},
        {"an older resource without Print", std::vector<uint16_t>{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57664}, 4},
        {"a state that does not know", std::nullopt, 7},
    };
    for (const Case& c : cases) {
        core::ToolbarState state = *saved;
        state.resourceButtons = c.resource;
        m_pMain->DestroyWindow();
        Pump();
        WriteButtons(core::EncodeToolbarState(state));
        CMFCCommandCatalogue::Get().Reset();
        m_pMain = new CMainFrame;
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        theApp.m_pMainWnd = m_pMain;
        CMFCToolBar& loaded = m_pMain->m_wndToolBar;
        ASSERT_GE(loaded.CommandToIndex(57634), 0) << c.what;
        EXPECT_EQ(loaded.GetButton(loaded.CommandToIndex(57634))->m_iImage, c.copyImage) << c.what;
    }
}

}  // namespace
