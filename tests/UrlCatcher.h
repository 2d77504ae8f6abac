// Catches every request to open an https, mailto or file address, instead of the desktop; and
// one without a scheme, which names a page of the site beside the program's in the browser.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class UrlCatcher : public QObject {
    Q_OBJECT

public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler("https", this, "open");
        QDesktopServices::setUrlHandler("mailto", this, "open");
        QDesktopServices::setUrlHandler("file", this, "open");
        QDesktopServices::setUrlHandler("", this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("mailto");
        QDesktopServices::unsetUrlHandler("file");
        QDesktopServices::unsetUrlHandler("");
    }
    QList<QUrl> opened;

public slots:
    // Qt asks the handlers before it checks the address: an invalid one (empty) it would open
    // nowhere.
    void open(const QUrl &url)
    {
        if (url.isValid())
            opened << url;
    }
};
