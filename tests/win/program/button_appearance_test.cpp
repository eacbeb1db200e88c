// The button appearance dialog and the image editor of customization: reached from a toolbar
// button's context menu, driven by the keyboard and the mouse inside their own modal loops, and
// what OK and Cancel leave on the button and in the images.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/bars/toolbar_images.h"
#include "framework/customize/button_context_menu.h"
#include "framework/customize/command_catalogue.h"
#include "framework/customize/toolbars_customize_dialog.h"
#include "program_fixture.h"
#include "support/modal_script.h"

namespace {

// Menu 16102's items, by number.
constexpr UINT kAppearanceItem = 16564;
// Passed to AfxDoButtonMenuCommand as the chosen item: this one opens "Edit Button Image", while
// kAppearanceItem opens "Button Appearance".
constexpr UINT kEditImageItem = 16569;
// The Standard toolbar's buttons and images: New, Open, Save, Cut, Copy, Paste, Print, About.
constexpr UINT kCopy = 57634;
// These are indices into the catalogue's standard images, not command IDs; Copy's button starts on
// 4, and one step right in the grid reaches Paste's 5.
constexpr int kCopyImage = 4;
constexpr int kPasteImage = 5;
// Used where the user images have been removed, so that its edit lands in the standard images and
// leaves Copy's state alone.
constexpr UINT kPrint = 57607;

// Controls of the dialogs.
constexpr int kImageOnly = 16580;
constexpr int kTextOnly = 16581;
constexpr int kImageAndText = 16582;
// The grids, canvas and palette are the controls that the tests drive with keys and with clicks in
// client coordinates.
constexpr int kStandardGrid = 16583;
constexpr int kUserGrid = 16585;
constexpr int kEditButton = 16586;
constexpr int kNewButton = 16587;
constexpr int kButtonText = 16588;
constexpr int kCanvas = 16590;
constexpr int kPalette = 16591;

// Compared with pixels read back from the image lists; 0 is the see-through value that the empty
// image and cleared pixels hold.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

std::string WindowTextOf(HWND hWnd)
{
    char text[256] = {};
    // At most 255 characters are read; the texts compared here are far shorter.
    GetWindowTextA(hWnd, text, sizeof(text));
    return text;
}

bool Checked(HWND hDlg, int nID)
{
    // Only BST_CHECKED counts; an indeterminate button reads as not checked.
    return IsDlgButtonChecked(hDlg, nID) == BST_CHECKED;
}

// Three 16x16 user images: one all red, one all blue, one empty.
void MakeUserImages(CMFCToolBarImages& images)
{
    // The size is set before any image is added, so each 256-entry vector is one 16x16 image.
    images.SetImageSize(SIZE{16, 16});
    images.AddImage(std::vector<uint32_t>(256, kRed));
    images.AddImage(std::vector<uint32_t>(256, kBlue));
    images.AddImage(std::vector<uint32_t>(256, 0));
    // Cleared once the images are built, so IsModified turns true only after an editor's change
    // has been kept.
    images.SetModified(false);
}

class ButtonAppearanceTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The catalogue is a single process-wide object, so it is reset on both sides of the
        // program's life; user images or customize mode from one test cannot reach the next.
        CMFCCommandCatalogue::Get().Reset();
        ProgramTest::SetUp();
        // Customize mode is switched on only once the program is up; Pump then lets pending
        // messages settle before the test acts.
        CMFCCommandCatalogue::Get().SetCustomizeMode(true);
        Pump();
    }
    void TearDown() override
    {
        CMFCCommandCatalogue::Get().SetCustomizeMode(false);
        // m_userImages dies with the fixture. The catalogue's pointer is cleared only while it
        // still points here, so a set of images registered by other code is left alone.
        if (CMFCCommandCatalogue::Get().GetUserImages() == &m_userImages)
            CMFCCommandCatalogue::Get().SetUserImages(nullptr);
        ProgramTest::TearDown();
        CMFCCommandCatalogue::Get().Reset();
    }
    void UseUserImages()
    {
        MakeUserImages(m_userImages);
        CMFCCommandCatalogue::Get().SetUserImages(&m_userImages);
    }
    CMFCToolBar& Bar() { return m_pMain->m_wndToolBar; }
    // Assumes the command is on the bar: CommandToIndex's result goes straight to GetButton and
    // the result is dereferenced without a check.
    CMFCToolBarButton& Button(UINT nID) { return *Bar().GetButton(Bar().CommandToIndex(nID)); }

    // Registered by pointer in UseUserImages; the editor writes into this object, and the tests
    // read it back afterwards.
    CMFCToolBarImages m_userImages;
};

