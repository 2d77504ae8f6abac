#include "Platform.h"

namespace platform {

// Qt on Windows lends letters the program's font lacks from Windows's own fonts, one for
// each script, which have the letters of the languages written in it: nothing to add.
void preferFontOfLanguage(const QString &) {}

} // namespace platform
