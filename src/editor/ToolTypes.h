/*
 * Numbers the palette's twenty tool types and gives range tests over them.
 */
#pragma once

namespace kestrovia::editor {

// The tool types of the palette.
enum ToolType : int {
    ttHand = 0,
    ttDropper = 1,
    ttZoom = 2,
    ttSelect = 3,
    ttHighlight = 4,
    ttText = 5,
    ttStemp = 6,
    ttPen = 7,
    ttErase = 8,
    ttRect = 9,
    ttRound = 10,
    ttCircle = 11,
    ttLine = 12,
    ttSingleArrow = 13,
    ttDoubleArrow = 14,
    ttSingleCircle = 15,
    ttDoubleCircle = 16,
    ttSingleRect = 17,
    ttDoubleRect = 18,
    ttFill = 19,
};

inline bool isArrow(int t) {
    return t >= ttSingleArrow && t <= ttDoubleRect;
}
inline bool isBoxShape(int t) {
    return t >= ttRect && t <= ttCircle;
}
inline bool isShape(int t) {
    return t >= ttRect && t <= ttDoubleRect;
}

}  // namespace kestrovia::editor
