// How windows sit on the page: centred, each drawn at a whole number of device pixels per
// window pixel, as large as fits on a phone and at their own size elsewhere.
#pragma once

namespace platform {

// From now on, places every window as it is shown: the main window on a screen of its own,
// dialogs on another one over it, each scaled and centred; again when the page changes size.
void placeWindowsOnThePage();

} // namespace platform
