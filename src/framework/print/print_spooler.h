// The spooler calls of a print job, behind a narrow interface: tests put failures and job
// states where the platform cannot be made to produce them; the job's rules above stay the same.
#pragma once

#include <windows.h>

#include <string>

class CPrintSpooler {
public:
    virtual ~CPrintSpooler() = default;
    // As the platform's StartDoc, StartPage, EndPage, EndDoc and AbortDoc on the surface.
    virtual int StartDoc(HDC hDC, const DOCINFOA& docInfo) = 0;
    virtual int StartPage(HDC hDC) = 0;
    virtual int EndPage(HDC hDC) = 0;
    virtual int EndDoc(HDC hDC) = 0;
    virtual int AbortDoc(HDC hDC) = 0;
    // True only when the printer's job is known and marked as being restarted.
    virtual bool IsJobRestarting(const std::string& printerName, int nJobNumber) = 0;
};

class CPlatformPrintSpooler : public CPrintSpooler {
public:
    int StartDoc(HDC hDC, const DOCINFOA& docInfo) override { return ::StartDocA(hDC, &docInfo); }
    int StartPage(HDC hDC) override { return ::StartPage(hDC); }
    int EndPage(HDC hDC) override { return ::EndPage(hDC); }
    int EndDoc(HDC hDC) override { return ::EndDoc(hDC); }
    int AbortDoc(HDC hDC) override { return ::AbortDoc(hDC); }
    bool IsJobRestarting(const std::string& printerName, int nJobNumber) override;
};
