// A document template creates documents of one type together with their windows, and owns them.
#pragma once

#include "framework/cmd/cmd_target.h"

class CDocTemplate : public CCmdTarget {
public:
    CDocTemplate() = default;
};
