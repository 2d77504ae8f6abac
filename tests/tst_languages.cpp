// Both windows in the language the environment asks for: everything translated, Qt's own
// strings in the same language, every caption whole and in its place, right to left where the
// language is written so, and the roll unchanged. Run once per language (see CMakeLists.txt),
// with the language in LANG and its catalogue name in TESSARIN_EXPECTED_LANGUAGE.
#include "About.h"
#include "FormChecks.h"
#include "TestMain.h"
#include "WindowControls.h"
#include "dice_roll.h"
#include "gen_U.h"
#include "maker.h"

#include <QGlyphRun>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>

namespace {

// What a window says, control by control: captions, tooltips, spoken names and descriptions.
using Texts = QMap<QString, QString>;

Texts textsOf(const QWidget &window)
{
    Texts texts;
    const auto add = [&](const QString &key, const QString &text) {
        if (!text.isEmpty())
            texts.insert(key, text);
    };
    add(QStringLiteral("title"), window.windowTitle());
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            add(name + QStringLiteral(".text"), label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            add(name + QStringLiteral(".text"), button->text());
        if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            add(name + QStringLiteral(".title"), group->title());
        add(name + QStringLiteral(".toolTip"), widget->toolTip());
        add(name + QStringLiteral(".accessibleName"), widget->accessibleName());
        add(name + QStringLiteral(".accessibleDescription"), widget->accessibleDescription());
    }
    return texts;
}

QStringList menuTexts(QMenu *created)
{
    std::unique_ptr<QMenu> menu(created);
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

// Rolls two dice from the state the clock gives at noon, as in English.
void rollTwoDiceAtNoon(TDice &dice)
{
    WindowControls controls(dice);
    QTest::mouseClick(controls.no2, Qt::LeftButton);
    dice_roll::seedAt({12, 0, 0, 0});
    QTest::mouseClick(controls.roll, Qt::LeftButton);
}

struct Windows {
    std::unique_ptr<TDice> dice = std::make_unique<TDice>();
    std::unique_ptr<TAboutBox> about = std::make_unique<TAboutBox>();
    Windows()
    {
        dice->show();
        about->show();
    }
};

// Texts that stay as they are in every language: names, numbers and the maker's settings.
bool staysAsItIs(const QString &text)
{
    static const QStringList kept{QStringLiteral("Tessarin"),
                                  QStringLiteral("!"),
                                  QStringLiteral("v1.2"),
                                  QStringLiteral("Velmaro"),
                                  QStringLiteral("1"),
                                  QStringLiteral("2"),
                                  QStringLiteral("OK"),
                                  QString::fromUtf8(maker::copyright),
                                  QString::fromUtf8(maker::webAddress)};
    return kept.contains(text);
}

QRect inWindow(const QWidget &control)
{
    return {control.mapTo(control.window(), QPoint()), control.size()};
}

// The captions a window draws, with the font each is drawn in; access keys' "&" taken out.
QList<std::pair<QString, QFont>> captionsOf(const QWidget &window)
{
    QList<std::pair<QString, QFont>> captions;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            text = label->pixmap().isNull() ? label->text() : QString();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            text = button->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            text = group->title();
        if (!text.isEmpty())
            captions.append({QString(text).remove(u'&'), widget->font()});
    }
    return captions;
}

// Whether the fonts lack a letter of the text: its glyph is then the font's "missing" glyph
// (index 0), or a box drawn where no font was found at all.
bool drawsMissingGlyph(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        if (!run.rawFont().isValid() || run.glyphIndexes().contains(0))
            return true;
    }
    return false;
}

// The texts that carry an access key, and what letter takes it.
QStringList accessKeyTexts(const QWidget &window)
{
    QStringList texts;
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->text().contains(u'&'))
            texts << button->text();
    return texts;
}

