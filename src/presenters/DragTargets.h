#pragma once
// What the two drag-and-drop presenters (into a text, onto a picture) do alike with their option
// labels and target labels: an option follows the left button, a target takes the colour of the
// option over it and, on the drop, the option's text and number.
#include "runtime/Control.h"
#include "runtime/Form.h"

#include <QString>

namespace presenters {

// One of the first `count` option labels is visible and shows `text` (trimmed).
bool optionShown(const rt::ControlArray<rt::Label>& options, int count, const QString& text);

// A left-button move starts dragging the option, a left-button release ends it.
void dragWithLeftButton(rt::Label* option, int button, int action);

// A target under a dragged option takes the option's colour and gets its own back as the option
// leaves.
void colourUnderDrag(rt::Label* target, const rt::Control* source, int state, rt::OleColor rest);

// The dropped option's text and number go to the target, which gets its own colour back.
void takeDroppedOption(rt::Label* target, const rt::Control* source, rt::OleColor rest);

}  // namespace presenters
