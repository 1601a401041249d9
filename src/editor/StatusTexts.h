#pragma once

#include <QString>

namespace kestrovia::editor {

// "#,##0": digit groups with the locale's separator, no decimals.
QString formatCount(long long n);

QString imageSizeText(int width, int height);  // panel 0
QString zoomText(int percent);                 // panel 1
QString positionText(int x, int y);            // panel 2
QString sizeText(int width, int height);       // panel 3

}  // namespace kestrovia::editor
