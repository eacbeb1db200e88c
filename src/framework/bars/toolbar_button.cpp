#include "framework/bars/toolbar_button.h"

#include <cstdint>

#include "framework/bars/toolbar.h"
#include "framework/files/archive.h"
#include "framework/looks/global_data.h"
#include "framework/looks/visual_manager.h"

namespace {

// A button record: version, command, image, style, text length and text, little-endian.
constexpr uint16_t kButtonRecordVersion = 1;
constexpr uint32_t kLongestButtonText = 255;

void WriteU32(CArchive& ar, uint32_t value)
{
    unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                              static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    ar.Write(bytes, 4);
}

uint32_t ReadU32(CArchive& ar)
{
    unsigned char bytes[4];
    if (ar.Read(bytes, 4) != 4)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

}  // namespace

CMFCToolBarButton::CMFCToolBarButton(UINT nID, int iImage, const std::string& strText, UINT nStyle)
    : m_nID(nID), m_iImage(iImage), m_strText(strText), m_nStyle(nStyle)
{
}

std::unique_ptr<CMFCToolBarButton> CMFCToolBarButton::Clone() const
{
    auto copy = std::make_unique<CMFCToolBarButton>(m_nID, m_iImage, m_strText, m_nStyle);
    return copy;
}

SIZE CMFCToolBarButton::OnCalculateSize(HDC, SIZE sizeDefault, bool bHorz)
{
    if (IsSeparator())
        return bHorz ? SIZE{8, sizeDefault.cy} : SIZE{sizeDefault.cx, 8};
    return sizeDefault;
}

void CMFCToolBarButton::OnDraw(HDC hdc, CMFCToolBar* pToolBar, bool bHot, bool bPressed, bool bHorz)
{
    CMFCVisualManager* pStyle = CMFCVisualManager::GetInstance();
    if (IsSeparator()) {
        pStyle->OnDrawSeparator(hdc, pToolBar, m_rect, bHorz);
        return;
    }
    const bool bDisabled = IsDisabled();
    ButtonState state = ButtonState::Normal;
    if (!bDisabled && bPressed)
        state = ButtonState::Pressed;
    else if (!bDisabled && bHot)
        state = ButtonState::Hot;

    if (IsChecked() && state != ButtonState::Pressed) {
        pStyle->OnDrawCheckedButton(hdc, this, m_rect, state == ButtonState::Hot);
    } else {
        pStyle->OnFillButtonInterior(hdc, this, m_rect, state);
        pStyle->OnDrawButtonBorder(hdc, this, m_rect, state);
    }

    const CMFCToolBarImages& images = CMFCToolBar::GetImages();
    if (m_iImage >= 0 && m_iImage < images.GetCount()) {
        const SIZE image = images.GetImageSize();
        SIZE offset{0, 0};
        if (state == ButtonState::Pressed || IsChecked())
            offset = pStyle->GetPressedButtonOffset();
        const POINT pt{m_rect.left + (m_rect.right - m_rect.left - image.cx) / 2 + offset.cx,
                       m_rect.top + (m_rect.bottom - m_rect.top - image.cy) / 2 + offset.cy};
        pStyle->OnDrawButtonImage(hdc, images, m_iImage, pt, bDisabled, state);
    } else if (!m_strText.empty()) {
        HGDIOBJ oldFont = SelectObject(hdc, GetGlobalData().fontRegular);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, pStyle->GetToolbarButtonTextColor(this, state, bDisabled));
        RECT text = m_rect;
        DrawTextA(hdc, m_strText.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        SelectObject(hdc, oldFont);
    }
}

void CMFCToolBarButton::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const unsigned char version[2] = {static_cast<unsigned char>(kButtonRecordVersion), 0};
        ar.Write(version, 2);
        WriteU32(ar, m_nID);
        WriteU32(ar, static_cast<uint32_t>(m_iImage));
        WriteU32(ar, m_nStyle & ~(TBBS_PRESSED | TBBS_DISABLED));
        const uint32_t length = static_cast<uint32_t>(m_strText.size() > kLongestButtonText ? kLongestButtonText
                                                                                          : m_strText.size());
        WriteU32(ar, length);
        ar.Write(m_strText.data(), length);
        return;
    }
    unsigned char version[2];
    if (ar.Read(version, 2) != 2)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (version[0] != kButtonRecordVersion || version[1] != 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    const uint32_t id = ReadU32(ar);
    const auto image = static_cast<int32_t>(ReadU32(ar));
    const uint32_t style = ReadU32(ar);
    const uint32_t length = ReadU32(ar);
    if (id > 0xFFFF || image < -1 || length > kLongestButtonText)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::string text(length, '\0');
    if (length > 0 && ar.Read(text.data(), length) != length)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_nID = id;
    m_iImage = image;
    m_nStyle = style & (TBBS_SEPARATOR | TBBS_CHECKBOX | TBBS_HIDDEN);
    m_strText = std::move(text);
}
