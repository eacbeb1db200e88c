/*
 * Tests WindowListItems, which turns window captions and the active window's index into menu
 * items. Items are numbered from &1 and capped at nine, with only the active one checked and each
 * ampersand in a caption doubled.
 */
#include "core/window_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace core;

namespace {

// Captions are numbered from 1, so window i carries the number i + 1.
std::vector<std::string> Captions(int count)
{
    std::vector<std::string> captions;
    for (int i = 1; i <= count; ++i)
        captions.push_back("Tessaro" + std::to_string(i));
    return captions;
}

}  // namespace

TEST(WindowList, WindowsAreNumberedFromOneWithTheActiveOneChecked)
{
    const auto items = WindowListItems({"Tessaro1:1", "notes.txt", "Tessaro1:2"}, 1);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "&1 Tessaro1:1");
    EXPECT_EQ(items[1].text, "&2 notes.txt");
    EXPECT_EQ(items[2].text, "&3 Tessaro1:2");
    EXPECT_FALSE(items[0].checked);
    EXPECT_TRUE(items[1].checked);
    EXPECT_FALSE(items[2].checked);
    EXPECT_EQ(items[2].window, 2);
    EXPECT_TRUE(WindowListItems({}, -1).empty());
}

TEST(WindowList, AtMostNineAreListedAndTheActiveOneAlwaysIsAmongThem)
{
    const struct {
        int count;
        int active;
        std::vector<int> windows;
    } cases[] = {
        {9, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {12, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {12, 8, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {12, 11, {0, 1, 2, 3, 4, 5, 6, 7, 11}},
        {100, 57, {0, 1, 2, 3, 4, 5, 6, 7, 57}},
        {12, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    // With more than nine windows the first eight are kept. The ninth slot holds the active window
    // when it lies past them, and window 8 otherwise, including when there is no active window
    // (-1).
    for (const auto& c : cases) {
        const auto items = WindowListItems(Captions(c.count), c.active);
        std::vector<int> windows;
        int checked = 0;
        for (const auto& item : items) {
            windows.push_back(item.window);
            checked += item.checked ? 1 : 0;
        }
        EXPECT_EQ(windows, c.windows) << c.count << " windows, active " << c.active;
        EXPECT_EQ(checked, c.active >= 0 ? 1 : 0);
        EXPECT_EQ(items.back().text.substr(0, 3), "&9 ");
    }
    EXPECT_EQ(WindowListItems(Captions(12), 11).back().text, "&9 Tessaro12");
}

TEST(WindowList, AmpersandsInCaptionsShowAsTyped)
{
    // Only the caption's ampersand is doubled; the "&1" prefix keeps its single one.
    EXPECT_EQ(WindowListItems({"R&D notes.txt"}, 0)[0].text, "&1 R&&D notes.txt");
}
