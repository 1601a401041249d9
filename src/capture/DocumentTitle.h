#pragma once

#include <QString>
#include <QStringList>

namespace kestrovia::capture {

// The title of a new capture document: `base`, or `base` followed by a space and
// 2, 3, ... while an open document already uses it (with or without a leading
// "*", whatever its file extension).
QString chooseCaptureTitle(const QString& base, const QStringList& openTitles);

// A title without its file extension: the text from the last period on.
QString withoutExtension(const QString& title);

}  // namespace kestrovia::capture
