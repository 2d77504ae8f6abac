// How assistive technology sees the program's own widgets where Qt's defaults say too
// little: the dice window is a window, the link label a link that can be followed, and
// a panel either groups the controls on it or, empty, is a separating line.
#pragma once

#include <QAccessibleWidget>

class TLinkLabel;

namespace accessibility {

// The link label: named by its caption, its target as description.
class LinkLabel : public QAccessibleWidget {
public:
    explicit LinkLabel(TLinkLabel *label);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    // Follows the link as a press with the mouse does.
    void doAction(const QString &actionName) override;

private:
    TLinkLabel *label() const;
};

// Called by every window before it creates its controls; installs once.
void install();

} // namespace accessibility
