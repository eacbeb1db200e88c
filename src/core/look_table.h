// Which visual style, Office 2007 colour scheme and docking mode each look command selects, and
// which Skin menu item shows the current look. No platform types: the frame turns the answer
// into style objects and redraws.
#pragma once

#include <optional>
#include <string>

namespace core {

// The visual styles a look can select, one per style class of the framework.
enum class LookStyle {
    Windows2000,  // the plain base style
    OfficeXP,
    WindowsXP,
    Office2003,
    VS2005,
    VS2008,
    Office2007,
    Windows7,
};

enum class LookDocking { Standard, Smart };

// Office 2007 colour schemes by their number. Silver is 3 and aqua 2: the reverse of the order
// the Skin menu lists them in.
enum class Office2007Scheme : int { Blue = 0, Black = 1, Aqua = 2, Silver = 3 };

struct LookChoice {
    LookStyle style = LookStyle::Office2007;
    // The Office 2007 scheme to select before the style; none keeps the scheme in use.
    std::optional<Office2007Scheme> scheme;
    // The Windows XP look turns on 3-D tabs in the system theme, for the rest of the run.
    bool turnsOnThemedTabs = false;
    LookDocking docking = LookDocking::Smart;
};

// The choice for a stored or commanded look identifier. Values with no look of their own
// (211-214 and everything outside 205-219) are Office 2007 with the scheme left as it is.
LookChoice LookFor(long lookId);

// The Skin menu item that carries the radio mark for the current look, if any: only the ten
// items of the main menus have one, so 219 and values without an item mark nothing.
std::optional<unsigned> MarkedSkinItem(long lookId);
// Whether the item with this command shows the radio mark: exactly when it equals the look.
bool IsSkinItemMarked(unsigned itemId, long lookId);

// The resource name of a scheme's colour table: the scheme's prefix and "IDX_OFFICE2007_STYLE";
// empty for a number that is no scheme.
std::string Office2007SchemeResourceName(int scheme);

}  // namespace core
