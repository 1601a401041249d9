#include "StatusTexts.h"

#include <QLocale>

namespace kestrovia::editor {

QString formatCount(long long n) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(n);
}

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
