/*
 * Sets up a PostScript printer on Wine's wineps.drv driver: InstallDriver writes the PPD into the
 * printer driver directory and registers the driver, Install adds or reopens the printer and
 * stores the driver's default device mode with it, and MakeDefault writes the user's device-list
 * entries before calling SetDefaultPrinterA. Every step returns an empty string on success or the
 * failed call with its GetLastError code, and stops at the first failure. Remove deletes only the
 * printer, leaving the driver and the PPD in place.
 */
#include "printer/test_printer.h"

#include <windows.h>
#include <winspool.h>

#include <memory>
#include <vector>

namespace test_printer {

namespace {

constexpr char kPpdName[] = "TESSARO.PPD";

// A4 and Letter at 300 dpi; without a PPD Wine's PostScript driver has pages of no size.
constexpr char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"TESSARO.PPD\"\n"
    "*Manufacturer: \"Tessaro\"\n"
    "*Product: \"(Tessaro Test Printer)\"\n"
    "*PSVersion: \"(3010) 0\"\n"
    "*ModelName: \"Tessaro Test Printer\"\n"
    "*ShortNickName: \"Tessaro Test Printer\"\n"
    "*NickName: \"Tessaro Test Printer\"\n"
    "*LanguageLevel: \"3\"\n"
    "*ColorDevice: False\n"
    "*DefaultColorSpace: Gray\n"
    "*FileSystem: False\n"
    "*Throughput: \"1\"\n"
    "*LandscapeOrientation: Plus90\n"
    "*TTRasterizer: Type42\n"
    "*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize/Page Size: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageSize\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*PageSize Letter/Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageRegion\n"
    "*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
    "*PageRegion Letter/Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
    "*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: A4\n"
    "*ImageableArea A4/A4: \"18 36 577 806\"\n"
    "*ImageableArea Letter/Letter: \"18 36 594 756\"\n"
    "*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n"
    "*PaperDimension Letter/Letter: \"612 792\"\n"
    "*DefaultFont: Courier\n"
    "*Font Courier: Standard \"(002.004S)\" Standard ROM\n"
    "*Font Courier-Bold: Standard \"(002.004S)\" Standard ROM\n";

// Reads GetLastError when the message is built, so it has to be called right after the failing
// call.
std::string LastError(const char* what)
{
    return std::string(what) + " failed, error " + std::to_string(GetLastError());
}

std::string InstallDriver()
{
    char dir[MAX_PATH] = {};
    DWORD needed = 0;
    // Asks for the driver directory of the local machine in the default environment, then creates
    // it in case it does not exist yet.
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(dir), sizeof(dir), &needed))
        return LastError("GetPrinterDriverDirectoryA");
    CreateDirectoryA(dir, nullptr);
    const std::string ppd = std::string(dir) + "\\" + kPpdName;
    HANDLE file = CreateFileA(ppd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return LastError("writing the PPD");
    DWORD written = 0;
    // The length leaves out the array's terminating null, and a short write counts as a failure.
    const bool ok = WriteFile(file, kPpd, sizeof(kPpd) - 1, &written, nullptr) && written == sizeof(kPpd) - 1;
    CloseHandle(file);
    if (!ok)
        return LastError("writing the PPD");

    DRIVER_INFO_3A info{};
    // Driver and configuration module are both Wine's PostScript driver; the PPD is named without
    // a path and is the file just written into the driver directory.
    info.cVersion = 3;
    info.pName = const_cast<char*>(kDriverName);
    info.pDriverPath = const_cast<char*>("wineps.drv");
    info.pConfigFile = const_cast<char*>("wineps.drv");
    info.pDataFile = const_cast<char*>(kPpdName);
    info.pDefaultDataType = const_cast<char*>("RAW");
    // A driver that is already registered is not an error, so Install can be called repeatedly in
    // one prefix.
    if (!AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&info)) &&
        GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED)
        return LastError("AddPrinterDriverA");
    return {};
}

