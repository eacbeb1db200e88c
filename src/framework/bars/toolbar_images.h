// A strip of equally sized button images (a toolbar bitmap), kept as 32-bit pixels with the
// transparent colour turned into alpha so images draw over any background.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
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
    // Appends the images of a bitmap file, refused when the file is larger than nMaxBytes. The
    // images remember the file's full path, where SaveToFile writes them back.
    bool LoadFromFile(const char* pszPath, long long nMaxBytes, COLORREF clrTransparent = RGB(192, 192, 192));
    const std::string& GetFileName() const { return m_strFileName; }
    // Writes every image as one strip into a 24-bit bitmap file, see-through pixels in the
    // transparent colour, through a temporary twin that replaces the file only when complete.
    // False, the file as it was, when it is read-only or cannot be replaced.
    bool SaveToFile(const char* pszPath) const;
    // Whether images were edited or added since they were loaded (or saved).
    bool IsModified() const { return m_bModified; }
    void SetModified(bool bModified) { m_bModified = bModified; }
    // The same from a bitmap; the caller keeps its handle.
    int AddImages(HBITMAP hBitmap, COLORREF clrTransparent = RGB(192, 192, 192));
    // Holds no images and no file any more.
    void Clear();

    int GetCount() const { return m_nCount; }
    // The pixels of one image: GetPixelSize() of them, top row first, each 0xAARRGGBB with
    // alpha 0 (and no colour) where the image is see-through. Empty for no such image.
    SIZE GetPixelSize() const;
    std::vector<uint32_t> GetImagePixels(int iImage) const;
    // Replaces one image's pixels (alpha 0 or 255); the images count as modified.
    bool SetImagePixels(int iImage, std::span<const uint32_t> pixels);
    // Appends one image of GetPixelSize(); its index, -1 when the pixels do not fit.
    int AddImage(std::span<const uint32_t> pixels);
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
    // Lets the bitmaps go and holds no images; the file and the modified flag stay.
    void FreeImages();
    // Makes the bitmap again from m_pixels (after an image changed or was added).
    bool Rebuild(std::vector<uint32_t> pixels, int nWidth, int nHeight, int nCount);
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
    COLORREF m_clrTransparent = RGB(192, 192, 192);
    std::string m_strFileName;
    bool m_bModified = false;
};
