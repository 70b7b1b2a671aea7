#include "shell/FrmSettings.h"

#include "runtime/Clock.h"
#include "shell/Module1.h"
#include "shell/frmMode.h"

#include <cmath>
#include <vector>

using namespace rt;

FrmSettingsWindow FrmSettings;

namespace {

// The tables a question list is taken from. The name goes into the statement text (a table
// name cannot be bound), so only these exact names are accepted.
QString sourceTable(const QString& requested)
{
    static const QString known[] = {QStringLiteral("Questions"), QStringLiteral("BookMark"),
                                    QStringLiteral("cust_ques")};
    for (const QString& name : known)
        if (requested.compare(name, Qt::CaseInsensitive) == 0)
            return name;
    throw RtError(err::OdbcCallFailed,
                  QStringLiteral("The question list cannot be taken from the table '%1'").arg(requested));
}

void setProgress(int value) { frmMode.prgMode->setValue(value); }

// The builder's writes go to disk in one commit; a failure leaves the tables as they were.
class WriteBatch {
public:
    explicit WriteBatch(Connection& c) : m_conn(c) { m_conn.beginTransaction(); }
    ~WriteBatch()
    {
        if (!m_done) {
            try {
                m_conn.rollback();
            } catch (const RtError&) {
                // The error that brought us here is the one to report.
            }
        }
    }
    void commit()
    {
        m_conn.commit();
        m_done = true;
    }

private:
    Connection& m_conn;
    bool m_done = false;
};

// Takes one of the remaining values at random and removes it, so that a draw can never pick
// the same value twice and always comes to an end.
int takeAtRandom(std::vector<int>& remaining)
{
    const std::size_t pick =
        std::min(remaining.size() - 1, (std::size_t)std::floor((double)remaining.size() * Random::Rnd()));
    const int value = remaining[pick];
    remaining[pick] = remaining.back();
    remaining.pop_back();
    return value;
}

// The Index after the last row of a test table, or 1 when it is empty.
int nextIndex(const QString& sql)
{
    Recordset rs = gconODBC->OpenRecordset(sql);
    int next = 1;
    if (!rs.Eof()) {
        rs.MoveLast();
        next = rs["Index"].toInt() + 1;
    }
    rs.Close();
    return next;
}

int countOf(const QString& sql, const Params& params)
{
    Recordset rs = gconODBC->OpenRecordset(sql, params);
    const int n = rs.Eof() ? 0 : rs.Fields(0).toInt();
    rs.Close();
    return n;
}

}  // namespace

FrmSettingsWindow::FrmSettingsWindow() : Form(QStringLiteral("FrmSettings")) {}

void FrmSettingsWindow::createControls()
{
    setCaption(QStringLiteral("Settings"));
    setDesignClientSize(10800, 7335);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    setFormFont(QStringLiteral("Book Antiqua"), 9.75);

    auto* back = design(cmdBack, "cmdBack", nullptr, 4680, 6480, 1455, 375);
    back->setFont(QStringLiteral("Book Antiqua"), 11.25);
    back->setCaption(QStringLiteral(" &Back"));
    back->Click = [this] { cmdBack_Click(); };
}

void FrmSettingsWindow::cmdBack_Click()
{
    frmMode.Load();
    frmMode.Show();
    rt::Unload(*this);
}

void FrmSettingsWindow::Form_QueryUnload(int&, int unloadMode)
{
    if (unloadMode == vbFormControlMenu) {
        frmMode.Load();
        frmMode.Show();
    }
}

int FrmSettingsWindow::FetchQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns,
                                  int intStartInd)
{
    const QString table = sourceTable(strTblName);
    std::vector<int> block;
    if (blnRandQuest)
        block = drawBounds(table, intMaxQuests, intStartInd);

    WriteBatch batch(*gconODBC);
    const int written = blnRandQuest ? drawQuestions(table, intMaxQuests, std::move(block))
                                     : copyQuestions(table, intMaxQuests, intStartInd);
    RandAns(blnRandAns);
    batch.commit();

    gintQuestCount = written;
    setProgress(9);
    return written;
}

std::vector<int> FrmSettingsWindow::drawBounds(const QString& table, int intMaxQuests, int intStartInd)
{
    setProgress(2);

    // The block runs from position intStartInd (1-based, in QId order) for intMaxQuests rows, or
    // to the last row for the Final Exam; a block that runs past the end of the table stops there.
    std::vector<int> block;
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId FROM ") + table + QStringLiteral(" Order By QId "));
    const int rows = rs.RecordCount();
    const int lowerPos = std::max(0, intStartInd - 1);
    int upperPos = std::min(rows - 1, lowerPos + std::max(0, intMaxQuests - 1));
    if (gblnFinalExam) {
        upperPos = rows - 1;
        gblnFinalExam = false;
    }
    // A question listed twice in the table is one question of the block.
    for (int pos = 0; !rs.Eof() && pos <= upperPos; ++pos, rs.MoveNext()) {
        if (pos < lowerPos || rs["QId"].IsNull())
            continue;
        const int qid = rs["QId"].toInt();
        if (block.empty() || block.back() != qid)
            block.push_back(qid);
    }
    rs.Close();

    setProgress(3);
    setProgress(4);
    setProgress(5);
    return block;
}

