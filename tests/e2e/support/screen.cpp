/*
 * Captures the virtual screen, which spans every monitor, into a 24-bit DIB section by BitBlt from
 * the screen DC. It then writes a .bmp file in three parts: the file header, the info header and
 * the pixel rows. The bitmap, memory DC and screen DC are released whether the capture or the
 * write succeeds or fails.
 */
#include "support/screen.h"

#include <windows.h>

#include "support/checks.h"
#include "support/files.h"

namespace e2e {

bool SaveScreenshot(const std::string& dir, const std::string& name)
{
    // The virtual screen's origin is negative when a monitor lies left of or above the primary
    // one; BitBlt reads from that origin.
    const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (width <= 0 || height <= 0)
        return false;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a .bmp file stores its rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bitmap != nullptr && bits != nullptr;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // CAPTUREBLT takes layered windows into the copy as well.
        ok = BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY | CAPTUREBLT) != FALSE;
        // GDI may batch the blit, so it is flushed before the pixels are read from `bits`.
        GdiFlush();
        SelectObject(memory, old);
    }

    // Each row is padded to a multiple of 4 bytes: a width of 1001 gives 3003 bytes, rounded up to
    // 3004.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    if (ok) {
        std::string folder = WindowsPath(dir);
        // The result is not checked, since the folder may already exist; a folder that cannot be
        // made shows up as the CreateFileA failure.
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string path = folder + "\\" + name + ".bmp";
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;  // "BM"
        // A 24-bit bitmap has no color table, so the pixels follow straight after the two headers.
        file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        file.bfSize = file.bfOffBits + imageSize;
        info.bmiHeader.biSizeImage = imageSize;
        HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ok = out != INVALID_HANDLE_VALUE;
        if (ok) {
            DWORD written = 0;
            ok = WriteFile(out, &file, sizeof(file), &written, nullptr) && written == sizeof(file);
            ok = ok && WriteFile(out, &info.bmiHeader, sizeof(BITMAPINFOHEADER), &written, nullptr) &&
                 written == sizeof(BITMAPINFOHEADER);
            ok = ok && WriteFile(out, bits, imageSize, &written, nullptr) && written == imageSize;
            CloseHandle(out);
        }
        Log((ok ? "screenshot " : "screenshot failed: ") + path);
    }
    if (bitmap != nullptr)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace e2e
