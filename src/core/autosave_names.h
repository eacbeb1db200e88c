// How auto-save recovery names things: a document's name in the open-document list, the file an
// auto-saved copy goes to, the title an untitled document gets back after a restart, and the
// question that offers the auto-saved copies.
#pragma once

#include <string>
#include <string_view>

#include "core/restart_identity.h"

namespace core {

// A document's name in the open-document list: its path; for a document without one, its title
// followed by the first extension of the filter field (the part before the first ";").
std::string DocumentListName(std::string_view path, std::string_view title, std::string_view filterExt);

// 32 hexadecimal digits of a GUID, "%08lX%04X%04x%02X..." (upper case except the third group).
std::string FormatAutosaveStem(const Guid& guid);

// "<folder>\<32 digits>.<last component of the document name>": the last component is what
// follows the name's last backslash, or the whole name when it has none.
std::string AutosaveFileName(std::string_view folder, const Guid& guid, std::string_view documentName);

// True when `path` is a name AutosaveFileName could have given in `folder`: directly inside it,
// 32 hexadecimal digits, a dot and a non-empty last component. The list in the registry is outside
// input; only such names are ever opened as copies or deleted.
bool IsAutosaveFileIn(std::string_view folder, std::string_view path);

// An untitled document's name holds no colon, slash or backslash; anything else is a path.
bool IsUntitledDocumentName(std::string_view name);

// The title an untitled document gets back: its name up to the last ".", or the whole name when
// there is no "." after the first character (the name carried the filter extension, if any).
std::string TitleFromUntitledName(std::string_view name);

// The restore question: the first line, a line break, the second, an empty line, the question,
// an empty line, the note; line breaks are CR LF.
std::string RestoreQuestionText(std::string_view found, std::string_view newer, std::string_view question,
                                std::string_view note);

}  // namespace core
