// Writes the program icon as a PNG of a given size for the desktop's icon theme.
// The icon is pixel art, so it is scaled by nearest neighbour with no smoothing: at
// whole multiples every source pixel becomes a square block of one colour.
#include <QCoreApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: icon_png ICON SIZE OUTPUT.png\n";
        return 2;
    }
    const QImage icon(args.at(1));
    if (icon.isNull()) {
        err << "cannot read " << args.at(1) << '\n';
        return 1;
    }
    bool sizeOk = false;
    const int size = args.at(2).toInt(&sizeOk);
    if (!sizeOk || size < icon.width()) {
        err << "size must be at least the icon's " << icon.width() << " pixels\n";
        return 2;
    }
    const QImage scaled = icon.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!scaled.save(args.at(3), "PNG")) {
        err << "cannot write " << args.at(3) << '\n';
        return 1;
    }
    return 0;
}
