#include "WindowPlacement.h"
#include "PageScale.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace platform {

namespace {

// Room left between a window and the page's edges, in CSS pixels.
constexpr double pageMargin = 8;

class WindowPlacement : public QObject {
public:
    WindowPlacement()
    {
        qApp->installEventFilter(this);
        for (QScreen *screen : QGuiApplication::screens())
            connect(screen, &QScreen::geometryChanged, this, [this, screen] { placeAll(screen); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType())
            firstExposed(static_cast<QWindow *>(watched));
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        auto &window = *static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::WindowTitleChange:
            giveScreen(window);
            break;
        case QEvent::Show:
            giveScreen(window);
            place(window);
            if (window.windowType() != Qt::Popup && window.windowType() != Qt::ToolTip)
                onceShown(window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The page has two screens, one over the other: the first, on top, for dialogs, pop-ups
    // and tooltips, where Qt makes every window; the second for the main window, with a scale
    // of its own, so that the dice window fills a phone and the larger About box still fits
    // it. The main window gets its screen before it is made, when its title is set: the web
    // platform does not draw a window moved to another screen once it is made.
    static bool isMainWindow(const QWidget &window)
    {
        return window.windowType() == Qt::Window && !window.parentWidget();
    }

    static void giveScreen(QWidget &window)
    {
        QScreen *main = QGuiApplication::screens().last();
        if (isMainWindow(window) && window.screen() != main)
            window.setScreen(main);
    }

    void place(QWidget &window)
    {
        const Qt::WindowType type = window.windowType();
        if (type == Qt::Popup || type == Qt::ToolTip)
            return;
        QScreen &screen = *window.screen();
        titleButtons(window);
        scaleFor(window, screen);
        centre(window, screen);
        if (!placed.contains(&window))
            placed.append(&window);
    }

    // The buttons of a window's title bar: a desktop offers no maximising of a window of a
    // fixed size, and the web platform would spread it over the page with its controls in a
    // corner; and the main window is closed with its page, as closing it would leave the page
    // empty.
    static void titleButtons(QWidget &window)
    {
        QWindow *handle = window.windowHandle();
        Qt::WindowFlags flags = handle->flags();
        if (window.minimumSize() == window.maximumSize())
            flags &= ~Qt::WindowMaximizeButtonHint;
        if (isMainWindow(window))
            flags &= ~Qt::WindowCloseButtonHint;
        if (flags == handle->flags())
            return;
        // Without the hint, Qt gives a window every button.
        handle->setFlags(flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }

    static QMargins nativeFrame(const QWidget &window)
    {
        const QWindow *handle = window.windowHandle();
        return handle && handle->handle() ? handle->handle()->frameMargins() : QMargins();
    }

    static void scaleFor(QWidget &window, QScreen &screen)
    {
        const QPlatformScreen &native = *screen.handle();
        const QMargins frame = nativeFrame(window);
        const QSizeF page = QSizeF(native.geometry().size()) -
                            QSizeF(frame.left() + frame.right() + 2 * pageMargin,
                                   frame.top() + frame.bottom() + 2 * pageMargin);
        const double ratio = native.devicePixelRatio();
        const QSize size = window.size();
        const double factor = devicePixelsPerWindowPixel(size, page, ratio) / ratio;
        if (qFuzzyCompare(factor, QHighDpiScaling::factor(&screen)))
            return;
        // Qt changes the screen's factor alone: the window is told of its new ratio, and given
        // its own size in window pixels again, which is another size in device pixels.
        QHighDpiScaling::setScreenFactor(&screen, factor);
        QWindow *handle = window.windowHandle();
        QWindowSystemInterface::handleWindowDevicePixelRatioChanged<
            QWindowSystemInterface::SynchronousDelivery>(handle);
        handle->handle()->setGeometry(
            QHighDpi::toNativeWindowGeometry(QRect(handle->geometry().topLeft(), size), handle));
    }

    // By the window's size with the frame the page draws. The page lays the frame out only
    // once the window shows, so a window being shown takes the frame of one shown before,
    // and every window is centred again once it is up.
    void centre(QWidget &window, QScreen &screen)
    {
        QMargins frame = nativeFrame(window);
        if (!frame.isNull())
            knownFrame = frame;
        else if (!window.windowHandle()->flags().testFlag(Qt::FramelessWindowHint))
            frame = knownFrame;
        const QRect page = screen.geometry();
        const double factor = QHighDpiScaling::factor(&screen);
        const QSize outer = window.size() + QSize(qRound((frame.left() + frame.right()) / factor),
                                                  qRound((frame.top() + frame.bottom()) / factor));
        // The web platform places a window by its client area.
        window.windowHandle()->setPosition(
            QPoint(page.x() + (page.width() - outer.width()) / 2 + qRound(frame.left() / factor),
                   page.y() + (page.height() - outer.height()) / 2 + qRound(frame.top() / factor)));
    }

    // The page lays a window's frame out once the window shows, and Qt draws it first when
    // it is exposed, in the page's next frame: then it is centred again by its frame, before
    // it is first seen.
    void firstExposed(QWindow *handle)
    {
        if (!centring.contains(handle))
            return;
        QWidget *window = centring.value(handle);
        if (!window || nativeFrame(*window).isNull())
            return;
        centring.remove(handle);
        centre(*window, *window->screen());
    }

    // The web platform makes a window active while it is being made, before its controls are
    // shown, so that the control its form chose cannot take the focus then, and another one
    // does; once the window is up, the first control of its tab order takes it, as on the
    // desktop.
    void onceShown(QWidget &window)
    {
        centring.insert(window.windowHandle(), &window);
        QTimer::singleShot(0, &window, [&window] {
            if (window.isVisible() && window.isActiveWindow())
                focusFirst(window);
        });
    }

    static void focusFirst(QWidget &window)
    {
        for (QWidget *next = window.nextInFocusChain(); next != &window;
             next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()) {
                next->setFocus(Qt::ActiveWindowFocusReason);
                return;
            }
        }
    }

    // After the page changed size (a phone turned, a browser window resized).
    void placeAll(QScreen *screen)
    {
        for (const QPointer<QWidget> &window : std::as_const(placed)) {
            if (window && window->isVisible() && window->screen() == screen)
                place(*window);
        }
    }

    QList<QPointer<QWidget>> placed;
    // The frame Qt's web platform draws round a window with a title, until one is laid out: a
    // 4-pixel border, and a title bar 18 pixels high with 4 below it.
    QMargins knownFrame{4, 26, 4, 4};
    // The windows shown and not yet exposed.
    QHash<QWindow *, QPointer<QWidget>> centring;
};

} // namespace

void placeWindowsOnThePage()
{
    static WindowPlacement placement;
}

} // namespace platform
