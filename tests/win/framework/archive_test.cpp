/*
 * Tests the buffered archive over a file: bytes written in any split come back exactly, writes and
 * reads of a whole buffer or more bypass the buffer, short reads happen only at end of file, and
 * the mode fixes the direction. CountingFile records each size the archive passes to the file, so
 * the tests can check how requests are split, and FullDiskFile fails every write, so the error
 * path can be followed. The expected numbers imply a 4096-byte buffer: data waits there until it
 * is full, then moves in whole buffers. After a write fails, the archive must not touch the file
 * again through Flush, Write, Close, Abort or its destructor.
 */
#include "framework/files/archive.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/files/exceptions.h"
#include "framework/files/file.h"
#include "support/temp_dir.h"

namespace {

// A file that records the size of every request the archive makes of it.
class CountingFile : public CFile {
public:
    // The size is recorded before forwarding, so a request that throws is still counted.
    unsigned Read(void* p, unsigned n) override
    {
        reads.push_back(n);
        return CFile::Read(p, n);
    }
    void Write(const void* p, unsigned n) override
    {
        writes.push_back(n);
        CFile::Write(p, n);
    }
    std::vector<unsigned> reads;
    std::vector<unsigned> writes;
};

// A file whose every write fails as a full disk would.
class FullDiskFile : public CFile {
public:
    // No file is opened; the name is set only so the tests can check that exceptions carry it.
    FullDiskFile() { m_strFileName = "C:\\full\\out.txt"; }
    void Write(const void*, unsigned) override
    {
        ++writeCalls;
        // Every call throws and is counted, so a test can prove the archive never repeats a failed
        // write.
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName.c_str());
    }
    int writeCalls = 0;
};

// Gives deterministic pseudo-random bytes from a linear congruential sequence with a fixed seed,
// so Pattern(n) is always a prefix of Pattern(m) for n < m; the flush test relies on that to find
// the byte at a given offset.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

// Each test gets its own temporary folder and one data file in it.
class ArchiveTest : public testing::Test {
protected:
    void WriteRaw(const std::string& bytes) const { WriteFileBytes(m_path, bytes); }
    std::string ReadRaw() const { return ReadFileBytes(m_path); }

    TempDir m_temp;
    // m_temp is declared before m_path, so the folder is constructed before its File is called;
    // swapping the two members would break that.
    const std::string m_path = m_temp.File("data.bin");
};

TEST_F(ArchiveTest, RoundTripIsByteExact)
{
    // Sizes around the buffer's edges, in a mix of small and large requests.
    const std::vector<unsigned> chunks = {1, 0, 4095, 4096, 4097, 3, 10000, 8192, 1, 65536, 4095, 2};
    // These chunks total 100118 bytes, one of the writes being empty.
    std::size_t total = 0;
    for (unsigned n : chunks) total += n;
    const std::string bytes = Pattern(total);

    {
        CFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive));
        CArchive ar(&file, CArchive::store);
        std::size_t at = 0;
        for (unsigned n : chunks) {
            ar.Write(bytes.data() + at, n);
            at += n;
        }
        ar.Close();
        file.Close();
    }
    // The file must hold exactly these bytes, so nothing may be lost or doubled at a buffer
    // boundary.
    ASSERT_EQ(ReadRaw(), bytes);

    // Read back in a different split, so no write boundary lines up with a read boundary; the
    // last request asks for more than is left.
    const std::vector<unsigned> readChunks = {7, 4096, 1, 12000, 4089, 4096, 65536, 20000};
    // These reads add up to 89825 bytes before the last, which leaves 10293 bytes for its request
    // of 20000.
    CFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    CArchive ar(&file, CArchive::load);
    std::string back;
    for (unsigned n : readChunks) {
        std::string part(n, '\0');
        // The part shrinks to the count Read returns, so a short read adds only real bytes.
        part.resize(ar.Read(part.data(), n));
        back += part;
    }
    EXPECT_EQ(back.size(), bytes.size());
    // Compared as a bool, so a mismatch reports a short message and does not print two 100118-byte
    // strings.
    EXPECT_TRUE(back == bytes) << "contents differ";
    char extra = 0;
    // Once the data is used up, another Read returns 0 instead of throwing.
    EXPECT_EQ(ar.Read(&extra, 1), 0u);
    ar.Close();
}

