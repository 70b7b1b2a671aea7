/*
 * Question state is read and written through the global connection gconODBC and the question id
 * gintQId. Alongside that are helpers that touch neither.
 */
#include "presenters/QuestionBasics.h"

#include "shell/Module1State.h"

#include <algorithm>
#include <cmath>

namespace presenters {

using rt::Recordset;

void SetAttempted()
{
    gconODBC->Execute(QStringLiteral("update QuestIds set Attempted=1 where Qid=?"), {gintQId});
}

bool readOnlyMode() { return gblnSavedResRev || gblnRevAfterGrade; }

QString labelText(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&&"));
    return out;
}

QString questionText(int qid)
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("SELECT Categories.CatName, Questions.QName, Questions.DiffLevel, "
                       "Questions.QType,Questions.ExhibitPath,Questions.Expln FROM Categories INNER JOIN "
                       "Questions ON Categories.Index = Questions.CatInd where Questions.QId = ? "),
        {qid});
    const QString text = rs.Eof() ? QString() : rs["QName"].toString();
    rs.Close();
    return text;
}

QString trimBlanks(const QString& s)
{
    int from = 0, to = (int)s.size();
    // Only the space character U+0020 is trimmed; a string of blanks alone makes from meet to and
    // gives an empty result.
    while (from < to && s[from] == u' ')
        ++from;
    while (to > from && s[to - 1] == u' ')
        --to;
    return s.mid(from, to - from);
}

int wholeTwips(double twips)
{
    // NaN and infinities give 0 rather than reaching the clamp.
    if (!std::isfinite(twips))
        return 0;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4; 40000.0 is held at 32767.
    return (int)std::clamp(std::nearbyint(twips), -32768.0, 32767.0);
}

}  // namespace presenters