// ---- Button Appearance ----

TEST_F(ButtonAppearanceTest, TheDialogShowsTheButtonAsItIs)
{
    UseUserImages();
    // Copy starts as image only; turning on its text as well should make the dialog show the
    // combined choice.
    Button(kCopy).m_bText = true;  // image and text
    bool shown = false;
    ModalScript script({[&] {
        HWND hDlg = FindDialog("Button Appearance");
        ASSERT_NE(hDlg, nullptr);
        shown = true;
        EXPECT_TRUE(Checked(hDlg, kImageAndText));
        EXPECT_FALSE(Checked(hDlg, kImageOnly));
        EXPECT_EQ(WindowTextOf(GetDlgItem(hDlg, kButtonText)), "Copy") << "the command's name";
        EXPECT_EQ(FocusId(), kImageAndText) << "the focus starts on the choice of how it shows";
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, kUserGrid)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, kEditButton))) << "no user image chosen yet";
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, kNewButton)));
        PressKey(VK_ESCAPE);
    }});
    // Runs the dialog modally and returns only after it ends, so the script's steps run inside
    // that loop; false means the dialog was cancelled.
    EXPECT_FALSE(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), kAppearanceItem)) << "cancelled";
    EXPECT_TRUE(shown);
    EXPECT_EQ(script.Cancelled(), 0);
}

TEST_F(ButtonAppearanceTest, ByKeyboardTabArrowsTypingAndEnterApply)
{
    // The steps are split wherever a key must be handled first: each focus check sees the key
    // pressed in the step before it.
    ModalScript script({
        [] { ASSERT_NE(FindDialog("Button Appearance"), nullptr); },
        [] { PressKey(VK_DOWN); },  // Image only -> Text only, as radio buttons go
        [] {
            EXPECT_EQ(FocusId(), kTextOnly);
            PressKey(VK_DOWN);  // -> Image and text
        },
        [] {
            EXPECT_EQ(FocusId(), kImageAndText);
            EXPECT_TRUE(Checked(FindDialog("Button Appearance"), kImageAndText));
            PressKey(VK_TAB);
        },
        [] {
            EXPECT_EQ(FocusId(), kStandardGrid) << "Tab goes to the standard images";
            PressKey(VK_RIGHT);  // Copy's image -> Paste's
        },
        [] { PressKey(VK_TAB); },  // the user images are not there: on to the text
        [] {
            EXPECT_EQ(FocusId(), kButtonText);
            // Selects the whole field so that the typing replaces "Copy" instead of being added to
            // it.
            SendMessageA(Focus(), EM_SETSEL, 0, -1);
            TypeText("Twin");
        },
        [] { PressKey(VK_RETURN); },
    });
    // True because Enter applied the dialog.
    EXPECT_TRUE(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), kAppearanceItem));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.Cancelled(), 0);
    const CMFCToolBarButton& copy = Button(kCopy);
    EXPECT_TRUE(copy.m_bImage && copy.m_bText) << "image and text";
    // The Right arrow in the standard grid moved the choice from Copy's cell to Paste's.
    EXPECT_EQ(copy.m_iImage, kPasteImage);
    EXPECT_FALSE(copy.m_bUserImage);
    EXPECT_EQ(copy.m_strText, "Twin");
    EXPECT_GT(copy.m_rect.right - copy.m_rect.left, 40) << "laid out again with room for the text";
}

