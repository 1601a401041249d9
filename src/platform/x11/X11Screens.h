#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../Screens.h"
#include "X11Connection.h"

namespace kestrovia::platform::x11 {

class ShmBuffer;

// Monitors from RandR 1.5 (the whole root as one monitor without it) and grabs
// of the root window, through MIT-SHM into one reused segment when the server
// offers it, through plain GetImage otherwise.
class X11Screens final : public Screens {
public:
    enum class Transport { Auto, Plain };

    explicit X11Screens(std::shared_ptr<X11Connection> connection,
                        Transport transport = Transport::Auto);
    ~X11Screens() override;

    std::vector<Monitor> monitors() override;
    ScreenFrame grab(const Rect& area) override;

    bool usesShm() const { return shm_ != nullptr; }

private:
    Rect rootRect();
    void checkPixelFormat();
    std::uint32_t* destination(std::size_t pixels);
    void grabPlain(const Rect& source, std::uint32_t* target, int targetStride);

    std::shared_ptr<X11Connection> connection_;
    std::unique_ptr<ShmBuffer> shm_;
    std::vector<std::uint32_t> plainBuffer_;
    bool hasRandrMonitors_ = false;
    std::map<std::uint32_t, std::string> monitorNames_;  // atoms never change their name
};

}  // namespace kestrovia::platform::x11