// One store scenario: the sizes given to Write, then the file's recorded write requests before and
// after Close.
struct WriteSplitCase {
    std::vector<unsigned> writes;
    std::vector<unsigned> beforeClose;  // requests the file has seen when the last Write returns
    std::vector<unsigned> afterClose;
};

TEST_F(ArchiveTest, LargeWritesGoStraightToTheFile)
{
    // Worked case: 1048575 is 4095 short of 256 buffers, so 1044480 bytes go out in one request
    // and 4095 wait for Close. For {100, 8192}, 3996 bytes top the 100 up to a buffer, 4096 more
    // go straight out and 100 wait. For {4000, 96}, the full buffer is written only at Close.
    const WriteSplitCase cases[] = {
        // The largest text: whole buffers in one request, the rest at Close.
        {{1048575}, {1048575 - 1048575 % 4096}, {1048575 - 1048575 % 4096, 1048575 % 4096}},
        {{4096}, {4096}, {4096}},
        {{10}, {}, {10}},
        {{0}, {}, {}},
        {{3000, 3000}, {4096}, {4096, 1904}},
        // Something buffered already: top it up to a whole buffer, then the rest as above.
        {{100, 8192}, {4096, 4096}, {4096, 4096, 100}},
        {{4000, 96}, {}, {4096}},
        {{4000, 96, 1}, {4096}, {4096, 1}},
    };
    for (const WriteSplitCase& c : cases) {
        std::size_t total = 0;
        for (unsigned n : c.writes) total += n;
        const std::string bytes = Pattern(total);

        // Each case opens the same path with modeCreate, so the previous case's content is
        // truncated away.
        CountingFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store);
        std::size_t at = 0;
        for (unsigned n : c.writes) {
            ar.Write(bytes.data() + at, n);
            at += n;
        }
        EXPECT_EQ(file.writes, c.beforeClose) << "writes of " << testing::PrintToString(c.writes);
        ar.Close();
        EXPECT_EQ(file.writes, c.afterClose) << "writes of " << testing::PrintToString(c.writes);
        file.Close();
        // The split of the requests must not change what ends up in the file.
        EXPECT_TRUE(ReadRaw() == bytes) << "contents after writes of " << testing::PrintToString(c.writes);
    }
}

TEST_F(ArchiveTest, LargeReadGoesStraightIntoTheCallersMemory)
{
    // One byte short of 256 buffers, so the file never divides into whole buffers.
    const std::string bytes = Pattern(1048575);
    WriteRaw(bytes);

    CountingFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    CArchive ar(&file, CArchive::load);
    std::string back(bytes.size(), '\0');
    EXPECT_EQ(ar.Read(back.data(), static_cast<unsigned>(back.size())), bytes.size());
    EXPECT_TRUE(back == bytes) << "contents differ";
    // One request for all of it: a whole-file load reads the file once.
    EXPECT_EQ(file.reads, (std::vector<unsigned>{1048575}));
}

struct ReadCase {
    std::size_t fileSize;
    std::vector<unsigned> reads;
    std::vector<unsigned> expected;  // bytes each Read returns
};

