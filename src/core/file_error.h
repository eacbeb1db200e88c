// File error causes from system error numbers, and the one-argument message formatting used
// by file error texts.
#pragma once

#include <string>
#include <string_view>

namespace core {

// Cause numbers, in the order of the file error causes (none = 0 ... endOfFile = 14).
enum FileErrorCause : int {
    kFileErrorNone = 0,
    kFileErrorGeneric,
    kFileErrorFileNotFound,
    kFileErrorBadPath,
    kFileErrorTooManyOpenFiles,
    kFileErrorAccessDenied,
    kFileErrorInvalidFile,
    kFileErrorRemoveCurrentDir,
    kFileErrorDirectoryFull,
    kFileErrorBadSeek,
    kFileErrorHardIO,
    kFileErrorSharingViolation,
    kFileErrorLockViolation,
    kFileErrorDiskFull,
    kFileErrorEndOfFile,
};

// Maps a Windows system error number to its file error cause: 0 gives none, the numbers the
// table lists give their cause, every other number gives generic.
int FileErrorCauseFromOsError(long osError);

// Replaces every "%1" in pattern by arg, left to right; the inserted text is not scanned again
// and any other '%' sequence is copied as it is.
std::string FormatString1(std::string_view pattern, std::string_view arg);

}  // namespace core
