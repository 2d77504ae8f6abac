// The link label: its look, and which mouse actions open its target.
#include "LinkLabel.h"
#include "TestMain.h"
#include "UrlCatcher.h"

#include <QUrl>
#include <QWindow>

namespace {

// Given to the label by init() and expected back by the mouse tests, so both sides use one string.
const QString target = QStringLiteral("https://velmaro.example/dice");

} // namespace

// QtTest runs init() and cleanup() around each test and each data row, so a colour, target or
// hidden state set by one never reaches the next. Clicks are sent to the top-level window, not to
// the label, so Qt's own delivery decides whether the label receives them; the disabled and hidden
// cases depend on that.
class TestLinkLabel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void looksLikeALink();
    void linkColorRecoloursTheCaption();
    void mouse_data();
    void mouse();
    void targetIsPassedOnAsItStands_data();
    void targetIsPassedOnAsItStands();
    void disabledLabelIsGreyedAndNoLink();

private:
    // Owns the label through Qt's parent-child tree.
    std::unique_ptr<QWidget> window;
    // Dangles once cleanup() has run, until the next init() sets it again.
    TLinkLabel *link = nullptr;
    // Geometry is in the parent's coordinates, which are those the window's mouse events use. With
    // 20, 20, 52 x 13 the centre is (45, 26).
    QPoint linkCentre() const { return link->geometry().center(); }
};

void TestLinkLabel::init()
{
    window = std::make_unique<QWidget>();
    window->resize(200, 60);
    link = new TLinkLabel(window.get());
    link->setGeometry(20, 20, 52, 13);
    link->setText("Velmaro");
    link->setLinkTo(target);
    window->show();
    // The clicks need a native window handle, which exists only once the window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestLinkLabel::cleanup()
{
    window.reset();
}

void TestLinkLabel::looksLikeALink()
{
    TLinkLabel fresh;
    QVERIFY(fresh.font().underline());
    QCOMPARE(fresh.linkColor(), QColor(Qt::blue));
    QCOMPARE(fresh.property("LinkColor").value<QColor>(), QColor(0, 0, 255));
    // The group is named because a label that was never shown is not in an active window.
    QCOMPARE(fresh.palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(fresh.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(fresh.focusPolicy(), Qt::NoFocus);
    QCOMPARE(fresh.linkTo(), QString());
    // setProperty() returns true only for a declared property; a misspelt name would create a
    // dynamic one and return false.
    QVERIFY(fresh.setProperty("LinkTo", target));
    QCOMPARE(fresh.linkTo(), target);
}

void TestLinkLabel::linkColorRecoloursTheCaption()
{
    // Renders the label and looks for one pixel of exactly this colour; blended glyph edges don't
    // count.
    const auto captionHas = [this](const QColor &colour) {
        const QImage image = link->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    QVERIFY(captionHas(Qt::blue));
    link->setProperty("LinkColor", QColor(Qt::red));
    QCOMPARE(link->linkColor(), QColor(Qt::red));
    QVERIFY(captionHas(Qt::red));
    QVERIFY(!captionHas(Qt::blue));

    // Recolouring the caption directly leaves the link colour alone.
    QPalette palette = link->palette();
    // Without a colour group this sets the role for all groups.
    palette.setColor(QPalette::WindowText, Qt::darkGreen);
    link->setPalette(palette);
    QCOMPARE(link->linkColor(), QColor(Qt::red));
}

void TestLinkLabel::mouse_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("opens");
    QTest::addColumn<int>("opensAfterPress");
    // p/r: left press/release, R: right click, d: a whole double-click.
    QTest::newRow("press opens at once") << "p" << 1 << 1;
    QTest::newRow("release adds nothing") << "pr" << 1 << 1;
    QTest::newRow("right button") << "R" << 0 << 0;
    // The second press of a double-click reaches a widget as a double-click event, which must not
    // open the target again.
    QTest::newRow("double-click opens once") << "d" << 1 << 1;
    QTest::newRow("two clicks open twice") << "prpr" << 2 << 1;
}

void TestLinkLabel::mouse()
{
    QFETCH(QString, actions);
    QFETCH(int, opens);
    QFETCH(int, opensAfterPress);
    UrlCatcher catcher;
    QWindow *handle = window->windowHandle();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        switch (actions[i].toLatin1()) {
        case 'p':
            QTest::mousePress(handle, Qt::LeftButton, {}, linkCentre());
            // Checked before any release is sent, so the press alone must have opened the target.
            // For "prpr" the count is 1 here and 2 after the loop.
            if (i == 0)
                QCOMPARE(catcher.opened.size(), opensAfterPress);
            break;
        case 'r':
            QTest::mouseRelease(handle, Qt::LeftButton, {}, linkCentre());
            break;
        case 'd':
            QTest::mouseDClick(handle, Qt::LeftButton, {}, linkCentre());
            break;
        case 'R':
            QTest::mouseClick(handle, Qt::RightButton, {}, linkCentre());
            break;
        }
    }
    QCOMPARE(catcher.opened.size(), opens);
    for (const QUrl &url : catcher.opened)
        QCOMPARE(url, QUrl(target));
}

void TestLinkLabel::targetIsPassedOnAsItStands_data()
{
    QTest::addColumn<QString>("linkTo");
    QTest::addColumn<QList<QUrl>>("opened");
    QTest::newRow("web address") << target << QList<QUrl>{QUrl(target)};
    QTest::newRow("mail address") << "mailto:dice@velmaro.example"
                                  << QList<QUrl>{QUrl("mailto:dice@velmaro.example")};
    QTest::newRow("empty") << "" << QList<QUrl>{};
    // The space, semicolon and ampersand must arrive within a single URL, neither split nor cut
    // short.
    QTest::newRow("shell metacharacters stay text")
        << "https://velmaro.example/;rm -rf ~ &"
        << QList<QUrl>{QUrl("https://velmaro.example/;rm -rf ~ &")};
}

void TestLinkLabel::targetIsPassedOnAsItStands()
{
    QFETCH(QString, linkTo);
    QFETCH(QList<QUrl>, opened);
    UrlCatcher catcher;
    link->setLinkTo(linkTo);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, linkCentre());
    // Comparing whole lists checks the number of openings as well as the URLs.
    QCOMPARE(catcher.opened, opened);
}

void TestLinkLabel::disabledLabelIsGreyedAndNoLink()
{
    UrlCatcher catcher;
    link->setEnabled(false);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, linkCentre());
    QVERIFY(catcher.opened.isEmpty());
    QVERIFY(link->cursor().shape() != Qt::PointingHandCursor);
    // Only rules out the link blue; the exact grey is left open.
    QVERIFY(link->palette().color(QPalette::Disabled, QPalette::WindowText) != QColor(Qt::blue));

    // Enabled again first, so that hiding alone accounts for the click that opens nothing.
    link->setEnabled(true);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    link->hide();
    // A hidden widget keeps its geometry, so this clicks the spot where the label was.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, linkCentre());
    QVERIFY(catcher.opened.isEmpty());
}

TESSARIN_TEST_MAIN(TestLinkLabel)
#include "tst_link_label.moc"