TEST_F(ArchiveTest, ShortReadsOnlyAtTheEnd)
{
    // Worked cases: 10000 bytes read as 8192 twice yields 8192, then the 1808 that remain; an
    // empty file yields 0 for every request without throwing; after 10 and 10 from a 100-byte
    // file, a request for 100 gets the last 80.
    const ReadCase cases[] = {
        {5000, {4000, 4000}, {4000, 1000}},
        {5000, {4000, 1000, 1}, {4000, 1000, 0}},
        {10000, {20000}, {10000}},
        {10000, {8192, 8192}, {8192, 1808}},
        {0, {1, 4096}, {0, 0}},
        {4096, {4096, 1}, {4096, 0}},
        {100, {10, 10, 100}, {10, 10, 80}},
    };
    for (const ReadCase& c : cases) {
        const std::string bytes = Pattern(c.fileSize);
        WriteRaw(bytes);
        CFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeRead));
        CArchive ar(&file, CArchive::load);
        std::vector<unsigned> got;
        std::string back;
        for (unsigned n : c.reads) {
            std::string part(n, '\0');
            got.push_back(ar.Read(part.data(), n));
            // Only the bytes Read reported are kept, so the joined parts can be compared with the
            // file.
            back += part.substr(0, got.back());
        }
        EXPECT_EQ(got, c.expected) << "file of " << c.fileSize << ", reads " << testing::PrintToString(c.reads);
        EXPECT_TRUE(back == bytes) << "file of " << c.fileSize;
    }
}

TEST_F(ArchiveTest, FlushOfALoadingArchiveGivesBackTheReadAhead)
{
    WriteRaw(Pattern(10000));
    CFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    char part[10];
    ASSERT_EQ(ar.Read(part, 10), 10u);
    // A 10-byte read has already pulled a whole buffer from the file.
    EXPECT_EQ(file.GetPosition(), 4096u) << "the buffer reads ahead";
    // Flushing a loading archive moves the file back over the 4086 unread bytes, to where the
    // caller really is.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 10u);
    char next = 0;
    ASSERT_EQ(ar.Read(&next, 1), 1u);
    // The next byte must be the one at offset 10, proving the flush dropped the read-ahead without
    // skipping anything.
    EXPECT_EQ(next, Pattern(11)[10]);
}

TEST_F(ArchiveTest, DirectionIsEnforced)
{
    WriteRaw("loaded");
    CFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeReadWrite));

    struct Case {
        unsigned mode;
        bool loading;
        int cause;  // of the operation in the wrong direction
    };
    // Each mode must refuse the other direction with an archive exception; bNoFlushOnDelete does
    // not change the direction.
    for (const Case c : {Case{CArchive::load, true, CArchiveException::readOnly},
                         Case{CArchive::store, false, CArchiveException::writeOnly},
                         Case{CArchive::store | CArchive::bNoFlushOnDelete, false, CArchiveException::writeOnly}}) {
        CArchive ar(&file, c.mode);
        EXPECT_EQ(ar.IsLoading(), c.loading);
        EXPECT_EQ(ar.IsStoring(), !c.loading);
        EXPECT_EQ(ar.GetFile(), &file);
        // An archive made this way is tied to no document.
        EXPECT_EQ(ar.m_pDocument, nullptr);
        char byte = 'x';
        try {
            if (c.loading) {
                ar.Write(&byte, 1);
            } else {
                ar.Read(&byte, 1);
            }
            ADD_FAILURE() << "mode " << c.mode << " allowed the wrong direction";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << "mode " << c.mode;
            // The exception takes its file name from the archive's file.
            EXPECT_EQ(e.m_strFileName, m_path);
        }
        // Abort leaves nothing to flush, so every archive on this shared file starts clean and the
        // file keeps its content.
        ar.Abort();
    }
    file.Close();
    EXPECT_EQ(ReadRaw(), "loaded");
}

