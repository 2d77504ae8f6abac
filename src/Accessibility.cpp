/*
 * Gives Qt accessibility interfaces for widgets whose default role or text says too little.
 * install() registers interfaceFor with Qt once, and Qt then calls it whenever an object needs an
 * interface. LinkLabel reads caption and target from the live widget at each query, so nothing has
 * to be refreshed when they change.
 */
#include "Accessibility.h"

#include "LinkLabel.h"

#include <QDesktopServices>
#include <QUrl>

namespace accessibility {

LinkLabel::LinkLabel(TLinkLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

QString LinkLabel::text(QAccessible::Text t) const
{
    // A name or description set on the widget itself wins; the base class returns it.
    if (t == QAccessible::Name && label()->accessibleName().isEmpty())
        return label()->text();
    if (t == QAccessible::Description && label()->accessibleDescription().isEmpty())
        return label()->linkTo();
    return QAccessibleWidget::text(t);
}

QAccessible::State LinkLabel::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.linked = true;
    return s;
}

QStringList LinkLabel::actionNames() const
{
    return label()->isEnabled() ? QStringList{pressAction()} : QStringList();
}

void LinkLabel::doAction(const QString &actionName)
{
    if (actionName == pressAction() && label()->isEnabled())
        label()->openLink();
}

TLinkLabel *LinkLabel::label() const
{
    return static_cast<TLinkLabel *>(widget());
}

namespace {

QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TLinkLabel"))
        return new LinkLabel(static_cast<TLinkLabel *>(widget));
    if (className == QLatin1String("TDice") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QFrame")) {
        // The role is settled here, when the interface is made; children added later do not change
        // it.
        const bool empty = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
        return new QAccessibleWidget(widget,
                                     empty ? QAccessible::Separator : QAccessible::Grouping);
    }
    // Null passes the object on: Qt tries the names of its base classes and its own defaults.
    return nullptr;
}

} // namespace

void install()
{
    static const bool installed = (QAccessible::installFactory(interfaceFor), true);
    Q_UNUSED(installed);
}

} // namespace accessibility
