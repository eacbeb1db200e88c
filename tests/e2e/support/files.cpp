/*
 * Maps Unix-style paths onto the Z: drive that Wine uses for the root, wraps Win32 calls to read,
 * write and list files, and builds text for tests. Read uses WindowsPath; Write and FilesIn take
 * paths as given.
 */
#include "support/files.h"

#include <windows.h>

namespace e2e {

std::string WindowsPath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return path;
    std::string result = "Z:" + path;
    for (char& c : result)
        if (c == '/')
            c = '\\';
    return result;
}

std::optional<std::string> ReadBytes(const std::string& path)
{
    HANDLE file = CreateFileA(WindowsPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof(buffer), &read, nullptr) != FALSE) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    if (!ok)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> TempFolder(Checks& checks)
{
    char temp[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, temp);
    if (!checks.Check(length > 0 && length < MAX_PATH, "the prefix has a temp folder"))
        return std::nullopt;
    CreateDirectoryA(temp, nullptr);
    return std::string(temp);
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS truncates an existing file; share mode 0 keeps others out while writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

std::vector<std::string> FilesIn(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    // The pattern is appended directly, so `folder` must end with a backslash; no match returns an
    // empty list.
    const HANDLE hFind = FindFirstFileA((folder + pattern).c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    // do-while, because FindFirstFileA already filled in the first entry.
    do
        names.push_back(data.cFileName);
    while (FindNextFileA(hFind, &data));
    FindClose(hFind);
    return names;
}

std::string NumberedLines(std::size_t size, const std::string& before, const std::string& after)
{
    std::string text;
    text.reserve(size);
    while (text.size() < size) {
        // NumberedLines(20, "L", ":") gives "L0:\r\n", "L5:\r\n", "L10:\r\n" (16 bytes), then
        // "L16:\r\n" cut to "L16:" to reach exactly 20; a size of 0 gives an empty string.
        const std::string line = before + std::to_string(text.size()) + after + "\r\n";
        text += line.substr(0, size - text.size());
    }
    return text;
}

}  // namespace e2e
