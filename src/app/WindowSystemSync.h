#pragma once

namespace kestrovia::app {

// Makes sure the X server has carried out every request the toolkit sent (a
// hidden window is really gone) before we read the screen over our own connection.
void syncWindowSystem();

}  // namespace kestrovia::app
