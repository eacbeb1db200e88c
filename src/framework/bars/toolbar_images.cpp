/*
 * Holds equal-sized images side by side in one 32-bit top-down DIB, with a copy of the pixels in
 * m_pixels, where each pixel is either 0 (transparent) or fully opaque. Images arrive from a
 * resource, a bitmap file or single pixel blocks. Each path builds a merged strip and swaps it in
 * only after the new DIB exists, so a failure leaves the held images unchanged. Drawing
 * alpha-blends one cell at the current scale, the embossed look uses one-colour silhouettes cached
 * per colour, and SaveToFile writes the strip back as a 24-bit BMP.
 */
#include "framework/bars/toolbar_images.h"

#include "core/bmp_writer.h"
#include "framework/files/bitmap_file.h"
#include "framework/files/exceptions.h"
#include "framework/files/mirror_file.h"

#include <algorithm>

namespace {

// A negative height makes row 0 the top, so pixel (x, y) is at y * width + x, the same layout
// m_pixels uses; callers check the returned handle before using the pointer.
HBITMAP CreateDib32(int width, int height, uint32_t** ppBits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    *ppBits = static_cast<uint32_t*>(bits);
    return hBitmap;
}

}  // namespace

CMFCToolBarImages::~CMFCToolBarImages()
{
    Clear();
}

void CMFCToolBarImages::Clear()
{
    FreeImages();
    m_strFileName.clear();
    m_bModified = false;
}

void CMFCToolBarImages::FreeImages()
{
    if (m_hBitmap != nullptr)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    // Silhouettes are built from the current pixels, so they are freed with the strip and rebuilt
    // on demand after any change.
    for (const Silhouette& s : m_silhouettes)
        DeleteObject(s.hBitmap);
    m_silhouettes.clear();
    m_pixels.clear();
    m_nCount = 0;
    m_nWidth = 0;
    m_nHeight = 0;
}

int CMFCToolBarImages::Load(UINT nResID, COLORREF clrTransparent)
{
    auto hBitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nResID), IMAGE_BITMAP,
                                                   0, 0, LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return -1;
    // AddImages copies the pixels into its own DIB, so the loaded bitmap is freed whether or not
    // that succeeded.
    const int first = AddImages(hBitmap, clrTransparent);
    DeleteObject(hBitmap);
    return first;
}

bool CMFCToolBarImages::LoadFromFile(const char* pszPath, long long nMaxBytes, COLORREF clrTransparent)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (pszPath == nullptr || !GetFileAttributesExA(pszPath, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    const long long size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // The size limit is checked before any read and passed to the reader as well.
    if (size > nMaxBytes)
        return false;
    // Through the validating reader: a damaged file, or one claiming more pixels than it holds,
    // gives no images rather than a read past its end.
    HBITMAP hBitmap = AfxLoadBitmapFile(pszPath, static_cast<std::size_t>(nMaxBytes));
    if (hBitmap == nullptr)
        return false;
    const int first = AddImages(hBitmap, clrTransparent);
    DeleteObject(hBitmap);
    if (first < 0)
        return false;
    // The full path: the current directory may change while the program runs (file dialogs).
    char full[MAX_PATH] = {};
    // When the buffer is too small GetFullPathNameA returns the length it needs, and on failure it
    // returns 0, so only a result between 1 and MAX_PATH - 1 replaces the path as given.
    const DWORD length = GetFullPathNameA(pszPath, sizeof(full), full, nullptr);
    m_strFileName = length > 0 && length < sizeof(full) ? full : pszPath;
    m_clrTransparent = clrTransparent;
    m_bModified = false;
    return true;
}

bool CMFCToolBarImages::SaveToFile(const char* pszPath) const
{
    // An empty list has nothing to write.
    if (pszPath == nullptr || m_nCount <= 0)
        return false;
    // A file the user made read-only keeps its images.
    const DWORD attributes = GetFileAttributesA(pszPath);
    // The file's attributes are checked before anything is encoded or opened.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return false;
    // The file's pixels are straight colours; ours are premultiplied with alpha 0 or 255 only.
    const uint32_t transparent = (static_cast<uint32_t>(GetRValue(m_clrTransparent)) << 16) |
                                 (static_cast<uint32_t>(GetGValue(m_clrTransparent)) << 8) | GetBValue(m_clrTransparent);
    // The transparent colour is repacked from COLORREF's 0x00BBGGRR order into the pixels'
    // 0x00RRGGBB, e.g. RGB(0,128,128) becomes 0x00008080; an empty encoding means nothing can be
    // written.
    const std::vector<uint8_t> bytes = core::EncodeBmp24(m_nWidth, m_nHeight, m_pixels, transparent);
    if (bytes.empty())
        return false;
    CMirrorFile file;
    if (!file.Open(pszPath, CFile::modeCreate | CFile::modeWrite))
        return false;
    try {
        file.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        file.Close();
    } catch (const CException&) {
        // On a write error Abort closes the file instead of Close, and false is returned.
        file.Abort();
        return false;
    }
    return true;
}

SIZE CMFCToolBarImages::GetPixelSize() const
{
    // Images are m_sizeImage.cx wide; once any image is held, their height is the strip's,
    // otherwise the configured height.
    return SIZE{m_sizeImage.cx, m_nCount > 0 ? m_nHeight : m_sizeImage.cy};
}

std::vector<uint32_t> CMFCToolBarImages::GetImagePixels(int iImage) const
{
    if (iImage < 0 || iImage >= m_nCount)
        return {};
    const SIZE size = GetPixelSize();
    std::vector<uint32_t> pixels;
    // Pixel (x, y) of image i is at row y, column i * width + x of the strip, e.g. with 16-wide
    // images, x 3 of image 2 is column 35.
    pixels.reserve(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(m_pixels[static_cast<size_t>(y) * m_nWidth + iImage * size.cx + x]);
    }
    return pixels;
}

bool CMFCToolBarImages::SetImagePixels(int iImage, std::span<const uint32_t> pixels)
{
    const SIZE size = GetPixelSize();
    if (iImage < 0 || iImage >= m_nCount || pixels.size() != static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy))
        return false;
    // The change is made on a copy, so a failed Rebuild leaves the strip as it was.
    std::vector<uint32_t> merged = m_pixels;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const uint32_t px = pixels[static_cast<size_t>(y) * size.cx + x];
            // A pixel with alpha 0 becomes 0 and any other alpha is forced to 255, keeping the
            // strip's two-level alpha.
            merged[static_cast<size_t>(y) * m_nWidth + iImage * size.cx + x] = (px >> 24) == 0 ? 0 : (px | 0xFF000000u);
        }
    }
    if (!Rebuild(std::move(merged), m_nWidth, m_nHeight, m_nCount))
        return false;
    m_bModified = true;
    return true;
}

