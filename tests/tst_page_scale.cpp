// The scale a window is drawn at on a web page: whole device pixels per window pixel, the
// window's own size on a computer, as large as fits on a phone, and always inside the page.
#include "PageScale.h"

#include <QTest>

class TestPageScale : public QObject {
    Q_OBJECT

private slots:
    void scale_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("expected");
        const QSize dice(177, 122), about(298, 213);
        QTest::newRow("computer") << dice << QSizeF(784, 554) << 1.0 << 1.0;
        QTest::newRow("computer, twice the pixels") << dice << QSizeF(1264, 754) << 2.0 << 2.0;
        QTest::newRow("computer at 150 %") << dice << QSizeF(1264, 674) << 1.5 << 2.0;
        QTest::newRow("computer at 125 %, small page") << dice << QSizeF(176, 560) << 1.25 << 1.0;
        QTest::newRow("phone upright") << dice << QSizeF(372, 790) << 3.0 << 6.0;
        QTest::newRow("About box on that phone") << about << QSizeF(372, 790) << 3.0 << 3.0;
        QTest::newRow("phone on its side") << dice << QSizeF(826, 336) << 3.0 << 8.0;
        QTest::newRow("page smaller than the window") << dice << QSizeF(100, 200) << 1.0
                                                      << 100.0 / 177;
    }

    void scale()
    {
        QFETCH(QSize, window);
        QFETCH(QSizeF, page);
        QFETCH(double, ratio);
        QFETCH(double, expected);
        const double scale = platform::devicePixelsPerWindowPixel(window, page, ratio);
        QCOMPARE(scale, expected);
        // Whatever the scale, the window fits the page.
        QVERIFY(window.width() * scale / ratio <= page.width());
        QVERIFY(window.height() * scale / ratio <= page.height());
    }

    void phoneFillsMostOfItsWidth()
    {
        // A 390-pixel-wide phone at three device pixels per pixel, less the frame and margins.
        const QSizeF page(390 - 2 * 8 - 2, 844 - 2 * 8 - 30);
        const double scale = platform::devicePixelsPerWindowPixel(QSize(177, 122), page, 3);
        QVERIFY(177 * scale / 3 >= 0.6 * 390);
    }
};

QTEST_APPLESS_MAIN(TestPageScale)
#include "tst_page_scale.moc"
