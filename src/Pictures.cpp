#include "Pictures.h"

#include <QByteArrayView>
#include <QPixmapCache>

#include "MAINICON.xpm"
#include "face1.xpm"
#include "face2.xpm"
#include "face3.xpm"
#include "face4.xpm"
#include "face5.xpm"
#include "face6.xpm"

namespace {

struct NamedPicture {
    const char *name;
    const char *const *xpm;
};

constexpr NamedPicture Faces[] = {
    {"face1", face1_xpm}, {"face2", face2_xpm}, {"face3", face3_xpm},
    {"face4", face4_xpm}, {"face5", face5_xpm}, {"face6", face6_xpm},
};

QPixmap readFace(QByteArrayView name)
{
    for (const NamedPicture &face : Faces)
        if (name == face.name)
            return QPixmap(face.xpm);
    return {};
}

} // namespace

// Both dice show every face, and the About box shows the five: through the pixmap cache,
// each face is read once and its labels share one copy.
QPixmap facePicture(const char *name)
{
    const QString key = QLatin1String("tessarin-") + QLatin1String(name);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = readFace(name);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

QIcon programIcon()
{
    return QIcon(QPixmap(MAINICON_xpm));
}
