/*
 * Wraps the platform's PRINTDLGA request. The constructor fixes its kind: setup only, or Print
 * with a surface returned on OK. DoModal shows it through the prompt service, and GetDefaults
 * fills the settings and names records without showing anything. CreatePrinterDC and the three
 * name getters all read the DEVNAMES block through ReadPrinterNames, which bounds every name by
 * the block's size. A surface made here is kept in m_pd.hDC, where the print job's destructor
 * deletes it.
 */
#include "framework/print/print_dialog.h"

#include <cstring>

#include "framework/app/prompt_service.h"
#include "framework/wnd/wnd.h"

CPrintDialog::CPrintDialog(bool bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
{
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = dwFlags;
    if (bPrintSetupOnly) {
        m_pd.Flags |= PD_PRINTSETUP;
    } else {
        // A Print request asks for a device context on OK; PD_RETURNIC is cleared so only the DC
        // flag asks for a surface.
        m_pd.Flags |= PD_RETURNDC;
        m_pd.Flags &= ~static_cast<DWORD>(PD_RETURNIC);
    }
    if (pParentWnd != nullptr)
        m_pd.hwndOwner = pParentWnd->m_hWnd;
}

INT_PTR CPrintDialog::DoModal(CPromptService& prompts, HWND hWndOwner)
{
    // An owner given at construction wins over the one passed here.
    if (m_pd.hwndOwner == nullptr)
        m_pd.hwndOwner = hWndOwner;
    return prompts.ShowPrintDialog(m_pd);
}

bool CPrintDialog::GetDefaults()
{
    // Works on a copy so a failed request leaves m_pd as it was. PD_RETURNDEFAULT requires
    // hDevMode and hDevNames to be null. The DC flags are dropped so the request creates no
    // surface.
    PRINTDLGA request = m_pd;
    request.hDevMode = nullptr;
    request.hDevNames = nullptr;
    request.hDC = nullptr;
    request.Flags = (m_pd.Flags & ~static_cast<DWORD>(PD_RETURNDC | PD_RETURNIC)) | PD_RETURNDEFAULT;
    if (!PrintDlgA(&request))
        return false;
    // Only the two records are copied back, so m_pd.Flags keeps its own value and never carries
    // PD_RETURNDEFAULT.
    m_pd.hDevMode = request.hDevMode;
    m_pd.hDevNames = request.hDevNames;
    return true;
}

HDC CPrintDialog::CreatePrinterDC()
{
    PrinterNames names;
    if (!ReadPrinterNames(m_pd.hDevNames, names))
        return nullptr;
    // The settings record is optional; without one CreateDCA uses the driver's defaults. The lock
    // is held only across the call that reads it.
    const auto* pDevMode = m_pd.hDevMode != nullptr ? static_cast<const DEVMODEA*>(GlobalLock(m_pd.hDevMode)) : nullptr;
    m_pd.hDC = CreateDCA(names.driver.c_str(), names.device.c_str(), names.port.c_str(), pDevMode);
    if (pDevMode != nullptr)
        GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

std::string CPrintDialog::GetDriverName() const
{
    PrinterNames names;
    return ReadPrinterNames(m_pd.hDevNames, names) ? names.driver : std::string();
}

std::string CPrintDialog::GetDeviceName() const
{
    PrinterNames names;
    return ReadPrinterNames(m_pd.hDevNames, names) ? names.device : std::string();
}

std::string CPrintDialog::GetPortName() const
{
    PrinterNames names;
    return ReadPrinterNames(m_pd.hDevNames, names) ? names.port : std::string();
}

bool ReadPrinterNames(HGLOBAL hDevNames, PrinterNames& names)
{
    if (hDevNames == nullptr)
        return false;
    const auto* pNames = static_cast<const DEVNAMES*>(GlobalLock(hDevNames));
    if (pNames == nullptr)
        return false;
    const auto* base = reinterpret_cast<const char*>(pNames);
    const SIZE_T size = GlobalSize(hDevNames);
    // Every offset must point inside the block, each name ending before the block does.
    auto name = [&](WORD offset) {
        // An offset at or past the end gives an empty name rather than a read outside the block;
        // strnlen stops at the block's end even without a terminating null.
        if (offset >= size)
            return std::string();
        const char* p = base + offset;
        return std::string(p, strnlen(p, size - offset));
    };
    names.driver = name(pNames->wDriverOffset);
    names.device = name(pNames->wDeviceOffset);
    names.port = name(pNames->wOutputOffset);
    names.isDefault = (pNames->wDefault & DN_DEFAULTPRN) != 0;
    GlobalUnlock(hDevNames);
    return true;
}
