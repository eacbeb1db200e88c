/*
 * Releases its handle through DeleteDC, which detaches both handles before deleting, so the object
 * never keeps a deleted handle and a second call returns false.
 */
#include "framework/gdi/dc.h"

#include "framework/print/dc_text_surface.h"

CDC::~CDC()
{
    DeleteDC();
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return hDC;
}

bool CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return false;
    const bool deleted = ::DeleteDC(Detach()) != FALSE;
    return deleted;
}

RECT CDC::GetPrintableArea() const
{
    // The device size in pixels, turned into the attribute context's logical units.
    RECT rect{0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES)};
    ::DPtoLP(m_hAttribDC, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::unique_ptr<core::TextSurface> CDC::CreateTextSurface()
{
    return std::make_unique<CDCTextSurface>(m_hDC);
}
