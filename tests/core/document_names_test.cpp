/*
 * Checks the string helpers behind document naming: reading fields from a newline-separated
 * document string, building untitled titles and numbered window captions under a byte limit,
 * unquoting paths, proposing a Save As name and comparing paths. Each test passes literal inputs
 * and compares the exact result.
 */
#include "core/document_names.h"

#include <gtest/gtest.h>

using namespace core;

TEST(DocumentNames, DocumentStringFields)
{
    // Seven fields split at '\n' in the order checked below; the leading '\n' makes the window
    // title empty, and the two adjacent empty fields give empty filter strings.
    const std::string docString = "\nTessaro\nTessaro\n\n\nTessaro.Document\nTessaro.Document";
    EXPECT_EQ(GetDocStringField(docString, DocStringField::windowTitle), "");
    EXPECT_EQ(GetDocStringField(docString, DocStringField::docName), "Tessaro");
    EXPECT_EQ(GetDocStringField(docString, DocStringField::fileNewName), "Tessaro");
    EXPECT_EQ(GetDocStringField(docString, DocStringField::filterName), "");
    EXPECT_EQ(GetDocStringField(docString, DocStringField::filterExt), "");
    EXPECT_EQ(GetDocStringField(docString, DocStringField::regFileTypeId), "Tessaro.Document");
    EXPECT_EQ(GetDocStringField(docString, DocStringField::regFileTypeName), "Tessaro.Document");
    // With no '\n' the whole input is the first field, so every later field has nothing to return.
    EXPECT_EQ(GetDocStringField("Title only", DocStringField::docName), "") << "missing fields are empty";
    EXPECT_EQ(GetDocStringField("Title only", DocStringField::windowTitle), "Title only");
}

TEST(DocumentNames, UntitledTitlesAndCaptions)
{
    EXPECT_EQ(UntitledTitle("Tessaro", 1, "Untitled"), "Tessaro1");
    EXPECT_EQ(UntitledTitle("Tessaro", 12, "Untitled"), "Tessaro12");
    // An empty base falls back to the default, and the counter is then left off.
    EXPECT_EQ(UntitledTitle("", 3, "Untitled"), "Untitled");
    EXPECT_EQ(WindowCaption("Tessaro1", 0), "Tessaro1");
    EXPECT_EQ(WindowCaption("Tessaro1", 2), "Tessaro1:2");
    // Captions hold at most 515 bytes; the number goes when it would not fit.
    const std::string t513(513, 'a'), t514(514, 'a'), t600(600, 'a');
    // 513 bytes plus ':2' is exactly 515 and fits; 514 plus ':2' and 513 plus ':12' are both 516,
    // so the bare title is kept.
    EXPECT_EQ(WindowCaption(t513, 2), t513 + ":2");
    EXPECT_EQ(WindowCaption(t514, 2), t514);
    EXPECT_EQ(WindowCaption(t513, 12), t513);
    EXPECT_EQ(WindowCaption(t600, 0), std::string(515, 'a'));
    EXPECT_EQ(WindowCaption(t600, 3), std::string(515, 'a'));
}

TEST(DocumentNames, QuotedPathsNameTheSameFile)
{
    // A leading quote is dropped along with its closing quote and anything after it; with no
    // closing quote only the first one goes, and a quote elsewhere stays.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\a b\\c.txt", "C:\\a b\\c.txt"},
        {"\"C:\\a b\\c.txt\"", "C:\\a b\\c.txt"},
        {"\"C:\\a b\\c.txt\" trailing", "C:\\a b\\c.txt"},
        {"\"C:\\no closing quote", "C:\\no closing quote"},
        {"C:\\inner\"quote", "C:\\inner\"quote"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnquotePath(c.in), c.out) << c.in;
    // Results are capped at 259 bytes.
    EXPECT_EQ(UnquotePath(std::string(300, 'x')).size(), 259u);
}

TEST(DocumentNames, SaveAsProposalAndPathParts)
{
    // The proposal keeps the title up to its first ':', '/' or '\\', so a window-number suffix is
    // dropped.
    EXPECT_EQ(SaveAsNameFromTitle("Tessaro1"), "Tessaro1");
    EXPECT_EQ(SaveAsNameFromTitle("Tessaro1:2"), "Tessaro1");
    EXPECT_EQ(SaveAsNameFromTitle("a/b\\c"), "a");
    EXPECT_EQ(AfterLastSeparator("C:\\dir\\file.txt"), "file.txt");
    EXPECT_EQ(AfterLastSeparator("file.txt"), "file.txt");
    // Comparison ignores letter case but not length, so an extra trailing byte makes a different
    // path.
    EXPECT_TRUE(SamePath("C:\\Data\\A.txt", "c:\\data\\a.TXT"));
    EXPECT_FALSE(SamePath("C:\\Data\\A.txt", "C:\\Data\\B.txt"));
    EXPECT_FALSE(SamePath("C:\\Data\\A.txt", "C:\\Data\\A.txt2"));
}
