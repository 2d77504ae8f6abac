// Whatever a user types, composes or pastes into the edit boxes, Roll never crashes and
// the faces follow the exact text: "1" to "6" show that face, anything else shows none.
#include "TestMain.h"
#include "WindowControls.h"
#include "dice_roll.h"
#include "gen_U.h"

#include <QClipboard>
#include <QInputMethodEvent>

namespace {

enum class Entry { Typed, Composed, Pasted };

// The face a die's text shows: the text itself if it is exactly one of "1" to "6".
QString exactFace(const QString &text)
{
    return text.size() == 1 && text[0] >= u'1' && text[0] <= u'6' ? text : QString();
}

// Puts text into an emptied edit box the way a user would: key by key (one key press per
// character, a surrogate pair counting as one character), as one input-method commit, or
// from the clipboard with Ctrl+V.
void enter(QLineEdit *edit, const QString &text, Entry how)
{
    edit->setFocus();
    edit->clear();
    switch (how) {
    case Entry::Typed:
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                    ? 2
                    : 1;
            const QString character = text.mid(i, length);
            const Qt::Key key =
                character.size() == 1 && character[0].isDigit() && character[0].unicode() < 0x80
                    ? Qt::Key(Qt::Key_0 + character[0].digitValue())
                    : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, edit, key, character, Qt::NoModifier);
            i += length;
        }
        break;
    case Entry::Composed: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
        break;
    }
    case Entry::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    }
}

} // namespace

class TestTypedInput : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clipboardWorks();
    void rollFollowsTheExactText_data();
    void rollFollowsTheExactText();
    void longTextIsCutToTheBoxLimit();

private:
    void uncheckBothRadioButtons();

    std::unique_ptr<TDice> dice;
    std::unique_ptr<WindowControls> controls;
};

void TestTypedInput::init()
{
    dice = std::make_unique<TDice>();
    dice->show();
    QVERIFY(QTest::qWaitForWindowActive(dice.get()));
    controls = std::make_unique<WindowControls>(*dice);
    dice_roll::setRandomState(43'200'000); // two dice: 3 and 3
}

void TestTypedInput::cleanup()
{
    controls.reset();
    dice.reset();
}

// With neither radio button checked a roll draws nothing and only shows the faces for
// the texts already in the boxes, so the face rule can be seen on any text.
void TestTypedInput::uncheckBothRadioButtons()
{
    for (QRadioButton *radio : {controls->no1, controls->no2}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

// The pasted rows mean nothing if the platform's clipboard drops the text.
void TestTypedInput::clipboardWorks()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("x\u0001y"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("x\u0001y"));
}

void TestTypedInput::rollFollowsTheExactText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Entry>("how");
    // The face a roll with neither radio checked shows; "?" where it depends on what the
    // box keeps of the text.
    QTest::addColumn<QString>("face");

    const auto rows = [](const char *name, const QString &text, const char *face) {
        for (auto [how, entry] :
             {std::pair{Entry::Typed, "typed"}, std::pair{Entry::Composed, "composed"},
              std::pair{Entry::Pasted, "pasted"}})
            QTest::addRow("%s, %s", name, entry) << text << how << QString::fromUtf8(face);
    };
    // The six faces and their neighbours.
    rows("1", "1", "1");
    rows("6", "6", "6");
    rows("0", "0", "");
    rows("7", "7", "");
    rows("empty", "", "");
    // Numbers that mean a face to a number parser, but are not the face's exact text.
    rows("leading zero", "03", "");
    rows("leading space", " 3", "");
    rows("trailing space", "3 ", "");
    rows("plus sign", "+3", "");
    rows("minus", "-3", "");
    rows("decimal", "3.0", "");
    rows("two faces", "34", "");
    rows("overflowing number", "4294967299", "");
    // Other scripts' digits and marks around a digit.
    rows("fullwidth three", QStringLiteral("\uFF13"), "");
    rows("Arabic-Indic three", QStringLiteral("\u0663"), "");
    rows("right-to-left word", QStringLiteral("\u05E9\u05DC\u05D5\u05E9"), "");
    rows("right-to-left override", QStringLiteral("\u202E3"), "");
    rows("right-to-left mark after", QStringLiteral("3\u200F"), "");
    rows("zero-width space", QStringLiteral("\u200B4"), "");
    rows("combining accent", QStringLiteral("5\u0301"), "");
    rows("emoji", QStringLiteral("\U0001F3B2"), "");
    rows("keycap three", QStringLiteral("3\uFE0F\u20E3"), "");
    rows("lone high surrogate", QString(QChar(0xD83C)), "");
    rows("lone low surrogate", QString(QChar(0xDFB2)), "");
    // Characters the box may drop as they come in (a typed lone surrogate, control
    // characters): what it keeps decides the face.
    rows("digit and lone surrogate", QStringLiteral("2") + QChar(0xD800), "?");
    rows("lone low surrogate and digit", QChar(0xDFB2) + QStringLiteral("2"), "?");
    rows("null after digit", QStringLiteral("2") + QChar(u'\0'), "?");
    rows("newline after digit", QStringLiteral("2\n"), "?");
    rows("bell and escape", QStringLiteral("\a\x1b"), "");
    rows("delete", QStringLiteral("\x7f"), "");
}

