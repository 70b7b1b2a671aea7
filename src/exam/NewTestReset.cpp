#include "exam/NewTestReset.h"

namespace NewTestReset {

const std::vector<const char*>& statements()
{
    // Each column is looked up through its table's question-id index: the work is that of the
    // test's rows.
    static const std::vector<const char*> list = {
        "DELETE * from AnsSelected",
        "UPDATE DragNDrop SET AnsRand  = 0,AnsSel = 0 where QId in (select QId from QuestIds)",
        "UPDATE Simulator_commands SET CmdTyped  = 0 where QId in (select QId from QuestIds)",
        "UPDATE dragdroptype SET AnsRnd  = 0,AnsSel = 0 where QID in (select QId from QuestIds)",
        "update DragDropType1 set AnsRnd=0,AnsSel=0 where QID in (select QId from QuestIds)",
        "update FillNblankType1 set AnsSel=Null where QID in (select QId from QuestIds)",
        "update FillNBlankType2 set AnsSel=Null where QID in (select QId from QuestIds)",
        "Delete * from HsIconCoord",
        "Delete * from TvwAnsSelected",
        "update Testlet_ScAns set AnsSel=0 where Qid in (select QId from QuestIds)",
        "update Testlet_ScsubQus set score=0 where Qid in (select QId from QuestIds)",
        "update Simlet_Ans set Anssel=0 where Qid in (select QId from QuestIds)",
        "update Simlet_SubQus set Score=0 where Qid in (select QId from QuestIds)",
    };
    return list;
}

void run(rt::Connection& db)
{
    for (const char* sql : statements())
        db.Execute(QString::fromLatin1(sql));
}

}  // namespace NewTestReset
