/*
 * Handles a window's keyboard through event filters on the window, its listed controls and its
 * other buttons. Mnemonic shortcuts press their button directly; key presses go to handleKey,
 * which moves the focus, clicks a button or lets the event continue to the widget. The order of
 * the control list is the order in which the focus moves.
 */
#include "DialogKeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

DialogKeys::DialogKeys(QWidget *window, const QList<QWidget *> &controls)
    : QObject(window), m_window(window), m_controls(controls)
{
    window->installEventFilter(this);
    for (QWidget *control : controls)
        control->installEventFilter(this);
    // Mnemonics of buttons that never take the focus (a flat tool button) are theirs to keep.
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (!controls.contains(button))
            button->installEventFilter(this);
}

bool DialogKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        // A button's own mnemonic shortcut would also move the focus to it; only press it.
        if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
            if (button->isVisible() && button->isEnabled())
                button->click();
            // Consumed even when the button is hidden or disabled, so Qt's own handling never
            // moves the focus.
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key press the control ignores travels on to the window, whose filter sees it too; the
    // focus test keeps it from being handled twice.
    auto *focused = qobject_cast<QWidget *>(watched);
    if (!focused || !focused->hasFocus())
        return false;
    return handleKey(focused, static_cast<const QKeyEvent &>(*event));
}

bool DialogKeys::handleKey(QWidget *focused, const QKeyEvent &key)
{
    // Keys on the numeric keypad carry an extra modifier; without it they count as plain ones.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool plain = (modifiers & ~Qt::ShiftModifier) == 0;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!plain)
            return false;
        moveFocus(focused, key.key() == Qt::Key_Tab && modifiers == Qt::NoModifier, true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // A line edit needs the arrows for its cursor.
        if (modifiers != Qt::NoModifier || takesTypedText(focused))
            return false;
        moveFocus(focused, key.key() == Qt::Key_Right || key.key() == Qt::Key_Down, false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A focused push button takes Enter itself; from any other control it goes to the default
        // button.
        auto *button = qobject_cast<QPushButton *>(focused);
        if (!button)
            button = defaultButton();
        if (button)
            button->click();
        return button != nullptr;
    }
    // Consumed, so a QDialog does not close on Escape.
    case Qt::Key_Escape:
        return true;
    default:
        break;
    }
    // Outside a text field a letter works as a mnemonic without Alt.
    if (!plain || takesTypedText(focused) || key.text().isEmpty())
        return false;
    QAbstractButton *button = buttonWithMnemonic(key.text());
    if (button)
        button->click();
    return button != nullptr;
}

void DialogKeys::moveFocus(QWidget *from, bool forward, bool tabStopsOnly)
{
    const qsizetype count = m_controls.size();
    qsizetype index = m_controls.indexOf(from);
    if (index < 0) // from outside the list: start before the first or after the last
        index = forward ? count - 1 : 0;
    // Tries every control once, ending with the starting one, and leaves the focus alone if none
    // qualifies. An empty list skips the loop, so the remainder is never taken by zero.
    for (qsizetype step = 1; step <= count; ++step) {
        // Adding count - 1 steps back without going negative: of 4 controls, index 0 leads to 3.
        index = (index + (forward ? 1 : count - 1)) % count;
        QWidget *candidate = m_controls.at(index);
        if (canFocus(candidate) && (!tabStopsOnly || isTabStop(candidate))) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool DialogKeys::isTabStop(const QWidget *control)
{
    // Tab stops only at the checked radio button; the arrows reach the others.
    if (auto *radio = qobject_cast<const QRadioButton *>(control))
        return radio->isChecked();
    return control->focusPolicy() & Qt::TabFocus;
}

bool DialogKeys::canFocus(const QWidget *control)
{
    return control->isVisible() && control->isEnabled();
}

bool DialogKeys::takesTypedText(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) != nullptr;
}

QPushButton *DialogKeys::defaultButton() const
{
    for (QPushButton *button : m_window->findChildren<QPushButton *>())
        if (button->isDefault() && canFocus(button))
            return button;
    return nullptr;
}

QAbstractButton *DialogKeys::buttonWithMnemonic(const QString &letter) const
{
    // Typed "r" becomes "&r", which yields Alt+R and so equals the mnemonic of a caption such as
    // "&Roll". A typed "&" gives "&&", an escaped ampersand with no mnemonic, hence the empty
    // check.
    const QKeySequence wanted = QKeySequence::mnemonic(u'&' + letter);
    if (wanted.isEmpty())
        return nullptr;
    for (QAbstractButton *button : m_window->findChildren<QAbstractButton *>())
        if (canFocus(button) && QKeySequence::mnemonic(button->text()) == wanted)
            return button;
    return nullptr;
}
