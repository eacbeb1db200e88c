// Store of the largest text (1,048,575 bytes of ordinary lines) over an existing file through
// CMirrorFile and a storing archive, exactly as the document stores; beside it, in the same run,
// the least a safe store needs: write a new file, flush it, move it over the old one.
// Prints the median of each, the write requests that reached the file, and the ratio.
// Run with tools/bench (under Wine); never part of the tests.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/files/archive.h"
#include "framework/files/mirror_file.h"

namespace {

// Counts each Write reaching the mirror file and its length; main prints the count per store, and
// MirrorStore compares the byte total with the text size.
class CountingMirrorFile : public CMirrorFile {
public:
    void Write(const void* p, unsigned n) override
    {
        ++writes;
        bytes += n;
        CMirrorFile::Write(p, n);
    }
    int writes = 0;
    unsigned long long bytes = 0;
};

std::string LinesOfSize(size_t size)
{
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        const std::string line =
            "line " + std::to_string(text.size()) + " of a text of ordinary lines, about seventy bytes\r\n";
        text += line.substr(0, size - text.size());
    }
    return text;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so the caller's order is kept; for an even count it averages the two middle
// values, so {4, 1, 3, 2} sorts to 1 2 3 4 and gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Joins the high and low 32-bit halves into one size; 0 when the attributes cannot be read, which
// main's size checks then treat as a failed store.
unsigned long long SizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Counts the MFC*.tmp files in folder; main prints this after every round as the twins left
// behind. No match gives 0.
int CountTwins(const std::string& folder)
{
    int count = 0;
    WIN32_FIND_DATAA data;
    const HANDLE hFind = FindFirstFileA((folder + "\\MFC*.tmp").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE) return 0;
    do {
        ++count;
    } while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    return count;
}

// Milliseconds of the three phases of a store: open, write, close (flush and put in place).
struct Phases {
    double open = 0;
    double write = 0;
    double close = 0;
    // PrintMedians takes the median of the totals apart from the medians of the phases, so the
    // printed total need not equal the sum of the three printed phases.
    double Total() const { return open + write + close; }
};

// The document's store: true on success; *pWrites gets the write requests.
bool MirrorStore(const std::string& target, const std::string& text, int* pWrites, Phases* pPhases)
{
    // The clock starts before the file object is built, so the open phase includes its
    // construction.
    auto start = std::chrono::steady_clock::now();
    CountingMirrorFile file;
    CFileException error;
    if (!file.Open(target.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &error))
        return false;
    pPhases->open = MillisecondsSince(start);
    try {
        start = std::chrono::steady_clock::now();
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.Write(text.data(), static_cast<unsigned>(text.size()));
        // Closing the archive pushes its buffer into the file, so the write phase covers the
        // archive's writes and that last flush; file.Close below is timed as the close phase.
        ar.Close();
        pPhases->write = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        file.Close();
        pPhases->close = MillisecondsSince(start);
    } catch (const CException&) {
        // On an exception the file is aborted and false returned before *pWrites is set, so the
        // round prints the writes value main started it with.
        file.Abort();
        return false;
    }
    *pWrites = file.writes;
    // Success needs both WritesDirectly() to be false and every byte of the text to have passed
    // through Write.
    return !file.WritesDirectly() && file.bytes == text.size();
}

// The same three phases, split at the same points: one WriteFile to a scratch file, then flush,
// close and a replacing move onto the target.
bool BareStore(const std::string& target, const std::string& scratch, const std::string& text, Phases* pPhases)
{
    auto start = std::chrono::steady_clock::now();
    const HANDLE h =
        CreateFileA(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    pPhases->open = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    DWORD written = 0;
    bool ok = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    pPhases->write = MillisecondsSince(start);
    start = std::chrono::steady_clock::now();
    // FlushFileBuffers comes first in the && so it runs even when the write failed.
    ok = FlushFileBuffers(h) && ok;
    CloseHandle(h);
    // The move runs only after the handle is closed and only if every step before it succeeded.
    ok = ok && MoveFileExA(scratch.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
    pPhases->close = MillisecondsSince(start);
    return ok;
}

void PrintMedians(const char* label, const std::vector<Phases>& runs)
{
    std::vector<double> open, write, close, total;
    for (const Phases& p : runs) {
        open.push_back(p.open);
        write.push_back(p.write);
        close.push_back(p.close);
        total.push_back(p.Total());
    }
    std::printf("median %-28s %6.1f ms  (open %.2f, write %.2f, flush+close+replace %.2f)\n", label, Median(total),
                Median(open), Median(write), Median(close));
}

}  // namespace

int main()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // Every file sits in one folder, so CountTwins can look only there; CreateDirectoryA failing
    // because the folder exists is not checked.
    const std::string folder = std::string(temp) + "tessaro-bench-mirror";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string mirrorTarget = folder + "\\mirror-target.txt";
    const std::string bareTarget = folder + "\\bare-target.txt";
    const std::string bareScratch = folder + "\\bare-scratch.txt";

    const std::string text = LinesOfSize(1048575);
    // Both targets first hold 700,000 bytes, so each store replaces an existing, shorter file.
    const std::string old = LinesOfSize(700000);
    for (const std::string* path : {&mirrorTarget, &bareTarget}) {
        const HANDLE h = CreateFileA(path->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(h, old.data(), static_cast<DWORD>(old.size()), &written, nullptr);
        CloseHandle(h);
    }

    const int rounds = 10;
    std::printf("text: %zu bytes of ~70-byte lines over an existing file, %d rounds\n", text.size(), rounds);
    std::vector<Phases> mirrorRuns;
    std::vector<Phases> bareRuns;
    bool allOk = true;
    for (int round = 0; round < rounds; ++round) {
        int writes = 0;
        Phases mirror;
        Phases bare;
        bool mirrorOk = false;
        bool bareOk = false;
        // Alternate which goes first, so neither always meets a warm or a busy cache.
        for (int turn = 0; turn < 2; ++turn) {
            // In even rounds the mirror store goes first, in odd rounds the bare one: round 0 runs
            // mirror then bare, round 1 bare then mirror.
            if ((turn == 0) == (round % 2 == 0))
                mirrorOk = MirrorStore(mirrorTarget, text, &writes, &mirror);
            else
                bareOk = BareStore(bareTarget, bareScratch, text, &bare);
        }
        // The size on disk is checked after both stores have run, on top of each store's own
        // result.
        mirrorOk = mirrorOk && SizeOf(mirrorTarget) == text.size();
        bareOk = bareOk && SizeOf(bareTarget) == text.size();
        allOk = allOk && mirrorOk && bareOk;
        mirrorRuns.push_back(mirror);
        bareRuns.push_back(bare);
        // The bare store always makes a single WriteFile call, hence the fixed 1.
        std::printf("round %2d: CMirrorFile store %s %.1f ms (%d write requests)   bare write+flush+move %s %.1f ms "
                    "(1 write request)\n",
                    round + 1, mirrorOk ? "ok" : "FAILED", mirror.Total(), writes, bareOk ? "ok" : "FAILED",
                    bare.Total());
    }
    PrintMedians("CMirrorFile store:", mirrorRuns);
    PrintMedians("bare write+flush+move:", bareRuns);
    std::vector<double> mirrorTotals, bareTotals;
    for (const Phases& p : mirrorRuns) mirrorTotals.push_back(p.Total());
    for (const Phases& p : bareRuns) bareTotals.push_back(p.Total());
    const double bare = Median(bareTotals);
    // The ratio uses the medians of the totals; it prints 0.00 when the bare median is not above
    // zero.
    std::printf("ratio CMirrorFile / bare: %.2f\n", bare > 0 ? Median(mirrorTotals) / bare : 0.0);
    std::printf("temporary twins left behind: %d\n", CountTwins(folder));

    DeleteFileA(mirrorTarget.c_str());
    DeleteFileA(bareTarget.c_str());
    DeleteFileA(bareScratch.c_str());
    // RemoveDirectoryA removes only an empty folder, so it stays when twins are left in it.
    RemoveDirectoryA(folder.c_str());
    // The exit code is 1 when any round failed either store or its size check.
    return allOk ? 0 : 1;
}
