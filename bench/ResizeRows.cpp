#include "ResizeRows.h"

#include "BenchSupport.h"

#include "exam/frmExam.h"
#include "presenters/QuestionTypes.h"
#include "runtime/Database.h"
#include "runtime/Form.h"
#include "shell/FrmSettings.h"
#include "shell/Module1State.h"

#include <sqlite3.h>

#include <QFile>
#include <QMainWindow>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <map>

using namespace rt;

namespace bench {

namespace {

// Each question's text and the texts its type's tables hold for it that the exam window shows;
// only the rows of its own type exist for a question, so the sums never mix two types. The
// blanks' answers of a fill-in question are not shown, and a matching or router-simulation
// question shows only its text there (its own window shows the rest).
const char* const kLongestSql = R"(
SELECT QType, QId, characters FROM (
  SELECT QType, QId, characters,
         row_number() OVER (PARTITION BY upper(QType) ORDER BY characters DESC, QId) AS place
  FROM (
    SELECT q.QType AS QType, q.QId AS QId,
           length(coalesce(q.QName, '')) + coalesce(a.n, 0) + coalesce(d.n, 0) + coalesce(d1.n, 0)
           + coalesce(nq.n, 0) + coalesce(na.n, 0) + coalesce(tm.n, 0) + coalesce(ts.n, 0) + coalesce(ta.n, 0)
           + coalesce(sm.n, 0) + coalesce(ss.n, 0) + coalesce(sa.n, 0) AS characters
    FROM Questions q
    LEFT JOIN (SELECT QId, total(length(Answer)) AS n FROM Answers GROUP BY QId) a ON a.QId = q.QId
    LEFT JOIN (SELECT QID, total(length(Answer)) AS n FROM dragdroptype GROUP BY QID) d ON d.QID = q.QId
    LEFT JOIN (SELECT QID, total(length(Answer)) AS n FROM DragDropType1 GROUP BY QID) d1 ON d1.QID = q.QId
    LEFT JOIN (SELECT Qid, total(length(NodeName)) AS n FROM NodeQus GROUP BY Qid) nq ON nq.Qid = q.QId
    LEFT JOIN (SELECT Qid, total(length(NodeAnswer)) AS n FROM NodeAns GROUP BY Qid) na ON na.Qid = q.QId
    LEFT JOIN (SELECT Qid, total(length(ScenarioText)) AS n FROM Testlet_Scmqus GROUP BY Qid) tm ON tm.Qid = q.QId
    LEFT JOIN (SELECT Qid, total(length(SubQname)) AS n FROM Testlet_ScsubQus GROUP BY Qid) ts ON ts.Qid = q.QId
    LEFT JOIN (SELECT Qid, total(length(Answer)) AS n FROM Testlet_ScAns GROUP BY Qid) ta ON ta.Qid = q.QId
    LEFT JOIN (SELECT Qid, total(length(QName)) AS n FROM Simlet_Mqus GROUP BY Qid) sm ON sm.Qid = q.QId
    LEFT JOIN (SELECT Qid, total(length(SubQname)) AS n FROM Simlet_SubQus GROUP BY Qid) ss ON ss.Qid = q.QId
    LEFT JOIN (SELECT Qid, total(length(Answer)) AS n FROM Simlet_Ans GROUP BY Qid) sa ON sa.Qid = q.QId))
WHERE place = 1)";

// The question types in the order the benchmark lists them.
const QLatin1String kKinds[] = {qtype::kSingle,   qtype::kMultiple,    qtype::kDragText, qtype::kDragPicture,
                                qtype::kFillText, qtype::kFillPicture, qtype::kHotspot,  qtype::kTree,
                                qtype::kTestlet,  qtype::kSimlet,      qtype::kMatching, qtype::kRouterSim};

}  // namespace

std::vector<LongestQuestion> longestOfEachKind(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kLongestSql, -1, &st, nullptr) != SQLITE_OK)
        roadFailed(QStringLiteral("cannot choose the longest questions: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    std::map<QString, LongestQuestion> byKind;
    while (sqlite3_step(st) == SQLITE_ROW) {
        LongestQuestion q;
        q.kind = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toUpper();
        q.qid = sqlite3_column_int64(st, 1);
        q.characters = sqlite3_column_int64(st, 2);
        byKind[q.kind] = q;
    }
    sqlite3_finalize(st);
    std::vector<LongestQuestion> out;
    for (const QLatin1String& kind : kKinds)
        if (const auto it = byKind.find(kind); it != byKind.end())
            out.push_back(it->second);
    return out;
}

void writeScreenConfig(const QString& path, QSize screen)
{
    const QJsonObject one{{QStringLiteral("name"), QStringLiteral("resize")},
                          {QStringLiteral("x"), 0},
                          {QStringLiteral("y"), 0},
                          {QStringLiteral("width"), screen.width()},
                          {QStringLiteral("height"), screen.height()},
                          {QStringLiteral("logicalDpi"), 96},
                          {QStringLiteral("logicalBaseDpi"), 96},
                          {QStringLiteral("dpr"), 1}};
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{one}}}).toJson()) < 0)
        roadFailed(QStringLiteral("cannot write %1").arg(path));
}