int CMFCToolBarImages::AddImage(std::span<const uint32_t> pixels)
{
    const SIZE size = GetPixelSize();
    // The image size must be known; with no images held, this is m_sizeImage.
    if (size.cx <= 0 || size.cy <= 0 || pixels.size() != static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy))
        return -1;
    // The new image is appended as a block of columns at the right; when the list is empty, the
    // strip takes the image's height.
    const int newWidth = m_nWidth + size.cx;
    std::vector<uint32_t> merged(static_cast<size_t>(newWidth) * static_cast<size_t>(size.cy), 0);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < m_nWidth; ++x)
            merged[static_cast<size_t>(y) * newWidth + x] = m_pixels[static_cast<size_t>(y) * m_nWidth + x];
        for (int x = 0; x < size.cx; ++x) {
            const uint32_t px = pixels[static_cast<size_t>(y) * size.cx + x];
            merged[static_cast<size_t>(y) * newWidth + m_nWidth + x] = (px >> 24) == 0 ? 0 : (px | 0xFF000000u);
        }
    }
    // The new image's index is the old count.
    const int index = m_nCount;
    if (!Rebuild(std::move(merged), newWidth, size.cy, m_nCount + 1))
        return -1;
    m_bModified = true;
    return index;
}

// The new DIB is created before FreeImages, so a failure keeps the old strip; success also drops
// the cached silhouettes.
bool CMFCToolBarImages::Rebuild(std::vector<uint32_t> pixels, int nWidth, int nHeight, int nCount)
{
    uint32_t* bits = nullptr;
    HBITMAP hBitmap = CreateDib32(nWidth, nHeight, &bits);
    if (hBitmap == nullptr)
        return false;
    std::copy(pixels.begin(), pixels.end(), bits);
    FreeImages();
    m_hBitmap = hBitmap;
    m_pixels = std::move(pixels);
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nCount = nCount;
    return true;
}

