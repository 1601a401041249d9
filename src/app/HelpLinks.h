#pragma once

#include <QString>
#include <QUrl>

namespace kestrovia::app {

// The support site's base address; a setting ("SupportSiteUrl") can replace it.
inline const QString kDefaultSupportSite = QStringLiteral("https://kestrovia.org");

// The address a help command opens: the base plus the command's fixed path and query.
// An empty address for commands that open none.
QUrl helpAddress(const QString& base, const QString& command);

}  // namespace kestrovia::app
