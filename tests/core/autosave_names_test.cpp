/*
 * Checks the names used by autosave. It covers the name a document is listed under, and the
 * autosave file name built from a folder, a GUID stem and the name's last component. It also
 * checks which paths count as autosave files of a folder, which names are untitled documents, how
 * their titles come back, and how the restore question is joined.
 */
#include "core/autosave_names.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// A fixed GUID so that the stem, and every expected name below, is predictable.
const Guid kGuid{0x0123ABCD, 0xBEEF, 0xCAFE, {0xDE, 0xAD, 0x01, 0x02, 0x0A, 0x0B, 0xFF, 0x00}};

TEST(AutosaveNames, DocumentNameIsThePathOrTheTitleWithTheFirstFilterExtension)
{
    // A saved document is listed by its path. An untitled one is listed by its title plus the
    // first extension of the semicolon-separated filter, and an empty filter leaves the title
    // bare.
    EXPECT_EQ(DocumentListName("C:\\docs\\a.txt", "a.txt", ".txt;.text"), "C:\\docs\\a.txt");
    EXPECT_EQ(DocumentListName("", "Tessaro1", ""), "Tessaro1");
    EXPECT_EQ(DocumentListName("", "Tessaro1", ".txt;.text"), "Tessaro1.txt");
    EXPECT_EQ(DocumentListName("", "Tessaro1", ".txt"), "Tessaro1.txt");
}

TEST(AutosaveNames, FileNameIsTheFolderThirtyTwoDigitsAndTheNamesLastComponent)
{
    // The stem is the 32 characters that the cases below put between the folder and the name.
    EXPECT_EQ(FormatAutosaveStem(kGuid), "0123ABCDBEEFcafeDEAD01020A0BFF00");
    const struct {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"C:\\users\\me\\Local", "C:\\docs\\notes.txt", "C:\\users\\me\\Local\\0123ABCDBEEFcafeDEAD01020A0BFF00.notes.txt"},
        {"C:\\users\\me\\Local\\", "Tessaro1", "C:\\users\\me\\Local\\0123ABCDBEEFcafeDEAD01020A0BFF00.Tessaro1"},
        {"C:\\L", "\\\\server\\share\\x", "C:\\L\\0123ABCDBEEFcafeDEAD01020A0BFF00.x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutosaveFileName(c.folder, kGuid, c.name), c.expected) << c.name;
}

TEST(AutosaveNames, OnlyNamesOfTheFolderAndTheStemCountAsAutosaveFiles)
{
    const std::string folder = "C:\\Users\\me\\AppData\\Local";
    const std::string good = AutosaveFileName(folder, kGuid, "C:\\docs\\notes.txt");
    EXPECT_TRUE(IsAutosaveFileIn(folder, good));
    EXPECT_TRUE(IsAutosaveFileIn(folder + "\\", good));
    // The folder part compares without case and ignores a trailing backslash.
    EXPECT_TRUE(IsAutosaveFileIn("c:\\users\\ME\\appdata\\local", good)) << "folders compare without case";

    // Each path must be refused: outside the folder, a missing, short or non-hex stem, nothing
    // after the dot, a ".." escape, a sub-folder, or a folder name that only starts with the right
    // one.
    const char* bad[] = {
        "C:\\docs\\notes.txt",                                                      // the user's own file
        "C:\\Users\\me\\AppData\\Local\\notes.txt",                                // no stem
        "C:\\Users\\me\\AppData\\Local\\0123ABCDBEEFcafeDEAD01020A0BFF0.x",         // 31 digits
        "C:\\Users\\me\\AppData\\Local\\0123ABCDBEEFcafeDEAD01020A0BFF0G.x",        // not hex
        "C:\\Users\\me\\AppData\\Local\\0123ABCDBEEFcafeDEAD01020A0BFF00.",         // nothing after the dot
        "C:\\Users\\me\\AppData\\Local\\0123ABCDBEEFcafeDEAD01020A0BFF00.a\\..\\..\\x.txt",  // leaves the folder
        "C:\\Users\\me\\AppData\\Local\\sub\\0123ABCDBEEFcafeDEAD01020A0BFF00.x",   // a sub-folder
        "C:\\Users\\me\\AppData\\LocalX\\0123ABCDBEEFcafeDEAD01020A0BFF00.x",       // a longer folder name
        "",
    };
    for (const char* path : bad)
        EXPECT_FALSE(IsAutosaveFileIn(folder, path)) << path;
    // An empty folder refuses even a name built correctly.
    EXPECT_FALSE(IsAutosaveFileIn("", good));
}

TEST(AutosaveNames, UntitledNamesHaveNoSeparatorsAndComeBackCutAtTheirLastDot)
{
    EXPECT_TRUE(IsUntitledDocumentName("Tessaro1"));
    EXPECT_TRUE(IsUntitledDocumentName("draft.v2.txt"));
    EXPECT_FALSE(IsUntitledDocumentName("C:\\a.txt"));
    EXPECT_FALSE(IsUntitledDocumentName("a/b"));
    // A backslash, a slash or a colon means a path, not an untitled name.
    EXPECT_FALSE(IsUntitledDocumentName("c:a"));

    const struct {
        const char* name;
        const char* title;
    } cases[] = {
        {"Tessaro1", "Tessaro1"},
        {"draft.v2", "draft"},
        {"draft.v2.txt", "draft.v2"},
        {".hidden", ".hidden"},
        {"..x", "."},
        {"trailing.", "trailing"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleFromUntitledName(c.name), c.title) << c.name;
}

TEST(AutosaveNames, RestoreQuestionJoinsItsFourPartsWithCrLf)
{
    // One CRLF follows the first part; the other parts are separated by a blank line, two CRLFs.
    EXPECT_EQ(RestoreQuestionText("A", "B", "C", "D"), "A\r\nB\r\n\r\nC\r\n\r\nD");
}

}  // namespace