TEST_F(ButtonAppearanceTest, CancelByEscapeOrButtonChangesNothing)
{
    // Each way of closing follows the same changes, so keeping any one of them would show up in
    // the checks below.
    struct Case {
        const char* how;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"Escape", [] { PressKey(VK_ESCAPE); }},
        {"Cancel button", [] { PostMessageA(GetDlgItem(FindDialog("Button Appearance"), IDCANCEL), BM_CLICK, 0, 0); }},
        {"close box", [] { PostMessageA(FindDialog("Button Appearance"), WM_CLOSE, 0, 0); }},
    };
    for (const Case& c : cases) {
        ModalScript script({
            [] {
                HWND hDlg = FindDialog("Button Appearance");
                ASSERT_NE(hDlg, nullptr);
                SetFocus(GetDlgItem(hDlg, kStandardGrid));
                // End moves the standard grid's choice to its last image; with Text only and the
                // new text, that makes three changes the cancel must drop.
                PressKey(VK_END);
            },
            [] {
                HWND hDlg = FindDialog("Button Appearance");
                SetFocus(GetDlgItem(hDlg, kTextOnly));
                SendMessageA(GetDlgItem(hDlg, kTextOnly), BM_CLICK, 0, 0);
                SetDlgItemTextA(hDlg, kButtonText, "Changed");
            },
            c.end,
        });
        EXPECT_FALSE(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), kAppearanceItem)) << c.how;
        const CMFCToolBarButton& copy = Button(kCopy);
        // Image only, image 4 and no text: exactly as before the dialog was opened.
        EXPECT_TRUE(copy.m_bImage && !copy.m_bText) << c.how;
        EXPECT_EQ(copy.m_iImage, kCopyImage) << c.how;
        EXPECT_TRUE(copy.m_strText.empty()) << c.how;
        EXPECT_EQ(script.Cancelled(), 0) << c.how;
    }
}

TEST_F(ButtonAppearanceTest, AUserImageIsChosenByAClickAndKeptWithTheButton)
{
    UseUserImages();
    ModalScript script({
        [] {
            HWND hGrid = GetDlgItem(FindDialog("Button Appearance"), kUserGrid);
            // The second image: its cell is the second of the first row.
            RECT client{};
            GetClientRect(hGrid, &client);
            // Taking cells as 24 pixels square, x 36 lies in the second cell (24 to 47) and y 12
            // in the first row (0 to 23).
            ClickAt(hGrid, POINT{24 + 12, 12});
        },
        [] {
            HWND hDlg = FindDialog("Button Appearance");
            EXPECT_EQ(FocusId(), kUserGrid) << "a click takes the focus";
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, kEditButton)));
            PressKey(VK_RETURN);
        },
    });
    EXPECT_TRUE(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), kAppearanceItem));
    const CMFCToolBarButton& copy = Button(kCopy);
    EXPECT_TRUE(copy.m_bUserImage);
    // Index 1 is the blue user image; m_bUserImage says it counts among the user images, not the
    // standard ones.
    EXPECT_EQ(copy.m_iImage, 1);
    // Saved with the bar and taken back: still the user's image.
    const auto records = Bar().GetButtonRecords();
    ASSERT_TRUE(Bar().SetButtonRecords(records));
    EXPECT_TRUE(Button(kCopy).m_bUserImage);
    EXPECT_EQ(Button(kCopy).m_iImage, 1);
    // Without user images at the next start the button has no image rather than a wrong one.
    CMFCCommandCatalogue::Get().SetUserImages(nullptr);
    ASSERT_TRUE(Bar().SetButtonRecords(records));
    // -1 means no image at all.
    EXPECT_EQ(Button(kCopy).m_iImage, -1);
}

