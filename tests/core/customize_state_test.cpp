// What customization keeps between runs: options, user toolbars, keyboard shortcuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/customize_state.h"

using namespace core;

namespace {

// Default options are saved as name and value pairs in this fixed order. On and off are written as
// 1 and 0, and the default menu animation as 0.
TEST(CustomizeState, OptionsHaveTheirDefaultsAndSavedNames)
{
    const BarOptions defaults;
    EXPECT_EQ(SaveBarOptions(defaults), (std::vector<NamedOption>{{"Tooltips", 1},
                                                                  {"ShortcutKeys", 1},
                                                                  {"LargeIcons", 0},
                                                                  {"RecentlyUsedMenus", 1},
                                                                  {"ShowAllMenusAfterDelay", 1},
                                                                  {"MenuAnimation", 0},
                                                                  {"MenuShadows", 1}}));
}

TEST(CustomizeState, EachSavedOptionIsTakenOrSkippedOnItsOwn)
{
    BarOptions options;
    struct Case {
        const char* name;
        int value;
        bool taken;
    };
    // Names match without regard to case, as "shortcutkeys" shows. On and off options take only 0
    // or 1, so 2 and -1 are refused. MenuAnimation takes 3 but refuses 4 and -1. Unknown and empty
    // names are refused.
    const Case cases[] = {
        {"Tooltips", 0, true},      {"shortcutkeys", 0, true},   {"LargeIcons", 1, true},
        {"RecentlyUsedMenus", 2, false}, {"ShowAllMenusAfterDelay", -1, false},
        {"MenuAnimation", 3, true}, {"MenuAnimation", 4, false}, {"MenuAnimation", -1, false},
        {"MenuShadows", 0, true},   {"Unknown", 1, false},       {"", 0, false},
    };
    // The returned flag tells whether the value was applied to the options.
    for (const Case& c : cases)
        EXPECT_EQ(ApplyBarOption(options, c.name, c.value), c.taken) << c.name << " " << c.value;
    // Starts from the defaults, so the options whose values were refused must still hold their
    // defaults. MenuAnimation 3 is expected as Fade.
    BarOptions expected;
    expected.showTooltips = false;
    expected.showShortcutKeys = false;
    expected.largeIcons = true;
    expected.menuAnimation = MenuAnimation::Fade;
    expected.menuShadows = false;
    EXPECT_EQ(options, expected) << "refused values left their options alone";
}

// Outer blanks and tabs are trimmed, each CR or LF inside becomes a space, an all-blank name
// becomes empty, and long names are cut to 128 characters.
TEST(CustomizeState, ToolbarNamesAreCleanedAndCut)
{
    EXPECT_EQ(CleanToolbarName("My Tools"), "My Tools");
    EXPECT_EQ(CleanToolbarName("  My Tools \t"), "My Tools");
    EXPECT_EQ(CleanToolbarName("two\r\nlines"), "two  lines");
    EXPECT_EQ(CleanToolbarName(""), "");
    EXPECT_EQ(CleanToolbarName("   "), "");
    EXPECT_EQ(CleanToolbarName("\t\n"), "");
    const std::string longName(300, 'x');
    EXPECT_EQ(CleanToolbarName(longName), std::string(128, 'x'));
    // 127 x's, two spaces and "yy" make 131 characters. The cut at 128 leaves 127 x's and one
    // space, and that trailing space is then trimmed, so trimming comes after the cut.
    EXPECT_EQ(CleanToolbarName(std::string(127, 'x') + "  yy"), std::string(127, 'x')) << "no blank left at the cut";
}

TEST(CustomizeState, UserToolbarSlotsFillFromTheFirst)
{
    // The index of the first unused slot is returned. If every slot is used but there are fewer
    // than ten, the next index is returned, as 9 for nine. Ten used slots give -1.
    EXPECT_EQ(FirstFreeUserToolbarSlot({}), 0);
    const bool some[] = {true, true, false, true};
    EXPECT_EQ(FirstFreeUserToolbarSlot(some), 2);
    const bool nine[] = {true, true, true, true, true, true, true, true, true};
    EXPECT_EQ(FirstFreeUserToolbarSlot(nine), 9);
    const bool ten[] = {true, true, true, true, true, true, true, true, true, true};
    EXPECT_EQ(FirstFreeUserToolbarSlot(ten), -1);
}

TEST(CustomizeState, SavedUserToolbarsAreReadOrRefused)
{
    // A command button and a separator.
    const std::vector<ToolbarButtonRecord> buttons = {{57634, 5, 0, ""}, {0, -1, ToolbarButtonRecord::Separator, ""}};
    const auto bytes = EncodeToolbarButtons(buttons);
    const auto toolbar = ReadUserToolbar("My Tools", bytes);
    ASSERT_TRUE(toolbar.has_value());
    EXPECT_EQ(toolbar->name, "My Tools");
    EXPECT_EQ(toolbar->buttons, buttons);

    // The stored name must already be what CleanToolbarName would produce: not empty, not padded,
    // and at most 128 characters.
    EXPECT_FALSE(ReadUserToolbar("", bytes).has_value()) << "no name";
    EXPECT_FALSE(ReadUserToolbar(" padded ", bytes).has_value()) << "a name no dialog gives";
    EXPECT_FALSE(ReadUserToolbar(std::string(129, 'x'), bytes).has_value()) << "too long";
    // Losing the last byte of the button data is enough to refuse the whole toolbar.
    EXPECT_FALSE(ReadUserToolbar("My Tools", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)).has_value());
    const std::vector<ToolbarButtonRecord> popup = {{0, -1, ToolbarButtonRecord::Popup, "&File"}};
    // User toolbars may not hold popup menu buttons.
    EXPECT_FALSE(ReadUserToolbar("My Tools", EncodeToolbarButtons(popup)).has_value()) << "a menu button";
    EXPECT_TRUE(ReadUserToolbar("Empty", EncodeToolbarButtons({})).has_value()) << "a toolbar may be empty";
}

