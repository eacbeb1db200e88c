// Toolbar buttons are objects that save and load their command, image, text and style; a
// damaged record is refused and leaves the button as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/bars/toolbar_button.h"
#include "framework/files/archive.h"
#include "framework/files/mem_file.h"

namespace {

std::vector<uint8_t> Store(CMFCToolBarButton& button)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
        ar.Close();
    }
    return file.Bytes();
}

// Loads bytes into the button; false when the archive refused them.
bool Load(CMFCToolBarButton& button, std::vector<uint8_t> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    try {
        button.Serialize(ar);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

TEST(ToolbarButton, SavedButtonsLoadBackAsTheyWere)
{
    CMFCToolBarButton saved(57601, 1, "&Open it", TBBS_CHECKBOX | TBBS_HIDDEN | TBBS_DISABLED | TBBS_PRESSED);
    const std::vector<uint8_t> bytes = Store(saved);

    CMFCToolBarButton loaded;
    ASSERT_TRUE(Load(loaded, bytes));
    EXPECT_EQ(loaded.m_nID, 57601u);
    EXPECT_EQ(loaded.m_iImage, 1);
    EXPECT_EQ(loaded.m_strText, "&Open it");
    EXPECT_EQ(loaded.m_nStyle, static_cast<UINT>(TBBS_CHECKBOX | TBBS_HIDDEN))
        << "momentary states (disabled, pressed) are not saved";

    CMFCToolBarButton separator(0, -1, "", TBBS_SEPARATOR);
    CMFCToolBarButton back;
    ASSERT_TRUE(Load(back, Store(separator)));
    EXPECT_TRUE(back.IsSeparator());
    EXPECT_EQ(back.m_iImage, -1);
}

TEST(ToolbarButton, DamagedRecordsAreRefusedAndChangeNothing)
{
    CMFCToolBarButton saved(57600, 0, "New");
    const std::vector<uint8_t> good = Store(saved);

    std::vector<std::vector<uint8_t>> damaged;
    for (size_t cut = 0; cut < good.size(); ++cut)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));  // every truncation
    auto patched = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    damaged.push_back(patched(0, 2));     // unknown version
    damaged.push_back(patched(4, 1));     // command id above 65535
    damaged.push_back(patched(15, 1));    // text longer than any button text
    damaged.push_back(patched(9, 0x80));  // image index below -1

    for (size_t i = 0; i < damaged.size(); ++i) {
        CMFCToolBarButton button(1, 2, "kept", TBBS_CHECKBOX);
        EXPECT_FALSE(Load(button, damaged[i])) << "case " << i;
        EXPECT_EQ(button.m_nID, 1u);
        EXPECT_EQ(button.m_iImage, 2);
        EXPECT_EQ(button.m_strText, "kept");
        EXPECT_EQ(button.m_nStyle, static_cast<UINT>(TBBS_CHECKBOX));
    }
}

}  // namespace