TEST_F(ButtonAppearanceTest, ManyUserImagesScrollAndTheChosenOneComesIntoView)
{
    m_userImages.SetImageSize(SIZE{16, 16});
    for (int i = 0; i < 40; ++i)
        m_userImages.AddImage(std::vector<uint32_t>(256, 0xFF000000u | static_cast<uint32_t>(i * 6)));
    CMFCCommandCatalogue::Get().SetUserImages(&m_userImages);
    ModalScript script({
        [] {
            HWND hGrid = GetDlgItem(FindDialog("Button Appearance"), kUserGrid);
            EXPECT_TRUE(GetWindowLongA(hGrid, GWL_STYLE) & WS_VSCROLL) << "40 images do not fit: a scroll bar";
            EXPECT_EQ(GetScrollPos(hGrid, SB_VERT), 0);
            SetFocus(hGrid);
            // End chooses the last image, index 39, which lies below the visible rows.
            PressKey(VK_END);
        },
        [] {
            HWND hGrid = GetDlgItem(FindDialog("Button Appearance"), kUserGrid);
            EXPECT_GT(GetScrollPos(hGrid, SB_VERT), 0) << "scrolled down to the last image";
            PressKey(VK_RETURN);
        },
    });
    EXPECT_TRUE(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), kAppearanceItem));
    EXPECT_TRUE(Button(kCopy).m_bUserImage);
    EXPECT_EQ(Button(kCopy).m_iImage, 39);
}

TEST_F(ButtonAppearanceTest, WithoutUserImagesTheirGridIsOff)
{
    ModalScript script({[] {
        HWND hDlg = FindDialog("Button Appearance");
        ASSERT_NE(hDlg, nullptr);
        // SetUp reset the catalogue and UseUserImages was not called, so there are no user images:
        // their grid, Edit and New are all off.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, kUserGrid)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, kEditButton)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, kNewButton)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, kStandardGrid)));
        // Text only: no image to choose.
        SetFocus(GetDlgItem(hDlg, kTextOnly));
        SendMessageA(GetDlgItem(hDlg, kTextOnly), BM_CLICK, 0, 0);
        // Text only needs no image, so the standard grid is turned off as well.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, kStandardGrid)));
        PressKey(VK_RETURN);
    }});
    EXPECT_TRUE(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), kAppearanceItem));
    EXPECT_TRUE(!Button(kCopy).m_bImage && Button(kCopy).m_bText);
    EXPECT_EQ(Button(kCopy).m_iImage, kCopyImage) << "the image stays for a later change back";
}

TEST_F(ButtonAppearanceTest, WhileCustomizingTheDialogsBelongToTheCustomizeDialog)
{
    // Opened from a toolbar, they must not leave the Customize dialog behind the main window.
    CMFCCommandCatalogue::Get().SetCustomizeMode(false);
    m_pMain->SendMessage(WM_COMMAND, 126, 0);  // Customize...
    Pump();
    // The Customize sheet is modeless: SendMessage has returned and the sheet is still open.
    CMFCToolBarsCustomizeDialog* pSheet = CMFCToolBarsCustomizeDialog::GetActive();
    ASSERT_NE(pSheet, nullptr);
    const HWND hSheet = pSheet->m_hWnd;
    for (const auto& [item, caption] : {std::pair<UINT, const char*>{kAppearanceItem, "Button Appearance"},
                                        std::pair<UINT, const char*>{kEditImageItem, "Edit Button Image"}}) {
        HWND owner = nullptr;
        // The caption is copied so the step captures it by value, while owner is captured by
        // reference and outlives the step.
        const char* wanted = caption;
        ModalScript script({[&owner, wanted] {
            owner = GetWindow(FindDialog(wanted), GW_OWNER);
            PressKey(VK_ESCAPE);
        }});
        // The result is ignored; Escape closes both dialogs, and only the owner is checked.
        AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), item);
        EXPECT_EQ(owner, hSheet) << caption;
        EXPECT_EQ(script.Cancelled(), 0) << caption;
    }
    // Closed here because this test opened it; Pump lets its destruction finish before TearDown
    // runs.
    pSheet->DestroyWindow();
    Pump();
}

// ---- The image editor ----

constexpr int kPaletteRed = 9;  // 0xFF0000 in the standard order
// After the 16 colours, index 16 is the first cell of the fifth row.
constexpr int kPaletteSeeThrough = 16;

