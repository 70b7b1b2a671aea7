/*
 * Shared label behaviour for both drag-and-drop presenters. Options are matched by their trimmed
 * text, and drags follow the left button only. A target mirrors the colour of what hovers over it
 * and takes a dropped label's text and Tag.
 */
#include "presenters/DragTargets.h"

#include "presenters/QuestionHost.h"
#include "runtime/DragDrop.h"

namespace presenters {

bool optionShown(const rt::ControlArray<rt::Label>& options, int count, const QString& text)
{
    for (int i = 0; i < count; ++i) {
        // A null element from peek counts as not shown.
        const rt::Label* l = options.peek(i);
        if (l && l->Visible() && trimBlanks(l->Caption()) == text)
            return true;
    }
    return false;
}

void dragWithLeftButton(rt::Label* option, int button, int action)
{
    if (button == rt::vbLeftButton)
        option->Drag(action);
}

void colourUnderDrag(rt::Label* target, const rt::Control* source, int state, rt::OleColor rest)
{
    if (state == rt::vbEnter && source)
        target->setBackColor(source->BackColor());
    else if (state == rt::vbLeave)
        target->setBackColor(rest);
}

void takeDroppedOption(rt::Label* target, const rt::Control* source, rt::OleColor rest)
{
    // Only a label passes on its text and Tag; any other source, or none, still gets the target
    // its resting colour back.
    if (source && source->kind() == rt::ControlKind::Label) {
        const auto* option = static_cast<const rt::Label*>(source);
        target->setCaption(trimBlanks(option->Caption()));
        target->setTag(option->Tag());
    }
    target->setBackColor(rest);
}

}  // namespace presenters
