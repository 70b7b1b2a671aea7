/*
 * Keeps code/function pairs in construction order. bind replaces the function of the first equal
 * code or appends a new row. present and hasPresenter both go through find, and both treat an
 * empty function as no presenter.
 */
#include "presenters/PresenterTable.h"

namespace presenters {

PresenterTable::PresenterTable(std::initializer_list<QString> codes)
{
    for (const QString& c : codes)
        m_rows.emplace_back(c, nullptr);
}

void PresenterTable::bind(const QString& code, std::function<void()> present)
{
    for (auto& row : m_rows)
        if (row.first == code) {
            row.second = std::move(present);
            return;
        }
    m_rows.emplace_back(code, std::move(present));
}

const std::pair<QString, std::function<void()>>* PresenterTable::find(const QString& type) const
{
    for (const auto& row : m_rows)
        if (row.first == type)
            return &row;
    return nullptr;
}

bool PresenterTable::hasPresenter(const QString& type) const
{
    const auto* row = find(type);
    // A code listed in the constructor but never bound holds an empty function, so it counts as
    // having no presenter.
    return row && row->second;
}

bool PresenterTable::present(const QString& type) const
{
    const auto* row = find(type);
    if (!row || !row->second)
        return false;
    row->second();
    return true;
}

}  // namespace presenters
