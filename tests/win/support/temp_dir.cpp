/*
 * TempDir makes a fresh folder under the system temp path on construction and deletes it with all
 * its contents on destruction. The free helpers read, write and test files by path, byte for byte.
 */
#include "support/temp_dir.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA data;
    // Lists every entry; a folder that cannot be listed is still handed to RemoveDirectoryA.
    HANDLE hFind = FindFirstFileA((path + "\\*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string child = path + "\\" + name;
            // Clears read-only and other attributes so the delete is not refused.
            SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileA(child.c_str());
        } while (FindNextFileA(hFind, &data));
        FindClose(hFind);
    }
    // Comes after the contents are gone, since only an empty folder can be removed.
    RemoveDirectoryA(path.c_str());
}

}  // namespace

TempDir::TempDir()
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    // Shared by every TempDir of the process, so names differ within a process and the process id
    // separates processes.
    static unsigned counter = 0;
    for (;;) {
        m_path = std::string(base) + "tessaro-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++counter);
        if (CreateDirectoryA(m_path.c_str(), nullptr))
            break;
        // A name already taken moves on to the next counter value; any other failure throws.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create a temporary folder");
    }
}

TempDir::~TempDir()
{
    RemoveTree(m_path);
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // trunc drops any old contents; bytes may contain zeros, since the length is passed
    // explicitly.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
