/*
 * Checks the pure placement rules in core. It covers the 16-byte little-endian encoding of a saved
 * rectangle and the choice ComputeInitialPlacement makes from a saved rectangle, a saved show
 * state and the requested one. It also covers PlaceSavedRect, which keeps a saved window's size
 * while moving it into a work area or refuses it, and CenterWithin, which centres a dialog over a
 * window and clamps it into the work area. Table-driven tests name each rule in their case strings
 * so a failure says which one broke.
 */
#include "core/window_placement.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <random>
#include <vector>

using namespace core;

TEST(WindowPlacement, RectanglesRoundTripAndOnlySixteenBytesDecode)
{
    // The fields use both int32 extremes so every byte position is exercised; -1280 is 0xFFFFFB00,
    // so little-endian storage puts 0x00 first and 0xFB second.
    const Rect rect{-1280, 5, 2147483647, -2147483647 - 1};
    const auto bytes = EncodeRect(rect);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xFB) << "little-endian -1280";
    EXPECT_EQ(DecodeRect(bytes), rect);

    // Lengths one either side of 16, and an empty span, must all be refused rather than read short
    // or cut off.
    const std::vector<uint8_t> shortBytes(15, 0), longBytes(17, 0);
    EXPECT_FALSE(DecodeRect(shortBytes).has_value());
    EXPECT_FALSE(DecodeRect(longBytes).has_value());
    EXPECT_FALSE(DecodeRect({}).has_value());
}

TEST(WindowPlacement, DecodingArbitraryBytesNeverMisbehaves)
{
    // A fixed seed makes any failing round repeat on every run.
    std::mt19937 random(1234);
    for (int round = 0; round < 5000; ++round) {
        // Lengths run from 0 to 23, so only some rounds hit the one length that decodes.
        std::vector<uint8_t> bytes(random() % 24);
        for (auto& b : bytes)
            b = static_cast<uint8_t>(random());
        const auto rect = DecodeRect(bytes);
        // Decoding depends on length alone: any 16 bytes give a rectangle, any other count gives
        // nothing.
        ASSERT_EQ(rect.has_value(), bytes.size() == 16);
        if (rect) {
            // Show states 0 to 11 cover the named ones and values outside them.
            const SavedPlacement saved{*rect, 0, static_cast<int>(random() % 12)};
            const InitialPlacement placed = ComputeInitialPlacement(saved, Rect{0, 0, 1280, 1024}, 1);
            // Whatever rectangle the random bytes made, an accepted normal placement must start
            // inside the 1280x1024 work area at the origin and have positive width; maximized
            // results are left out because they take the work area itself.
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
    // Each case gives the saved placement, the show state the start asked for and the expected
    // decision. For "partly left of the screen", {-300,50,500,650} moves right by 300 to
    // {0,50,800,650} and keeps its 800x600 size. A maximized saved state yields the work area, and
    // a requested 3 or 7 overrides a normal saved state.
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
        // When the saved rectangle is refused its contents are not part of the rule, so only the
        // decision and the show state are compared.
        if (c.useSaved) {
            EXPECT_EQ(placed.rect, c.rect) << c.name;
        }
        EXPECT_EQ(placed.showCmd, c.showCmd) << c.name;
    }
}

namespace {

// Stored bytes as the registry would hold them: left, top, right, bottom, little-endian.
std::vector<uint8_t> Stored(std::initializer_list<int32_t> values)
{
    // Each value is cast to uint32 before shifting so negative numbers shift as plain bits, and
    // byte i takes bits 8*i upward, low byte first: -300 becomes D4 FE FF FF.
    std::vector<uint8_t> bytes;
    for (const int32_t v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return bytes;
}

}  // namespace

TEST(WindowPlacement, DamagedSavedRectanglesAreIgnoredAndGoodOnesKeepTheirSize)
{
    const Rect work{0, 0, 1280, 1024};
    // Each case runs stored bytes through decoding and placement. "partly off the top left" moves
    // {-300,-20,500,580} by +300,+20 to {0,0,800,600}. "touching the right edge only" starts at x
    // 1280, the work area's right edge, so it shares no pixel. "too wide to measure" spans 2^32-1,
    // more than an int32 width holds.
    const struct {
        const char* name;
        std::vector<uint8_t> stored;
        std::optional<Rect> placed;  // nothing: the window keeps its default place
    } cases[] = {
        {"normal", Stored({100, 50, 900, 650}), Rect{100, 50, 900, 650}},
        {"partly off the top left keeps its size", Stored({-300, -20, 500, 580}), Rect{0, 0, 800, 600}},
        {"far away", Stored({30000, 30000, 30800, 30600}), std::nullopt},
        {"far away to the top left", Stored({-5000, -5000, -4200, -4400}), std::nullopt},
        {"touching the right edge only", Stored({1280, 100, 2080, 700}), std::nullopt},
        {"inverted", Stored({900, 700, 100, 100}), std::nullopt},
        {"inverted across the work area", Stored({1200, 100, 10, 900}), std::nullopt},
        {"empty", Stored({100, 50, 100, 50}), std::nullopt},
        {"no height", Stored({100, 50, 900, 50}), std::nullopt},
        {"too wide to measure", Stored({-2147483647 - 1, 0, 2147483647, 600}), std::nullopt},
        {"wrong size: twelve bytes", Stored({100, 50, 900}), std::nullopt},
        {"wrong size: twenty bytes", Stored({100, 50, 900, 650, 0}), std::nullopt},
        {"wrong size: nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto rect = DecodeRect(c.stored);
        // Bytes that do not decode never reach PlaceSavedRect and count as no placement.
        const std::optional<Rect> placed = rect ? PlaceSavedRect(*rect, work) : std::nullopt;
        EXPECT_EQ(placed, c.placed) << c.name;
        // Before creation the same rule decides: the defaults stay exactly when it finds nothing.
        if (rect) {
            // Saved and requested show state 1 keep the normal path, so the initial placement must
            // agree with PlaceSavedRect case by case.
            const InitialPlacement initial = ComputeInitialPlacement({*rect, 0, 1}, work, 1);
            EXPECT_EQ(initial.useSavedRect, c.placed.has_value()) << c.name;
            if (c.placed) {
                EXPECT_EQ(initial.rect, *c.placed) << c.name;
            }
        }
    }
}

TEST(WindowPlacement, WorkAreaAwayFromTheOriginPlacesInItsOwnCoordinates)
{
    // A second monitor to the left of the primary one, its work area below a top task bar.
    const Rect work{-1920, 40, 0, 1080};
    // The work area's own origin is the bound: {-2000,0,-1200,600} moves by +80 and +40 to
    // {-1920,40,-1120,640}, while a rectangle lying wholly right of x 0 is off this monitor and
    // refused.
    EXPECT_EQ(PlaceSavedRect({-2000, 0, -1200, 600}, work), (Rect{-1920, 40, -1120, 640}));
    EXPECT_EQ(PlaceSavedRect({100, 50, 900, 650}, work), std::nullopt);
}

TEST(WindowPlacement, DialogsAreCentredAndKeptInsideTheWorkArea)
{
    const Rect work{0, 0, 1280, 1000};
    // Over {100,100,900,700} the centre is (500,400), so 400x200 gives {300,300,700,500}. Past the
    // bottom right the centred {1100,1000,1500,1200} is pulled back to {880,800,1280,1000}. A
    // dialog larger than the work area cannot fit either way, and its left and top edges stay on
    // the work area's.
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
