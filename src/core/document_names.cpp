/*
 * Pure string rules for document names: fields of the newline-separated document string, untitled
 * titles, window captions bounded by kMaxWindowCaption, paths with their shell quotes removed and
 * cut to kMaxPathChars, and case-insensitive path comparison.
 */
#include "core/document_names.h"

#include <algorithm>

namespace core {

namespace {
constexpr size_t kMaxPathChars = 259;

char LowerAscii(char c)
{
    // Only A-Z are folded, so bytes outside ASCII compare exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string GetDocStringField(std::string_view docString, DocStringField field)
{
    size_t start = 0;
    // Skips one newline per field before the wanted one; for example, filterName (3) passes three.
    // Too few newlines give an empty field.
    for (int i = 0; i < static_cast<int>(field); ++i) {
        const size_t newline = docString.find('\n', start);
        if (newline == std::string_view::npos)
            return {};
        start = newline + 1;
    }
    const size_t end = docString.find('\n', start);
    // The last field has no trailing newline, so npos keeps the rest of the string.
    return std::string(docString.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string UntitledTitle(std::string_view docName, int number, std::string_view fallback)
{
    if (docName.empty())
        return std::string(fallback);
    return std::string(docName) + std::to_string(number);
}

std::string WindowCaption(std::string_view title, int nWindow)
{
    // The title is cut first and the suffix is added only if the whole still fits: a 514-byte
    // title with ":2" stays 514 bytes.
    std::string caption(title.substr(0, kMaxWindowCaption));
    if (nWindow > 0) {
        const std::string suffix = ":" + std::to_string(nWindow);
        if (caption.size() + suffix.size() <= kMaxWindowCaption)
            caption += suffix;
    }
    return caption;
}

std::string UnquotePath(std::string_view path)
{
    std::string result(path);
    // Unquoting happens only with a leading quote. Text after the last quote is dropped, and with
    // no closing quote only the leading one goes.
    if (!result.empty() && result.front() == '"') {
        result.erase(0, 1);
        const size_t last = result.rfind('"');
        if (last != std::string::npos)
            result.resize(last);
    }
    if (result.size() > kMaxPathChars)
        result.resize(kMaxPathChars);
    return result;
}

std::string AfterLastSeparator(std::string_view path)
{
    // A colon counts too, so "C:file" gives "file"; a path ending in a separator gives an empty
    // string.
    const size_t separator = path.find_last_of("\\/:");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string SaveAsNameFromTitle(std::string_view title)
{
    // With none of the three characters, find_first_of gives npos and substr keeps the whole
    // title.
    return std::string(title.substr(0, title.find_first_of(":/\\")));
}

bool SamePath(std::string_view a, std::string_view b)
{
    // Sizes are compared first, so the folding comparison runs only on strings of equal length.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace core