void TestTypedInput::rollFollowsTheExactText()
{
    QFETCH(QString, text);
    QFETCH(Entry, how);
    QFETCH(QString, face);

    // Threes showing first, so that a face left over from the last roll would show too.
    controls->no2->click();
    controls->roll->click();
    QCOMPARE(controls->shown().firstFaces, "3");
    QCOMPARE(controls->shown().secondFaces, "3");

    // Neither radio checked: the texts stay and the faces follow them exactly.
    enter(controls->edit1, text, how);
    enter(controls->edit2, text, how);
    const QString held = controls->edit1->text();
    QCOMPARE(controls->edit2->text(), held);
    if (face != u'?')
        QCOMPARE(exactFace(held), face);
    uncheckBothRadioButtons();
    const ShownDice before = controls->shown();
    controls->roll->click();
    ShownDice after = controls->shown();
    QCOMPARE(after.first, held);
    QCOMPARE(after.second, held);
    QCOMPARE(after.firstFaces, exactFace(held));
    QCOMPARE(after.secondFaces, exactFace(held));
    QCOMPARE(after.total, before.total);
    QCOMPARE(after.totalShown, before.totalShown);

    // One die: the roll writes the first box and empties the second.
    enter(controls->edit1, text, how);
    enter(controls->edit2, text, how);
    controls->no1->click();
    controls->roll->click();
    after = controls->shown();
    QVERIFY(!exactFace(after.first).isEmpty());
    QCOMPARE(after.firstFaces, after.first);
    QCOMPARE(after.second, "");
    QCOMPARE(after.secondFaces, "");
    QVERIFY(!after.totalShown);

    // Two dice: the roll writes both boxes and the total.
    enter(controls->edit1, text, how);
    enter(controls->edit2, text, how);
    controls->no2->click();
    controls->roll->click();
    after = controls->shown();
    QVERIFY(!exactFace(after.first).isEmpty());
    QVERIFY(!exactFace(after.second).isEmpty());
    QCOMPARE(after.firstFaces, after.first);
    QCOMPARE(after.secondFaces, after.second);
    QVERIFY(after.totalShown);
    QCOMPARE(after.total, QString::number(after.first.toInt() + after.second.toInt()));
}

// A mebibyte pasted or set at once is cut to the box's limit and shows no face, even
// when it begins with a face's digit; a roll then replaces it.
void TestTypedInput::longTextIsCutToTheBoxLimit()
{
    const QString mebibyte = QStringLiteral("3") + QString(1024 * 1024 - 1, u'5');
    enter(controls->edit1, mebibyte, Entry::Pasted);
    controls->edit2->setText(mebibyte);
    QCOMPARE(controls->edit1->text().size(), controls->edit1->maxLength());
    QCOMPARE(controls->edit2->text().size(), controls->edit2->maxLength());
    uncheckBothRadioButtons();
    controls->roll->click();
    ShownDice after = controls->shown();
    QCOMPARE(after.firstFaces, "");
    QCOMPARE(after.secondFaces, "");

    controls->no2->click();
    controls->roll->click();
    after = controls->shown();
    QCOMPARE(after.first.size(), 1);
    QCOMPARE(after.second.size(), 1);
    QCOMPARE(after.firstFaces, after.first);
    QCOMPARE(after.secondFaces, after.second);
}

TESSARIN_TEST_MAIN(TestTypedInput)
#include "tst_typed_input.moc"
