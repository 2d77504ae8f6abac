// Checks the committed die-face pictures and program icon in res/: that the generator
// still produces them byte for byte, that their ICO layout is exactly what the program
// ships, and that they draw the right pips (decoded here independently and by Qt).
#include <QtTest>

#include <QDir>
#include <QFile>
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
constexpr qsizetype FileSize = 766;
constexpr int PaletteOffset = 22 + 40;
constexpr int BitsOffset = PaletteOffset + 16 * 4;
constexpr int MaskOffset = BitsOffset + Side * Side / 2;
constexpr int BlackIndex = 0;
constexpr int WhiteIndex = 15;
constexpr int FramePixels = 4 * Side - 4;
constexpr int PipPixels = 37;

const QStringList AllFiles = {"face1.ico", "face2.ico", "face3.ico",   "face4.ico",
                              "face5.ico", "face6.ico", "MAINICON.ico"};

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

quint32 readLe(const QByteArray &data, int offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(data.at(offset + i));
    return value;
}

// The standard 16-colour palette as B,G,R,0 quadruples.
QByteArray standardPalette()
{
    const std::array<quint32, 16> rgb = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    QByteArray bytes;
    for (quint32 colour : rgb) {
        bytes.append(char(colour & 0xFF));
        bytes.append(char(colour >> 8 & 0xFF));
        bytes.append(char(colour >> 16));
        bytes.append('\0');
    }
    return bytes;
}

// Palette indexes and mask bits of a 32x32 4-bit icon, top row first.
struct Decoded {
    std::array<std::array<int, Side>, Side> index{};
    std::array<std::array<bool, Side>, Side> transparent{};
};

Decoded decode(const QByteArray &data)
{
    Decoded out;
    for (int stored = 0; stored < Side; ++stored) {
        const int y = Side - 1 - stored; // rows are stored bottom-up
        for (int x = 0; x < Side; ++x) {
            const auto colourByte = static_cast<quint8>(data.at(BitsOffset + stored * 16 + x / 2));
            out.index[y][x] = x % 2 == 0 ? colourByte >> 4 : colourByte & 0x0F;
            const auto maskByte = static_cast<quint8>(data.at(MaskOffset + stored * 4 + x / 8));
            out.transparent[y][x] = (maskByte >> (7 - x % 8) & 1) != 0;
        }
    }
    return out;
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
    void rowOrder_data();
    void rowOrder();
    void qtReadsFaces_data();
    void qtReadsFaces();
    void mainIcon();
};

void TestFaces::generatorReproducesCommittedFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess generator;
    generator.start(QStringLiteral(MAKE_FACES_PATH), {dir.path()});
    QVERIFY(generator.waitForFinished());
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(generator.exitCode(), 0);
    for (const QString &name : AllFiles) {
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
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess generator;
    generator.setWorkingDirectory(dir.path());
    generator.start(QStringLiteral(MAKE_FACES_PATH), arguments);
    QVERIFY(generator.waitForFinished());
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QVERIFY(generator.exitCode() != 0);
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestFaces::fileLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entryPlanes");
    QTest::addColumn<int>("entryBitCount");
    for (const QString &name : AllFiles) {
        const bool isFace = name.startsWith(QLatin1String("face"));
        QTest::newRow(qPrintable(name)) << name << (isFace ? 0 : 1) << (isFace ? 0 : 4);
    }
}

