#include "core/text_layout.h"

#include <algorithm>

namespace core {

namespace {

// Position of the last entry <= offset in a sorted list that starts with 0.
std::size_t LastAtOrBefore(const std::vector<std::uint32_t>& starts, std::size_t offset)
{
    const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
    return static_cast<std::size_t>(it - starts.begin()) - 1;
}

// A lead byte takes the next byte as its trail when there is one and it is not a control
// character: a line break, a tab or a CR is never eaten by a stray lead byte.
std::size_t CharLength(const TextBuffer& text, const CharWidths& widths, std::size_t pos)
{
    const auto c = static_cast<unsigned char>(text.at(pos));
    if (widths.lead[c] && pos + 1 < text.size() && static_cast<unsigned char>(text.at(pos + 1)) >= 0x20)
        return 2;
    return 1;
}

int CharWidthAt(const TextBuffer& text, const CharWidths& widths, std::size_t pos, std::size_t length, int x)
{
    const auto c = static_cast<unsigned char>(text.at(pos));
    if (length == 2)
        return widths.DoubleByte(c, static_cast<unsigned char>(text.at(pos + 1)));
    if (c == '\t' && widths.tabStop > 0)
        return widths.tabStop - x % widths.tabStop;
    return widths.single[c];
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

int CharWidths::DoubleByte(unsigned char, unsigned char) const
{
    return doubleByte;
}

// ---- hard lines ----

void HardLines::Build(const TextBuffer& text)
{
    m_starts.assign(1, 0);
    const auto [first, second] = text.Spans(0, text.size());
    std::size_t offset = 0;
    for (const std::string_view span : {first, second}) {
        for (std::size_t i = span.find('\n'); i != std::string_view::npos; i = span.find('\n', i + 1))
            m_starts.push_back(static_cast<std::uint32_t>(offset + i + 1));
        offset += span.size();
    }
}

void HardLines::Update(const TextBuffer& text, std::size_t pos, std::size_t removed, std::size_t inserted)
{
    // A start s follows the LF at s - 1: the starts in (pos, pos + removed] went with the removed
    // bytes, those after move by the difference, and the inserted bytes bring their own.
    const auto first = std::upper_bound(m_starts.begin(), m_starts.end(), pos);
    const auto last = std::upper_bound(first, m_starts.end(), pos + removed);
    std::vector<std::uint32_t> fresh;
    const auto [a, b] = text.Spans(pos, inserted);
    std::size_t offset = pos;
    for (const std::string_view span : {a, b}) {
        for (std::size_t i = span.find('\n'); i != std::string_view::npos; i = span.find('\n', i + 1))
            fresh.push_back(static_cast<std::uint32_t>(offset + i + 1));
        offset += span.size();
    }
    const auto delta = static_cast<std::uint32_t>(inserted - removed);  // wraps modulo 2^32 as intended
    for (auto it = last; it != m_starts.end(); ++it)
        *it += delta;
    const auto at = m_starts.erase(first, last);
    m_starts.insert(at, fresh.begin(), fresh.end());
}

std::size_t HardLines::LineOf(std::size_t offset) const
{
    return LastAtOrBefore(m_starts, offset);
}

std::size_t HardLines::TextEnd(const TextBuffer& text, std::size_t line) const
{
    if (line + 1 >= m_starts.size())
        return text.size();
    const std::size_t start = m_starts[line];
    std::size_t end = m_starts[line + 1] - 1;  // the LF
    for (int cr = 0; cr < 2 && end > start && text.at(end - 1) == '\r'; ++cr)
        --end;
    return end;
}

// ---- visual lines ----

namespace {

// Wraps one hard line's bytes [start, end) at `width`, calling `emit` with the start of every
// visual line after the first; false as soon as emit does. `byteAt` reads the text: straight
// from memory for a line that lies on one side of the buffer's gap (nearly every line), through
// the buffer for the one line the gap splits. Each byte is read at most twice (once more after
// a break at a space), so a layout stays one linear pass.
template <class ByteAt>
bool WrapLine(ByteAt byteAt, const CharWidths& widths, int width, std::size_t start, std::size_t end,
              const std::function<bool(std::size_t)>& emit)
{
    int x = 0;
    std::size_t breakAfterSpace = start;
    std::size_t i = start;
    while (i < end) {
        const auto c = static_cast<unsigned char>(byteAt(i));
        std::size_t length = 1;
        int w;
        if (c == '\t' && widths.tabStop > 0) {
            w = widths.tabStop - x % widths.tabStop;
        } else if (widths.lead[c] && i + 1 < end && static_cast<unsigned char>(byteAt(i + 1)) >= 0x20) {
            // The byte at `end` is a line break or the text's end: a lead byte there stays alone,
            // as CharLength says.
            length = 2;
            w = widths.DoubleByte(c, static_cast<unsigned char>(byteAt(i + 1)));
        } else {
            w = widths.single[c];
        }
        const bool space = c == ' ' || c == '\t';
        if (!space && x + w > width && i > start) {
            const std::size_t next = breakAfterSpace > start ? breakAfterSpace : i;
            if (!emit(next))
                return false;
            start = next;
            i = next;
            x = 0;
            breakAfterSpace = start;
            continue;
        }
        x += w;
        i += length;
        if (space)
            breakAfterSpace = i;
    }
    return true;
}

}  // namespace

void WrapLayout::WrapFrom(const TextBuffer& text, const HardLines& lines, const CharWidths& widths, std::size_t from,
                          const std::function<bool(std::size_t)>& emit) const
{
    std::size_t hard = lines.LineOf(from);
    std::size_t start = from;
    while (true) {
        const std::size_t end = lines.TextEnd(text, hard);
        if (m_width > 0 && start < end) {
            const auto [before, after] = text.Spans(start, end - start);
            bool goOn;
            if (after.empty() || before.empty()) {
                const char* bytes = (after.empty() ? before : after).data();  // the byte at `start`
                goOn = WrapLine([bytes, start](std::size_t i) { return bytes[i - start]; }, widths, m_width, start,
                                end, emit);
            } else {
                goOn = WrapLine([&text](std::size_t i) { return text.at(i); }, widths, m_width, start, end, emit);
            }
            if (!goOn)
                return;
        }
        if (++hard >= lines.Count())
            return;
        start = lines.Start(hard);
        if (!emit(start))
            return;
    }
}

void WrapLayout::Build(const TextBuffer& text, const HardLines& lines, const CharWidths& widths, int width)
{
    m_width = width;
    m_starts.assign(1, 0);
    m_starts.reserve(lines.Count());
    WrapFrom(text, lines, widths, 0, [this](std::size_t start) {
        m_starts.push_back(static_cast<std::uint32_t>(start));
        return true;
    });
}

std::size_t WrapLayout::Update(const TextBuffer& text, const HardLines& lines, const CharWidths& widths,
                               std::size_t pos, std::size_t removed, std::size_t inserted)
{
    // The first line to lay out again: the one holding the edit, and before it every line that
    // began in the middle of a word (a shorter word may now fit higher up), and one more, which
    // may take the edited line's first word.
    std::size_t first = LastAtOrBefore(m_starts, pos);
    auto isHardStart = [&](std::size_t line) { return m_starts[line] == 0 || text.at(m_starts[line] - 1) == '\n'; };
    while (first > 0 && !isHardStart(first) && !IsSpace(text.at(m_starts[first] - 1)))
        --first;
    if (first > 0 && !isHardStart(first))
        --first;

    // The old lines after the edit, in the new text's offsets.
    std::size_t tail = LastAtOrBefore(m_starts, pos + removed) + 1;
    const auto delta = static_cast<std::uint32_t>(inserted - removed);
    std::vector<std::uint32_t> fresh;
    bool inStep = false;
    WrapFrom(text, lines, widths, m_starts[first], [&](std::size_t start) {
        if (start >= pos + inserted) {
            while (tail < m_starts.size() && static_cast<std::uint32_t>(m_starts[tail] + delta) < start)
                ++tail;
            if (tail < m_starts.size() && static_cast<std::uint32_t>(m_starts[tail] + delta) == start) {
                inStep = true;  // the rest is as it was
                return false;
            }
        }
        fresh.push_back(static_cast<std::uint32_t>(start));
        return true;
    });
    if (!inStep)
        tail = m_starts.size();  // laid out to the end: nothing of the old lines is left

    for (std::size_t i = tail; i < m_starts.size(); ++i)
        m_starts[i] += delta;
    const auto at = m_starts.erase(m_starts.begin() + static_cast<std::ptrdiff_t>(first + 1),
                                   m_starts.begin() + static_cast<std::ptrdiff_t>(tail));
    m_starts.insert(at, fresh.begin(), fresh.end());
    return fresh.size() + 1;
}

std::size_t WrapLayout::LineOf(std::size_t offset) const
{
    return LastAtOrBefore(m_starts, offset);
}

std::size_t WrapLayout::TextEnd(const TextBuffer& text, const HardLines& lines, std::size_t line) const
{
    const std::size_t start = m_starts[line];
    const std::size_t hard = lines.LineOf(start);
    const std::size_t hardEnd = lines.TextEnd(text, hard);
    if (line + 1 < m_starts.size() && m_starts[line + 1] <= hardEnd)
        return m_starts[line + 1];
    return hardEnd;
}

// ---- measuring within a line ----

int XOf(const TextBuffer& text, const CharWidths& widths, std::size_t lineStart, std::size_t offset)
{
    int x = 0;
    for (std::size_t i = lineStart; i < offset;) {
        const std::size_t length = CharLength(text, widths, i);
        x += CharWidthAt(text, widths, i, length, x);
        i += length;
    }
    return x;
}

std::size_t OffsetAtX(const TextBuffer& text, const CharWidths& widths, std::size_t lineStart, std::size_t lineEnd,
                      int x)
{
    int left = 0;
    for (std::size_t i = lineStart; i < lineEnd;) {
        const std::size_t length = CharLength(text, widths, i);
        const int w = CharWidthAt(text, widths, i, length, left);
        // Past the middle of a character goes after it.
        if (x < left + (w + 1) / 2)
            return i;
        left += w;
        i += length;
    }
    return lineEnd;
}

namespace {

// The start of the run of lead bytes that ends at `offset`: a character boundary, since the byte
// before the run is no lead byte and so ends a character of its own or as a trail.
std::size_t LeadRunStart(const TextBuffer& text, const CharWidths& widths, std::size_t offset)
{
    std::size_t p = offset;
    while (p > 0 && widths.lead[static_cast<unsigned char>(text.at(p - 1))])
        --p;
    return p;
}

}  // namespace

std::size_t CharStartAtOrBefore(const TextBuffer& text, const CharWidths& widths, std::size_t offset)
{
    for (std::size_t p = LeadRunStart(text, widths, offset); p < offset;) {
        const std::size_t length = CharLength(text, widths, p);
        if (p + length > offset)
            return p;
        p += length;
    }
    return offset;
}

std::size_t PreviousCharStart(const TextBuffer& text, const CharWidths& widths, std::size_t offset)
{
    return offset == 0 ? 0 : CharStartAtOrBefore(text, widths, offset - 1);
}

std::size_t NextCharEnd(const TextBuffer& text, const CharWidths& widths, std::size_t offset)
{
    if (offset >= text.size())
        return text.size();
    const std::size_t start = CharStartAtOrBefore(text, widths, offset);
    return start + CharLength(text, widths, start);
}

}  // namespace core