// Where the canvas shows pixel (x, y): the middle of its cell.
POINT PixelPoint(HWND hCanvas, int x, int y, SIZE size)
{
    RECT client{};
    GetClientRect(hCanvas, &client);
    // The cell size comes from the width alone, by integer division: a 160-pixel canvas with 16
    // columns gives 10, so pixel (3, 3) is at (35, 35).
    const int cell = client.right / size.cx;
    return POINT{x * cell + cell / 2, y * cell + cell / 2};
}

// The palette's cell of a colour: four to a row, the 16 colours then see-through.
POINT PaletteCell(HWND hPalette, int index)
{
    RECT client{};
    GetClientRect(hPalette, &client);
    const int width = client.right / 4;
    // There are 17 cells in 4 columns, hence 5 rows: index 9 is column 1, row 2, and index 16 is
    // column 0, row 4.
    const int height = client.bottom / 5;
    return POINT{(index % 4) * width + width / 2, (index / 4) * height + height / 2};
}


TEST_F(ButtonAppearanceTest, EditorPaintsAUserImageByMouseAndOkWritesItBack)
{
    UseUserImages();
    CMFCToolBarButton& copy = Button(kCopy);
    // Image 2 is the empty one, so every painted pixel below is the only non-zero pixel in its
    // place.
    copy.m_iImage = 2;  // the empty user image
    copy.m_bUserImage = true;
    // Another toolbar shows the same image.
    auto* pOther = reinterpret_cast<CMFCToolBar*>(
        m_pMain->SendMessage(AfxCreateToolbarMessage(), 0, reinterpret_cast<LPARAM>("Same Image")));
    ASSERT_NE(pOther, nullptr);
    // Shows the same user image 2, so an edit to it must also redraw this second bar.
    auto shared = std::make_unique<CMFCToolBarButton>(kCopy, 2);
    shared->m_bUserImage = true;
    pOther->InsertButton(std::move(shared));
    // Docked at the top, away from where the editor shows: its closing uncovers nothing there.
    m_pMain->DockPane(pOther);
    Pump();
    ModalScript script({
        [] {
            HWND hDlg = FindDialog("Edit Button Image");
            ASSERT_NE(hDlg, nullptr);
            ClickAt(GetDlgItem(hDlg, kPalette), PaletteCell(GetDlgItem(hDlg, kPalette), kPaletteRed));
        },
        [] {
            HWND hCanvas = GetDlgItem(FindDialog("Edit Button Image"), kCanvas);
            const SIZE size{16, 16};
            // A quick mouse: from pixel (0, 0) straight to (3, 3), nothing reported between.
            DragAcross(hCanvas, {PixelPoint(hCanvas, 0, 0, size), PixelPoint(hCanvas, 3, 3, size)});
            ClickAt(hCanvas, PixelPoint(hCanvas, 15, 15, size));
            ClickAt(hCanvas, PixelPoint(hCanvas, 0, 0, size), true);  // the right button clears
        },
        [] {
            HWND hDlg = FindDialog("Edit Button Image");
            ClickAt(GetDlgItem(hDlg, kPalette), PaletteCell(GetDlgItem(hDlg, kPalette), kPaletteSeeThrough));
        },
        [] {
            HWND hCanvas = GetDlgItem(FindDialog("Edit Button Image"), kCanvas);
            // Pixel (3, 0), in see-through, ends as 0 even though it lies in the top row.
            ClickAt(hCanvas, PixelPoint(hCanvas, 3, 0, SIZE{16, 16}));
        },
        [this, pOther] {
            // Drawn up to now: what is drawn again comes from OK.
            UpdateWindow(Bar().m_hWnd);
            UpdateWindow(pOther->m_hWnd);
            // Paints what was pending and then drops any leftover update region, so an update rect
            // found after OK can only come from OK.
            ValidateRect(Bar().m_hWnd, nullptr);
            ValidateRect(pOther->m_hWnd, nullptr);
            PressKey(VK_RETURN);
        },
    });
    EXPECT_TRUE(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), kEditImageItem));
    const std::vector<uint32_t> pixels = m_userImages.GetImagePixels(2);
    ASSERT_EQ(pixels.size(), 256u);
    EXPECT_EQ(pixels[0], 0u) << "cleared by the right button";
    EXPECT_EQ(pixels[1 * 16 + 1], kRed) << "on the line dragged";
    EXPECT_EQ(pixels[2 * 16 + 2], kRed) << "on the line dragged";
    EXPECT_EQ(pixels[3 * 16 + 3], kRed) << "where the drag ended";
    EXPECT_EQ(pixels[1], 0u) << "beside the line";
    // pixels[3] is pixel (3, 0).
    EXPECT_EQ(pixels[3], 0u) << "painted see-through";
    // 255 is 15 * 16 + 15, pixel (15, 15).
    EXPECT_EQ(pixels[255], kRed) << "clicked";
    EXPECT_TRUE(m_userImages.IsModified());
    EXPECT_EQ(m_userImages.GetCount(), 3) << "edited where it is";
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(Bar().m_hWnd, &update, FALSE)) << "the toolbar draws again";
    EXPECT_TRUE(GetUpdateRect(pOther->m_hWnd, &update, FALSE)) << "and so does every other toolbar";
}

