// Checks the committed die-face pictures and program icon in res/: that the generator
// still produces them byte for byte, that they are the XPM the program compiles in, and
// that they draw the right pips (decoded here independently and by Qt).
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

namespace {

constexpr int Side = 32;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Transparent = 0x00000000;
constexpr int FramePixels = 4 * Side - 4;
constexpr int PipPixels = 37;

const QStringList AllFiles = {"face1.xpm", "face2.xpm", "face3.xpm",   "face4.xpm",
                              "face5.xpm", "face6.xpm", "MAINICON.xpm"};
// The Windows program's icon resource: the program icon again, as an icon file.
const QString WindowsIcon = QStringLiteral("MAINICON.ico");
// The generator, where this test can start it: not from under an emulator.
#ifdef MAKE_FACES_PATH
const QString Generator = QStringLiteral(MAKE_FACES_PATH);
#else
const QString Generator;
#endif

// The standard 16-colour palette, the only colours the pictures may use.
const QList<QRgb> StandardPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

QString resPath(const QString &name)
{
    return QStringLiteral(TESSARIN_RES_DIR "/") + name;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A picture's pixels, [y][x] with (0,0) the top-left one, as read by the test itself.
struct Decoded {
    bool ok = false;
    QString variable;
    std::array<std::array<QRgb, Side>, Side> pixel{};
};

// Reads the XPM the generator writes: a C array named after the file, "32 32 N 1", one
// "K c #RRGGBB" or "K c None" line per colour, then 32 rows of 32 one-character pixels.
Decoded decode(const QByteArray &text)
{
    Decoded out;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 3 || lines.at(0) != "/* XPM */")
        return out;
    const QByteArray declaration = lines.at(1);
    const QByteArray prefix = "static const char *const ";
    const QByteArray suffix = "[] = {";
    if (!declaration.startsWith(prefix) || !declaration.endsWith(suffix))
        return out;
    out.variable = QString::fromLatin1(
        declaration.sliced(prefix.size(), declaration.size() - prefix.size() - suffix.size()));
    QList<QByteArray> strings;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line.isEmpty())
            continue;
        if (!line.startsWith('"') || !(line.endsWith("\",") || line.endsWith("\"};")))
            return out;
        strings.append(line.mid(1, line.indexOf('"', 1) - 1));
    }
    const QList<QByteArray> values = strings.value(0).split(' ');
    if (values != QList<QByteArray>{"32", "32", values.value(2), "1"})
        return out;
    const int colourCount = values.at(2).toInt();
    if (strings.size() != 1 + colourCount + Side)
        return out;
    QHash<char, QRgb> colours;
    for (int i = 1; i <= colourCount; ++i) {
        const QByteArray &entry = strings.at(i);
        const QByteArray value = entry.mid(4);
        if (entry.size() < 5 || entry.mid(1, 3) != " c " || colours.contains(entry.at(0)))
            return out;
        if (value == "None")
            colours.insert(entry.at(0), Transparent);
        else if (value.size() == 7 && value.startsWith('#'))
            colours.insert(entry.at(0), 0xFF000000 | value.mid(1).toUInt(nullptr, 16));
        else
            return out;
    }
    for (int y = 0; y < Side; ++y) {
        const QByteArray &row = strings.at(1 + colourCount + y);
        if (row.size() != Side)
            return out;
        for (int x = 0; x < Side; ++x) {
            if (!colours.contains(row.at(x)))
                return out;
            out.pixel[y][x] = colours.value(row.at(x));
        }
    }
    out.ok = true;
    return out;
}

Decoded decodeFile(const QString &name)
{
    return decode(readFile(resPath(name)));
}

// A pip fills its 7x7 box with rows 3, 5, 7, 7, 7, 5 and 3 pixels wide, each centred.
bool inPip(QPoint boxTopLeft, int x, int y)
{
    constexpr std::array<int, 7> halfWidth = {1, 2, 3, 3, 3, 2, 1};
    const int row = y - boxTopLeft.y();
    const int dx = x - (boxTopLeft.x() + 3);
    return row >= 0 && row < 7 && qAbs(dx) <= halfWidth[row];
}

bool onFrame(int x, int y)
{
    return x == 0 || y == 0 || x == Side - 1 || y == Side - 1;
}

const QList<QPoint> Corners = {{3, 3}, {22, 3}, {3, 22}, {22, 22}};

} // namespace

