#include "core/text_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace core {

namespace {

unsigned char Byte(std::string_view text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

// The length of the character at pos: two bytes for a lead byte with a byte after it.
std::size_t CharLength(std::string_view text, std::size_t pos, const CodePageRules& rules)
{
    return (rules.IsLeadByte(Byte(text, pos)) && pos + 1 < text.size()) ? 2 : 1;
}

std::size_t NextChar(std::string_view text, std::size_t pos, const CodePageRules& rules)
{
    if (pos >= text.size())
        return pos + 1;
    return pos + CharLength(text, pos, rules);
}

// The start of the character before pos. A trail byte can look like anything, so on a
// double-byte code page the characters are counted from the start of the text.
std::size_t PrevChar(std::string_view text, std::size_t pos, const CodePageRules& rules)
{
    if (!rules.IsDoubleByte())
        return pos - 1;
    std::size_t prev = 0;
    for (std::size_t at = 0; at < pos && at < text.size(); at += CharLength(text, at, rules))
        prev = at;
    return prev;
}

// Eight bytes at a time: p[i] is byte i of the word, whatever the machine's byte order.
std::uint64_t Load8(const char* p)
{
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

std::uint64_t Broadcast(unsigned char c)
{
    return 0x0101010101010101ull * c;
}

// 0x80 in every byte of the word that is zero, nothing elsewhere (no carries between bytes).
std::uint64_t ZeroBytes(std::uint64_t word)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & low7) + low7) | word | low7);
}

// Which byte of the word, by its place in memory, holds the lowest marked byte.
std::size_t LowestByteIndex(std::uint64_t marks)
{
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}

std::uint64_t WithoutLowestByte(std::uint64_t marks)
{
    if constexpr (std::endian::native == std::endian::little)
        return marks & (marks - 1);
    else
        return marks & ~(0x8000000000000000ull >> std::countl_zero(marks));
}

// The first occurrence starting at or after from, trying character starts only.
std::optional<std::size_t> FindDownFrom(std::string_view text, const SearchPattern& pattern, std::size_t from,
                                        const CodePageRules& rules)
{
    const std::size_t n = pattern.size();
    if (from > text.size() || text.size() - from < n)
        return std::nullopt;
    const std::size_t last = text.size() - n;
    if (!rules.IsDoubleByte())
        return pattern.FirstFrom(text, from, last);
    for (std::size_t q = from; q <= last; q += CharLength(text, q, rules)) {
        if (pattern.MatchesAt(text, q))
            return q;
    }
    return std::nullopt;
}

}  // namespace

CodePageRules::CodePageRules()
{
    for (int c = 0; c < 256; ++c)
        m_fold[c] = static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
}

CodePageRules::CodePageRules(const std::array<unsigned char, 256>& fold, const std::array<bool, 256>& lead)
    : m_fold(fold), m_lead(lead)
{
    m_bDoubleByte = std::find(m_lead.begin(), m_lead.end(), true) != m_lead.end();
}

SearchPattern::SearchPattern(std::string_view find, bool bMatchCase, const CodePageRules& rules)
    : m_find(find), m_bMatchCase(bMatchCase), m_rules(rules)
{
    if (find.empty())
        return;
    m_folded.resize(find.size());
    for (std::size_t i = 0; i < find.size(); ++i)
        m_folded[i] = static_cast<char>(rules.Fold(Byte(find, i)));

    m_bQuickScan = Variants(Byte(find, 0), m_firstVariants) && Variants(Byte(find, find.size() - 1), m_lastVariants);
}

bool SearchPattern::Variants(unsigned char c, unsigned char (&variants)[2]) const
{
    variants[0] = variants[1] = c;
    if (m_bMatchCase)
        return true;
    const unsigned char folded = m_rules.Fold(c);
    int count = 0;
    for (int b = 0; b < 256; ++b) {
        if (m_rules.Fold(static_cast<unsigned char>(b)) != folded)
            continue;
        if (count == 2)
            return false;
        variants[count++] = static_cast<unsigned char>(b);
    }
    if (count == 1)
        variants[1] = variants[0];
    return true;
}

bool SearchPattern::MatchesAt(std::string_view text, std::size_t q) const
{
    const std::size_t n = m_find.size();
    const char* pText = text.data() + q;
    if (m_bMatchCase)
        return std::memcmp(pText, m_find.data(), n) == 0;
    if (!m_rules.IsDoubleByte()) {
        for (std::size_t i = 0; i < n; ++i) {
            if (m_rules.Fold(static_cast<unsigned char>(pText[i])) != static_cast<unsigned char>(m_folded[i]))
                return false;
        }
        return true;
    }
    // Double-byte characters compare exactly; only single-byte ones fold.
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(m_find[i]);
        if (m_rules.IsLeadByte(c)) {
            if (pText[i] != m_find[i] || (i + 1 < n && pText[i + 1] != m_find[i + 1]))
                return false;
            i += 2;
        } else {
            if (m_rules.Fold(static_cast<unsigned char>(pText[i])) != static_cast<unsigned char>(m_folded[i]))
                return false;
            ++i;
        }
    }
    return true;
}

bool SearchPattern::Matches(std::string_view candidate) const
{
    return candidate.size() == m_find.size() && MatchesAt(candidate, 0);
}

