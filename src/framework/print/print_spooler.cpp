/*
 * Asks the spooler about one job's state. The first GetJobA call only reports the buffer size
 * needed; the second fills a JOB_INFO_1A record whose Status is tested for the restart bit.
 */
#include "framework/print/print_spooler.h"

#include <winspool.h>

#include <vector>

bool CPlatformPrintSpooler::IsJobRestarting(const std::string& printerName, int nJobNumber)
{
    HANDLE hPrinter = nullptr;
    if (!OpenPrinterA(const_cast<char*>(printerName.c_str()), &hPrinter, nullptr))
        return false;
    DWORD needed = 0;
    GetJobA(hPrinter, static_cast<DWORD>(nJobNumber), 1, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    const bool found = needed != 0 && GetJobA(hPrinter, static_cast<DWORD>(nJobNumber), 1, buffer.data(), needed, &needed);
    ClosePrinter(hPrinter);
    return found && (reinterpret_cast<const JOB_INFO_1A*>(buffer.data())->Status & JOB_STATUS_RESTART) != 0;
}
