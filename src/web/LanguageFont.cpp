#include "Platform.h"

namespace platform {

// The page fetches the font for the language, which prepareWindows() registers as the
// font of its script: nothing to add.
void preferFontOfLanguage(const QString &) {}

} // namespace platform
