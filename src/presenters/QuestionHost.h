#pragma once
// What a question display works on. A window that shows questions binds its own controls and
// members into a QuestionHost, and the display frame and the presenters act on that host alone:
// the exam window is one host, the review copy of the exam window another, each with its own
// controls, and a presenter is subclassed only where the two windows differ.
#include "presenters/QuestionBasics.h"
#include "runtime/Form.h"

#include <QString>
#include <vector>

namespace presenters {

// The legend's colours: light green marks a correct option, light red a chosen one that is wrong.
constexpr rt::OleColor kCorrectColour = 0xC0FFC0;
constexpr rt::OleColor kWrongColour = 0xC0C0FF;

struct QuestionHost {
    rt::Form& form;

    // The single- and multiple-choice panel. Element 0 of each array is the hidden template.
    rt::Ctl<rt::Frame>& fraQuestion;
    rt::Ctl<rt::ScrollBar>& vsbQuestion;
    rt::ControlArray<rt::Label>& lblQuest;
    rt::ControlArray<rt::OptionButton>& optAnswer;
    rt::ControlArray<rt::CheckBox>& chkAnswer;
    rt::ControlArray<rt::Label>& lblAnswers;
    rt::ControlArray<rt::Label>& lblexplninrev;

    // The header's buttons and the text size menu.
    rt::Ctl<rt::CommandButton>& cmdExhibit;
    rt::Ctl<rt::CommandButton>& cmdFlash;
    rt::Ctl<rt::Menu>& mnuIncFont;
    rt::Ctl<rt::Menu>& mnuDecFont;

    // The question on screen.
    QString& strQuestType;            // type code; "UA" while none is shown
    int& intQuestLbls;                // question labels loaded (lblQuest 1..n)
    int& intAnsLbls;                  // options loaded (optAnswer or chkAnswer, with lblAnswers, 1..n)
    int& intFontSize;                 // points, 11 to 15
    std::vector<int>& intQuesTops;    // [0] template, then question labels, then answer labels
    std::vector<int>& intExplTops;    // the explanation's Top, last element
    std::vector<int>& intOptAnsId;    // [i] the Answers.Index shown at option control i; [0] none
};

}  // namespace presenters