TEST_F(ArchiveTest, DestructionFlushesUnlessTold)
{
    struct Case {
        unsigned mode;
        const char* expected;
    };
    // A plain store archive writes its buffer when destroyed; with bNoFlushOnDelete the bytes are
    // lost and the freshly truncated file stays empty.
    for (const Case c : {Case{CArchive::store, "kept"}, Case{CArchive::store | CArchive::bNoFlushOnDelete, ""}}) {
        CFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeCreate | CFile::modeWrite));
        {
            CArchive ar(&file, c.mode);
            ar.Write("kept", 4);
        }
        file.Close();
        EXPECT_EQ(ReadRaw(), c.expected) << "mode " << c.mode;
    }

    CFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeCreate | CFile::modeWrite));
    {
        CArchive ar(&file, CArchive::store);
        ar.Write("dropped", 7);
        // Abort drops the buffered bytes, and the destructor then has nothing to write.
        ar.Abort();
    }
    file.Close();
    EXPECT_EQ(ReadRaw(), "") << "Abort discards the buffer";
}

TEST(ArchiveWriteFailureTest, AFailedWriteIsNeverRepeated)
{
    // Close reports the failure; afterwards neither Abort nor destruction touches the file.
    {
        FullDiskFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.Write("abc", 3);
            // Three bytes only fill the buffer, so the file has not been asked to write yet.
            EXPECT_EQ(file.writeCalls, 0);
            try {
                ar.Close();
                ADD_FAILURE() << "Close swallowed the write failure";
            } catch (const CFileException& e) {
                EXPECT_EQ(e.m_cause, CFileException::diskFull);
                EXPECT_EQ(e.m_strFileName, "C:\\full\\out.txt");
            }
            EXPECT_EQ(file.writeCalls, 1);
            // After the failed Close, Abort and a second Close must neither write nor throw.
            ar.Abort();
            ar.Close();
        }
        EXPECT_EQ(file.writeCalls, 1);
    }

    // Close throws, then the archive is destroyed without Abort.
    {
        FullDiskFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.Write("abc", 3);
            // The throwing Close must also leave the destructor nothing to retry.
            EXPECT_THROW(ar.Close(), CFileException);
        }
        EXPECT_EQ(file.writeCalls, 1);
    }

    // A failed direct write, then the archive is simply destroyed: it must not flush.
    {
        FullDiskFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.Write("abc", 3);
            const std::string big(8192, 'b');
            // With 3 bytes already held, topping the buffer up is the first file write; it fails,
            // so no direct write follows.
            EXPECT_THROW(ar.Write(big.data(), static_cast<unsigned>(big.size())), CFileException);
            EXPECT_EQ(file.writeCalls, 1);
        }
        EXPECT_EQ(file.writeCalls, 1);
    }

    // Every later attempt to write fails at once without reaching the file.
    {
        FullDiskFile file;
        CArchive ar(&file, CArchive::store);
        const std::string big(4096, 'b');
        EXPECT_THROW(ar.Write(big.data(), 4096), CFileException);
        ASSERT_EQ(file.writeCalls, 1);
        // A small Write after the failure succeeds because it only fills the buffer.
        ar.Write("x", 1);  // only buffered
        for (int attempt = 0; attempt < 3; ++attempt) {
            try {
                if (attempt == 0) ar.Flush();
                if (attempt == 1) ar.Write(big.data(), 4096);
                if (attempt == 2) ar.Close();
                ADD_FAILURE() << "attempt " << attempt << " succeeded after a failed write";
            } catch (const CArchiveException& e) {
                // Each later attempt throws a generic archive exception, not a file exception, and
                // the file sees no further request.
                EXPECT_EQ(e.m_cause, CArchiveException::generic) << attempt;
                EXPECT_EQ(e.m_strFileName, "C:\\full\\out.txt");
            }
        }
        EXPECT_EQ(file.writeCalls, 1);
    }
}

TEST(ArchiveWriteFailureTest, DestructionSwallowsAFailingFlush)
{
    // The destructor's flush fails, yet no exception leaves the inner scope.
    FullDiskFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.Write("abc", 3);
    }
    EXPECT_EQ(file.writeCalls, 1) << "the destructor tries once and keeps the error to itself";
}

}  // namespace
