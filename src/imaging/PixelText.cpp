/*
 * Formatting and wrapping helpers: one renders counts with digit grouping, the other lends a
 * view's pixels to Qt without copying.
 */
#include "PixelText.h"

#include <QLocale>

namespace kestrovia::imaging {

QString formatCount(long long n) {
    QLocale locale;
    // The default locale can suppress grouping, so that option is cleared to always show
    // separators.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(n);
}

QImage asQImage(const ImageView& view) {
    // Bytes per line are the stride times 4, so views with padded or shared rows wrap correctly.
    return QImage(reinterpret_cast<const uchar*>(view.pixels), view.width, view.height,
                  static_cast<qsizetype>(view.stride) * 4,
                  view.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

}  // namespace kestrovia::imaging