// Where the baseline of a one-line label's text is drawn, in its window.
int baselineOf(const QLabel &label)
{
    QTextLayout layout(label.text(), label.font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRect contents = label.contentsRect();
    const qreal top = contents.top() + (contents.height() - line.height()) / 2;
    return inWindow(label).top() + qRound(top + line.ascent());
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theLanguageAsked();
    void everythingIsTranslated();
    void qtSpeaksTheSameLanguage();
    void aboutMenuIsTranslated();
    void captionsAreWhole();
    void captionsHaveTheirLetters();
    void lettersOfAWordComeFromOneFont();
    void accessKeysKeepClustersWhole();
    void groupCaptionInkIsWhole();
    void labelsSideBySideShareABaseline_data();
    void labelsSideBySideShareABaseline();
    void windowsGrowOnlyForTheirCaptions();
    void nothingOverlapsOrLeavesItsWindow_data();
    void nothingOverlapsOrLeavesItsWindow();
    void rollsAsInEnglish();
    void mirroredRightToLeft();
    void picturesAreNotMirrored();
    void keysKeepTheirMeaning_data();
    void keysKeepTheirMeaning();
    void drawnInTheLookOfItsSystem();

private:
    QString language;
    QList<QTranslator *> translators;
    Texts englishDice, englishAbout;
    QStringList englishMenu, englishAboutMenu;
    std::unique_ptr<Windows> windows;
    TDice &dice() { return *windows->dice; }
    TAboutBox &about() { return *windows->about; }
    // As the catalogue itself says, which is what turns Qt's layout around.
    bool rightToLeft() const
    {
        return ownCatalogue()->translate("QGuiApplication", "QT_LAYOUT_DIRECTION") == "RTL";
    }
    const QTranslator *ownCatalogue() const
    {
        for (const QTranslator *translator : translators)
            if (translator->filePath().startsWith(":/i18n/tessarin_"))
                return translator;
        return nullptr;
    }
    // A text may read the same as in English only where the catalogue says so, as French
    // does for "six".
    bool translatedAlike(const char *context, const QString &english) const
    {
        return ownCatalogue()->translate(context, english.toUtf8().constData()) == english;
    }
};

// The same windows in English first, to tell what the translation changed: the program's
// catalogues are taken out for that and put back after.
void TestLanguages::initTestCase()
{
    language = qEnvironmentVariable("TESSARIN_EXPECTED_LANGUAGE");
    translators = qApp->findChildren<QTranslator *>();
    for (QTranslator *translator : translators)
        QCoreApplication::removeTranslator(translator);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    {
        Windows english;
        englishDice = textsOf(*english.dice);
        englishAbout = textsOf(*english.about);
        englishAboutMenu = menuTexts(english.about->createContextMenu());
        englishMenu =
            menuTexts(control<QLineEdit>(*english.dice, "Edit1")->createStandardContextMenu());
    }
    for (QTranslator *translator : translators)
        QCoreApplication::installTranslator(translator);
}

void TestLanguages::init()
{
    windows = std::make_unique<Windows>();
}

void TestLanguages::cleanup()
{
    windows.reset();
}

void TestLanguages::theLanguageAsked()
{
    QCOMPARE(translators.size(), 2);
    for (const QTranslator *translator : translators)
        QVERIFY2(translator->filePath().endsWith(u'_' + language + ".qm"),
                 qPrintable(translator->filePath()));
    QCOMPARE(QGuiApplication::layoutDirection(), rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
}

void TestLanguages::everythingIsTranslated()
{
    QVERIFY(ownCatalogue());
    const std::tuple<const char *, const Texts &, Texts> windowTexts[] = {
        {"TDice", englishDice, textsOf(dice())}, {"TAboutBox", englishAbout, textsOf(about())}};
    for (const auto &[context, english, translated] : windowTexts) {
        QCOMPARE(translated.keys(), english.keys());
        for (const QString &key : english.keys()) {
            const QString text = english.value(key);
            if (!staysAsItIs(text) && !translatedAlike(context, text))
                QVERIFY2(translated.value(key) != text, qPrintable(key));
        }
    }
    QCOMPARE(dice().windowTitle(), "Tessarin");
}

void TestLanguages::qtSpeaksTheSameLanguage()
{
    const QStringList menu =
        menuTexts(control<QLineEdit>(dice(), "Edit1")->createStandardContextMenu());
    QCOMPARE(menu.size(), englishMenu.size());
    for (qsizetype i = 0; i < menu.size(); ++i)
        QVERIFY2(menu[i] != englishMenu[i], qPrintable(englishMenu[i]));
}

// The About box's menu, and Qt's own About box it opens, from Qt's catalogue.
void TestLanguages::aboutMenuIsTranslated()
{
    const QStringList menu = menuTexts(about().createContextMenu());
    QCOMPARE(menu.size(), englishAboutMenu.size());
    for (qsizetype i = 0; i < menu.size(); ++i)
        if (!translatedAlike("TAboutBox", englishAboutMenu[i]))
            QVERIFY2(menu[i] != englishAboutMenu[i], qPrintable(englishAboutMenu[i]));
    QString title;
    QTimer::singleShot(0, &about(), [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            box->close();
        }
    });
    std::unique_ptr<QMenu> created(about().createContextMenu());
    created->actions().at(0)->trigger();
    QVERIFY(!title.isEmpty());
    QVERIFY2(title != "About Qt", qPrintable(title));
}

void TestLanguages::captionsAreWhole()
{
    for (QWidget *window : {static_cast<QWidget *>(&dice()), static_cast<QWidget *>(&about())}) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->isVisible() && label->pixmap().isNull() && !label->wordWrap())
                QVERIFY2(showsWholeCaption(*label), qPrintable(label->objectName()));
        }
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
            QVERIFY2(buttonShowsWholeCaption(*button), qPrintable(button->objectName()));
    }
    auto *group = control<QGroupBox>(dice(), "no_Dice");
    QVERIFY(group->fontMetrics().horizontalAdvance(group->title()) + 16 <= group->width());
    auto *comments = control<QLabel>(about(), "Comments");
    QVERIFY(comments->heightForWidth(comments->width()) <= comments->height());
}

