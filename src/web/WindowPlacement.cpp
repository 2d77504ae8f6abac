#include "WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A phone's page is less than this many CSS pixels on its shorter side, either way up; a
// tablet's or a computer's is more.
constexpr double phoneSide = 480;
// Room left between a window and the page's edges, in CSS pixels.
constexpr double pageMargin = 8;

} // namespace

double devicePixelsPerWindowPixel(QSize windowSize, QSizeF pageSize, double devicePixelRatio)
{
    if (windowSize.isEmpty() || pageSize.isEmpty())
        return devicePixelRatio;
    const double fit =
        std::min(pageSize.width() / windowSize.width(), pageSize.height() / windowSize.height()) *
        devicePixelRatio;
    const double largest = std::floor(fit);
    if (largest < 1)
        return fit;
    const bool phone = std::min(pageSize.width(), pageSize.height()) < phoneSide;
    const double ownSize = std::max(1.0, std::round(devicePixelRatio));
    return phone ? largest : std::min(ownSize, largest);
}

namespace {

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
        scaleFor(window, screen);
        centre(window, screen);
        if (!placed.contains(&window))
            placed.append(&window);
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

    static void centre(QWidget &window, const QScreen &screen)
    {
        const QRect page = screen.geometry();
        const QSize frame = window.frameGeometry().size();
        window.move(page.x() + (page.width() - frame.width()) / 2,
                    page.y() + (page.height() - frame.height()) / 2);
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
};

} // namespace

void placeWindowsOnThePage()
{
    static WindowPlacement placement;
}

} // namespace platform
