/*
 * Plain value types for screen geometry, where rectangles are half-open: a point on the right or
 * bottom edge is outside. Empty rectangles count as "nothing": intersecting yields the zeroed
 * Rect, and uniting skips them.
 */
#pragma once

#include <algorithm>

namespace kestrovia::platform {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle as Left, Top, Right, Bottom; Right and Bottom lie just outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // For example, fromSize(10, 20, 30, 40) gives {10, 20, 40, 60}, whose width() is 30.
    static Rect fromSize(int x, int y, int width, int height) {
        return {x, y, x + width, y + height};
    }

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return width() <= 0 || height() <= 0; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }

    Rect intersected(const Rect& o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        // Rectangles that only touch, such as one whose right equals the other's left, come out
        // empty and are normalised to the zeroed Rect.
        return r.isEmpty() ? Rect{} : r;
    }

    Rect united(const Rect& o) const {
        // Skipping empty operands lets a union start from Rect{} without being pulled to the
        // origin: Rect{} united with {100,100,200,200} stays {100,100,200,200}.
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kestrovia::platform