// Every letter of every caption is drawn from a font that has it: no boxes, no question marks.
void TestLanguages::captionsHaveTheirLetters()
{
    for (const QWidget *window :
         {static_cast<QWidget *>(&dice()), static_cast<QWidget *>(&about())})
        for (const auto &[text, font] : captionsOf(*window))
            QVERIFY2(!drawsMissingGlyph(text, font), qPrintable(text));
}

// Each word of a caption takes its letters from one font: letters lent by two fonts would not
// join, as Urdu's do, nor match in their look.
void TestLanguages::lettersOfAWordComeFromOneFont()
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{M}\\x{200C}\\x{200D}]+"));
    for (const QWidget *window :
         {static_cast<QWidget *>(&dice()), static_cast<QWidget *>(&about())})
        for (const auto &[text, font] : captionsOf(*window))
            for (const QRegularExpressionMatch &match : word.globalMatch(text)) {
                QTextLayout layout(match.captured(), font);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                QSet<QString> fonts;
                for (const QGlyphRun &run : layout.glyphRuns())
                    fonts.insert(run.rawFont().familyName());
                QVERIFY2(fonts.size() == 1, qPrintable(match.captured() + ": " +
                                                       QStringList(fonts.values()).join(", ")));
            }
}

// The letter that takes an access key is underlined on its own: one followed by a combining
// mark, or a mark itself, would be torn from its cluster ("&" before a Devanagari consonant
// draws a dotted circle). Such languages give the key in brackets after the word: "(&R)".
void TestLanguages::accessKeysKeepClustersWhole()
{
    QStringList texts = accessKeyTexts(dice());
    texts << menuTexts(about().createContextMenu())
          << menuTexts(control<QLineEdit>(dice(), "Edit1")->createStandardContextMenu());
    for (const QString &text : std::as_const(texts)) {
        const QString caption = text.section(u'\t', 0, 0);
        for (qsizetype i = caption.indexOf(u'&'); i >= 0; i = caption.indexOf(u'&', i + 2)) {
            if (caption.mid(i + 1, 1) == u"&")
                continue;
            const QChar key = caption.at(i + 1);
            const QChar next = i + 2 < caption.size() ? caption.at(i + 2) : QChar();
            QVERIFY2(key.isLetterOrNumber() && !key.isMark() && !next.isMark(), qPrintable(text));
        }
    }
}

// The caption of the frame around the choice of one die or two keeps its whole ink, marks
// above the letters too: nothing it draws reaches the frame's top edge, where it would be cut.
void TestLanguages::groupCaptionInkIsWhole()
{
    auto *group = control<QGroupBox>(dice(), "no_Dice");
    const QImage drawn = group->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = group->palette().color(QPalette::Window).rgb();
    for (int x = 0; x < drawn.width(); ++x)
        QVERIFY2(drawn.pixel(x, 0) == background, qPrintable(QString::number(x)));
}

