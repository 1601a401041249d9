#pragma once

#include <QKeySequence>
#include <cstdint>

namespace kestrovia::app {

// Stored shortcut codes (virtual-key code in the low byte, 0x2000 Shift,
// 0x4000 Ctrl, 0x8000 Alt) and Qt key sequences.

// An empty sequence for 0 and for keys that have no Qt counterpart.
QKeySequence shortcutToKeySequence(int code);

// 0 for a sequence that cannot be stored (several chords, unknown keys).
int keySequenceToShortcut(const QKeySequence& sequence);

}  // namespace kestrovia::app