// UsableKeyMap drops each unusable entry on its own and keeps the rest in saved order. A
// combination already taken by an earlier entry is dropped in favour of that earlier one.
TEST(CustomizeState, KeyMapEntriesThatCannotWorkAreSkippedOneByOne)
{
    constexpr uint8_t kVirt = AcceleratorEntry::VirtKey;
    constexpr uint8_t kCtrl = AcceleratorEntry::Control;
    constexpr uint8_t kShift = AcceleratorEntry::Shift;
    const std::vector<AcceleratorEntry> saved = {
        {kVirt | kCtrl, 'N', 57600},
        {kVirt | kCtrl | kShift, 'K', 57636},  // Ctrl+Shift+K: Find
        {kCtrl, 'X', 57635},                    // not a virtual key
        {kVirt | kCtrl, 'Q', 4242},             // no such command
        {kVirt | kCtrl, 0x11, 57634},           // Ctrl on its own
        {kVirt, 0, 57634},                      // no key
        {kVirt | kCtrl, 0x1FF, 57634},          // beyond the keys
        {kVirt | kCtrl, 'N', 57601},            // Ctrl+N given twice: the first stays
        {kVirt | kShift, 0x2E, 57635},          // Shift+Delete: Cut
        {kVirt | 0x80, 'Y', 57635},             // unknown flag
    };
    // Only these five command numbers count as commands, so the entry for 4242 is dropped.
    const auto isCommand = [](uint16_t cmd) { return cmd == 57600 || cmd == 57601 || cmd == 57635 || cmd == 57636 || cmd == 57634; };
    EXPECT_EQ(UsableKeyMap(saved, isCommand),
              (std::vector<AcceleratorEntry>{{kVirt | kCtrl, 'N', 57600},
                                             {kVirt | kCtrl | kShift, 'K', 57636},
                                             {kVirt | kShift, 0x2E, 57635}}));
}

}  // namespace
