// The language the program speaks: English, which its forms and code are written in, or one
// of the translations built into it.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace translations {

// The languages there is a translation for, by catalogue name ("de", "pt_BR").
QStringList shipped();

// The first of the user's languages, most preferred first, that the program speaks: an
// entry such as "de_AT" or "de-AT" falls back to its language, "de". Returns "en" when
// the first one it speaks is English or when it speaks none of them.
QString choose(const QStringList &preferred, const QStringList &available = shipped());

// Installs the program's catalogue for the language and Qt's own for the same language, so
// that the windows and what Qt adds to them (a context menu, a message box's buttons) speak
// one language. Where Qt's catalogue is missing the program stays in English rather than
// mix two languages. Returns the language installed.
QString install(QCoreApplication &application, const QString &language);

} // namespace translations
