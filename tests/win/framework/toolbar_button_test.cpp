// A toolbar's buttons are saved as the button records of the bar's saved state: command, image,
// text and the lasting style come back, momentary states do not, and bytes that are not a whole
// button list are refused and leave the bar as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/bar_state.h"
#include "framework/bars/toolbar.h"
#include "framework/customize/command_catalogue.h"

namespace {

class ToolbarButtonRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two standard images: image numbers 0 and 1 exist.
        CMFCToolBarImages& images = CMFCCommandCatalogue::Get().GetImages();
        images.SetImageSize(SIZE{16, 15});
        const SIZE size = images.GetPixelSize();
        const std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy), 0xFF0000FFu);
        ASSERT_GE(images.AddImage(pixels), 0);
        ASSERT_GE(images.AddImage(pixels), 0);
    }

    // The bar's buttons as the bytes they are saved as.
    static std::vector<uint8_t> Save(const CMFCToolBar& bar) { return core::EncodeToolbarButtons(bar.GetButtonRecords()); }

    // Loads saved bytes into the bar; false when they are refused.
    static bool Load(CMFCToolBar& bar, const std::vector<uint8_t>& bytes)
    {
        const auto records = core::DecodeToolbarButtons(bytes);
        return records && bar.SetButtonRecords(*records);
    }
};

TEST_F(ToolbarButtonRecords, SavedButtonsLoadBackAsTheyWere)
{
    CMFCToolBar saved;
    saved.InsertButton(std::make_unique<CMFCToolBarButton>(57601, 1, "&Open it",
                                                           TBBS_CHECKBOX | TBBS_HIDDEN | TBBS_DISABLED | TBBS_PRESSED));
    saved.InsertButton(std::make_unique<CMFCToolBarButton>(0, -1, "", TBBS_SEPARATOR));
    saved.InsertButton(std::make_unique<CMFCToolBarButton>(57600, 0));

    CMFCToolBar loaded;
    ASSERT_TRUE(Load(loaded, Save(saved)));
    ASSERT_EQ(loaded.GetCount(), 3);
    const CMFCToolBarButton& open = *loaded.GetButton(0);
    EXPECT_EQ(open.m_nID, 57601u);
    EXPECT_EQ(open.m_iImage, 1);
    EXPECT_EQ(open.m_strText, "&Open it");
    EXPECT_EQ(open.m_nStyle, static_cast<UINT>(TBBS_CHECKBOX | TBBS_HIDDEN))
        << "momentary states (disabled, pressed) are not saved";
    EXPECT_TRUE(loaded.GetButton(1)->IsSeparator());
    EXPECT_EQ(loaded.GetButton(1)->m_iImage, -1);
    EXPECT_EQ(loaded.GetButton(2)->m_nID, 57600u);
    EXPECT_EQ(loaded.GetButton(2)->m_iImage, 0);
    EXPECT_EQ(loaded.GetButton(2)->m_strText, "");
}

TEST_F(ToolbarButtonRecords, DamagedListsAreRefusedAndChangeNothing)
{
    CMFCToolBar saved;
    saved.InsertButton(std::make_unique<CMFCToolBarButton>(57600, 0, "New"));
    const std::vector<uint8_t> good = Save(saved);

    std::vector<std::vector<uint8_t>> damaged;
    for (size_t cut = 0; cut < good.size(); ++cut)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));  // every truncation
    std::vector<uint8_t> longer = good;
    longer.push_back(0);  // a byte after the last button
    damaged.push_back(longer);
    // A menu button's record, which a plain toolbar cannot hold.
    core::ToolbarButtonRecord popup;
    popup.flags = core::ToolbarButtonRecord::Popup;
    popup.text = "&File";
    const std::vector<core::ToolbarButtonRecord> popups{popup};
    damaged.push_back(core::EncodeToolbarButtons(popups));

    for (size_t i = 0; i < damaged.size(); ++i) {
        CMFCToolBar bar;
        bar.InsertButton(std::make_unique<CMFCToolBarButton>(1, 1, "kept", TBBS_CHECKBOX));
        EXPECT_FALSE(Load(bar, damaged[i])) << "case " << i;
        ASSERT_EQ(bar.GetCount(), 1) << "case " << i;
        EXPECT_EQ(bar.GetButton(0)->m_nID, 1u);
        EXPECT_EQ(bar.GetButton(0)->m_iImage, 1);
        EXPECT_EQ(bar.GetButton(0)->m_strText, "kept");
        EXPECT_EQ(bar.GetButton(0)->m_nStyle, static_cast<UINT>(TBBS_CHECKBOX));
    }
}

}  // namespace