void TestFaces::fileLayout()
{
    QFETCH(QString, name);
    QFETCH(int, entryPlanes);
    QFETCH(int, entryBitCount);
    const QByteArray data = readFile(resPath(name));
    QCOMPARE(data.size(), FileSize);

    struct Field {
        const char *what;
        int offset;
        int size;
        quint32 value;
    };
    const Field fields[] = {
        {"reserved", 0, 2, 0},
        {"type", 2, 2, 1},
        {"image count", 4, 2, 1},
        {"entry width", 6, 1, 32},
        {"entry height", 7, 1, 32},
        {"entry colour count", 8, 1, 16},
        {"entry reserved", 9, 1, 0},
        {"entry planes", 10, 2, quint32(entryPlanes)},
        {"entry bit count", 12, 2, quint32(entryBitCount)},
        {"entry image bytes", 14, 4, 744},
        {"entry image offset", 18, 4, 22},
        {"header size", 22, 4, 40},
        {"bitmap width", 26, 4, 32},
        {"bitmap height", 30, 4, 64},
        {"bitmap planes", 34, 2, 1},
        {"bitmap bit count", 36, 2, 4},
        {"compression", 38, 4, 0},
        {"image size", 42, 4, 640},
        {"x pixels per metre", 46, 4, 0},
        {"y pixels per metre", 50, 4, 0},
        {"colours used", 54, 4, 0},
        {"colours important", 58, 4, 0},
    };
    for (const Field &field : fields)
        QVERIFY2(readLe(data, field.offset, field.size) == field.value, field.what);
    QCOMPARE(data.mid(PaletteOffset, 64), standardPalette());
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
    const Decoded picture = decode(readFile(resPath(QStringLiteral("face%1.ico").arg(face))));

    int black = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const int index = picture.index[y][x];
            QVERIFY2(index == BlackIndex || index == WhiteIndex, "only black and white are used");
            QVERIFY2(!picture.transparent[y][x], "every pixel is opaque");
            const bool inAnyPip = std::any_of(pipBoxes.cbegin(), pipBoxes.cend(),
                                              [&](QPoint box) { return inPip(box, x, y); });
            const bool expectBlack = onFrame(x, y) || inAnyPip;
            QVERIFY2((index == BlackIndex) == expectBlack,
                     qPrintable(QStringLiteral("pixel (%1,%2)").arg(x).arg(y)));
            black += index == BlackIndex ? 1 : 0;
        }
    }
    for (QPoint box : pipBoxes) {
        int pipBlack = 0;
        for (int y = box.y(); y < box.y() + 7; ++y)
            for (int x = box.x(); x < box.x() + 7; ++x)
                pipBlack += picture.index[y][x] == BlackIndex ? 1 : 0;
        QCOMPARE(pipBlack, PipPixels);
    }
    QCOMPARE(black, FramePixels + PipPixels * int(pipBoxes.size()));
}

// Points whose colour would change if the rows were read top-down or mirrored.
void TestFaces::rowOrder_data()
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

void TestFaces::rowOrder()
{
    QFETCH(int, face);
    QFETCH(QPoint, pixel);
    QFETCH(bool, black);
    const Decoded picture = decode(readFile(resPath(QStringLiteral("face%1.ico").arg(face))));
    QCOMPARE(picture.index[pixel.y()][pixel.x()] == BlackIndex, black);
}

void TestFaces::qtReadsFaces_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<QPoint>("blackPixel");
    QTest::addColumn<QPoint>("whitePixel");
    QTest::newRow("1") << 1 << QPoint(15, 19) << QPoint(15, 12);
    QTest::newRow("2") << 2 << QPoint(4, 4) << QPoint(25, 4);
    QTest::newRow("3") << 3 << QPoint(16, 12) << QPoint(16, 19);
    QTest::newRow("4") << 4 << QPoint(4, 4) << QPoint(15, 15);
    QTest::newRow("5") << 5 << QPoint(16, 12) << QPoint(16, 19);
    QTest::newRow("6") << 6 << QPoint(6, 19) << QPoint(6, 12);
}

void TestFaces::qtReadsFaces()
{
    QFETCH(int, face);
    QFETCH(QPoint, blackPixel);
    QFETCH(QPoint, whitePixel);
    QImageReader reader(resPath(QStringLiteral("face%1.ico").arg(face)), "ico");
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(Side, Side));
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const QRgb rgba = image.pixel(x, y);
            QVERIFY2(rgba == qRgba(0, 0, 0, 255) || rgba == qRgba(255, 255, 255, 255),
                     qPrintable(QStringLiteral("pixel (%1,%2)").arg(x).arg(y)));
        }
    }
    QCOMPARE(image.pixel(blackPixel), qRgba(0, 0, 0, 255));
    QCOMPARE(image.pixel(whitePixel), qRgba(255, 255, 255, 255));
}

void TestFaces::mainIcon()
{
    const QByteArray data = readFile(resPath(QStringLiteral("MAINICON.ico")));
    QCOMPARE(data.size(), FileSize);
    for (int face = 1; face <= 6; ++face)
        QVERIFY(data != readFile(resPath(QStringLiteral("face%1.ico").arg(face))));

    // Pixels the mask cuts away carry colour index 0, so they vanish on any background.
    const Decoded decoded = decode(data);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            if (decoded.transparent[y][x])
                QCOMPARE(decoded.index[y][x], BlackIndex);

    QImageReader reader(resPath(QStringLiteral("MAINICON.ico")), "ico");
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(Side, Side));
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)) == 0, decoded.transparent[y][x]);
}

QTEST_GUILESS_MAIN(TestFaces)
#include "tst_faces.moc"
