// The system code page's case folding and lead bytes, read from the platform once and shared
// by every search.
#pragma once

#include "core/text_search.h"

const core::CodePageRules& AfxGetCodePageRules();
