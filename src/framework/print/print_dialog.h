// The platform's Print and Print Setup dialog request, in one of two kinds: Print Setup (setup
// only, no page numbers, no print-to-file box, creates no surface) or Print (page range, the
// print-to-file box, and a printer surface on OK). The settings and names records it holds are
// lent to it by the application and taken back after it.
#pragma once

#include <windows.h>
#include <commdlg.h>
#undef FindText  // commdlg.h's name for FindTextA would rename the text search

#include <string>

class CPromptService;
class CWnd;

class CPrintDialog {
public:
    static constexpr DWORD kSetupFlags =
        PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION;

    explicit CPrintDialog(bool bPrintSetupOnly, DWORD dwFlags = kSetupFlags, CWnd* pParentWnd = nullptr);
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;
    virtual ~CPrintDialog() = default;

    PRINTDLGA m_pd{};

    // Shows the dialog through the prompt service, owned by hWndOwner unless the request names
    // an owner already: IDOK, IDCANCEL, or -1 when the platform could not show it.
    virtual INT_PTR DoModal(CPromptService& prompts, HWND hWndOwner);
    // Asks the platform for the default printer's records without showing anything; false when
    // the request fails (then m_pd.Flags is unchanged and no records are set).
    bool GetDefaults();

    // A printer surface from the names and settings records, kept in m_pd.hDC; nullptr when
    // there are no names or the platform refuses.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }

    std::string GetDriverName() const;
    std::string GetDeviceName() const;
    std::string GetPortName() const;

    bool PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    bool PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    // The range chosen, or the whole range when all pages are to print.
    unsigned GetFromPage() const { return PrintRange() ? m_pd.nFromPage : m_pd.nMinPage; }
    unsigned GetToPage() const { return PrintRange() ? m_pd.nToPage : m_pd.nMaxPage; }
};

// The driver, device and port names in a names record (a DEVNAMES block), and its default flag.
struct PrinterNames {
    std::string driver;
    std::string device;
    std::string port;
    bool isDefault = false;
};
bool ReadPrinterNames(HGLOBAL hDevNames, PrinterNames& names);
