#pragma once

#include <QFont>

// The font the program's windows are laid out for, at a height in pixels.
inline QFont formFont(int pixelHeight)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelHeight);
    return font;
}
