// A label that looks like a web link and opens its target when pressed.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

class TLinkLabel : public QLabel {
    Q_OBJECT
    // The colour of the caption; writing it recolours the caption at once.
    Q_PROPERTY(QColor LinkColor READ linkColor WRITE setLinkColor)
    // The web address, document or file that a press on the label opens.
    Q_PROPERTY(QString LinkTo READ linkTo WRITE setLinkTo)

public:
    explicit TLinkLabel(QWidget *parent = nullptr);

    QColor linkColor() const { return m_linkColor; }
    void setLinkColor(const QColor &color);

    QString linkTo() const { return m_linkTo; }
    void setLinkTo(const QString &target) { m_linkTo = target; }

    // Hands the target to the desktop to open; whether it could be opened is not our concern.
    void openLink() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setCaptionColor(const QColor &color);
    void updateCursor();

    QColor m_linkColor;
    QString m_linkTo;
};
