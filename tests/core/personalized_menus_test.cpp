// Personalized menus: the usage counters and the rule that hides rarely used items.
#include <gtest/gtest.h>

#include <vector>

#include "core/personalized_menus.h"

using namespace core;

namespace {

// The program's basic commands: New, Open, Save, Print, Exit, Cut, Paste, Undo, About, Status
// Bar, the bar list, and the looks Office 2003, VS 2005, Blue, Silver, Black, Aqua, Windows 7.
const std::vector<unsigned> kBasic = {57600, 57601, 57603, 57607, 57665, 57635, 57637, 57643, 57664,
                                      59393, 59392, 208,   209,   215,   217,   216,   218,   219};

constexpr unsigned kCopy = 57634;
constexpr unsigned kSelectAll = 57642;
constexpr unsigned kFind = 57636;

CommandUsage UsageOf(unsigned nID, int times, int others)
{
    CommandUsage usage;
    for (int i = 0; i < times; ++i) usage.AddUse(nID, false);
    for (int i = 0; i < others; ++i) usage.AddUse(57600, false);
    return usage;
}

TEST(PersonalizedMenus, FreshStartHidesWhatIsNotBasic)
{
    const CommandUsage none;
    struct Case {
        unsigned nID;
        bool hidden;
    };
    const Case cases[] = {
        {57643, false}, {57635, false}, {57637, false},  // Undo, Cut, Paste: basic
        {kCopy, true},  {kSelectAll, true}, {kFind, true}, {57640, true}, {57641, true},
        {57602, true},  {57604, true},  {57609, true}, {57606, true}, {57648, true},  // Close .. New Window
        {205, true},    {206, true},    {207, true},   {210, true},  // looks that are not basic
        {57616, false}, {57631, false},  // recent files
        {61440, false}, {61935, false},  // system commands
        {65280, false}, {65535, false},  // the window list
        {57872, false}, {57887, false},
        {0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRarelyUsedMenuItem(c.nID, none, kBasic, false), c.hidden) << c.nID;
    // Just outside the always-visible ranges the rule applies.
    EXPECT_TRUE(IsRarelyUsedMenuItem(57615, none, kBasic, false));
    EXPECT_TRUE(IsRarelyUsedMenuItem(57632, none, kBasic, false));
    EXPECT_TRUE(IsRarelyUsedMenuItem(61936, none, kBasic, false));
    EXPECT_TRUE(IsRarelyUsedMenuItem(57888, none, kBasic, false));
}

TEST(PersonalizedMenus, NothingIsHiddenInCustomizationOrWithoutBasicCommands)
{
    const CommandUsage none;
    EXPECT_FALSE(IsRarelyUsedMenuItem(kCopy, none, kBasic, true));
    EXPECT_FALSE(IsRarelyUsedMenuItem(kCopy, none, {}, false));
}

TEST(PersonalizedMenus, AShareOfMoreThanFivePercentShows)
{
    struct Case {
        int copies;
        int others;
        bool hidden;
        const char* why;
    };
    const Case cases[] = {
        {1, 19, true, "1 of 20 is 5 percent exactly: not greater"},
        {2, 18, false, "2 of 20 is 10 percent"},
        {1, 18, true, "1 of 19 is 5.26 percent, 5 in whole percent"},
        {1, 16, true, "1 of 17 is 5.88 percent, 5 in whole percent"},
        {1, 15, false, "1 of 16 is 6 in whole percent"},
        {1, 0, false, "the only command used"},
        {0, 50, true, "never used"},
    };
    for (const Case& c : cases) {
        const CommandUsage usage = UsageOf(kCopy, c.copies, c.others);
        ASSERT_EQ(usage.Total(), c.copies + c.others);
        EXPECT_EQ(IsRarelyUsedMenuItem(kCopy, usage, kBasic, false), c.hidden) << c.why;
    }
}

TEST(PersonalizedMenus, CountingSkipsCustomizationAndTheAlwaysVisible)
{
    CommandUsage usage;
    usage.AddUse(kCopy, false);
    usage.AddUse(kCopy, true);     // in customization mode
    usage.AddUse(57616, false);    // a recent file
    usage.AddUse(61536, false);    // a system command
    usage.AddUse(65280, false);    // a window of the list
    usage.AddUse(0, false);
    EXPECT_EQ(usage.CountOf(kCopy), 1);
    EXPECT_EQ(usage.Total(), 1);
    EXPECT_EQ(usage.Counts().size(), 1u);
    usage.Reset();
    EXPECT_EQ(usage.Total(), 0);
    EXPECT_EQ(usage.CountOf(kCopy), 0);
}

TEST(PersonalizedMenus, SavedCountersGiveTheirSumAsTotal)
{
    const CommandUsage usage({{57600, 18}, {kCopy, 2}, {57601, 0}, {57602, -4}});
    EXPECT_EQ(usage.Total(), 20);
    EXPECT_EQ(usage.Counts().size(), 2u) << "counters of none and below none are dropped";
    EXPECT_FALSE(IsRarelyUsedMenuItem(kCopy, usage, kBasic, false));
    // Counters at the limit do not overflow the total.
    const CommandUsage huge({{57600, 0x7FFFFFFF}, {kCopy, 0x7FFFFFFF}});
    EXPECT_EQ(huge.Total(), 0x7FFFFFFF);
    CommandUsage more = huge;
    more.AddUse(kFind, false);
    EXPECT_EQ(more.Total(), 0x7FFFFFFF);
}

}  // namespace
