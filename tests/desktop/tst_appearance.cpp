// How the windows look on a screen with twice the pixel density, and under a dark
// palette. The whole test runs at scale factor 2.
#include "About.h"
#include "Application.h"
#include "gen_U.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QWindow>

namespace {

QImage grabbed(QWidget &window, const QWidget &control)
{
    const QRect area(control.mapTo(&window, QPoint()), control.size());
    return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    return dark;
}

// Whether some pixel of the image has exactly this colour.
bool contains(const QImage &image, QColor color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color.rgb())
                return true;
    return false;
}

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT

private slots:
    void windowsAreTwiceTheSize();
    void picturesAreCrisp_data();
    void picturesAreCrisp();
    void followsTheDarkPalette();
};

void TestAppearance::windowsAreTwiceTheSize()
{
    TDice dice;
    dice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dice));
    QCOMPARE(dice.windowHandle()->devicePixelRatio(), 2.0);
    QCOMPARE(dice.size(), QSize(177, 122));
    const QPixmap shot = dice.grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), QSize(354, 244));

    TAboutBox about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.grab().size(), QSize(596, 426));
}

void TestAppearance::picturesAreCrisp_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("picture");
    for (int face = 1; face <= 6; ++face) {
        const QString picture = QStringLiteral(TESSARIN_RES_DIR "/face%1.xpm").arg(face);
        QTest::addRow("first die %d", face) << QStringLiteral("d%1").arg(face) << picture;
        QTest::addRow("second die %d", face) << QStringLiteral("dd%1").arg(face) << picture;
    }
    QTest::newRow("About box icon") << QStringLiteral("ProgramIcon") << TESSARIN_RES_DIR "/face5.xpm";
}

// Each pixel of the picture is a 2x2 block of the very same black or white.
void TestAppearance::picturesAreCrisp()
{
    QFETCH(QString, label);
    QFETCH(QString, picture);
    TDice dice;
    TAboutBox about;
    QWidget &window = label == "ProgramIcon" ? static_cast<QWidget &>(about) : dice;
    auto *face = window.findChild<QLabel *>(label);
    QVERIFY(face);
    face->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage drawn = grabbed(window, *face);
    QCOMPARE(drawn.size(), face->size() * 2);
    const QImage source = QImage(picture).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(source.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb colour = source.pixel(x, y);
            QVERIFY(colour == qRgb(0, 0, 0) || colour == qRgb(255, 255, 255));
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (drawn.pixel(2 * x + dx, 2 * y + dy) != colour)
                        QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) is %3, not %4")
                                             .arg(2 * x + dx)
                                             .arg(2 * y + dy)
                                             .arg(drawn.pixel(2 * x + dx, 2 * y + dy), 8, 16)
                                             .arg(colour, 8, 16)));
        }
}

// Window, text and edit colours come from the palette; only the link keeps its blue.
void TestAppearance::followsTheDarkPalette()
{
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    TDice dice;
    dice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dice));

    const QImage label = grabbed(dice, *dice.findChild<QLabel *>("Label1"));
    QCOMPARE(QColor(label.pixel(label.width() - 1, label.height() - 1)),
             darkPalette().color(QPalette::Window));
    QVERIFY(contains(label, darkPalette().color(QPalette::WindowText)));

    auto *edit = dice.findChild<QLineEdit *>("Edit1");
    const QImage box = grabbed(dice, *edit);
    QCOMPARE(QColor(box.pixel(box.width() / 2, box.height() / 2)),
             darkPalette().color(QPalette::Base));

    TAboutBox about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QImage link = grabbed(about, *about.findChild<QLabel *>("LinkLabel1"));
    QVERIFY(contains(link, QColor(Qt::blue)));
    QVERIFY(contains(grabbed(about, *about.findChild<QLabel *>("Label1")),
                     darkPalette().color(QPalette::WindowText)));
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    Application app(argc, argv);
    TestAppearance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_appearance.moc"
