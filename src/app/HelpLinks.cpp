/*
 * Builds the support-site address for the three help commands, and an empty URL for any other
 * command name.
 */
#include "HelpLinks.h"

namespace kestrovia::app {

QUrl helpAddress(const QString& base, const QString& command) {
    QString path;
    if (command == QLatin1String("acHelp"))
        path = QStringLiteral("/helper.php?program=kestrovia");
    else if (command == QLatin1String("acQnA"))
        path = QStringLiteral("/helper.php?go=qna&product=kestrovia");
    else if (command == QLatin1String("acDonate"))
        path = QStringLiteral("/helper.php?go=donate&product=kestrovia");
    else
        return {};
    // Trailing slashes are stripped so the join has one slash: a base ending in '/' plus the
    // path's leading '/' would otherwise give '//'.
    QString root = base;
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    return QUrl(root + path);
}

}  // namespace kestrovia::app
