// Screenshots of the states worth seeing, saved as .bmp files.
#pragma once

#include <string>

namespace e2e {

// Captures the whole (virtual) screen into `<dir>/<name>.bmp`, 24 bits per pixel.
bool SaveScreenshot(const std::string& dir, const std::string& name);

}  // namespace e2e
