// What assistive technology learns about the windows through Qt's accessibility
// interfaces: every control's name and role, the dice faces, the link and its target.
#include "About.h"
#include "TestMain.h"
#include "dice_roll.h"
#include "gen_U.h"
#include "maker.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QAccessibleInterface *accessible(const QWidget &window, const QString &objectName)
{
    auto *control = window.findChild<QWidget *>(objectName);
    if (!control)
        qFatal("no control %s", qPrintable(objectName));
    return QAccessible::queryAccessibleInterface(control);
}

const char *const faceNames[] = {"one", "two", "three", "four", "five", "six"};

// A screen reader meets a window once it is shown, and hears its title as its name. Qt 6.11
// takes that name from the title of the window on the screen (the platform window's), which
// exists only once the window is shown: before then the name is "". Qt 6.4 and 6.8 named a
// window by its title whether shown or not, so a shown window has the same name on all three.
bool showAsTheUserSeesIt(QWidget &window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void diceWindowControls_data();
    void diceWindowControls();
    void facesSayWhatTheyShow_data();
    void facesSayWhatTheyShow();
    void totalIsAnnounced();
    void captionsAreUnchanged();
    void aboutBoxControls_data();
    void aboutBoxControls();
    void linkReportsItsTarget();
    void everyControlHasAName();
};

void TestAccessibility::diceWindowControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("window") << "Dice" << QAccessible::Window << "Tessarin"
                            << "";
    QTest::newRow("first edit box") << "Edit1" << QAccessible::EditableText << "Dice 1:"
                                    << "";
    QTest::newRow("second edit box") << "Edit2" << QAccessible::EditableText << "Dice 2:"
                                     << "";
    QTest::newRow("Roll") << "Roll" << QAccessible::Button << "Roll"
                          << "";
    QTest::newRow("About") << "SpeedButton1" << QAccessible::Button << "About"
                           << "About";
    QTest::newRow("one die") << "no1" << QAccessible::RadioButton << "1 die"
                             << "Number of Dice";
    QTest::newRow("two dice") << "no2" << QAccessible::RadioButton << "2 dice"
                              << "Number of Dice";
    QTest::newRow("group") << "no_Dice" << QAccessible::Grouping << "Number of Dice"
                           << "";
    QTest::newRow("first label") << "Label1" << QAccessible::StaticText << "Dice 1:"
                                 << "";
    QTest::newRow("second label") << "Label2" << QAccessible::StaticText << "Dice 2:"
                                  << "";
}

void TestAccessibility::diceWindowControls()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    TDice dice;
    QVERIFY(showAsTheUserSeesIt(dice));
    QAccessibleInterface *iface = control == "Dice" ? QAccessible::queryAccessibleInterface(&dice)
                                                    : accessible(dice, control);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

void TestAccessibility::facesSayWhatTheyShow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    for (int face = 1; face <= 6; ++face) {
        QTest::addRow("first die %d", face)
            << QStringLiteral("d%1").arg(face) << faceNames[face - 1] << "First die";
        QTest::addRow("second die %d", face)
            << QStringLiteral("dd%1").arg(face) << faceNames[face - 1] << "Second die";
    }
}

void TestAccessibility::facesSayWhatTheyShow()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    TDice dice;
    QAccessibleInterface *iface = accessible(dice, control);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

