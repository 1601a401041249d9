/*
 * Test doubles for every platform interface, each holding the same shared FakeDesktop. Tests
 * script monitors, pixels, windows and held hotkeys on it, and read back what was requested: grab
 * areas, clip sizes, activations. Windows are searched in list order, later siblings being on top.
 * The window tree and foreground are two separate FakeWindows objects that agree because both read
 * the desktop.
 */
#include "FakeDesktop.h"

namespace kestrovia::platform::fake {

std::uint32_t FakeDesktop::screenPixel(int x, int y) const {
    for (const Monitor& m : monitors)
        if (m.rect.contains({x, y})) return pixelAt(x, y) & 0x00FFFFFFu;
    return 0;
}

namespace {

class FakeScreens final : public Screens {
public:
    explicit FakeScreens(std::shared_ptr<FakeDesktop> d) : desktop_(std::move(d)) {}

    std::vector<Monitor> monitors() override { return desktop_->monitors; }

    ScreenFrame grab(const Rect& area) override {
        // Recorded before the checks, so refused and empty requests appear in grabs as well.
        desktop_->grabs.push_back(area);
        if (desktop_->refuseGrabs) throw GrabError("the fake desktop refuses grabs");
        if (area.isEmpty()) throw GrabError("nothing to grab: the area is empty");
        // The buffer is reused across grabs, so a returned frame is overwritten by the next one;
        // stride equals width.
        buffer_.resize(static_cast<std::size_t>(area.width()) * area.height());
        std::uint32_t* out = buffer_.data();
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) *out++ = desktop_->screenPixel(x, y);
        return {buffer_.data(), area.width(), area.height(), area.width()};
    }

private:
    std::shared_ptr<FakeDesktop> desktop_;
    std::vector<std::uint32_t> buffer_;
};

class FakePointer final : public Pointer {
public:
    explicit FakePointer(std::shared_ptr<FakeDesktop> d) : desktop_(std::move(d)) {}
    Point position() override { return desktop_->cursor; }

private:
    std::shared_ptr<FakeDesktop> desktop_;
};

class FakeSound final : public Sound {
public:
    explicit FakeSound(std::shared_ptr<FakeDesktop> d) : desktop_(std::move(d)) {}
    void playAsync(std::span<const std::uint8_t> wav) override {
        desktop_->soundsPlayed.push_back(wav.size());
    }

private:
    std::shared_ptr<FakeDesktop> desktop_;
};

class FakeHotkeys final : public GlobalHotkeys {
public:
    explicit FakeHotkeys(std::shared_ptr<FakeDesktop> d) : desktop_(std::move(d)) {}
    bool registerHotkey(int slot, std::uint16_t shortcut) override {
        // Erasing first means a refused registration leaves the slot empty rather than keeping its
        // old shortcut.
        desktop_->hotkeys.erase(slot);
        // A code whose low byte is 0 names no key and is refused, like 0 itself.
        if (shortcut == 0 || (shortcut & 0xFF) == 0 || desktop_->heldElsewhere.count(shortcut))
            return false;
        desktop_->hotkeys[slot] = shortcut;
        return true;
    }
    void unregisterHotkey(int slot) override { desktop_->hotkeys.erase(slot); }
    void setHandler(std::function<void(int, std::uint16_t)> handler) override {
        desktop_->hotkeyHandler = std::move(handler);
    }

private:
    std::shared_ptr<FakeDesktop> desktop_;
};

class FakeWindows final : public WindowTree, public Foreground {
public:
    explicit FakeWindows(std::shared_ptr<FakeDesktop> d) : desktop_(std::move(d)) {}

    // Children are not clipped to their parents here, so that a child reaching
    // past its parent's rectangle can be scripted.
    WindowId deepestAt(Point p) override { return deepestBelow(0, p); }
    WindowId parentOf(WindowId id) override {
        const FakeWindow* w = find(id);
        return w ? w->parent : 0;
    }
    Rect frameOf(WindowId id) override {
        const FakeWindow* w = find(id);
        return w ? w->rect : Rect{};
    }
    std::string classOf(WindowId id) override {
        const FakeWindow* w = find(id);
        return w ? w->windowClass : std::string();
    }
    WindowId active() override { return desktop_->activeWindow; }
    bool activate(WindowId id) override {
        desktop_->activations.push_back(id);
        // Records the requested window, then walks parents up to the top-level window and makes
        // that active; this fake always reports success.
        WindowId top = id;
        while (parentOf(top)) top = parentOf(top);
        desktop_->activeWindow = top;
        return true;
    }

private:
    // The deepest window at `p` among the children of `parent`, topmost first.
    WindowId deepestBelow(WindowId parent, Point p) const {
        const auto& all = desktop_->windows;
        // Reverse order visits the topmost sibling first, and its children are searched before its
        // own rectangle.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            // A window that passes input is skipped along with its whole subtree.
            if (it->parent != parent || it->passesInput) continue;
            if (const WindowId inner = deepestBelow(it->id, p)) return inner;
            if (it->rect.contains(p)) return it->id;
        }
        return 0;
    }
    const FakeWindow* find(WindowId id) const {
        for (const FakeWindow& w : desktop_->windows)
            if (w.id == id) return &w;
        return nullptr;
    }
    std::shared_ptr<FakeDesktop> desktop_;
};

}  // namespace

// All members share one desktop, so anything one records is visible to the test and to the others.
std::unique_ptr<Platform> makeFakePlatform(std::shared_ptr<FakeDesktop> desktop) {
    auto platform = std::make_unique<Platform>();
    platform->name = "fake";
    platform->screens = std::make_unique<FakeScreens>(desktop);
    platform->pointer = std::make_unique<FakePointer>(desktop);
    platform->sound = std::make_unique<FakeSound>(desktop);
    platform->hotkeys = std::make_unique<FakeHotkeys>(desktop);
    platform->windows = std::make_unique<FakeWindows>(desktop);
    platform->foreground = std::make_unique<FakeWindows>(desktop);
    return platform;
}

}  // namespace kestrovia::platform::fake
