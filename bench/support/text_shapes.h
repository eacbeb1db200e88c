// The largest text the program opens (1,048,575 bytes) in the shapes that stress a text surface:
// ordinary lines, one paragraph, short lines, lines full of tabs, and double-byte text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

constexpr std::size_t kLargestText = 1048575;

inline std::string RepeatToLargest(const std::string& unit)
{
    std::string text;
    text.reserve(kLargestText);
    while (text.size() < kLargestText) text += unit.substr(0, kLargestText - text.size());
    return text;
}

struct TextShape {
    const char* name;
    std::string text;
    bool doubleByte;    // a text in a double-byte code page
    bool oneParagraph;  // no line break at all
};

inline std::vector<TextShape> TextShapes()
{
    return {
        {"70-byte lines", RepeatToLargest("the quick brown fox jumps over the lazy dog, then sleeps a while.\r\n"), false, false},
        {"one paragraph", RepeatToLargest("the quick brown fox jumps over the lazy dog and keeps on going "), false, true},
        {"10-byte lines", RepeatToLargest("abcdefgh\r\n"), false, false},
        {"tabs", RepeatToLargest("\tkey\t\tvalue\t\t\tnote\r\n"), false, false},
        {"double-byte", RepeatToLargest("\x82\xa0\x82\xa2\x82\xa4 \x93\xfa\x96\x7b\x8c\xea\r\n"), true, false},
    };
}

}  // namespace bench
