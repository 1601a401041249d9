#pragma once

#include "Geometry.h"

namespace kestrovia::platform {

// The mouse pointer.
class Pointer {
public:
    virtual ~Pointer() = default;
    virtual Point position() = 0;
};

}  // namespace kestrovia::platform
