#pragma once

#include <QIcon>

namespace kestrovia::app {

// The picture of command image `index` (0..52): the desktop's icon theme where
// it has a fitting icon, else a picture we draw ourselves. Null for unused indices.
QIcon commandIcon(int index);

// The program's own icon (window, tray, About box), drawn by us.
QIcon programIcon();

}  // namespace kestrovia::app
