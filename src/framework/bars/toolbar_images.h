// A strip of equally sized button images (a toolbar bitmap), kept as 32-bit pixels with the
// transparent colour turned into alpha so images draw over any background.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class CMFCToolBarImages {
public:
    CMFCToolBarImages() = default;
    ~CMFCToolBarImages();
    CMFCToolBarImages(const CMFCToolBarImages&) = delete;
    CMFCToolBarImages& operator=(const CMFCToolBarImages&) = delete;

    // Size of one image; set before loading.
    void SetImageSize(SIZE size) { m_sizeImage = size; }
    SIZE GetImageSize() const { return m_sizeImage; }

    // Appends the images of a bitmap resource of the program (a strip of images side by side);
    // pixels of clrTransparent become transparent. Returns the index of the first image added,
    // -1 when there is no such bitmap or its height differs from the images already held.
    int Load(UINT nResID, COLORREF clrTransparent = RGB(192, 192, 192));
    // Appends the images of a bitmap file, refused when the file is larger than nMaxBytes.
    bool LoadFromFile(const char* pszPath, long long nMaxBytes, COLORREF clrTransparent = RGB(192, 192, 192));
    // The same from a bitmap; the caller keeps its handle.
    int AddImages(HBITMAP hBitmap, COLORREF clrTransparent = RGB(192, 192, 192));
    void Clear();

    int GetCount() const { return m_nCount; }
    bool IsValid() const { return m_hBitmap != nullptr && m_nCount > 0; }

    // Images are drawn this many times their size (toolbars with large icons); 1 by default.
    void SetDrawScale(int nScale) const { m_nScale = nScale < 1 ? 1 : nScale; }
    int GetDrawScale() const { return m_nScale; }

    // Draws image iImage with its top-left corner at (x, y).
    void Draw(HDC hdc, int x, int y, int iImage) const;
    // Draws the image as a disabled command shows it: its shape in the shadow colour with a
    // highlight copy one pixel down and right.
    void DrawEmbossed(HDC hdc, int x, int y, int iImage, COLORREF clrHighlight, COLORREF clrShadow) const;

private:
    // The images' shape filled with one colour (cached per colour).
    HBITMAP SilhouetteOf(COLORREF clr) const;
    void Blend(HDC hdc, HBITMAP hBitmap, int x, int y, int iImage) const;

    SIZE m_sizeImage{16, 15};
    int m_nCount = 0;
    HBITMAP m_hBitmap = nullptr;  // 32-bit premultiplied
    std::vector<uint32_t> m_pixels;  // the same, top-down, for making silhouettes
    int m_nWidth = 0;
    int m_nHeight = 0;
    struct Silhouette {
        COLORREF clr;
        HBITMAP hBitmap;
    };
    mutable std::vector<Silhouette> m_silhouettes;
    mutable int m_nScale = 1;
};
