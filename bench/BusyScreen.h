#pragma once

#include <QImage>

// A desktop as busy as a real one: windows with title bars, menus and lines of
// text, a photo-like area, gradients and icons. Deterministic.
QImage makeBusyScreen(int width, int height);
