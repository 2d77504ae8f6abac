// The user's languages as a Linux desktop states them in the environment, read as gettext
// reads them.
#pragma once

#include <QStringList>

#include <functional>

namespace user_languages {

// Looks a variable up, as getenv does: nullptr when it is not set.
using Lookup = std::function<const char *(const char *)>;

// The user's languages, most preferred first, each as language and optional region
// ("de_AT", "pt_BR", "ja"): the LANGUAGE list, then the locale of LC_ALL, LC_MESSAGES or
// LANG, the first of them that is set. The C or POSIX locale, which is also what none of
// them set means, gives an empty list whatever LANGUAGE says, as in gettext: English. A
// value that is no locale name at all counts as not set.
QStringList fromEnvironment(const Lookup &lookup);

} // namespace user_languages
