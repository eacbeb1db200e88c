// A toolbar's key of the saved workspace ("MFCToolBar-%d"): its title ("Name") and its buttons
// as customized ("Buttons", our own checked record). Damaged or foreign buttons are skipped and
// the bar keeps the buttons it has.
#pragma once

#include <string>

class CMFCToolBar;

bool AfxSaveToolbarState(const std::string& keyPath, const CMFCToolBar& toolbar);
// True when saved buttons were found and taken.
bool AfxLoadToolbarState(const std::string& keyPath, CMFCToolBar& toolbar);
