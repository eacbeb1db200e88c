#include "framework/res/load_string.h"

#include <vector>

namespace {

// A string resource holds at most 65535 UTF-16 units; in a double-byte code page that is at
// most twice as many bytes, plus the terminator.
constexpr std::size_t kLargestString = 2 * 65535 + 1;

}  // namespace

bool LoadStringFromModule(HINSTANCE module, unsigned id, std::string& out, std::size_t firstGuess)
{
    out.clear();
    std::size_t capacity = firstGuess < 4 ? 4 : firstGuess;
    for (;;) {
        std::vector<char> buffer(capacity);
        const int length = LoadStringA(module, id, buffer.data(), static_cast<int>(capacity));
        if (length <= 0) return false;
        // LoadStringA cuts a string that does not fit without saying so; in a double-byte code
        // page the cut can fall one byte short of the end. Two bytes of slack prove it fit.
        const auto copied = static_cast<std::size_t>(length);
        if (copied + 2 < capacity || capacity >= kLargestString) {
            out.assign(buffer.data(), copied);
            return true;
        }
        capacity = capacity * 2 > kLargestString ? kLargestString : capacity * 2;
    }
}

bool AfxLoadString(unsigned id, std::string& out)
{
    return LoadStringFromModule(GetModuleHandleA(nullptr), id, out);
}

std::string AfxLoadString(unsigned id)
{
    std::string text;
    AfxLoadString(id, text);
    return text;
}
