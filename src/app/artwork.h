// The window's own artwork, drawn by the program: the 16 x 16 window icon and the 120 x 60
// badge shown in the login row.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace brantolo::app {

QIcon WindowIcon();
QPixmap Badge();

}  // namespace brantolo::app
