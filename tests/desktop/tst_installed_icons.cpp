// The program icon as installed in the icon theme: every size drawn from the 32-pixel
// icon by nearest neighbour, so the pixel art stays crisp.
#include <QImage>
#include <QTest>

class TestInstalledIcons : public QObject {
    Q_OBJECT

private slots:
    void iconIsCrisp_data();
    void iconIsCrisp();
};

void TestInstalledIcons::iconIsCrisp_data()
{
    QTest::addColumn<int>("size");
    for (int size : {32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestInstalledIcons::iconIsCrisp()
{
    QFETCH(int, size);
    const QString path = QStringLiteral(ICON_THEME_DIR "/%1x%1/apps/" APP_ID ".png").arg(size);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!icon.isNull(), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));

    const QImage source =
        QImage(TESSARIN_RES_DIR "/MAINICON.xpm").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(source.size(), QSize(32, 32));
    // Each pixel takes the colour of one source pixel, the one it falls in: no blending.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QPoint from(x * 32 / size, y * 32 / size);
            if (icon.pixel(x, y) != source.pixel(from))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, source (%4, %5) is %6")
                                     .arg(x)
                                     .arg(y)
                                     .arg(icon.pixel(x, y), 8, 16, QChar(u'0'))
                                     .arg(from.x())
                                     .arg(from.y())
                                     .arg(source.pixel(from), 8, 16, QChar(u'0'))));
        }
}

QTEST_GUILESS_MAIN(TestInstalledIcons)
#include "tst_installed_icons.moc"
