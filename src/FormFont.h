#pragma once

#include <QFont>

// The font the program's windows are laid out for, at a height in pixels: Carlito, which
// the program carries for desktops that lack it (see Application), asked for by its own
// name. Through another name, such as the classic dialog font's with a substitution, the
// font database would first look for that family and work out a fallback list for it as
// well as for Carlito.
inline QString layoutFontFamily()
{
    return QStringLiteral("Carlito");
}

inline QFont formFont(int pixelHeight)
{
    QFont font(layoutFontFamily());
    font.setPixelSize(pixelHeight);
    return font;
}