void TestLanguages::labelsSideBySideShareABaseline_data()
{
    QTest::addColumn<bool>("inAbout");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    QTest::newRow("dice labels") << false << "Label1"
                                 << "Label2";
    QTest::newRow("visit and link") << true << "Label2"
                                    << "LinkLabel1";
}

void TestLanguages::labelsSideBySideShareABaseline()
{
    QFETCH(bool, inAbout);
    QFETCH(QString, one);
    QFETCH(QString, other);
    const QWidget &window = inAbout ? static_cast<QWidget &>(about()) : dice();
    QCOMPARE(baselineOf(*control<QLabel>(window, one)),
             baselineOf(*control<QLabel>(window, other)));
}

// Whatever the fonts, each window grows only as far as its captions need: by no more than
// their widths all together, however their letters are drawn (boxes, where no font has them).
void TestLanguages::windowsGrowOnlyForTheirCaptions()
{
    const std::pair<const QWidget *, int> windows[] = {{&dice(), 177}, {&about(), 298}};
    for (const auto &[window, formWidth] : windows) {
        qreal captions = 0;
        for (const auto &[text, font] : captionsOf(*window))
            captions += QFontMetricsF(font).horizontalAdvance(text);
        QVERIFY2(
            window->width() <= formWidth + captions,
            qPrintable(QStringLiteral("%1 > %2").arg(window->width()).arg(formWidth + captions)));
    }
}

void TestLanguages::nothingOverlapsOrLeavesItsWindow_data()
{
    QTest::addColumn<bool>("inAbout");
    QTest::addColumn<QStringList>("apart");
    QTest::newRow("dice window") << false
                                 << QStringList{"Label1", "Edit1", "SpeedButton1", "Label2",
                                                "Edit2",  "Roll",  "no_Dice"};
    // The form lays its dividing lines over the dice's panel, so these only have to keep to
    // the window.
    for (const char *panel : {"Panel1", "Panel2", "Panel4"})
        QTest::newRow(panel) << false << QStringList{panel};
    QTest::newRow("dice pictures and total") << false << QStringList{"d1", "Total", "dd1"};
    QTest::newRow("number of dice") << false << QStringList{"no1", "no2"};
    QTest::newRow("About box") << true << QStringList{"Panel1", "OKButton"};
    QTest::newRow("About panel") << true << QStringList{"ProgramIcon", "ProductName", "Version",
                                                        "Copyright",   "Label1",      "Comments",
                                                        "Label2",      "LinkLabel1"};
}

void TestLanguages::nothingOverlapsOrLeavesItsWindow()
{
    QFETCH(bool, inAbout);
    QFETCH(QStringList, apart);
    const QWidget &window = inAbout ? static_cast<QWidget &>(about()) : dice();
    for (qsizetype i = 0; i < apart.size(); ++i) {
        const QWidget *one = control(window, apart[i]);
        QVERIFY2(one->parentWidget()->rect().contains(one->geometry()), qPrintable(apart[i]));
        for (qsizetype j = i + 1; j < apart.size(); ++j) {
            const QRect other = control(window, apart[j])->geometry();
            QVERIFY2(!one->geometry().intersects(other), qPrintable(apart[i] + " / " + apart[j]));
        }
    }
    // The choice of one die or two lies inside its frame, below the frame's caption.
    auto *group = control<QGroupBox>(dice(), "no_Dice");
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, group);
    for (const char *name : {"no1", "no2"}) {
        const QRect choice = control(dice(), name)->geometry();
        QVERIFY(group->geometry().contains(choice));
        QVERIFY2(!caption.intersects(choice.translated(-group->pos())), name);
    }
}

void TestLanguages::rollsAsInEnglish()
{
    rollTwoDiceAtNoon(dice());
    const ShownDice shown = WindowControls(dice()).shown();
    QCOMPARE(shown.first, "3");
    QCOMPARE(shown.second, "3");
    QCOMPARE(shown.firstFaces, "3");
    QCOMPARE(shown.secondFaces, "3");
    QCOMPARE(shown.total, "6");
    QVERIFY(shown.totalShown);
    auto *total = control<QLabel>(dice(), "Total");
    QVERIFY(showsWholeCaption(*total));
    QCOMPARE(total->accessibleName(), TDice::tr("Total: %1").arg(6));
}