// After a roll of two dice, the one face of each die that is shown names the number in
// its edit box, and the total is announced with what it is.
void TestAccessibility::totalIsAnnounced()
{
    TDice dice;
    dice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dice));
    dice.findChild<QRadioButton *>("no2")->setChecked(true);
    QAccessibleInterface *total = accessible(dice, "Total");

    auto *roll = accessible(dice, "Roll");
    for (std::uint32_t state : {0u, 12345u, 4000000000u}) {
        dice_roll::setRandomState(state);
        auto *second = dice.findChild<QLineEdit *>("Edit2");
        second->clear();
        // The press action clicks the button as a key press would: shortly after.
        roll->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!second->text().isEmpty());
        int sum = 0;
        for (const QString &prefix : {QStringLiteral("d"), QStringLiteral("dd")}) {
            QStringList shown;
            for (int face = 1; face <= 6; ++face) {
                QAccessibleInterface *picture = accessible(dice, prefix + QString::number(face));
                if (!picture->state().invisible)
                    shown << picture->text(QAccessible::Name);
            }
            const QString edit = prefix == "d" ? "Edit1" : "Edit2";
            const int number = accessible(dice, edit)->text(QAccessible::Value).toInt();
            QCOMPARE(shown, QStringList{faceNames[number - 1]});
            sum += number;
        }
        QVERIFY(!total->state().invisible);
        QCOMPARE(total->role(), QAccessible::StaticText);
        QCOMPARE(total->text(QAccessible::Name), QStringLiteral("Total: %1").arg(sum));
        QCOMPARE(total->text(QAccessible::Description), "Total of both dice");
    }
    // On screen the total is still the bare number.
    QCOMPARE(dice.findChild<QLabel *>("Total")->text(),
             total->text(QAccessible::Name).mid(int(strlen("Total: "))));
}

// Names for assistive technology never change what is shown on screen.
void TestAccessibility::captionsAreUnchanged()
{
    TDice dice;
    QCOMPARE(dice.findChild<QLabel *>("Label1")->text(), "Dice 1:");
    QCOMPARE(dice.findChild<QLabel *>("Label2")->text(), "Dice 2:");
    QCOMPARE(dice.findChild<QRadioButton *>("no1")->text(), "1");
    QCOMPARE(dice.findChild<QRadioButton *>("no2")->text(), "2");
    QCOMPARE(dice.findChild<QAbstractButton *>("SpeedButton1")->text(), "!");
    // Labels without '&' take their buddy without a shortcut.
    QCOMPARE(QKeySequence::mnemonic(dice.findChild<QLabel *>("Label1")->text()), QKeySequence());
}

void TestAccessibility::aboutBoxControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    QTest::newRow("window") << "AboutBox" << QAccessible::Dialog << "About";
    QTest::newRow("OK") << "OKButton" << QAccessible::Button << "OK";
    QTest::newRow("icon") << "ProgramIcon" << QAccessible::Graphic << "Program icon";
    QTest::newRow("name") << "ProductName" << QAccessible::StaticText << "Tessarin";
    QTest::newRow("version") << "Version" << QAccessible::StaticText << "v1.2";
    QTest::newRow("link") << "LinkLabel1" << QAccessible::Link << "Velmaro";
}

void TestAccessibility::aboutBoxControls()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    TAboutBox about;
    QVERIFY(showAsTheUserSeesIt(about));
    QAccessibleInterface *iface = control == "AboutBox"
                                      ? QAccessible::queryAccessibleInterface(&about)
                                      : accessible(about, control);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

// The link can be found, read and followed without a mouse. Following it is not tried
// here: that would open the maker's page in a browser.
void TestAccessibility::linkReportsItsTarget()
{
    TAboutBox about;
    QAccessibleInterface *link = accessible(about, "LinkLabel1");
    QCOMPARE(link->text(QAccessible::Description), QString::fromUtf8(maker::webAddress));
    QVERIFY(link->state().linked);
    QAccessibleActionInterface *actions = link->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
}

// Nothing a user can work with or look at is left nameless, in either window.
void TestAccessibility::everyControlHasAName()
{
    const QList<QAccessible::Role> named = {QAccessible::Button,       QAccessible::RadioButton,
                                            QAccessible::EditableText, QAccessible::Graphic,
                                            QAccessible::Link,         QAccessible::Grouping};
    TDice dice;
    TAboutBox about;
    QVERIFY(showAsTheUserSeesIt(dice));
    QVERIFY(showAsTheUserSeesIt(about));
    int checked = 0;
    for (QWidget *window : {static_cast<QWidget *>(&dice), static_cast<QWidget *>(&about)}) {
        QVERIFY(!QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name).isEmpty());
        for (QWidget *control : window->findChildren<QWidget *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(iface);
            // The About box's frame only draws a box around its contents.
            if (!named.contains(iface->role()) || control == about.findChild<QWidget *>("Panel1"))
                continue;
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
            ++checked;
        }
    }
    QCOMPARE(checked, 23);
}

TESSARIN_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
