#include "core/window_placement.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace tessaro;

TEST(WindowPlacement, RectanglesRoundTripAndOnlySixteenBytesDecode)
{
    const Rect rect{-1280, 5, 2147483647, -2147483647 - 1};
    const auto bytes = EncodeRect(rect);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xFB) << "little-endian -1280";
    EXPECT_EQ(DecodeRect(bytes), rect);

    const std::vector<uint8_t> shortBytes(15, 0), longBytes(17, 0);
    EXPECT_FALSE(DecodeRect(shortBytes).has_value());
    EXPECT_FALSE(DecodeRect(longBytes).has_value());
    EXPECT_FALSE(DecodeRect({}).has_value());
}

TEST(WindowPlacement, DecodingArbitraryBytesNeverMisbehaves)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 5000; ++round) {
        std::vector<uint8_t> bytes(random() % 24);
        for (auto& b : bytes)
            b = static_cast<uint8_t>(random());
        const auto rect = DecodeRect(bytes);
        ASSERT_EQ(rect.has_value(), bytes.size() == 16);
        if (rect) {
            const SavedPlacement saved{*rect, 0, static_cast<int>(random() % 12)};
            const InitialPlacement placed = ComputeInitialPlacement(saved, Rect{0, 0, 1280, 1024}, 1);
            if (placed.useSavedRect && placed.showCmd != kShowMaximized) {
                EXPECT_GE(placed.rect.left, 0);
                EXPECT_GE(placed.rect.top, 0);
                EXPECT_GT(placed.rect.Width(), 0);
            }
        }
    }
}

TEST(WindowPlacement, InitialPlacementFollowsTheSavedStateAndTheWorkArea)
{
    const Rect work{0, 0, 1280, 1000};
    const struct {
        const char* name;
        SavedPlacement saved;
        int requested;
        bool useSaved;
        Rect rect;
        int showCmd;
    } cases[] = {
        {"inside", {{100, 50, 900, 650}, 0, 1}, 1, true, {100, 50, 900, 650}, 1},
        {"partly left of the screen", {{-300, 50, 500, 650}, 0, 1}, 1, true, {0, 50, 800, 650}, 1},
        {"entirely outside", {{3000, 3000, 3800, 3600}, 0, 1}, 1, false, {}, 1},
        {"maximized", {{100, 50, 900, 650}, 0, 3}, 1, true, work, 3},
        {"odd show state counts as normal", {{100, 50, 900, 650}, 0, 9}, 10, true, {100, 50, 900, 650}, 1},
        {"started minimized stays minimized", {{100, 50, 900, 650}, 0, 1}, 7, true, {100, 50, 900, 650}, 7},
        {"started maximized stays maximized", {{100, 50, 900, 650}, 0, 1}, 3, true, {100, 50, 900, 650}, 3},
        {"empty rectangle", {{100, 50, 100, 50}, 0, 1}, 1, false, {}, 1},
    };
    for (const auto& c : cases) {
        const InitialPlacement placed = ComputeInitialPlacement(c.saved, work, c.requested);
        EXPECT_EQ(placed.useSavedRect, c.useSaved) << c.name;
        if (c.useSaved) {
            EXPECT_EQ(placed.rect, c.rect) << c.name;
        }
        EXPECT_EQ(placed.showCmd, c.showCmd) << c.name;
    }
}

TEST(WindowPlacement, DialogsAreCentredAndKeptInsideTheWorkArea)
{
    const Rect work{0, 0, 1280, 1000};
    const struct {
        const char* name;
        Rect over;
        int32_t width, height;
        Rect expected;
    } cases[] = {
        {"over the main window", {100, 100, 900, 700}, 400, 200, {300, 300, 700, 500}},
        {"main window half off the left edge", {-600, 100, 200, 700}, 400, 200, {0, 300, 400, 500}},
        {"main window past the bottom right", {1000, 900, 1600, 1300}, 400, 200, {880, 800, 1280, 1000}},
        {"larger than the work area: left and top win", {0, 0, 1280, 1000}, 1500, 1200, {0, 0, 1500, 1200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CenterWithin(c.width, c.height, c.over, work), c.expected) << c.name;
}