TEST_F(ButtonAppearanceTest, EditorByKeyboardArrowsSpaceAndCancel)
{
    UseUserImages();
    CMFCToolBarButton& copy = Button(kCopy);
    copy.m_iImage = 2;
    copy.m_bUserImage = true;
    // The cancelled pass runs first, so the kept pass still starts from the empty image with
    // IsModified false.
    for (const bool bKeep : {false, true}) {
        ModalScript script({
            [] {
                ASSERT_NE(FindDialog("Edit Button Image"), nullptr);
                EXPECT_EQ(FocusId(), kCanvas) << "the picture has the focus first";
                PressKey(VK_TAB);
            },
            [] {
                EXPECT_EQ(FocusId(), kPalette);
                // Four colours to a row: down twice from black, then right twice, is 0x00FF00.
                PressKey(VK_DOWN);
                PressKey(VK_DOWN);
                PressKey(VK_RIGHT);
                PressKey(VK_RIGHT);
            },
            [] { PressKey(VK_TAB); },  // on to OK
            [] { PressKey(VK_TAB); },  // Cancel
            [] { PressKey(VK_TAB); },  // back to the canvas
            [] {
                EXPECT_EQ(FocusId(), kCanvas);
                PressKey(VK_RIGHT);
                PressKey(VK_DOWN);
                PressKey(VK_SPACE);  // paints pixel (1, 1)
            },
            [bKeep] { PressKey(bKeep ? VK_RETURN : VK_ESCAPE); },
        });
        // Enter applies and returns true; Escape cancels and returns false.
        EXPECT_EQ(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), kEditImageItem), bKeep);
        EXPECT_EQ(script.Cancelled(), 0);
        const std::vector<uint32_t> pixels = m_userImages.GetImagePixels(2);
        // Index 17 is 1 * 16 + 1, the pixel (1, 1) painted by Space.
        EXPECT_EQ(pixels[17], bKeep ? 0xFF00FF00u : 0u) << (bKeep ? "kept" : "cancelled");
        EXPECT_EQ(m_userImages.IsModified(), bKeep);
    }
}