class TestFaces : public QObject {
    Q_OBJECT

private slots:
    void generatorReproducesCommittedFiles();
    void generatorRejectsBadArguments_data();
    void generatorRejectsBadArguments();
    void fileLayout_data();
    void fileLayout();
    void facePixels_data();
    void facePixels();
    void orientation_data();
    void orientation();
    void qtReadsPictures_data();
    void qtReadsPictures();
    void mainIcon();
    void windowsIconIsTheProgramIcon();
};

void TestFaces::generatorReproducesCommittedFiles()
{
    if (Generator.isEmpty())
        QSKIP("the generator is checked where it runs, on the build machine");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess generator;
    generator.start(Generator, {dir.path()});
    QVERIFY(generator.waitForFinished());
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(generator.exitCode(), 0);
    for (const QString &name : AllFiles + QStringList{WindowsIcon}) {
        const QByteArray committed = readFile(resPath(name));
        QVERIFY2(!committed.isEmpty(), qPrintable(name));
        QVERIFY2(readFile(dir.filePath(name)) == committed, qPrintable(name));
    }
}

void TestFaces::generatorRejectsBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no folder") << QStringList{};
    QTest::newRow("two folders") << QStringList{"a", "b"};
    QTest::newRow("missing folder") << QStringList{"does/not/exist"};
}

void TestFaces::generatorRejectsBadArguments()
{
    if (Generator.isEmpty())
        QSKIP("the generator is checked where it runs, on the build machine");
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess generator;
    generator.setWorkingDirectory(dir.path());
    generator.start(Generator, arguments);
    QVERIFY(generator.waitForFinished());
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QVERIFY(generator.exitCode() != 0);
    QVERIFY(QDir(dir.path()).isEmpty());
}

// Every picture is a 32x32 XPM whose array is named after its file, in colours of the
// standard palette; only the program icon has transparent pixels.
void TestFaces::fileLayout_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : AllFiles)
        QTest::newRow(qPrintable(name)) << name;
}

void TestFaces::fileLayout()
{
    QFETCH(QString, name);
    const Decoded picture = decodeFile(name);
    QVERIFY2(picture.ok, "the test's reader takes the file");
    QCOMPARE(picture.variable, QFileInfo(name).baseName() + QLatin1String("_xpm"));
    const bool isFace = name.startsWith(QLatin1String("face"));
    for (const auto &row : picture.pixel) {
        for (QRgb rgba : row) {
            QVERIFY2(StandardPalette.contains(rgba) || (!isFace && rgba == Transparent),
                     qPrintable(QString::number(rgba, 16)));
        }
    }
}

void TestFaces::facePixels_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<QList<QPoint>>("pipBoxes"); // top-left corner of each 7x7 box
    QTest::newRow("1") << 1 << QList<QPoint>{{12, 13}};
    QTest::newRow("2") << 2 << QList<QPoint>{{3, 3}, {22, 22}};
    QTest::newRow("3") << 3 << QList<QPoint>{{3, 3}, {13, 12}, {22, 22}};
    QTest::newRow("4") << 4 << Corners;
    QTest::newRow("5") << 5 << (Corners + QList<QPoint>{{13, 12}});
    QTest::newRow("6") << 6 << (Corners + QList<QPoint>{{3, 13}, {22, 12}});
}

void TestFaces::facePixels()
{
    QFETCH(int, face);
    QFETCH(QList<QPoint>, pipBoxes);
    const Decoded picture = decodeFile(QStringLiteral("face%1.xpm").arg(face));
    QVERIFY(picture.ok);

    int black = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const QRgb rgba = picture.pixel[y][x];
            QVERIFY2(rgba == Black || rgba == White, "only opaque black and white are used");
            const bool inAnyPip = std::any_of(pipBoxes.cbegin(), pipBoxes.cend(),
                                              [&](QPoint box) { return inPip(box, x, y); });
            const bool expectBlack = onFrame(x, y) || inAnyPip;
            QVERIFY2((rgba == Black) == expectBlack,
                     qPrintable(QStringLiteral("pixel (%1,%2)").arg(x).arg(y)));
            black += rgba == Black ? 1 : 0;
        }
    }
    for (QPoint box : pipBoxes) {
        int pipBlack = 0;
        for (int y = box.y(); y < box.y() + 7; ++y)
            for (int x = box.x(); x < box.x() + 7; ++x)
                pipBlack += picture.pixel[y][x] == Black ? 1 : 0;
        QCOMPARE(pipBlack, PipPixels);
    }
    QCOMPARE(black, FramePixels + PipPixels * int(pipBoxes.size()));
}

