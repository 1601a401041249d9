/*
 * Declares the status-bar text builders, each marked with the panel it fills, and brings
 * formatCount into this namespace.
 */
#pragma once

#include <QString>

#include "imaging/PixelText.h"

namespace kestrovia::editor {

using imaging::formatCount;  // "#,##0"

QString imageSizeText(int width, int height);  // panel 0
QString zoomText(int percent);                 // panel 1
QString positionText(int x, int y);            // panel 2
QString sizeText(int width, int height);       // panel 3

}  // namespace kestrovia::editor
