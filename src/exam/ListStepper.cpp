/*
 * Picks the review pass from the global review flags, builds the statement for the nearest row of
 * that pass on one side of a position, and runs it. A caller takes a Pass from activePass, turns
 * it into SQL with moveSql, then passes that SQL and the current index to firstRow.
 */
#include "exam/ListStepper.h"

#include "runtime/Database.h"
#include "shell/Module1State.h"

using namespace rt;

namespace exam {

Pass activePass(bool forward)
{
    // A bookmark review outranks every other flag.
    if (gblnRevBookmark)
        return Pass::Bookmarked;
    // Of the incorrect and unanswered flags, a forward move checks incorrect first and a backward
    // move checks unanswered first.
    if (forward) {
        if (gblnRevIncorrect)
            return Pass::Incorrect;
        if (gblnRevUnans)
            return Pass::Unanswered;
    } else {
        if (gblnRevUnans)
            return Pass::Unanswered;
        if (gblnRevIncorrect)
            return Pass::Incorrect;
    }
    // With none of the flags above set, the review after grading still narrows the walk to
    // incorrect questions.
    if (gblnRevAfterGrade)
        return Pass::Incorrect;
    return Pass::All;
}

bool filterActive() { return gblnRevBookmark || gblnRevUnans || gblnRevIncorrect || gblnRevAfterGrade; }

// Only the nearest row is ever used, so the engine stops at it: a move costs one step of the
// primary key however long the test is.
QString moveSql(Pass pass, bool forward)
{
    const char* head = nullptr;
    switch (pass) {
    case Pass::Bookmarked:
        head = forward ? "SELECT QId,[Index] FROM QuestIds where Bookmarked = 1 and [Index] > ?"
                       : "SELECT QId,[Index] FROM QuestIds where Bookmarked=1 and [Index] < ?";
        break;
    case Pass::Incorrect:
        head = forward ? "SELECT QId,[Index] FROM QuestIds where Incorrect = 1 and [Index] > ?"
                       : "SELECT QId,[Index] FROM QuestIds where Incorrect = 1 and [Index] < ?";
        break;
    case Pass::Unanswered:
        head = forward ? "SELECT QId,[Index] FROM QuestIds where Attempted = 0 and [Index] > ?"
                       : "SELECT QId,[Index] FROM QuestIds where Attempted = 0 and [Index] < ?";
        break;
    case Pass::All:
        head = forward ? "SELECT QId,Index FROM QuestIds where Index > ?" : "SELECT QId,Index  FROM QuestIds where Index < ?";
        break;
    }
    // The direction picks both the comparison and the sort order: from index 5, forward takes the
    // smallest Index above 5 and backward takes the largest below 5.
    return QString::fromLatin1(head) + (forward ? QStringLiteral(" ORDER BY Index LIMIT 1") : QStringLiteral(" ORDER BY Index desc LIMIT 1"));
}

bool firstRow(const QString& sql, int index, int& qid, int& foundIndex)
{
    // The index is bound to the statement's single placeholder; when no row is found, qid and
    // foundIndex keep whatever the caller passed in.
    Recordset rs = gconODBC->OpenRecordset(sql, {index});
    if (rs.Eof())
        return false;
    qid = rs.Fields(0).toInt();
    foundIndex = rs.Fields(1).toInt();
    return true;
}

}  // namespace exam
