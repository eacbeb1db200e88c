/*
 * Turns a PostScript print file into per-page text by running ghostscript's txtwrite device
 * outside Wine on Linux paths, waiting on a status file the shell writes, then reading and
 * deleting each page file in order. UnixPath must give a path for both the file and the work
 * directory "<path>.pages" before anything runs. NormalizeLine shapes every kept line, and
 * CountPrintedPages only counts page markers without running anything.
 */
#include "printer/printed_pages.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace test_printer {

namespace {

std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string PageFile(const std::string& dir, int page)
{
    char name[32];
    // Matches the page%05d pattern handed to ghostscript, so page 3 is read from
    // "<dir>\page00003.txt".
    snprintf(name, sizeof(name), "\\page%05d.txt", page);
    return dir + name;
}

}  // namespace

std::string UnixPath(const std::string& windowsPath)
{
    using ToUnix = char*(CDECL*)(const WCHAR*);
    // The converter is looked up by name in kernel32 at run time; where it is absent the result is
    // empty, and ReadPrintedPages then reports no Linux path.
    auto pfn = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (pfn == nullptr)
        return {};
    // Room for one wide character per byte plus the terminator; the returned string lives on the
    // process heap, so it is copied into a std::string before HeapFree.
    std::wstring wide(windowsPath.size() + 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    char* unix = pfn(wide.c_str());
    if (unix == nullptr)
        return {};
    std::string result = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

std::string NormalizeLine(const std::string& line)
{
    std::string out;
    bool blank = false;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            blank = true;
            continue;
        }
        // A run of blanks adds one space only between two kept characters, so leading and trailing
        // blanks vanish: "\t a  b \r" becomes "a b".
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::optional<std::vector<std::vector<std::string>>> ReadPrintedPages(const std::string& path, std::string& error)
{
    const std::string dir = path + ".pages";
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string unixFile = UnixPath(path);
    const std::string unixDir = UnixPath(dir);
    if (unixFile.empty() || unixDir.empty()) {
        error = "no Linux path for " + path;
        return std::nullopt;
    }
    // A done file left from an earlier run would end the wait below at once.
    DeleteFileA((dir + "\\done").c_str());

    // Wine starts a Linux program without waiting for it: it reports its end in a file.
    std::string command = "/bin/sh -c \"gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile='" + unixDir +
                          "/page%05d.txt' '" + unixFile + "' >/dev/null 2>&1; echo $? > '" + unixDir + "/done'\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        error = "could not start ghostscript, error " + std::to_string(GetLastError());
        return std::nullopt;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::optional<std::string> status;
    // Polls every 50 ms up to 1200 times, about a minute; the status is the exit code text the
    // shell wrote, and only a leading '0' counts as success.
    for (int waited = 0; waited < 1200 && !(status = ReadFile(dir + "\\done")); ++waited)
        Sleep(50);
    if (!status || status->empty() || (*status)[0] != '0') {
        error = status ? "ghostscript failed with " + *status : "ghostscript did not finish";
        return std::nullopt;
    }

    std::vector<std::vector<std::string>> pages;
    // Pages are read until the first number with no file; each file is deleted once read so the
    // directory can be removed at the end.
    for (int page = 1;; ++page) {
        const std::optional<std::string> text = ReadFile(PageFile(dir, page));
        if (!text)
            break;
        std::vector<std::string> lines;
        std::istringstream in(*text);
        for (std::string line; std::getline(in, line);) {
            std::string normalized = NormalizeLine(line);
            if (!normalized.empty())
                lines.push_back(normalized);
        }
        pages.push_back(lines);
        DeleteFileA(PageFile(dir, page).c_str());
    }
    DeleteFileA((dir + "\\done").c_str());
    RemoveDirectoryA(dir.c_str());
    return pages;
}

int CountPrintedPages(const std::string& path)
{
    const std::optional<std::string> text = ReadFile(path);
    if (!text)
        return -1;
    int pages = 0;
    // Each search restarts one byte past the last hit, so every marker is counted exactly once.
    for (size_t at = text->find("%%Page:"); at != std::string::npos; at = text->find("%%Page:", at + 1))
        ++pages;
    return pages;
}

}  // namespace test_printer
