#pragma once
// What an assistive tool does to a text box through the accessibility interface, in the process,
// as the platform's bridge passes its requests on (at-spi's SetTextContents, InsertText and
// DeleteText go to the box's editable text; a box without one has its value set whole).
#include <QString>

class QWidget;

// Every way the tool writes, one after the other: the whole text replaced by `text`, `text`
// inserted at the start, the first character deleted, and the value set to `text`. A box that
// takes them all ends showing `text`; one that refuses them all shows what it showed before.
void writeAsAssistiveTool(QWidget* box, const QString& text);

// The tool's action of that name (a press or a toggle) on a control, as the tool finds it offered
// whether the control is on screen or not; a press lands once the button comes back up.
void actAsAssistiveTool(QWidget* control, const QString& action);
