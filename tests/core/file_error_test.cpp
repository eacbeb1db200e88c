/*
 * Pins down two file-error helpers: mapping a system error number to a file error cause, and
 * filling the %1 placeholder of a message. One table drives both mapping tests, so each listed
 * number must give its row's cause and every other number, across the table's range and beyond it,
 * the generic cause 1. The formatting cases cover repeated, missing and malformed placeholders and
 * bytes that must pass through unchanged.
 */
#include "core/file_error.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using core::FileErrorCauseFromOsError;
using core::FormatString1;

// A cause code, a name used only in failure messages, and the numbers that must map to it.
struct CauseRow {
    int cause;
    const char* name;
    std::vector<long> osErrors;
};

// The system error numbers that produce each file error cause; every number not listed here
// must give cause 1 (generic).
const std::vector<CauseRow>& CauseTable()
{
    // Built once on first use and shared by both mapping tests.
    static const std::vector<CauseRow> table = {
        {0, "none", {0}},
        {2, "fileNotFound", {2, 6, 18, 107}},
        {3, "badPath", {3, 15, 17, 34, 52, 53, 55, 67, 70, 85, 111, 123, 124, 125, 144, 154, 161, 206, 208, 267}},
        {4, "tooManyOpenFiles", {4, 36, 68, 113}},
        {5, "accessDenied", {5, 12, 19, 29, 54, 58, 64, 65, 71, 80, 82, 86, 170, 183, 999}},
        {6, "invalidFile", {11, 26, 60, 66, 114, 182, 191, 193}},
        {7, "removeCurrentDir", {16, 145}},
        {8, "directoryFull", {62}},
        {9, "badSeek", {24, 25, 27, 30, 131, 132}},
        {10, "hardIO", {20, 21, 22, 23, 57, 59, 88, 117, 995, 996, 997}},
        {11, "sharingViolation", {32}},
        {12, "lockViolation", {33, 108, 167}},
        {13, "diskFull", {39, 112}},
        {14, "endOfFile", {38}},
    };
    return table;
}

TEST(FileErrorCauseTest, EveryListedNumberGivesItsCause)
{
    for (const CauseRow& row : CauseTable()) {
        for (long osError : row.osErrors) {
            EXPECT_EQ(FileErrorCauseFromOsError(osError), row.cause) << row.name << ", system error " << osError;
        }
    }
}

TEST(FileErrorCauseTest, EveryUnlistedNumberIsGeneric)
{
    std::set<long> listed;
    // Every listed number goes into one set, so the sweep below skips them and checks only the
    // rest.
    for (const CauseRow& row : CauseTable()) listed.insert(row.osErrors.begin(), row.osErrors.end());

    // The whole range the table draws from, so a stray extra entry shows up too.
    for (long osError = -5; osError <= 1100; ++osError) {
        if (listed.count(osError) == 0) {
            EXPECT_EQ(FileErrorCauseFromOsError(osError), 1) << "system error " << osError;
        }
    }
    // Numbers outside the sweep, including the largest and smallest 32-bit signed values, must
    // also be generic.
    for (long osError : {1L, 87L, 1224L, 0x80070005L, 2147483647L, -2147483647L - 1}) {
        EXPECT_EQ(FileErrorCauseFromOsError(osError), 1) << "system error " << osError;
    }
}

struct FormatCase {
    const char* pattern;
    const char* arg;
    const char* expected;
};

TEST(FormatString1Test, ReplacesEveryPlaceholderAndNothingElse)
{
    // Only the two bytes %1 form a placeholder: a lone %, %2, %s and a trailing % are copied as
    // they are, and in %%1 the first % stays as text.
    const FormatCase cases[] = {
        {"%1 was not found.", "C:\\docs\\a.txt", "C:\\docs\\a.txt was not found."},
        {"Access to %1 was denied.", "b.txt", "Access to b.txt was denied."},
        {"Seek failed on %1", "x", "Seek failed on x"},
        {"%1 and %1 again", "A", "A and A again"},
        {"%1%1", "ab", "abab"},
        {"No error occurred.", "ignored", "No error occurred."},
        {"", "ignored", ""},
        {"%1", "", ""},
        {"100% sure about %1", "it", "100% sure about it"},
        {"%2 then %1", "one", "%2 then one"},
        {"%s %d %", "z", "%s %d %"},
        {"%%1", "v", "%v"},
        {"trailing %", "v", "trailing %"},
        // The inserted text is taken literally, never expanded again.
        {"<%1>", "%1%1", "<%1%1>"},
        {"%1 is 50% off", "50%", "50% is 50% off"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatString1(c.pattern, c.arg), c.expected) << "pattern \"" << c.pattern << "\", arg \"" << c.arg << "\"";
    }
}

TEST(FormatString1Test, KeepsEmbeddedBytes)
{
    // Lengths are given so the zero bytes belong to the strings; the result must keep them and the
    // high bytes in place.
    const std::string pattern("a\0%1\xff", 5);
    const std::string arg("\x80\0b", 3);
    EXPECT_EQ(FormatString1(pattern, arg), std::string("a\0\x80\0b\xff", 6));
}

}  // namespace
