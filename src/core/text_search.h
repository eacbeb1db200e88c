// The search of the find and replace commands: a plain substring search over the text's bytes,
// forward or backward from the selection, with no wrap-around.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// What a search needs to know of the code page: how a single-byte character folds when case
// does not matter, and which bytes begin a double-byte character. The Win32 side builds it
// once from the system's own tables; the default knows ASCII letters and no lead bytes.
class CodePageRules {
public:
    CodePageRules();
    // fold[b] is b in one case (b itself for lead bytes); lead[b] is true when b begins a
    // double-byte character.
    CodePageRules(const std::array<unsigned char, 256>& fold, const std::array<bool, 256>& lead);

    unsigned char Fold(unsigned char c) const { return m_fold[c]; }
    bool IsLeadByte(unsigned char c) const { return m_lead[c]; }
    bool IsDoubleByte() const { return m_bDoubleByte; }

private:
    std::array<unsigned char, 256> m_fold{};
    std::array<bool, 256> m_lead{};
    bool m_bDoubleByte = false;
};

// A half-open range of byte offsets; start == end is the caret.
struct TextSelection {
    std::size_t nStart = 0;
    std::size_t nEnd = 0;
};

// A search text together with its case rule: compares candidates of exactly its length.
class SearchPattern {
public:
    SearchPattern(std::string_view find, bool bMatchCase, const CodePageRules& rules);

    std::size_t size() const { return m_find.size(); }
    // True when the text at offset q holds the pattern (q + size() must not pass the text's end).
    bool MatchesAt(std::string_view text, std::size_t q) const;
    // True when the whole of candidate equals the pattern (lengths must agree).
    bool Matches(std::string_view candidate) const;
    // The first candidate in [from, last] that matches, trying every byte (single-byte code
    // pages only).
    std::optional<std::size_t> FirstFrom(std::string_view text, std::size_t from, std::size_t last) const;

private:
    // The bytes a character can be under the case rule: one or two; false when there are more.
    bool Variants(unsigned char c, unsigned char (&variants)[2]) const;

    std::string_view m_find;
    bool m_bMatchCase;
    const CodePageRules& m_rules;
    std::string m_folded;                // the search text folded, for the case-blind comparison
    unsigned char m_firstVariants[2]{};  // what the first and last bytes can be, for the quick
    unsigned char m_lastVariants[2]{};   // scan that rules most candidates out eight at a time
    bool m_bQuickScan = false;           // false: a byte has more than two forms, scan plainly
};

// The selected text up to its first carriage return.
std::string_view SelectionFirstLine(std::string_view text, TextSelection sel);

// At most nMaxBytes of text, never cutting a double-byte character in two.
std::string_view CutToBytes(std::string_view text, std::size_t nMaxBytes, const CodePageRules& rules);

// True when the selection holds exactly the search text: same length in bytes, and its first
// line equal under the case rule.
bool SelectionMatches(std::string_view text, TextSelection sel, std::string_view find, bool bMatchCase,
                      const CodePageRules& rules);

// Where a search for find starts from sel and what it finds: the offset of the occurrence to
// select, or nothing. Down starts at the selection (one character on when the selection
// already holds the search text, so overlapping occurrences are found in turn); up starts one
// character before it and takes the nearest occurrence there or before.
std::optional<std::size_t> FindText(std::string_view text, TextSelection sel, std::string_view find, bool bDown,
                                    bool bMatchCase, const CodePageRules& rules);

struct ReplaceAllResult {
    std::string text;            // the new text; empty when nothing was replaced or it was too long
    std::size_t nReplaced = 0;   // occurrences found
    bool bTooLong = false;       // the new text would pass nMaxLength; nothing was built
};

// Every occurrence from the start of the text, left to right, replaced by replace. The search
// goes on from the end of each occurrence, so replacement text is never searched again.
ReplaceAllResult ReplaceAll(std::string_view text, std::string_view find, std::string_view replace, bool bMatchCase,
                            const CodePageRules& rules, std::size_t nMaxLength);

}  // namespace core
