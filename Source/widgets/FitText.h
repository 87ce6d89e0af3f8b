#pragma once

class QLabel;

namespace orlavo {

// Makes a one-line label of fixed width show its whole text: a text too long for it is
// drawn in a smaller font, down to three quarters of the label's normal size; only what
// still does not fit is elided, and then the whole text is the label's tooltip. Call
// again after the text changes.
void fitLabelText(QLabel *label);

} // namespace orlavo