std::optional<std::size_t> SearchPattern::FirstFrom(std::string_view text, std::size_t from, std::size_t last) const
{
    const std::size_t n = m_find.size();
    std::size_t q = from;
    if (m_bQuickScan) {
        // Eight candidates at a time: only those whose first and last bytes can match are
        // compared in full, in order of position.
        const std::uint64_t first0 = Broadcast(m_firstVariants[0]);
        const std::uint64_t first1 = Broadcast(m_firstVariants[1]);
        const std::uint64_t last0 = Broadcast(m_lastVariants[0]);
        const std::uint64_t last1 = Broadcast(m_lastVariants[1]);
        for (; q <= last && last - q >= 7; q += 8) {
            const std::uint64_t head = Load8(text.data() + q);
            const std::uint64_t tail = Load8(text.data() + q + n - 1);
            std::uint64_t hits = (ZeroBytes(head ^ first0) | ZeroBytes(head ^ first1)) &
                                 (ZeroBytes(tail ^ last0) | ZeroBytes(tail ^ last1));
            while (hits != 0) {
                const std::size_t candidate = q + LowestByteIndex(hits);
                if (MatchesAt(text, candidate))
                    return candidate;
                hits = WithoutLowestByte(hits);
            }
        }
    }
    const auto first = static_cast<unsigned char>(m_folded[0]);
    for (; q <= last; ++q) {
        if ((m_bMatchCase ? Byte(text, q) == Byte(m_find, 0) : m_rules.Fold(Byte(text, q)) == first) &&
            MatchesAt(text, q))
            return q;
    }
    return std::nullopt;
}

std::string_view SelectionFirstLine(std::string_view text, TextSelection sel)
{
    const std::size_t start = std::min(sel.nStart, text.size());
    const std::size_t end = std::clamp(sel.nEnd, start, text.size());
    std::string_view selected = text.substr(start, end - start);
    return selected.substr(0, selected.find('\r'));
}

std::string_view CutToBytes(std::string_view text, std::size_t nMaxBytes, const CodePageRules& rules)
{
    if (text.size() <= nMaxBytes)
        return text;
    if (!rules.IsDoubleByte())
        return text.substr(0, nMaxBytes);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t len = CharLength(text, pos, rules);
        if (pos + len > nMaxBytes)
            break;
        pos += len;
    }
    return text.substr(0, pos);
}

bool SelectionMatches(std::string_view text, TextSelection sel, std::string_view find, bool bMatchCase,
                      const CodePageRules& rules)
{
    if (sel.nEnd < sel.nStart || sel.nEnd - sel.nStart != find.size() || find.empty())
        return false;
    return SearchPattern(find, bMatchCase, rules).Matches(SelectionFirstLine(text, sel));
}

std::optional<std::size_t> FindText(std::string_view text, TextSelection sel, std::string_view find, bool bDown,
                                    bool bMatchCase, const CodePageRules& rules)
{
    const std::size_t n = find.size();
    const std::size_t length = text.size();
    if (n == 0)
        return std::nullopt;
    const std::size_t s = std::min(sel.nStart, length);
    const std::size_t e = std::clamp(sel.nEnd, s, length);
    if (!bDown && s == 0)
        return std::nullopt;

    const SearchPattern pattern(find, bMatchCase, rules);
    std::size_t p = 0;
    if (bDown) {
        p = s;
        if (e != s && SelectionMatches(text, {s, e}, find, bMatchCase, rules))
            p = NextChar(text, s, rules);
    } else {
        p = PrevChar(text, s, rules);
    }

    // The search text does not fit at p: upwards it starts from the last place it fits.
    if (p > length || length - p < n) {
        if (bDown || length < n)
            return std::nullopt;
        p = length - n;
    }

    if (bDown)
        return FindDownFrom(text, pattern, p, rules);

    if (!rules.IsDoubleByte()) {
        for (std::size_t q = p + 1; q-- > 0;) {
            if (pattern.MatchesAt(text, q))
                return q;
        }
        return std::nullopt;
    }
    // Character starts can only be told from the start of the text: keep the last match up to p.
    std::optional<std::size_t> found;
    for (std::size_t q = 0; q <= p; q += CharLength(text, q, rules)) {
        if (pattern.MatchesAt(text, q))
            found = q;
    }
    return found;
}

ReplaceAllResult ReplaceAll(std::string_view text, std::string_view find, std::string_view replace, bool bMatchCase,
                            const CodePageRules& rules, std::size_t nMaxLength)
{
    ReplaceAllResult result;
    if (find.empty())
        return result;
    const SearchPattern pattern(find, bMatchCase, rules);
    const bool bGrows = replace.size() > find.size();
    result.text.reserve(bGrows ? std::min(nMaxLength, 2 * text.size()) : text.size());

    std::size_t copied = 0;  // the original text before this offset is in the result already
    for (auto q = FindDownFrom(text, pattern, 0, rules); q; q = FindDownFrom(text, pattern, copied, rules)) {
        result.text.append(text.substr(copied, *q - copied));
        result.text.append(replace);
        copied = *q + find.size();
        ++result.nReplaced;
        // Growing replacements only ever lengthen the result: stop once it cannot fit.
        if (bGrows && result.text.size() + (text.size() - copied) > nMaxLength) {
            result.bTooLong = true;
            result.text.clear();
            return result;
        }
    }
    if (result.nReplaced == 0) {
        result.text.clear();
        return result;
    }
    result.text.append(text.substr(copied));
    if (result.text.size() > nMaxLength) {
        result.bTooLong = true;
        result.text.clear();
    }
    return result;
}

}  // namespace core