// Right to left, the form is its own mirror image: Roll at the right edge, the first die on
// the right, the "!" between the dice, the number of dice on the left.
void TestLanguages::mirroredRightToLeft()
{
    const auto rect = [&](const char *name) { return inWindow(*control(dice(), name)); };
    const int width = dice().width();
    if (!rightToLeft()) {
        QCOMPARE(rect("Roll").left(), 0);
        QCOMPARE(rect("no_Dice").right(), width - 1);
        return;
    }
    QCOMPARE(rect("Roll").right(), width - 1);
    QCOMPARE(rect("no_Dice").left(), 0);
    QVERIFY(rect("d3").left() > rect("dd3").right());
    QVERIFY(rect("Edit1").left() > rect("SpeedButton1").right());
    QVERIFY(rect("SpeedButton1").left() > rect("Edit2").right());
    // Each label stands to the right of its edit box, as text read from the right leads.
    QVERIFY(rect("Label1").left() > rect("Edit1").right());
    QVERIFY(rect("Label2").left() > rect("Edit2").right());
    const QRect icon = inWindow(*control(about(), "ProgramIcon"));
    QVERIFY(icon.left() > inWindow(*control(about(), "ProductName")).right());
}

void TestLanguages::picturesAreNotMirrored()
{
    auto *face = control<QLabel>(dice(), "d3");
    const QImage drawn = face->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture =
        QImage(TESSARIN_RES_DIR "/face3.xpm").convertToFormat(QImage::Format_RGB32);
    const int x = face->isRightToLeft() ? drawn.width() - picture.width() : 0;
    QCOMPARE(drawn.copy(x, 0, picture.width(), picture.height()), picture);
}

void TestLanguages::keysKeepTheirMeaning_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Tab") << "Edit1" << int(Qt::Key_Tab) << "Roll";
    QTest::newRow("Shift+Tab") << "Roll" << int(Qt::Key_Backtab) << "Edit1";
    QTest::newRow("Right") << "Roll" << int(Qt::Key_Right) << "Panel1";
    QTest::newRow("Down") << "Panel1" << int(Qt::Key_Down) << "Edit2";
    QTest::newRow("Left") << "Roll" << int(Qt::Key_Left) << "Edit1";
}

void TestLanguages::keysKeepTheirMeaning()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    dice().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dice()));
    control(dice(), from)->setFocus();
    QTest::keyClick(control(dice(), from), Qt::Key(key),
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), control(dice(), to));

    // Roll's access key, whatever letter the language gave it, rolls.
    const QKeySequence accessKey =
        QKeySequence::mnemonic(control<QPushButton>(dice(), "Roll")->text());
    QVERIFY(!accessKey.isEmpty());
    auto *edit1 = control<QLineEdit>(dice(), "Edit1");
    edit1->setText(QString());
    // Sent with its text, as a keyboard of the language sends it. A letter's key code is
    // the code point of the letter in upper case.
    const QKeyCombination combination = accessKey[0];
    QTest::sendKeyEvent(QTest::Click, &dice(), combination.key(),
                        QString(QChar(char32_t(combination.key()))).toLower(),
                        combination.keyboardModifiers());
    QCOMPARE(edit1->text().size(), 1);
}

// On Windows the controls take the look of the Windows version the program runs on: Windows
// 11's own on Windows 11, the Vista look on Windows 10. The test run names the style it
// expects from the Windows version it has set.
void TestLanguages::drawnInTheLookOfItsSystem()
{
    const QString expected = qEnvironmentVariable("TESSARIN_EXPECTED_STYLE");
    if (expected.isEmpty())
        QSKIP("this run expects no particular style");
    const auto *proxy = qobject_cast<const QProxyStyle *>(QApplication::style());
    QVERIFY(proxy);
    QCOMPARE(proxy->baseStyle()->name(), expected);
}

TESSARIN_TEST_MAIN(TestLanguages)
#include "tst_languages.moc"
