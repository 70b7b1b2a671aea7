#include "exam/NewTestReset.h"

#include "exam/RouterSim.h"
#include "results/ResultFile.h"
#include "runtime/SafeFile.h"

#include <QStringList>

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

namespace {
// A stored name names a file of the folder only when it is a bare file name; anything else is
// left alone.
bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// A file name of the form the program gives result files: a result name and ".txt".
bool isResultFileName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".txt")) && RouterSim::isResultName(fileName.chopped(4));
}
}  // namespace

QString removeResultFiles(rt::Connection& db)
{
    using rt::SafeFile::Refusal;
    const rt::SafeFile::Folder folder(RouterSim::resultFolder());
    QStringList left;
    // A linked folder is named once, not once for every file it would have taken.
    if (folder.refusal() == Refusal::Link)
        left << rt::SafeFile::refusalText(Refusal::Link, folder.path()) + QStringLiteral(" No result file was removed from it.");
    rt::Recordset rs =
        db.OpenRecordset(QStringLiteral("select Simuresfilename from Simulator_Confpath where Simuresfilename<>null"));
    for (; !rs.Eof() && folder.refusal() == Refusal::None; rs.MoveNext()) {
        const QString name = rs["Simuresfilename"].toString();
        if (!isBareFileName(name))
            continue;
        const QString fileName = name + QStringLiteral(".txt");
        // One that is already gone is simply not there.
        const QString leftHere = rt::SafeFile::removalText(folder.remove(fileName), folder.pathOf(fileName));
        if (!leftHere.isEmpty())
            left << leftHere;
    }
    rs.Close();
    // The named files are gone: a file of the name form still there is named by no row. Only a
    // regular file goes (of one with a second name, only this name); anything else of the form
    // is never read as an answer and stays as it is, unnamed and unreported.
    for (const QString& fileName : folder.entryNames()) {
        if (!isResultFileName(fileName))
            continue;
        const rt::SafeFile::Removal gone = folder.remove(fileName);
        if (gone.refusal == Refusal::Unreadable)
            left << rt::SafeFile::removalText(gone, folder.pathOf(fileName));
    }
    db.Execute(QStringLiteral("update Simulator_Confpath set Simuresfilename = null"));
    return left.join(QStringLiteral("\r\n"));
}

QString removeScratchFiles()
{
    QStringList left;
    // A folder that is a link lists nothing, so nothing is removed from it.
    for (const QString& folder : {RouterSim::resultFolder(), ResultFile::resultsFolder()})
        left << rt::SafeFile::Folder(folder).removeScratchFiles();
    return left.join(QStringLiteral("\r\n"));
}

}  // namespace NewTestReset
