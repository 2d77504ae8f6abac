#include "LinkLabel.h"
#include "Platform.h"

#include <QMouseEvent>
#include <QUrl>

TLinkLabel::TLinkLabel(QWidget *parent) : QLabel(parent), m_linkColor(Qt::blue)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCaptionColor(m_linkColor);
    setFocusPolicy(Qt::NoFocus);
    updateCursor();
}

void TLinkLabel::setLinkColor(const QColor &color)
{
    m_linkColor = color;
    setCaptionColor(color);
    repaint();
}

// The caption's colour while enabled; a disabled label keeps the greyed colour of any
// disabled label.
void TLinkLabel::setCaptionColor(const QColor &color)
{
    QPalette captionPalette = palette();
    captionPalette.setColor(QPalette::Active, QPalette::WindowText, color);
    captionPalette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(captionPalette);
}

void TLinkLabel::mousePressEvent(QMouseEvent *event)
{
    // The second press of a double-click counts as the double-click, which opens nothing.
    const bool secondPress = event->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
    if (event->button() != Qt::LeftButton || secondPress) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Opened on the press, not the release.
    openLink();
}

// The request goes to the desktop's URL handler (on Windows the shell's "open"), never
// through a command interpreter.
void TLinkLabel::openLink() const
{
    platform::openUrl(QUrl::fromUserInput(m_linkTo));
}

void TLinkLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->ignore();
}

void TLinkLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        updateCursor();
    QLabel::changeEvent(event);
}

// A disabled label takes no presses, so it does not pretend to be a link either.
void TLinkLabel::updateCursor()
{
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
