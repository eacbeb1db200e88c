// The text surface as a window beside the platform's edit control, on the largest text
// (1,048,575 bytes) in five shapes, with the text view's style and a window of 950x640: the open
// (text set and painted), a typed key at the start, middle and end (to painted), a change of
// width, Ctrl+End, Select All then Copy, and Replace All of 'e' by 'E' as the Replace dialog
// does it (read the text, replace, put it back). Medians of several runs; the ratio of each.
// The platform control is left out where it would take minutes (a text of one paragraph wraps in
// quadratic time there). Run with tools/bench (under Wine); never part of the tests.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/text_search.h"
#include "framework/text/text_surface.h"
#include "support/text_shapes.h"
#include "support/side_by_side.h"

namespace {

constexpr std::size_t kSize = bench::kLargestText;
constexpr int kRuns = 5;
constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;

double TimeMs(const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return bench::Median(runs);
}

void Ctrl(bool down)
{
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

struct Figures {
    double open = -1, keyStart = -1, keyMiddle = -1, keyEnd = -1, width = -1, ctrlEnd = -1, copy = -1, replace = -1;
};

Figures Measure(HWND parent, const char* className, const std::string& text)
{
    Figures f;
    HWND h = CreateWindowA(className, "", kViewStyle, 0, 0, 950, 640, parent, reinterpret_cast<HMENU>(59648),
                           GetModuleHandleA(nullptr), nullptr);
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    SendMessageA(h, EM_LIMITTEXT, kSize + 16, 0);
    const auto paint = [&] { UpdateWindow(h); bench::PumpMessages(); };
    const auto load = [&] {
        SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        InvalidateRect(h, nullptr, FALSE);
        paint();
    };
    f.open = TimeMs([&] { SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("")); paint(); }, load);
    const auto keyAt = [&](std::size_t pos) {
        return TimeMs([&] { SendMessageA(h, EM_SETSEL, pos, pos); paint(); },
                      [&] { SendMessageA(h, WM_CHAR, 'x', 1); paint(); });
    };
    f.keyStart = keyAt(0);
    f.keyMiddle = keyAt(kSize / 2);
    f.keyEnd = keyAt(kSize + kRuns);
    int width = 950;
    f.width = TimeMs([] {}, [&] {
        width = width == 950 ? 700 : 950;
        SetWindowPos(h, nullptr, 0, 0, width, 640, SWP_NOMOVE | SWP_NOZORDER);
        paint();
    });
    f.ctrlEnd = TimeMs([&] { SendMessageA(h, EM_SETSEL, 0, 0); SendMessageA(h, EM_SCROLLCARET, 0, 0); paint(); },
                       [&] {
                           Ctrl(true);
                           SendMessageA(h, WM_KEYDOWN, VK_END, 1);
                           Ctrl(false);
                           paint();
                       });
    f.copy = TimeMs([] {}, [&] {
        SendMessageA(h, EM_SETSEL, 0, -1);
        SendMessageA(h, WM_COPY, 0, 0);
        paint();
    });
    const core::CodePageRules rules;
    f.replace = TimeMs(load, [&] {
        const auto length = static_cast<std::size_t>(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0));
        std::string now(length + 1, '\0');
        now.resize(static_cast<std::size_t>(SendMessageA(h, WM_GETTEXT, now.size(), reinterpret_cast<LPARAM>(now.data()))));
        const core::ReplaceAllResult result = core::ReplaceAll(now, "e", "E", true, rules, kSize + 16);
        SendMessageA(h, EM_SETSEL, 0, -1);
        SendMessageA(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(result.text.c_str()));
        paint();
    });
    DestroyWindow(h);
    return f;
}

void Print(const char* who, const Figures& f)
{
    std::printf("  %-9s %8.1f %8.2f %8.2f %8.2f %8.1f %8.2f %8.1f %9.1f\n", who, f.open, f.keyStart, f.keyMiddle, f.keyEnd,
                f.width, f.ctrlEnd, f.copy, f.replace);
}

void PrintRatio(const Figures& platform, const Figures& surface)
{
    auto r = [](double a, double b) { return b > 0 ? a / b : 0; };
    std::printf("  %-9s %7.1fx %7.1fx %7.1fx %7.1fx %7.1fx %7.1fx %7.1fx %8.1fx\n", "ratio", r(platform.open, surface.open),
                r(platform.keyStart, surface.keyStart), r(platform.keyMiddle, surface.keyMiddle),
                r(platform.keyEnd, surface.keyEnd), r(platform.width, surface.width),
                r(platform.ctrlEnd, surface.ctrlEnd), r(platform.copy, surface.copy), r(platform.replace, surface.replace));
}

}  // namespace

int main()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SurfaceBenchParent";
    RegisterClassA(&wc);
    HWND parent = CreateWindowA("SurfaceBenchParent", "surface bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 700,
                                nullptr, nullptr, wc.hInstance, nullptr);
    std::printf("text surface window beside the platform edit control, %zu bytes, median of %d runs, ms\n"
                "(goals for the surface: open < 50, key < 2, width < 20, Ctrl+End < 10, copy < 20, replace < 100)\n\n",
                kSize, kRuns);
    std::printf("  %-9s %8s %8s %8s %8s %8s %8s %8s %9s\n", "", "open", "key 0", "key mid", "key end", "width",
                "Ctrl+End", "copy", "replace");
    for (const bench::TextShape& shape : bench::TextShapes()) {
        if (shape.doubleByte)
            continue;  // this machine's code page is single-byte: the core benchmark covers it
        std::printf("%s\n", shape.name);
        const Figures surface = Measure(parent, TextSurfaceClassName(), shape.text);
        Print("surface", surface);
        if (shape.oneParagraph) {
            std::printf("  %-9s not run: the platform control wraps one paragraph in quadratic time (minutes)\n",
                        "EDIT");
            continue;
        }
        const Figures platform = Measure(parent, "EDIT", shape.text);
        Print("EDIT", platform);
        PrintRatio(platform, surface);
    }
    DestroyWindow(parent);
    return 0;
}