// Points whose colour would change if a face were drawn upside down or mirrored.
void TestFaces::orientation_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("black");
    QTest::newRow("2 top-left pip") << 2 << QPoint(6, 6) << true;
    QTest::newRow("2 no top-right pip") << 2 << QPoint(25, 6) << false;
    QTest::newRow("2 no bottom-left pip") << 2 << QPoint(6, 25) << false;
    QTest::newRow("2 bottom-right pip") << 2 << QPoint(25, 25) << true;
    QTest::newRow("3 centre pip top") << 3 << QPoint(16, 12) << true;
    QTest::newRow("3 below centre pip") << 3 << QPoint(16, 19) << false;
    QTest::newRow("6 left middle pip bottom") << 6 << QPoint(6, 19) << true;
    QTest::newRow("6 above left middle pip") << 6 << QPoint(6, 12) << false;
    QTest::newRow("6 right middle pip top") << 6 << QPoint(25, 12) << true;
    QTest::newRow("6 below right middle pip") << 6 << QPoint(25, 19) << false;
}

void TestFaces::orientation()
{
    QFETCH(int, face);
    QFETCH(QPoint, pixel);
    QFETCH(bool, black);
    const Decoded picture = decodeFile(QStringLiteral("face%1.xpm").arg(face));
    QVERIFY(picture.ok);
    QCOMPARE(picture.pixel[pixel.y()][pixel.x()] == Black, black);
}

// Qt's own XPM reader, the one the program uses, sees the very pixels the test reads.
void TestFaces::qtReadsPictures_data()
{
    fileLayout_data();
}

void TestFaces::qtReadsPictures()
{
    QFETCH(QString, name);
    const Decoded expected = decodeFile(name);
    QVERIFY(expected.ok);
    QImageReader reader(resPath(name), "xpm");
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(Side, Side));
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            QVERIFY2(image.pixel(x, y) == expected.pixel[y][x],
                     qPrintable(QStringLiteral("pixel (%1,%2)").arg(x).arg(y)));
}

// The maker's logo, not a die face: a tile in navy, blue, cyan and white whose rounded
// corners are transparent.
void TestFaces::mainIcon()
{
    const Decoded logo = decodeFile(QStringLiteral("MAINICON.xpm"));
    QVERIFY(logo.ok);
    for (int face = 1; face <= 6; ++face)
        QVERIFY(logo.pixel != decodeFile(QStringLiteral("face%1.xpm").arg(face)).pixel);
    QCOMPARE(logo.pixel[0][0], Transparent);
    QCOMPARE(logo.pixel[Side - 1][Side - 1], Transparent);
    QCOMPARE(logo.pixel[Side / 2][Side / 2] == Transparent, false);
    int transparent = 0;
    for (const auto &row : logo.pixel)
        transparent += int(std::count(row.cbegin(), row.cend(), Transparent));
    QVERIFY(transparent > 0 && transparent < Side * Side / 10);
}

// The icon file holds one 32x32, 16-colour image, which Windows shows as the program's
// icon: the same pixels as the program icon, transparent corners included.
void TestFaces::windowsIconIsTheProgramIcon()
{
    const Decoded logo = decodeFile(QStringLiteral("MAINICON.xpm"));
    QVERIFY(logo.ok);
    QImageReader reader(resPath(WindowsIcon), "ico");
    if (!QImageReader::supportedImageFormats().contains("ico"))
        QSKIP("This Qt reads no icon files");
    QCOMPARE(reader.imageCount(), 1);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(Side, Side));
    // Four bits per pixel in the image's bitmap header, after the file header and the entry.
    QCOMPARE(int(readFile(resPath(WindowsIcon)).at(6 + 16 + 14)), 4);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            QVERIFY2(argb.pixel(x, y) == logo.pixel[y][x],
                     qPrintable(QStringLiteral("pixel (%1,%2)").arg(x).arg(y)));
}

QTEST_GUILESS_MAIN(TestFaces)
#include "tst_faces.moc"
