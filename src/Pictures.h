// The die faces and the program's icon. They are drawn by tools/make_faces and compiled
// into the program as XPM (res/*.xpm), which QtGui reads itself: showing them needs no
// image plugin, so none is looked for or loaded at start-up.
#pragma once

#include <QIcon>
#include <QPixmap>

// The picture of a die face by the name the forms give it, "face1" to "face6"; a null
// pixmap for any other name.
QPixmap facePicture(const char *name);

QIcon programIcon();
