#include "framework/docview/code_page_rules.h"

#include <windows.h>

namespace {

unsigned char LowerByte(unsigned char c)
{
    char ch = static_cast<char>(c);
    CharLowerBuffA(&ch, 1);
    return static_cast<unsigned char>(ch);
}

unsigned char UpperByte(unsigned char c)
{
    char ch = static_cast<char>(c);
    CharUpperBuffA(&ch, 1);
    return static_cast<unsigned char>(ch);
}

core::CodePageRules ReadRules()
{
    std::array<unsigned char, 256> fold{};
    std::array<bool, 256> lead{};
    for (int c = 0; c < 256; ++c) {
        const auto byte = static_cast<unsigned char>(c);
        lead[c] = IsDBCSLeadByte(byte) != FALSE;
        fold[c] = byte;
        if (lead[c] || c == 0)
            continue;
        // A letter folds to its lower case only when that goes back to the same upper case, so a
        // letter whose other case the code page lacks matches only itself.
        const unsigned char lower = LowerByte(byte);
        if (lower != byte && UpperByte(lower) == byte)
            fold[c] = lower;
    }
    return core::CodePageRules(fold, lead);
}

}  // namespace

const core::CodePageRules& AfxGetCodePageRules()
{
    static const core::CodePageRules rules = ReadRules();
    return rules;
}
