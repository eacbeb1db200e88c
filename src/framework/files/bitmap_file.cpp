/*
 * Loads a bitmap file in three steps. AfxReadFileUpTo reads the whole file only when its measured
 * size is within the limit, core::ReadBmp decodes those bytes under the same limit, and
 * AfxCreateBitmap copies the decoded 32-bit pixels into a new DIB section. A failure at the read
 * or decode step yields nullptr.
 */
#include "framework/files/bitmap_file.h"

#include <cstring>

std::optional<std::vector<uint8_t>> AfxReadFileUpTo(const char* pszPath, std::size_t maxBytes)
{
    HANDLE hFile = CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<std::vector<uint8_t>> result;
    LARGE_INTEGER size{};
    // A file larger than maxBytes is never read: with maxBytes 100, a 101-byte file gives nullopt
    // without a ReadFile call.
    if (GetFileSizeEx(hFile, &size) && size.QuadPart >= 0 && static_cast<unsigned long long>(size.QuadPart) <= maxBytes) {
        // One byte more than the size allows tells a file that grew since it was measured.
        std::vector<uint8_t> bytes(static_cast<std::size_t>(size.QuadPart) + 1);
        DWORD read = 0;
        // The request is for size+1 bytes, so only a count of exactly size bytes is accepted; a
        // file that grew meanwhile returns more and is refused.
        if (ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
            read == static_cast<DWORD>(size.QuadPart)) {
            bytes.resize(read);
            result = std::move(bytes);
        }
    }
    // Reached on every path after a successful open, so the handle is closed whether or not the
    // read succeeded.
    CloseHandle(hFile);
    return result;
}

HBITMAP AfxCreateBitmap(const core::BmpImage& image)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;  // top-down, as the reader hands the rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr || pBits == nullptr)
        return hBitmap;
    std::memcpy(pBits, image.pixels.data(), image.pixels.size() * sizeof(uint32_t));
    return hBitmap;
}

HBITMAP AfxLoadBitmapFile(const char* pszPath, std::size_t maxBytes)
{
    const auto bytes = AfxReadFileUpTo(pszPath, maxBytes);
    if (!bytes)
        return nullptr;
    const auto image = core::ReadBmp(*bytes, maxBytes);
    if (!image)
        return nullptr;
    return AfxCreateBitmap(*image);
}
