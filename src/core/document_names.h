// Naming rules of documents and their windows: the document string, untitled titles, window
// captions, and paths as the shell hands them over.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Fields of a document string, separated by newlines; a missing field is empty.
enum class DocStringField { windowTitle = 0, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
std::string GetDocStringField(std::string_view docString, DocStringField field);

// "Tessaro1" for the first untitled document; the fallback when the document name is empty.
std::string UntitledTitle(std::string_view docName, int number, std::string_view fallback);

// A document window's caption: the title, then ":n" when the document has several windows;
// at most kMaxWindowCaption bytes, the number left off when it would not fit.
constexpr size_t kMaxWindowCaption = 515;
std::string WindowCaption(std::string_view title, int nWindow);

// One leading double quote skipped, the rest cut at the last double quote, at most 259 chars.
std::string UnquotePath(std::string_view path);

// The part of a path after its last separator.
std::string AfterLastSeparator(std::string_view path);

// The name Save As proposes for an untitled document: its title cut before ':', '/' or '\'.
std::string SaveAsNameFromTitle(std::string_view title);

// Case-insensitive comparison of paths in the narrow code page's ASCII range.
bool SamePath(std::string_view a, std::string_view b);

}  // namespace core