int FrmSettingsWindow::drawQuestions(const QString& table, int intMaxQuests, std::vector<int> remaining)
{
    int index = nextIndex(QStringLiteral("SELECT Index FROM QuestIds order by Index "));
    const QString inTable = QStringLiteral("SELECT Count (*) FROM ") + table + QStringLiteral(" where QId = ? ");
    const QString diffLevel = QStringLiteral("SELECT DiffLevel FROM ") + table + QStringLiteral(" where QId = ? ");
    int written = 0;
    // The first draw always happens; the draw ends when enough questions are in the list or
    // when the block has no question left to give.
    do {
        if (remaining.empty())
            break;
        const int candidate = takeAtRandom(remaining);
        if (countOf(inTable, {candidate}) == 0)
            continue;
        if (countOf(QStringLiteral("SELECT Count (*) FROM QuestIds where QId = ? "), {candidate}) != 0)
            continue;
        if (gblnExamMode) {
            Recordset lvl = gconODBC->OpenRecordset(diffLevel, {candidate});
            // A question without a difficulty level stores an empty text.
            const QString level = lvl.Eof() ? QString() : lvl["DiffLevel"].toString();
            lvl.Close();
            gconODBC->Execute(QStringLiteral("INSERT INTO QuestIds (Index,QId,DiffLvl) VALUES (?,?,?)"),
                              {index, candidate, level.isNull() ? QStringLiteral("") : level});
        } else {
            gconODBC->Execute(QStringLiteral("INSERT INTO QuestIds (Index,QId) VALUES (?,?)"), {index, candidate});
        }
        ++index;
        ++written;
    } while (written < intMaxQuests);
    return written;
}

int FrmSettingsWindow::copyQuestions(const QString& table, int intMaxQuests, int intStartInd)
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT QId FROM ") + table + QStringLiteral(" Order By QId "));
    const int lowerPos = std::max(0, intStartInd - 1);
    for (int pos = 0; pos < lowerPos && !rs.Eof(); ++pos)
        rs.MoveNext();
    int index = 0;
    int written = 0;
    bool havePrevious = false;
    int previous = 0;
    while (!rs.Eof()) {
        // A question listed twice in the table (or a row without one) is not asked twice.
        if (!rs["QId"].IsNull() && !(havePrevious && rs["QId"].toInt() == previous)) {
            previous = rs["QId"].toInt();
            havePrevious = true;
            ++index;
            gconODBC->Execute(QStringLiteral("INSERT INTO QuestIds (Index,QId) VALUES (?,?)"), {index, previous});
            ++written;
            if (written >= intMaxQuests)
                break;
        }
        rs.MoveNext();
    }
    rs.Close();
    return written;
}

void FrmSettingsWindow::RandAns(bool blnRandAns)
{
    Recordset quest = gconODBC->OpenRecordset(QStringLiteral("SELECT QId FROM QuestIds order by Index "));
    const QString options = QStringLiteral("SELECT Index FROM Answers where QId = ? order by Index  ");
    const QString insert = QStringLiteral("INSERT INTO AnsIds (Index,AnsId,Qid) VALUES (?,?,?)");

    if (!blnRandAns) {
        int index = 0;
        while (!quest.Eof()) {
            const int qid = quest["qid"].toInt();
            Recordset opt = gconODBC->OpenRecordset(options, {qid});
            while (!opt.Eof()) {
                ++index;
                gconODBC->Execute(insert, {index, opt["Index"].toInt(), qid});
                opt.MoveNext();
            }
            opt.Close();
            quest.MoveNext();
        }
        quest.Close();
        return;
    }

    int index = nextIndex(QStringLiteral("SELECT Index FROM AnsIds order by Index "));
    while (!quest.Eof()) {
        const int qid = quest["qid"].toInt();
        std::vector<int> remaining;
        Recordset opt = gconODBC->OpenRecordset(options, {qid});
        while (!opt.Eof()) {
            remaining.push_back(opt["Index"].toInt());
            opt.MoveNext();
        }
        opt.Close();
        const int n = (int)remaining.size();
        int written = 0;
        while (written < n && !remaining.empty()) {
            const int candidate = takeAtRandom(remaining);
            if (countOf(QStringLiteral("SELECT Count (*) FROM Answers where Index = ? and QId = ? "), {candidate, qid}) == 0)
                continue;
            if (countOf(QStringLiteral("SELECT Count (*) FROM AnsIds where AnsId = ? and QId = ? "), {candidate, qid}) != 0)
                continue;
            gconODBC->Execute(insert, {index, candidate, qid});
            ++index;
            ++written;
        }
        quest.MoveNext();
    }
    quest.Close();
}