TEST_F(ButtonAppearanceTest, AStandardImageIsCopiedIntoTheUserImagesOrEditedInPlace)
{
    const std::vector<uint32_t> standardBefore = CMFCCommandCatalogue::Get().GetImages().GetImagePixels(kCopyImage);
    // 16 * 15 is 240 pixels, one row fewer than a user image.
    ASSERT_EQ(standardBefore.size(), 16u * 15u) << "standard images are 16x15";
    // Builds fresh steps for each script: choose red, click at (2, 2), which lies in pixel (0, 0)
    // whenever a cell is at least 3 pixels wide, then press OK.
    const auto paintCorner = [] {
        return std::vector<std::function<void()>>{
            [] {
                HWND hDlg = FindDialog("Edit Button Image");
                ASSERT_NE(hDlg, nullptr);
                ClickAt(GetDlgItem(hDlg, kPalette), PaletteCell(GetDlgItem(hDlg, kPalette), kPaletteRed));
            },
            [] { ClickAt(GetDlgItem(FindDialog("Edit Button Image"), kCanvas), POINT{2, 2}); },
            [] { PressKey(VK_RETURN); },
        };
    };

    // With user images: the edit goes into a new user image, the standard one stays.
    UseUserImages();
    {
        ModalScript script(paintCorner());
        EXPECT_TRUE(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), kEditImageItem));
    }
    EXPECT_EQ(m_userImages.GetCount(), 4);
    EXPECT_TRUE(Button(kCopy).m_bUserImage);
    // Appended after the three existing user images, at index 3.
    EXPECT_EQ(Button(kCopy).m_iImage, 3);
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetImages().GetImagePixels(kCopyImage), standardBefore);
    const std::vector<uint32_t> copied = m_userImages.GetImagePixels(3);
    EXPECT_EQ(copied[0], kRed) << "the corner painted";
    // Both images are 16 wide, so index 17 is pixel (1, 1) in each.
    EXPECT_EQ(copied[17], standardBefore[17]) << "the rest is the standard picture";
    // Index 240 starts row 15, which the 16x15 standard image lacks.
    EXPECT_EQ(copied[16 * 15], 0u) << "the user images' extra row is see-through";

    // Without user images: the standard image itself, for this run.
    CMFCCommandCatalogue::Get().SetUserImages(nullptr);
    {
        ModalScript script(paintCorner());
        // Print is used so that Copy's new user image plays no part here.
        EXPECT_TRUE(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kPrint), kEditImageItem));
    }
    EXPECT_FALSE(Button(kPrint).m_bUserImage);
    EXPECT_EQ(CMFCCommandCatalogue::Get().GetImages().GetImagePixels(Button(kPrint).m_iImage)[0], kRed);
}

TEST_F(ButtonAppearanceTest, NewAndEditInTheAppearanceDialogWorkOnUserImages)
{
    UseUserImages();
    ModalScript script({
        [] { PostMessageA(GetDlgItem(FindDialog("Button Appearance"), kNewButton), BM_CLICK, 0, 0); },
        [] {
            HWND hEditor = FindDialog("Edit Button Image");
            ASSERT_NE(hEditor, nullptr);
            ClickAt(GetDlgItem(hEditor, kPalette), PaletteCell(GetDlgItem(hEditor, kPalette), kPaletteRed));
        },
        [] {
            HWND hCanvas = GetDlgItem(FindDialog("Edit Button Image"), kCanvas);
            ClickAt(hCanvas, PixelPoint(hCanvas, 5, 5, SIZE{16, 16}));
        },
        [] { PressKey(VK_RETURN); },
        [] {
            // After the editor's OK, control is back in the appearance dialog's loop.
            HWND hDlg = FindDialog("Button Appearance");
            ASSERT_NE(hDlg, nullptr);
            EXPECT_EQ(FindDialog("Edit Button Image"), nullptr);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, kEditButton))) << "the new image is chosen";
            PressKey(VK_RETURN);
        },
    });
    EXPECT_TRUE(AfxDoButtonMenuCommand(&Bar(), Bar().CommandToIndex(kCopy), kAppearanceItem));
    ASSERT_EQ(m_userImages.GetCount(), 4);
    // 5 * 16 + 5 = 85 is pixel (5, 5), the one clicked in the new image.
    EXPECT_EQ(m_userImages.GetImagePixels(3)[5 * 16 + 5], kRed);
    EXPECT_TRUE(m_userImages.IsModified());
    EXPECT_TRUE(Button(kCopy).m_bUserImage);
    EXPECT_EQ(Button(kCopy).m_iImage, 3);
}

}  // namespace
