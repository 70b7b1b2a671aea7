#pragma once
// The one place a window finds the presenter of a question's type. A presenter offers seven
// steps: display the question, save the answer on screen, clear its controls, show the correct
// answer, take a shown answer away, reset the answer after the candidate agreed, and lay the
// question out for the size the window is shown at now (after a resize). Each is
// registered once under the type code (see QuestionTypes.h), with the names of the controls its
// layout places. Codes are compared exactly (case matters); a code with no presenter, or a step
// nothing is bound to, does nothing.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace presenters {

struct Presenter {
    std::function<void()> display;
    std::function<void()> save;
    std::function<void()> clear;
    std::function<void()> showAnswer;
    std::function<void()> takeAnswerAway;
    std::function<void()> reset;
    std::function<void()> layOut;
    // The controls layOut places (every element of an array of the name): the window's own
    // layout leaves them to it.
    QStringList placedByPresenter;
};

class PresenterRegistry {
public:
    using Step = std::function<void()> Presenter::*;

    explicit PresenterRegistry(std::initializer_list<QString> codes);

    // The presenter registered under code, registered now when it is new; its steps are bound
    // by assigning them.
    Presenter& of(const QString& code);
    // Runs a step of the presenter of type; false when the code has no presenter or the step
    // nothing bound.
    bool run(const QString& type, Step step) const;

    bool display(const QString& type) const { return run(type, &Presenter::display); }
    bool save(const QString& type) const { return run(type, &Presenter::save); }
    bool clear(const QString& type) const { return run(type, &Presenter::clear); }
    bool showAnswer(const QString& type) const { return run(type, &Presenter::showAnswer); }
    bool takeAnswerAway(const QString& type) const { return run(type, &Presenter::takeAnswerAway); }
    bool reset(const QString& type) const { return run(type, &Presenter::reset); }
    bool layOut(const QString& type) const { return run(type, &Presenter::layOut); }
    // Some presenter's layout places the controls of the name.
    bool placedByPresenter(const QString& controlName) const;

private:
    const Presenter* find(const QString& type) const;
    std::vector<std::pair<QString, Presenter>> m_rows;
    // Every name some presenter places, gathered again after a presenter was handed out for
    // binding: a resize asks for each control of the window.
    mutable QSet<QString> m_placed;
    mutable bool m_placedStale = true;
};

}  // namespace presenters
