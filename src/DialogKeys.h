// Keyboard handling shared by the program's windows, so that they all answer keys the
// same way:
// - Tab and Shift+Tab cycle through the tab stops: controls that take tab focus, and of
//   the radio buttons only the checked one.
// - Outside an edit box the arrow keys walk every visible, enabled control of the
//   window in tab order, tab stop or not, wrapping at both ends.
// - Enter presses the focused push button, or else the window's default button.
// - Esc does nothing.
// - A button's mnemonic (Alt+letter, or the letter alone where the focused control
//   takes no typed text) presses it without moving the focus.
#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QPushButton;
class QWidget;

class DialogKeys : public QObject {
    Q_OBJECT

public:
    // controls: the window's controls that can hold the focus, in tab order.
    DialogKeys(QWidget *window, const QList<QWidget *> &controls);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(QWidget *focused, const QKeyEvent &key);
    void moveFocus(QWidget *from, bool forward, bool tabStopsOnly);
    static bool isTabStop(const QWidget *control);
    static bool canFocus(const QWidget *control);
    static bool takesTypedText(const QWidget *control);
    QPushButton *defaultButton() const;
    QAbstractButton *buttonWithMnemonic(const QString &letter) const;

    QWidget *m_window;
    QList<QWidget *> m_controls;
};
