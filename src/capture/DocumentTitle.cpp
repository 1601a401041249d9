/*
 * Picks a unique title for a new capture document by comparing numbered candidates against the
 * open titles stripped of their extensions.
 */
#include "DocumentTitle.h"

namespace kestrovia::capture {

QString withoutExtension(const QString& title) {
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator =
        std::max(title.lastIndexOf(QLatin1Char('/')), title.lastIndexOf(QLatin1Char('\\')));
    // Only a period after the last slash or backslash counts: "a.b/c" stays whole and "c.png"
    // becomes "c"; with no period both indexes can be -1, so the title is returned unchanged.
    return dot > separator ? title.left(dot) : title;
}

QString chooseCaptureTitle(const QString& base, const QStringList& openTitles) {
    QString candidate = base;
    int n = 2;
    for (bool matched = true; matched;) {
        matched = false;
        for (const QString& title : openTitles) {
            const QString name = withoutExtension(title);
            if (name == candidate || name == QLatin1Char('*') + candidate) {
                // Example: base "Capture" with "Capture.png" and "*Capture 2" open gives "Capture
                // 2", and the restarted pass then gives "Capture 3".
                candidate = base + QLatin1Char(' ') + QString::number(n++);
                matched = true;
                break;  // start the pass again from the first document
            }
        }
    }
    return candidate;
}

}  // namespace kestrovia::capture