int CMFCToolBarImages::AddImages(HBITMAP hSource, COLORREF clrTransparent)
{
    BITMAP bm{};
    // The source must be at least one image wide, and once images are held it must have their
    // height.
    if (hSource == nullptr || GetObjectA(hSource, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0 ||
        m_sizeImage.cx <= 0 || bm.bmWidth < m_sizeImage.cx)
        return -1;
    if (m_nCount > 0 && bm.bmHeight != m_nHeight)
        return -1;

    // Read the pixels as 32-bit top-down, whatever depth the bitmap has.
    const int added = bm.bmWidth / m_sizeImage.cx;
    // Only whole images are taken, e.g. a 50-wide bitmap with 16-wide images adds 3 images and
    // ignores the last 2 columns.
    const int width = added * m_sizeImage.cx;
    const int height = bm.bmHeight;
    std::vector<uint32_t> source(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(height), 0);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC hdc = GetDC(nullptr);
    // GetDIBits converts any source depth into 32-bit rows; fewer lines than the height counts as
    // a failed read.
    const int lines = GetDIBits(hdc, hSource, 0, static_cast<UINT>(height), source.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
    if (lines != height)
        return -1;

    const uint32_t transparent = (static_cast<uint32_t>(GetRValue(clrTransparent)) << 16) |
                                 (static_cast<uint32_t>(GetGValue(clrTransparent)) << 8) | GetBValue(clrTransparent);
    // The new strip goes to the right of the images held so far.
    const int oldWidth = m_nCount * m_sizeImage.cx;
    // The old images occupy the left oldWidth columns of each merged row, and the new strip
    // follows them.
    const int newWidth = oldWidth + width;
    std::vector<uint32_t> merged(static_cast<size_t>(newWidth) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < oldWidth; ++x)
            merged[static_cast<size_t>(y) * newWidth + x] = m_pixels[static_cast<size_t>(y) * m_nWidth + x];
        for (int x = 0; x < width; ++x) {
            const uint32_t px = source[static_cast<size_t>(y) * bm.bmWidth + x];
            // A pixel whose RGB bits equal the transparent colour becomes 0; every other pixel
            // gets a top byte of 255 whatever GetDIBits left there.
            merged[static_cast<size_t>(y) * newWidth + oldWidth + x] =
                ((px & 0x00FFFFFF) == transparent) ? 0 : (px | 0xFF000000);
        }
    }

    uint32_t* bits = nullptr;
    HBITMAP hBitmap = CreateDib32(newWidth, height, &bits);
    if (hBitmap == nullptr)
        return -1;
    std::copy(merged.begin(), merged.end(), bits);

    // Returns the index of the first new image, e.g. with 10 held and 3 added it returns 10 and
    // the count becomes 13.
    const int first = m_nCount;
    FreeImages();
    m_hBitmap = hBitmap;
    m_pixels = std::move(merged);
    m_nWidth = newWidth;
    m_nHeight = height;
    m_nCount = first + added;
    return first;
}

void CMFCToolBarImages::Blend(HDC hdc, HBITMAP hBitmap, int x, int y, int iImage) const
{
    if (hBitmap == nullptr || iImage < 0 || iImage >= m_nCount)
        return;
    HDC hdcMem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(hdcMem, hBitmap);
    // AC_SRC_ALPHA with constant alpha 255 uses each pixel's own alpha, which here is only 0 or
    // 255.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // At most m_sizeImage.cy rows of the cell are drawn, and the destination is scaled by
    // m_nScale, e.g. a 16x15 image at scale 2 covers 32x30.
    const int height = m_sizeImage.cy < m_nHeight ? m_sizeImage.cy : m_nHeight;
    AlphaBlend(hdc, x, y, m_sizeImage.cx * m_nScale, height * m_nScale, hdcMem, iImage * m_sizeImage.cx, 0,
               m_sizeImage.cx, height, blend);
    SelectObject(hdcMem, old);
    DeleteDC(hdcMem);
}

void CMFCToolBarImages::Draw(HDC hdc, int x, int y, int iImage) const
{
    Blend(hdc, m_hBitmap, x, y, iImage);
}

HBITMAP CMFCToolBarImages::SilhouetteOf(COLORREF clr) const
{
    // Silhouettes are cached per colour until the strip changes, so repeated disabled draws reuse
    // one bitmap.
    for (const Silhouette& s : m_silhouettes) {
        if (s.clr == clr)
            return s.hBitmap;
    }
    uint32_t* bits = nullptr;
    HBITMAP hBitmap = CreateDib32(m_nWidth, m_nHeight, &bits);
    if (hBitmap == nullptr)
        return nullptr;
    const uint32_t ink = 0xFF000000u | (static_cast<uint32_t>(GetRValue(clr)) << 16) |
                         (static_cast<uint32_t>(GetGValue(clr)) << 8) | GetBValue(clr);
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        // Dark parts of the image make the shape; light parts vanish, as disabled icons look.
        const uint32_t px = m_pixels[i];
        // Brightness weights red, green and blue by 30, 59 and 11 per hundred, e.g. pure red 255
        // gives 76; opaque pixels below 160 take the ink colour at full opacity and all others
        // become transparent.
        const unsigned luma = (((px >> 16) & 0xFF) * 30 + ((px >> 8) & 0xFF) * 59 + (px & 0xFF) * 11) / 100;
        bits[i] = ((px >> 24) != 0 && luma < 160) ? ink : 0;
    }
    m_silhouettes.push_back({clr, hBitmap});
    return hBitmap;
}

void CMFCToolBarImages::DrawEmbossed(HDC hdc, int x, int y, int iImage, COLORREF clrHighlight,
                                     COLORREF clrShadow) const
{
    // The highlight copy is drawn first, one pixel down and to the right, so the shadow copy drawn
    // at the point lies over it and the image looks etched.
    Blend(hdc, SilhouetteOf(clrHighlight), x + 1, y + 1, iImage);
    Blend(hdc, SilhouetteOf(clrShadow), x, y, iImage);
}
