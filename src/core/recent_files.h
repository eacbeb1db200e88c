// The recent-file list without the platform: entry order, display names and menu labels.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Whether two absolute paths name the same file. The Win32 side may pass a comparison that also
// knows its code page's full-width characters.
using PathEquals = std::function<bool(const std::string&, const std::string&)>;

// ASCII letters compared without case, every other byte exactly.
bool PathsEqualIgnoringCase(const std::string& a, const std::string& b);

// A fixed number of entries, most recent first. Empty entries are allowed: a hand-edited store
// can leave gaps and reading it keeps them.
class RecentFileOrder {
public:
    explicit RecentFileOrder(size_t capacity);

    // Moves an equal entry, or else the last one, out of the way and puts the path at the top.
    void Add(const std::string& absolutePath, const PathEquals& equals = PathsEqualIgnoringCase);
    // Empties the entry and closes up the ones after it; out of range does nothing.
    void Remove(size_t index);
    // Stores an entry as it was read, without reordering; out of range does nothing.
    void Set(size_t index, std::string path);

    // An index out of range reads as an empty entry.
    const std::string& operator[](size_t index) const;
    size_t size() const { return m_entries.size(); }

private:
    std::vector<std::string> m_entries;
};

// Shortens a path to at most maxLength characters by replacing leading directories after the
// drive (or server) and first directory with "\...", keeping at least the file name.
std::string AbbreviatePath(std::string_view path, size_t maxLength);

// The text shown for an entry: nothing for an empty one; the title alone when the file sits in
// the current directory (given with its trailing backslash); else the path with its file name
// replaced by the title, abbreviated. An empty title falls back to the file name.
std::optional<std::string> RecentDisplayName(std::string_view path, std::string_view currentDirectoryWithBackslash,
                                             std::string_view fileTitle, size_t maxLength,
                                             const PathEquals& equals = PathsEqualIgnoringCase);

// "&count name" for the menu bar's menus; the name's ampersands are left as mnemonics.
std::string BarMenuLabel(int count, std::string_view displayName);

// The classic menu's label: number ((index + firstNumber) mod 16) + 1 with its mnemonic, then
// the name with every ampersand doubled so it shows.
std::string PlainMenuLabel(int index, int firstNumber, std::string_view displayName);

}  // namespace core