ResizeSteps resizeSteps(const LongestQuestion& q)
{
    const QString head = QStringLiteral("resize at %1 x %2, longest %3 (QId %4)")
                             .arg(kResizeScreen.width())
                             .arg(kResizeScreen.height())
                             .arg(q.kind)
                             .arg(q.qid);
    return {head + QStringLiteral(": maximise + restore"), QStringLiteral("  maximise, ") + q.kind,
            QStringLiteral("  restore, ") + q.kind};
}

bool dragged(const LongestQuestion& q)
{
    return q.kind == qtype::kSingle || q.kind == qtype::kTestlet || q.kind == qtype::kSimlet;
}

DragSteps dragSteps(const LongestQuestion& q)
{
    const QString head = QStringLiteral("drag %1 x %2 to %3 x %4, longest %5 (QId %6)")
                             .arg(kDragFrom.width())
                             .arg(kDragFrom.height())
                             .arg(kDragTo.width())
                             .arg(kDragTo.height())
                             .arg(q.kind)
                             .arg(q.qid);
    return {head + QStringLiteral(": each size"), QStringLiteral("  then the size settles, ") + q.kind};
}

namespace {

QSize dragSize(int i)
{
    const auto between = [i](int from, int to) { return from + (int)std::lround(double(to - from) * i / (kDragSizes - 1)); };
    return {between(kDragFrom.width(), kDragTo.width()), between(kDragFrom.height(), kDragTo.height())};
}

// The window sized as the window system sizes it, and the event loop's turn after it.
void sizeWindow(QSize size)
{
    frmExam.window()->resize(size);
    settle();
}

// The window's frame dragged from the drag's first size to its last, one resize event at a time,
// and then left still until its size settles. The window starts from the first size, settled,
// as a candidate's drag starts from a window that stands still; it ends back where it was.
void dragOnce(const DragSteps& steps, const StepRunner& step)
{
    const QSize opening = frmExam.window()->size();
    sizeWindow(dragSize(0));
    frmExam.sizeSettleTimer().fire();
    settle();
    for (int i = 1; i < kDragSizes; ++i)
        step(steps.each, [i] { frmExam.window()->resize(dragSize(i)); });
    step(steps.settles, [] { frmExam.sizeSettleTimer().fire(); });
    sizeWindow(opening);
    frmExam.sizeSettleTimer().fire();
    settle();
    if (frmExam.window()->size() != opening)
        roadFailed(QStringLiteral("the exam window did not go back to its size"));
}

}  // namespace

void resizeEachKind(const std::vector<LongestQuestion>& questions, int runs, const StepRunner& warmUp,
                    const StepRunner& timed)
{
    // Set-up, not timed: the pool holds exactly these questions.
    gconODBC->Execute(QStringLiteral("delete * from Cust_Ques"));
    for (const LongestQuestion& q : questions)
        gconODBC->Execute(QStringLiteral("insert into Cust_Ques (Qid) values (?)"), {q.qid});

    // The customisation window opens over the settings; closed, it leaves the pool as it is.
    modalscript::onNextModal([](Form& custom) { custom.userClose(); });
    click(FrmSettings.optCustom.operator->(), "Customize Questions");
    settle();
    click(FrmSettings.cmdNext.operator->(), "settings Next");
    settle();
    if (!frmExam.isLoaded() || !frmExam.Visible() || gintQuestCount != (int)questions.size())
        roadFailed(QStringLiteral("the Learn Mode test of the longest questions did not open"));

    std::map<long long, const LongestQuestion*> byId;
    for (const LongestQuestion& q : questions)
        byId[q.qid] = &q;
    for (size_t shown = 0; shown < questions.size(); ++shown) {
        if (shown > 0) {
            click(frmExam.cmdnext.operator->(), "Next");
            settle();
        }
        const auto on = byId.find(gintQId);
        if (on == byId.end())
            roadFailed(QStringLiteral("the question on screen, %1, is not one of the test's").arg(gintQId));
        const ResizeSteps steps = resizeSteps(*on->second);
        for (int run = -1; run < runs; ++run) {
            const StepRunner& step = run < 0 ? warmUp : timed;
            step(steps.maximise, [] { frmExam.setWindowState(vbMaximized); });
            if (frmExam.WindowState() != vbMaximized)
                roadFailed(QStringLiteral("the exam window is not maximised"));
            step(steps.restore, [] { frmExam.setWindowState(vbNormal); });
        }
        if (!dragged(*on->second))
            continue;
        const DragSteps drag = dragSteps(*on->second);
        for (int run = -1; run < runs; ++run)
            dragOnce(drag, run < 0 ? warmUp : timed);
    }
}

}  // namespace bench
