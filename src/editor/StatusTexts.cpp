/*
 * Formats the four status-bar texts, passing every number through formatCount; in "%1%" the
 * trailing percent is no placeholder, so QString::arg leaves it in the text.
 */
#include "StatusTexts.h"

namespace kestrovia::editor {

QString imageSizeText(int width, int height) {
    return QStringLiteral("Image Size (%1x%2)").arg(formatCount(width), formatCount(height));
}

QString zoomText(int percent) {
    return QStringLiteral("Zoom (%1%)").arg(formatCount(percent));
}

QString positionText(int x, int y) {
    return QStringLiteral("Position (X:%1,Y:%2)").arg(formatCount(x), formatCount(y));
}

QString sizeText(int width, int height) {
    return QStringLiteral("Size (W:%1,H:%2)").arg(formatCount(width), formatCount(height));
}

}  // namespace kestrovia::editor
