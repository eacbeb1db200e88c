#include "core/look_table.h"

#include <array>

namespace core {

namespace {

// The look commands of the Skin menu and the one of the extra skin menu.
constexpr long kWindows2000 = 205;
constexpr long kOfficeXP = 206;
constexpr long kWindowsXP = 207;
constexpr long kOffice2003 = 208;
constexpr long kVS2005 = 209;
constexpr long kVS2008 = 210;
constexpr long kOffice2007Blue = 215;
constexpr long kOffice2007Black = 216;
constexpr long kOffice2007Silver = 217;
constexpr long kOffice2007Aqua = 218;
constexpr long kWindows7 = 219;

// The items of the Skin menu in menus 128 and 130; 219 is only in the skin menu nothing loads.
constexpr std::array<long, 10> kSkinMenuItems = {
    kWindows2000,    kOfficeXP,        kWindowsXP,        kOffice2003,     kVS2005,
    kVS2008,         kOffice2007Blue,  kOffice2007Black,  kOffice2007Silver, kOffice2007Aqua,
};

}  // namespace

LookChoice LookFor(long lookId)
{
    LookChoice choice;
    switch (lookId) {
    case kWindows2000:
        choice.style = LookStyle::Windows2000;
        choice.docking = LookDocking::Standard;
        break;
    case kOfficeXP:
        choice.style = LookStyle::OfficeXP;
        choice.docking = LookDocking::Standard;
        break;
    case kWindowsXP:
        choice.style = LookStyle::WindowsXP;
        choice.turnsOnThemedTabs = true;
        choice.docking = LookDocking::Standard;
        break;
    case kOffice2003: choice.style = LookStyle::Office2003; break;
    case kVS2005: choice.style = LookStyle::VS2005; break;
    case kVS2008: choice.style = LookStyle::VS2008; break;
    case kWindows7: choice.style = LookStyle::Windows7; break;
    case kOffice2007Blue: choice.scheme = Office2007Scheme::Blue; break;
    case kOffice2007Black: choice.scheme = Office2007Scheme::Black; break;
    case kOffice2007Silver: choice.scheme = Office2007Scheme::Silver; break;
    case kOffice2007Aqua: choice.scheme = Office2007Scheme::Aqua; break;
    default:
        // 211-214 and any value a damaged store holds: Office 2007 in the scheme in use.
        break;
    }
    return choice;
}

std::optional<unsigned> MarkedSkinItem(long lookId)
{
    for (long item : kSkinMenuItems) {
        if (item == lookId)
            return static_cast<unsigned>(item);
    }
    return std::nullopt;
}

bool IsSkinItemMarked(unsigned itemId, long lookId)
{
    // The item whose command equals the look; a look with no item marks nothing.
    return lookId >= 0 && static_cast<unsigned long>(lookId) == itemId;
}

std::string Office2007SchemeResourceName(int scheme)
{
    static const char* const kPrefixes[] = {"BLUE_", "BLACK_", "AQUA_", "SILVER_"};
    if (scheme < 0 || scheme > 3)
        return std::string();
    return std::string(kPrefixes[scheme]) + "IDX_OFFICE2007_STYLE";
}

}  // namespace core
