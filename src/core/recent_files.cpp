#include "core/recent_files.h"

#include "core/document_names.h"

namespace core {

namespace {

// Paths here are absolute paths as the platform resolves them, so backslashes only.
bool IsSeparator(char c)
{
    return c == '\\';
}

// Index of the file name's first character: just after the last separator, 0 when there is none.
size_t FileNameStart(std::string_view path)
{
    const size_t separator = path.rfind('\\');
    return separator == std::string_view::npos ? 0 : separator + 1;
}

size_t FindSeparator(std::string_view path, size_t from)
{
    return path.find('\\', from);
}

// Length of the part an abbreviation always keeps: "\\server" or the drive, plus the first
// directory when the directory part is longer than a drive root. npos when nothing can be dropped.
size_t KeptPrefixLength(std::string_view path, size_t fileNameStart)
{
    size_t prefix = 2;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        prefix = FindSeparator(path, 2);
        if (prefix == std::string_view::npos)
            return std::string_view::npos;
    }
    if (fileNameStart > 3) {
        const size_t next = FindSeparator(path, prefix + 1);
        if (next != std::string_view::npos)
            prefix = next;
    }
    // What follows the prefix must start with a separator that lies before the file name.
    if (prefix >= fileNameStart || !IsSeparator(path[prefix]))
        return std::string_view::npos;
    return prefix;
}

}  // namespace

bool PathsEqualIgnoringCase(const std::string& a, const std::string& b)
{
    return SamePath(a, b);
}

RecentFileOrder::RecentFileOrder(size_t capacity) : m_entries(capacity) {}

void RecentFileOrder::Add(const std::string& absolutePath, const PathEquals& equals)
{
    if (m_entries.empty())
        return;
    // The last entry drops out unless an earlier one already names the file; an equal last
    // entry ends up in the same place either way.
    const size_t last = m_entries.size() - 1;
    size_t position = last;
    for (size_t i = 0; i < last; ++i) {
        if (equals(m_entries[i], absolutePath)) {
            position = i;
            break;
        }
    }
    for (size_t i = position; i > 0; --i)
        m_entries[i] = std::move(m_entries[i - 1]);
    m_entries[0] = absolutePath;
}

void RecentFileOrder::Remove(size_t index)
{
    if (index >= m_entries.size())
        return;
    for (size_t i = index; i + 1 < m_entries.size(); ++i)
        m_entries[i] = std::move(m_entries[i + 1]);
    m_entries.back().clear();
}

void RecentFileOrder::Set(size_t index, std::string path)
{
    if (index < m_entries.size())
        m_entries[index] = std::move(path);
}

const std::string& RecentFileOrder::operator[](size_t index) const
{
    static const std::string empty;
    return index < m_entries.size() ? m_entries[index] : empty;
}

std::string AbbreviatePath(std::string_view path, size_t maxLength)
{
    if (path.size() <= maxLength)
        return std::string(path);

    const size_t nameStart = FileNameStart(path);
    const std::string_view fileName = path.substr(nameStart);
    if (fileName.size() > maxLength)
        return std::string(fileName);

    const size_t prefix = KeptPrefixLength(path, nameStart);
    // "\..." and at least the separator before the file name must fit beside the prefix.
    if (prefix == std::string_view::npos || maxLength < prefix + 5 + fileName.size())
        return std::string(fileName);

    std::string_view rest = path.substr(prefix);
    while (prefix + 4 + rest.size() > maxLength)
        rest = rest.substr(FindSeparator(rest, 1));
    std::string result(path.substr(0, prefix));
    result += "\\...";
    result += rest;
    return result;
}

std::optional<std::string> RecentDisplayName(std::string_view path, std::string_view currentDirectoryWithBackslash,
                                             std::string_view fileTitle, size_t maxLength, const PathEquals& equals)
{
    if (path.empty())
        return std::nullopt;
    const size_t nameStart = FileNameStart(path);
    const std::string directory(path.substr(0, nameStart));
    const std::string_view title = fileTitle.empty() ? path.substr(nameStart) : fileTitle;
    if (directory.size() == currentDirectoryWithBackslash.size() &&
        equals(directory, std::string(currentDirectoryWithBackslash)))
        return std::string(title);
    return AbbreviatePath(directory + std::string(title), maxLength);
}

std::string BarMenuLabel(int count, std::string_view displayName)
{
    std::string label = "&" + std::to_string(count) + " ";
    label += displayName;
    return label;
}

std::string PlainMenuLabel(int index, int firstNumber, std::string_view displayName)
{
    const int number = (((index + firstNumber) % 16) + 16) % 16 + 1;
    std::string label;
    if (number <= 9)
        label = "&" + std::to_string(number) + " ";
    else if (number == 10)
        label = "1&0 ";
    else
        label = std::to_string(number) + " ";
    // '&' is never a trail byte in the double-byte code pages, so doubling byte by byte keeps
    // their characters whole.
    for (const char c : displayName) {
        if (c == '&')
            label += '&';
        label += c;
    }
    return label;
}

}  // namespace core
