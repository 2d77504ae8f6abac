// Fits a form, whose controls stand where the form places them, to the language it is shown
// in: room for captions longer than the form allows for, and the mirror image for a language
// written from right to left.
#pragma once

class QWidget;

namespace form_fit {

// Where a caption needs more room than its control has, widens the window at that control's
// far edge just enough, as a translator widens a form: everything beyond the edge moves
// along, a frame or button across it grows, a picture or edit box across it stays, and what
// stood centred stays centred. Wrapped text that needs more lines lengthens the window the
// same way at its bottom edge.
void makeRoomForCaptions(QWidget &window);

// Turns the form over from left to right when the window is laid out right to left. Qt
// mirrors only what a layout places; pictures keep their drawing.
void mirrorIfRightToLeft(QWidget &window);

} // namespace form_fit
