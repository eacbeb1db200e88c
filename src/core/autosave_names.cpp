/*
 * Builds and checks the names used for auto-save recovery. An autosave file name is a folder, a
 * 32-digit GUID stem and the document's last name component, and IsAutosaveFileIn accepts only
 * names of exactly that shape. Trailing separators are stripped from folders, so a folder given
 * with or without a final slash yields the same names.
 */
#include "core/autosave_names.h"

#include <cstdio>

#include "core/document_names.h"

namespace core {

namespace {

// The length of FormatAutosaveStem's output: 8 + 4 + 4 digits, plus 8 bytes of two digits each.
constexpr size_t kStemLength = 32;

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::string_view WithoutTrailingSeparators(std::string_view folder)
{
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.remove_suffix(1);
    return folder;
}

}  // namespace

std::string DocumentListName(std::string_view path, std::string_view title, std::string_view filterExt)
{
    if (!path.empty())
        return std::string(path);
    // A filter extension of ".txt;.text" with title "Untitled1" gives "Untitled1.txt"; an
    // extension with no ";" is used whole.
    return std::string(title) + std::string(filterExt.substr(0, filterExt.find(';')));
}

std::string FormatAutosaveStem(const Guid& guid)
{
    // 40 bytes leave room for the 32 digits and the terminating null.
    char text[40];
    std::snprintf(text, sizeof(text), "%08lX%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned long>(guid.data1), guid.data2, guid.data3, guid.data4[0], guid.data4[1],
                  guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
    return text;
}

std::string AutosaveFileName(std::string_view folder, const Guid& guid, std::string_view documentName)
{
    const size_t slash = documentName.find_last_of('\\');
    const std::string_view last = slash == std::string_view::npos ? documentName : documentName.substr(slash + 1);
    return std::string(WithoutTrailingSeparators(folder)) + "\\" + FormatAutosaveStem(guid) + "." + std::string(last);
}

bool IsAutosaveFileIn(std::string_view folder, std::string_view path)
{
    folder = WithoutTrailingSeparators(folder);
    // The path must be longer than folder, separator, 32 digits and dot, so the last component has
    // at least one character. With the folder "C:\A" (4 characters), the path must be longer than
    // 38 characters.
    if (folder.empty() || path.size() <= folder.size() + 1 + kStemLength + 1)
        return false;
    // The folder part is compared with SamePath, but the separator after it must be exactly a
    // backslash.
    if (!SamePath(path.substr(0, folder.size()), folder) || path[folder.size()] != '\\')
        return false;
    const std::string_view file = path.substr(folder.size() + 1);
    for (size_t i = 0; i < kStemLength; ++i) {
        if (!IsHexDigit(file[i]))
            return false;
    }
    // The last component of a document name never holds a separator; ".." would leave the folder.
    const std::string_view last = file.substr(kStemLength + 1);
    return file[kStemLength] == '.' && last.find_first_of("\\/") == std::string_view::npos;
}

bool IsUntitledDocumentName(std::string_view name)
{
    return name.find_first_of(":/\\") == std::string_view::npos;
}

std::string TitleFromUntitledName(std::string_view name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::string(name);
    return std::string(name.substr(0, dot));
}

std::string RestoreQuestionText(std::string_view found, std::string_view newer, std::string_view question,
                                std::string_view note)
{
    std::string text(found);
    text += "\r\n";
    text += newer;
    text += "\r\n\r\n";
    text += question;
    text += "\r\n\r\n";
    text += note;
    return text;
}

}  // namespace core
