/*
 * Keeps presenters as code/presenter pairs in the order they were registered, found by exact
 * linear search. Handing a presenter out through of marks the gathered set of placed control names
 * stale, and placedByPresenter rebuilds that set at the next query. run looks up the type and
 * calls a step only when one is bound.
 */
#include "presenters/PresenterRegistry.h"

namespace presenters {

PresenterRegistry::PresenterRegistry(std::initializer_list<QString> codes)
{
    for (const QString& c : codes)
        m_rows.emplace_back(c, Presenter{});
}

Presenter& PresenterRegistry::of(const QString& code)
{
    // This is set before the search because the caller may assign a new placedByPresenter list
    // even to a presenter that already exists.
    m_placedStale = true;
    for (auto& row : m_rows)
        if (row.first == code)
            return row.second;
    m_rows.emplace_back(code, Presenter{});
    return m_rows.back().second;
}

const Presenter* PresenterRegistry::find(const QString& type) const
{
    for (const auto& row : m_rows)
        if (row.first == type)
            return &row.second;
    return nullptr;
}

bool PresenterRegistry::placedByPresenter(const QString& controlName) const
{
    if (m_placedStale) {
        m_placed.clear();
        for (const auto& row : m_rows)
            for (const QString& name : row.second.placedByPresenter)
                m_placed.insert(name);
        m_placedStale = false;
    }
    return m_placed.contains(controlName);
}

bool PresenterRegistry::run(const QString& type, Step step) const
{
    const Presenter* p = find(type);
    // An unbound step is an empty std::function and tests false, so it returns false instead of
    // being called.
    if (!p || !(p->*step))
        return false;
    (p->*step)();
    return true;
}

}  // namespace presenters