// The driver's default settings, stored with the printer: without them the paper size is 0.
std::string StoreSettings(HANDLE printer, const std::string& name, const std::string& port)
{
    // The first call, with no buffers, returns the size of the full device mode including the
    // driver's private part; the second call fills it.
    const LONG size = DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()), nullptr, nullptr, 0);
    if (size <= 0)
        return LastError("DocumentPropertiesA (size)");
    std::vector<BYTE> devMode(static_cast<size_t>(size));
    auto* pDevMode = reinterpret_cast<DEVMODEA*>(devMode.data());
    if (DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()), pDevMode, nullptr, DM_OUT_BUFFER) < 0)
        return LastError("DocumentPropertiesA");

    DWORD needed = 0;
    // The first GetPrinterA only learns the buffer size; the level-2 info is then edited in place
    // and written back carrying the new device mode and port.
    GetPrinterA(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !GetPrinterA(printer, 2, buffer.data(), needed, &needed))
        return LastError("GetPrinterA");
    auto* pInfo = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
    pInfo->pDevMode = pDevMode;
    pInfo->pPortName = const_cast<char*>(port.c_str());
    // With no security descriptor in the info, SetPrinterA leaves the printer's security
    // unchanged.
    pInfo->pSecurityDescriptor = nullptr;
    if (!SetPrinterA(printer, 2, buffer.data(), 0))
        return LastError("SetPrinterA");
    return {};
}

}  // namespace

std::string Install(const std::string& name, const std::string& port, bool makeDefault)
{
    if (std::string error = InstallDriver(); !error.empty())
        return error;

    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<char*>(name.c_str());
    info.pPortName = const_cast<char*>(port.c_str());
    info.pDriverName = const_cast<char*>(kDriverName);
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    // When the printer exists already it is opened with full access instead, so a second Install
    // only refreshes its stored settings and port.
    HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (printer == nullptr) {
        if (GetLastError() != ERROR_PRINTER_ALREADY_EXISTS)
            return LastError("AddPrinterA");
        PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ALL_ACCESS};
        if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, &access))
            return LastError("OpenPrinterA");
    }
    std::string error = StoreSettings(printer, name, port);
    // The handle is closed before MakeDefault, which opens the printer again by name.
    ClosePrinter(printer);
    if (error.empty() && makeDefault)
        error = MakeDefault(name);
    return error;
}

std::string MakeDefault(const std::string& name)
{
    // Use access is enough here: the printer is only read for its port.
    PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ACCESS_USE};
    HANDLE printer = nullptr;
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, &access))
        return LastError("OpenPrinterA");
    DWORD needed = 0;
    GetPrinterA(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    const bool got = needed != 0 && GetPrinterA(printer, 2, buffer.data(), needed, &needed);
    ClosePrinter(printer);
    if (!got)
        return LastError("GetPrinterA");
    const std::string port = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data())->pPortName;

    // The user's device lists name the printer's driver module and port. Wine only makes a
    // listed printer the default, and opens its surfaces through the module named there; a
    // fresh user registry (every in-process test has its own) has no lists yet.
    const struct {
        const char* key;
        std::string value;
    } lists[] = {
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Devices", "wineps.drv," + port},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\PrinterPorts", "wineps.drv," + port + ",15,45"},
    };
    // Each value is written under the printer's name; with the port "FILE:" the Devices entry
    // reads "wineps.drv,FILE:" and the PrinterPorts entry "wineps.drv,FILE:,15,45".
    for (const auto& list : lists) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, list.key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return LastError("opening the device list");
        // The size counts the terminating null, as REG_SZ data expects.
        RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(list.value.c_str()),
                       static_cast<DWORD>(list.value.size() + 1));
        RegCloseKey(key);
    }
    if (!SetDefaultPrinterA(name.c_str()))
        return LastError("SetDefaultPrinterA");
    return {};
}

bool Remove(const std::string& name)
{
    PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    // A printer that cannot be opened is taken as already gone, so removing it twice still returns
    // true.
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, &access))
        return true;
    // Success rests on DeletePrinter alone; the handle is closed either way.
    const bool removed = DeletePrinter(printer) != FALSE;
    ClosePrinter(printer);
    return removed;
}

}  // namespace test_printer
