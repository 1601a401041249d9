/*
 * Declares the X11 implementation of Pointer, which answers position() through an X connection
 * whose ownership it shares.
 */
#pragma once

#include <memory>

#include "../Pointer.h"
#include "X11Connection.h"

namespace kestrovia::platform::x11 {

class X11Pointer final : public Pointer {
public:
    explicit X11Pointer(std::shared_ptr<X11Connection> connection)
        : connection_(std::move(connection)) {}
    Point position() override;

private:
    std::shared_ptr<X11Connection> connection_;
};

}  // namespace kestrovia::platform::x11
