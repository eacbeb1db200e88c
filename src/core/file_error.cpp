/*
 * Maps system error numbers to the header's file error causes through a constant table sorted by
 * error number. The lookup bisects the table, and a static_assert checks that order at compile
 * time. The file also formats file error texts by putting one argument in place of each "%1" in a
 * pattern. Both functions are pure and share nothing but the read-only table.
 */
#include "core/file_error.h"

#include <algorithm>
#include <iterator>

namespace core {

namespace {

// One table row: a system error number and its cause. Many numbers map to the same cause.
struct OsErrorCause {
    // long, like the argument, so the comparison needs no conversion.
    long osError;
    int cause;
};

// Sorted by system error number so the lookup can bisect.
constexpr OsErrorCause kOsErrorCauses[] = {
    {0, kFileErrorNone},
    {2, kFileErrorFileNotFound},     // ERROR_FILE_NOT_FOUND
    {3, kFileErrorBadPath},          // ERROR_PATH_NOT_FOUND
    {4, kFileErrorTooManyOpenFiles}, // ERROR_TOO_MANY_OPEN_FILES
    {5, kFileErrorAccessDenied},     // ERROR_ACCESS_DENIED
    {6, kFileErrorFileNotFound},     // ERROR_INVALID_HANDLE
    {11, kFileErrorInvalidFile},     // ERROR_BAD_FORMAT
    {12, kFileErrorAccessDenied},    // ERROR_INVALID_ACCESS
    {15, kFileErrorBadPath},         // ERROR_INVALID_DRIVE
    {16, kFileErrorRemoveCurrentDir},// ERROR_CURRENT_DIRECTORY
    {17, kFileErrorBadPath},         // ERROR_NOT_SAME_DEVICE
    {18, kFileErrorFileNotFound},    // ERROR_NO_MORE_FILES
    {19, kFileErrorAccessDenied},    // ERROR_WRITE_PROTECT
    {20, kFileErrorHardIO},          // ERROR_BAD_UNIT
    {21, kFileErrorHardIO},          // ERROR_NOT_READY
    {22, kFileErrorHardIO},          // ERROR_BAD_COMMAND
    {23, kFileErrorHardIO},          // ERROR_CRC
    {24, kFileErrorBadSeek},         // ERROR_BAD_LENGTH
    {25, kFileErrorBadSeek},         // ERROR_SEEK
    {26, kFileErrorInvalidFile},     // ERROR_NOT_DOS_DISK
    {27, kFileErrorBadSeek},         // ERROR_SECTOR_NOT_FOUND
    {29, kFileErrorAccessDenied},    // ERROR_WRITE_FAULT
    {30, kFileErrorBadSeek},         // ERROR_READ_FAULT
    {32, kFileErrorSharingViolation},// ERROR_SHARING_VIOLATION
    {33, kFileErrorLockViolation},   // ERROR_LOCK_VIOLATION
    {34, kFileErrorBadPath},         // ERROR_WRONG_DISK
    {36, kFileErrorTooManyOpenFiles},// ERROR_SHARING_BUFFER_EXCEEDED
    {38, kFileErrorEndOfFile},       // ERROR_HANDLE_EOF
    {39, kFileErrorDiskFull},        // ERROR_HANDLE_DISK_FULL
    {52, kFileErrorBadPath},         // ERROR_DUP_NAME
    {53, kFileErrorBadPath},         // ERROR_BAD_NETPATH
    {54, kFileErrorAccessDenied},    // ERROR_NETWORK_BUSY
    {55, kFileErrorBadPath},         // ERROR_DEV_NOT_EXIST
    {57, kFileErrorHardIO},          // ERROR_ADAP_HDW_ERR
    {58, kFileErrorAccessDenied},    // ERROR_BAD_NET_RESP
    {59, kFileErrorHardIO},          // ERROR_UNEXP_NET_ERR
    {60, kFileErrorInvalidFile},     // ERROR_BAD_REM_ADAP
    {62, kFileErrorDirectoryFull},   // ERROR_NO_SPOOL_SPACE
    {64, kFileErrorAccessDenied},    // ERROR_NETNAME_DELETED
    {65, kFileErrorAccessDenied},    // ERROR_NETWORK_ACCESS_DENIED
    {66, kFileErrorInvalidFile},     // ERROR_BAD_DEV_TYPE
    {67, kFileErrorBadPath},         // ERROR_BAD_NET_NAME
    {68, kFileErrorTooManyOpenFiles},// ERROR_TOO_MANY_NAMES
    {70, kFileErrorBadPath},         // ERROR_SHARING_PAUSED
    {71, kFileErrorAccessDenied},    // ERROR_REQ_NOT_ACCEP
    {80, kFileErrorAccessDenied},    // ERROR_FILE_EXISTS
    {82, kFileErrorAccessDenied},    // ERROR_CANNOT_MAKE
    {85, kFileErrorBadPath},         // ERROR_ALREADY_ASSIGNED
    {86, kFileErrorAccessDenied},    // ERROR_INVALID_PASSWORD
    {88, kFileErrorHardIO},          // ERROR_NET_WRITE_FAULT
    {107, kFileErrorFileNotFound},   // ERROR_DISK_CHANGE
    {108, kFileErrorLockViolation},  // ERROR_DRIVE_LOCKED
    {111, kFileErrorBadPath},        // ERROR_BUFFER_OVERFLOW
    {112, kFileErrorDiskFull},       // ERROR_DISK_FULL
    {113, kFileErrorTooManyOpenFiles},// ERROR_NO_MORE_SEARCH_HANDLES
    {114, kFileErrorInvalidFile},    // ERROR_INVALID_TARGET_HANDLE
    {117, kFileErrorHardIO},         // ERROR_INVALID_CATEGORY
    {123, kFileErrorBadPath},        // ERROR_INVALID_NAME
    {124, kFileErrorBadPath},        // ERROR_INVALID_LEVEL
    {125, kFileErrorBadPath},        // ERROR_NO_VOLUME_LABEL
    {131, kFileErrorBadSeek},        // ERROR_NEGATIVE_SEEK
    {132, kFileErrorBadSeek},        // ERROR_SEEK_ON_DEVICE
    {144, kFileErrorBadPath},        // ERROR_DIR_NOT_ROOT
    {145, kFileErrorRemoveCurrentDir},// ERROR_DIR_NOT_EMPTY
    {154, kFileErrorBadPath},        // ERROR_LABEL_TOO_LONG
    {161, kFileErrorBadPath},        // ERROR_BAD_PATHNAME
    {167, kFileErrorLockViolation},  // ERROR_LOCK_FAILED
    {170, kFileErrorAccessDenied},   // ERROR_BUSY
    {182, kFileErrorInvalidFile},    // ERROR_INVALID_ORDINAL
    {183, kFileErrorAccessDenied},   // ERROR_ALREADY_EXISTS
    {191, kFileErrorInvalidFile},    // ERROR_INVALID_EXE_SIGNATURE
    {193, kFileErrorInvalidFile},    // ERROR_BAD_EXE_FORMAT
    {206, kFileErrorBadPath},        // ERROR_FILENAME_EXCED_RANGE
    {208, kFileErrorBadPath},        // ERROR_META_EXPANSION_TOO_LONG
    {267, kFileErrorBadPath},        // ERROR_DIRECTORY
    {995, kFileErrorHardIO},         // ERROR_OPERATION_ABORTED
    {996, kFileErrorHardIO},         // ERROR_IO_INCOMPLETE
    {997, kFileErrorHardIO},         // ERROR_IO_PENDING
    {999, kFileErrorAccessDenied},   // ERROR_SWAPERROR
};

// std::is_sorted runs at compile time here, so an entry put out of order fails the build instead
// of making lower_bound miss numbers. The comparison is strict, so two equal numbers would still
// pass; lower_bound would then find the first of them.
static_assert(std::is_sorted(std::begin(kOsErrorCauses), std::end(kOsErrorCauses),
                             [](const OsErrorCause& a, const OsErrorCause& b) { return a.osError < b.osError; }),
              "the lookup bisects, so the table must stay sorted");

}  // namespace

// Binary search costs O(log n) comparisons instead of a scan of every entry.
int FileErrorCauseFromOsError(long osError)
{
    const auto* const first = std::begin(kOsErrorCauses);
    const auto* const last = std::end(kOsErrorCauses);
    // lower_bound finds the first entry whose number is not less than osError. For example, 7
    // lands on the entry for 11, which the equality test below then rejects.
    const auto* const it = std::lower_bound(
        first, last, osError, [](const OsErrorCause& entry, long value) { return entry.osError < value; });
    // Any number missing from the table, including negative numbers and numbers above 999, gives
    // kFileErrorGeneric. 0 is listed, so it gives kFileErrorNone.
    return (it != last && it->osError == osError) ? it->cause : kFileErrorGeneric;
}

std::string FormatString1(std::string_view pattern, std::string_view arg)
{
    std::string out;
    // This reserves room for one replacement; more matches or a long argument let the string grow
    // as needed.
    out.reserve(pattern.size() + arg.size());
    std::size_t pos = 0;
    for (;;) {
        // The search runs only in pattern, never in out, so an arg that contains "%1" is copied as
        // it is.
        const std::size_t hit = pattern.find("%1", pos);
        if (hit == std::string_view::npos) {
            // The text after the last match, or the whole pattern when nothing matches, ends the
            // output; an empty pattern gives an empty string.
            out.append(pattern.substr(pos));
            return out;
        }
        // Copies the literal text between the previous match and this one.
        out.append(pattern.substr(pos, hit - pos));
        out.append(arg);
        // Skips both characters of "%1", so "%12" becomes arg followed by "2", and "%%1" becomes
        // "%" followed by arg.
        pos = hit + 2;
    }
}

}  // namespace core
