#pragma once
// The table that hands a question to the presenter of its type code. Codes are compared exactly
// (case matters) in the table's order and the first equal code wins; a code with no entry, or an
// entry with nothing bound to it yet, presents nothing and leaves the question area empty.
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace presenters {

class PresenterTable {
public:
    explicit PresenterTable(std::initializer_list<QString> codes);

    // The procedures a type's presenter runs, in order, each reading the question from gintQId.
    void bind(const QString& code, std::function<void()> present);
    // Runs the presenter of type; false when the code has no presenter.
    bool present(const QString& type) const;
    bool hasPresenter(const QString& type) const;

private:
    const std::pair<QString, std::function<void()>>* find(const QString& type) const;
    std::vector<std::pair<QString, std::function<void()>>> m_rows;
};

}  // namespace presenters
