// Writing the database: see BankWriter.h.
#include "BankWriter.h"

#include <sqlite3.h>

#include <QFile>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace makebank {

namespace {

// Pixel sizes and offsets from the bank are scaled by 15 before they are stored, so a 64-pixel
// picture edge is written as 960.0.
constexpr int kTwipsPerPixel = 15;

// ---------------------------------------------------------------------------------------------
// Writing the database.

class Statement {
public:
    // The SQL text is prepared once and reused for every row. A prepare failure throws with the
    // SQLite message and the text itself.
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw BankError(std::string("prepare failed: ") + sqlite3_errmsg(db) + " in " + sql);
    }
    // The statement is finalized exactly once, in the destructor. Copying is deleted because a
    // copy would finalize the same handle a second time.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Each value binds to placeholder i + 1 in list order. A null QVariant binds NULL, Int and
    // LongLong bind an integer, Double binds a real, and every other type binds its string form as
    // UTF-8 text. The statement is stepped once and must report SQLITE_DONE, since only INSERTs
    // are run here; anything else throws.
    void run(const std::vector<QVariant>& values)
    {
        for (int i = 0; i < int(values.size()); ++i) {
            const QVariant& v = values[size_t(i)];
            if (v.isNull()) {
                sqlite3_bind_null(m_stmt, i + 1);
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
            } else if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
            } else {
                // The UTF-8 buffer dies at the end of this iteration, so SQLITE_TRANSIENT makes
                // SQLite take its own copy during the bind call.
                const QByteArray utf8 = v.toString().toUtf8();
                sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_DONE)
            throw BankError(std::string("insert failed: ") + sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
        // Reset and cleared bindings let the next run start from a fresh statement. A later run
        // that passes fewer values sees NULL in the remaining slots, not values left over from
        // this row.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// sqlite3_exec runs every semicolon-separated statement in the text. That is how the whole schema
// file, and the paired AdminConfig/AdminDef updates, go through in one call. The error text is
// freed before the throw.
void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw BankError("SQL failed: " + msg);
    }
}

// The result is a double, so Statement::run binds it as a real.
QVariant twips(int pixels) { return double(pixels * kTwipsPerPixel); }
// An empty list is stored as the literal "NA". Otherwise the lines are joined with kCrLf.
QVariant orNA(const QStringList& lines) { return lines.isEmpty() ? QVariant("NA") : QVariant(lines.join(kCrLf)); }

class Writer {
public:
    // Every insert is prepared up front. If the schema lacks any of these tables, construction
    // throws before a single row is written. Columns with fixed values (0, 1, NULL) are written
    // into the SQL and are not bound.
    Writer(sqlite3* db, Drills& drills)
        : m_drills(drills),
          m_category(db, "INSERT INTO Categories (\"Index\", CatName) VALUES (?, ?)"),
          m_question(db, "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          m_answer(db, "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (?, ?, ?, ?)"),
          m_dragNDrop(db, "INSERT INTO DragNDrop (\"Index\", QId, Question, Answer, AnsSel, AnsRand) "
                          "VALUES (?, ?, ?, ?, 0, 0)"),
          m_dragText(db, "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) "
                         "VALUES (?, ?, ?, 1, ?, 0, 0)"),
          m_dragPicture(db, "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, "
                            "AnsSel) VALUES (?, ?, ?, 1, ?, 0, 0)"),
          m_coordinates(db, "INSERT INTO coordinates (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                            "VALUES (?, ?, 1, ?, ?, ?, ?)"),
          m_imagePath(db, "INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (?, ?)"),
          m_fillText(db, "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) "
                         "VALUES (?, ?, ?, 1, NULL)"),
          m_fillPicture(db, "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) "
                            "VALUES (?, ?, ?, 1, NULL)"),
          m_coordinates1(db, "INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                             "VALUES (?, ?, 1, ?, ?, ?, ?)"),
          m_imgCoord(db, "INSERT INTO ImgCoord (Qid, CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight, CtlPath) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          m_nodeQus(db, "INSERT INTO NodeQus (Qid, Nodeid, Parentnodeid, NodeName) VALUES (?, ?, ?, ?)"),
          m_nodeAns(db, "INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, ?, ?, ?)"),
          m_testlet(db, "INSERT INTO Testlet_Scmqus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (?, ?, ?, ?)"),
          m_testletSub(db, "INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (?, ?, ?, ?, 0)"),
          m_testletAns(db, "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns, AnsSel) "
                           "VALUES (?, ?, ?, ?, ?, 0)"),
          m_simlet(db, "INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (?, ?, ?, ?)"),
          m_simletSub(db, "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (?, ?, ?, ?, 0)"),
          m_simletAns(db, "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns, AnsSel) "
                          "VALUES (?, ?, ?, ?, ?, 0)"),
          m_simCommand(db, "INSERT INTO Simulator_commands (\"Index\", QId, Command, CmdPmt, DevName, Response, ResPmt, "
                           "CmdVal1, CmdVal2, CmdVal3, CmdVal4, CmdTyped) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
          m_simConf(db, "INSERT INTO Simulator_Confpath (Qid, Exp_Conf, Simuqname, Simuresfilename) "
                        "VALUES (?, ?, ?, NULL)"),
          m_consoleCommand(db, "INSERT INTO SimCommands (\"Index\", QId, Command, Response, ResPmt, CmdPmt, DevName, "
                               "CmdTyped) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
          m_consoleValue(db, "INSERT INTO SimCmdValues (CmdInd, CmdVal) VALUES (?, ?)")
    {
    }

    // Categories are written in the order given, each with its own index as the key.
    void categories(const std::vector<Category>& cats)
    {
        for (const Category& c : cats)
            m_category.run({c.index, c.name});
    }

    // The fewest options the choice questions still to come can do with (their correct ones and
    // one wrong one each), so that option ids stay 16-bit.
    void setChoiceReserve(int fewestOptions) { m_reserve = fewestOptions; }
    // The count of correct options plus one. For example, 2 correct out of 5 options gives 3.
    static int fewestOptions(const Question& q)
    {
        return int(std::count_if(q.options.begin(), q.options.end(), [](const Option& o) { return o.correct; })) + 1;
    }

    // qid must not pass kMaxId. The Questions row goes first, with an empty explanation stored as
    // "NA"; then the type selects which tables get the detail rows. A type that matches none of
    // the branches gets only its Questions row.
    void question(int qid, const Question& q)
    {
        if (qid > kMaxId)
            throw BankError("more questions than 16-bit question ids allow");
        m_question.run({qid, q.qname(), q.type, q.level, q.category, q.exhibit, orNA(q.expl)});
        const QString& t = q.type;
        if (t == qtype::kSingle || t == qtype::kMultiple)
            choice(qid, q);
        else if (t == qtype::kMatching)
            matching(qid, q);
        else if (t == qtype::kDragText)
            dragText(qid, q);
        else if (t == qtype::kDragPicture)
            dragPicture(qid, q);
        else if (t == qtype::kFillText)
            fillText(qid, q);
        else if (t == qtype::kFillPicture)
            fillPicture(qid, q);
        else if (t == qtype::kHotspot)
            hotspot(qid, q);
        else if (t == qtype::kTree)
            tree(qid, q);
        else if (t == qtype::kTestlet)
            testlet(qid, q);
        else if (t == qtype::kSimlet)
            simlet(qid, q);
        else if (t == qtype::kRouterSim)
            simulation(qid, q);
    }

    // Set once some choice question is still over the id budget after being trimmed to a single
    // wrong option.
    bool overBudget() const { return m_overBudget; }

private:
    // Stored option order is the order of an Exam Mode test: shuffled once here.
    std::vector<Option> shuffled(std::vector<Option> options)
    {
        // The copy is shuffled by drills and returned, so the Question's own option order is left
        // unchanged.
        m_drills.shuffle(options);
        return options;
    }

    // writeDatabase must call setChoiceReserve first, with the sum of fewestOptions over all
    // choice questions. This question's own fewest count is still inside m_reserve when the share
    // is computed and is subtracted afterwards. If m_reserve is 0, max(1, ...) keeps the division
    // defined and the share effectively has no limit.
    void choice(int qid, const Question& q)
    {
        std::vector<Option> options = q.options;
        const int fewest = fewestOptions(q);
        // A fair share of the option ids left, so that a large bank trims its questions evenly
        // instead of leaving the last ones with two options.
        const double left = double(kMaxId - m_nextAnswer + 1);
        // Worked example: 1000 ids left, a reserve of 500 and fewest 3 give share = round(1000 * 3
        // / 500) = 6 options at most, and never fewer than fewest.
        const int share = std::max(fewest, int(left * fewest / std::max(1, m_reserve) + 0.5));
        m_reserve -= fewest;
        // Keep every correct option and at least one wrong one; drop wrong ones while the
        // questions still to come would otherwise run out of option ids.
        while (int(options.size()) > share || m_nextAnswer + int(options.size()) - 1 + m_reserve > kMaxId) {
            auto wrong = std::find_if(options.rbegin(), options.rend(), [](const Option& o) { return !o.correct; });
            const auto wrongCount = std::count_if(options.begin(), options.end(), [](const Option& o) { return !o.correct; });
            if (wrong == options.rend() || wrongCount <= 1) {
                // Only one wrong option remains, so trimming stops. The flag is raised only if the
                // budget is still exceeded.
                m_overBudget = m_overBudget || m_nextAnswer + int(options.size()) - 1 + m_reserve > kMaxId;
                break;
            }
            // std::next(wrong).base() turns the reverse iterator into a forward iterator to the
            // same element, which erase needs.
            options.erase(std::next(wrong).base());
        }
        // Answer ids run consecutively across all choice questions in the order they are written,
        // not per question.
        for (const Option& o : shuffled(options))
            m_answer.run({m_nextAnswer++, qid, o.text, o.correct ? 1 : 0});
    }

    // Pairs are stored in authored order under a DragNDrop index that runs across all matching
    // questions.
    void matching(int qid, const Question& q)
    {
        for (const auto& p : q.pairs)
            m_dragNDrop.run({m_nextPair++, qid, p.first, p.second});
    }

    // Rows 1..n belong to the blanks or targets in order (each is its own correct option);
    // the extra options follow without a target.
    void dragRows(Statement& st, int qid, const QStringList& answers, const QStringList& extras)
    {
        int n = 0;
        for (const QString& a : answers) {
            ++n;
            st.run({qid, n, a, n});
        }
        for (const QString& e : extras)
            st.run({qid, ++n, e, 0});
    }

    void dragText(int qid, const Question& q) { dragRows(m_dragText, qid, q.blanks(), q.extras); }

    // The SQL column order is CtlTop, CtlLeft, CtlHeight, CtlWidth. left and top are passed
    // already in twips; only the picture size is converted from pixels.
    void pictureRow(Statement& st, int qid, const Question& q, int left, int top)
    {
        st.run({qid, "PictureBox", double(top), double(left), twips(q.pictureSize.height()), twips(q.pictureSize.width())});
    }

    // One image path row, the picture box at left 1080 and top 960, then one Label row per target.
    // The targets' answers become drop rows 1..n in target order, followed by the extras.
    void dragPicture(int qid, const Question& q)
    {
        m_imagePath.run({qid, q.picture});
        pictureRow(m_coordinates, qid, q, 1080, 960);
        QStringList answers;
        for (const Target& t : q.targets) {
            m_coordinates.run({qid, "Label", twips(t.r.y), twips(t.r.x), twips(t.r.h), twips(t.r.w)});
            answers << t.answer;
        }
        dragRows(m_dragPicture, qid, answers, q.extras);
    }

    // Blanks are numbered from 1 in order. No extras are written for this type.
    void fillText(int qid, const Question& q)
    {
        int n = 0;
        for (const QString& b : q.blanks())
            m_fillText.run({qid, ++n, b});
    }

    // Same layout as dragPicture, but the picture goes at left 480 and top 840. Each target gets a
    // TextBox row in Coordinates1 and a numbered answer, and no extras are written.
    void fillPicture(int qid, const Question& q)
    {
        m_imagePath.run({qid, q.picture});
        pictureRow(m_coordinates1, qid, q, 480, 840);
        int n = 0;
        for (const Target& t : q.targets) {
            m_coordinates1.run({qid, "TextBox", twips(t.r.y), twips(t.r.x), twips(t.r.h), twips(t.r.w)});
            m_fillPicture.run({qid, ++n, t.answer});
        }
    }

    // ImgCoord lists Left, Top, Width, Height. The picture sits at left 1320 and top 840. q.zone
    // must hold a value, because it is dereferenced without a check.
    void hotspot(int qid, const Question& q)
    {
        m_imgCoord.run({qid, "PictureBox", 1320.0, 840.0, twips(q.pictureSize.width()), twips(q.pictureSize.height()),
                        q.picture});
        // The answer zone keeps its right and bottom edges where the picture keeps its size.
        const Rect& z = *q.zone;
        // Worked example: a zone with x 10, y 20, w 30, h 40 is stored as 150, 300, 600, 900.
        m_imgCoord.run({qid, "Image", twips(z.x), twips(z.y), twips(z.x + z.w), twips(z.y + z.h), "NA"});
    }

    void tree(int qid, const Question& q)
    {
        // Nodes are stored in authored order with their own id and parent id.
        for (const TreeNode& n : q.nodes)
            m_nodeQus.run({qid, n.id, n.parent, n.name});
        // The list beside the tree shows the items in table order: shuffled, or it would give
        // the answer away.
        std::vector<TreeItem> items = q.items;
        m_drills.shuffle(items);
        int id = 0;
        for (const TreeItem& i : items)
            m_nodeAns.run({qid, ++id, i.text, i.node});
    }

    // Sub-question ids restart at 1 for each question, and answer ids restart at 1 for each
    // sub-question after the shuffle. testletOrder picks between the two column orders of the sub
    // tables. Unlike choice questions, these options are never trimmed.
    void subQuestions(int qid, const Question& q, Statement& sub, Statement& ans, bool testletOrder)
    {
        int subId = 0;
        for (const SubQuestion& s : q.subs) {
            ++subId;
            if (testletOrder)
                sub.run({subId, s.text, s.type, qid});
            else
                sub.run({qid, subId, s.text, s.type});
            int ansId = 0;
            for (const Option& o : shuffled(s.options))
                ans.run({qid, subId, ++ansId, o.text, o.correct ? 1 : 0});
        }
    }

    void testlet(int qid, const Question& q)
    {
        // An empty picture is stored as "NA" in Exp_Path. NoofQus is the number of sub-questions.
        m_testlet.run({qid, q.scenario.join(kCrLf), int(q.subs.size()), q.picture.isEmpty() ? "NA" : q.picture});
        subQuestions(qid, q, m_testletSub, m_testletAns, true);
    }

    void simlet(int qid, const Question& q)
    {
        m_simlet.run({qid, q.scenario.join(kCrLf), orNA(q.conf), int(q.subs.size())});
        subQuestions(qid, q, m_simletSub, m_simletAns, false);
    }

    // Every step goes into Simulator_commands under an index that runs across questions. Only the
    // first step at each distinct prompt also goes into SimCommands. For example, prompts A, B, A
    // give console rows for steps 1 and 2 only.
    void simulation(int qid, const Question& q)
    {
        m_simConf.run({qid, orNA(q.conf), q.task.join(kCrLf)});
        QSet<QString> prompts;
        for (const Step& s : q.steps) {
            std::vector<QVariant> row{m_nextStep++, qid, s.command, s.prompt, s.device, s.response, s.promptAfter};
            // Exactly four value columns are written: missing ones are filled with "NA" and values
            // past the fourth are left out here. SimCmdValues still gets all of them, without
            // padding.
            for (int i = 0; i < 4; ++i)
                row.push_back(i < s.values.size() ? s.values[i] : QString("NA"));
            m_simCommand.run(row);
            // The console simulator expects the first command listed at a prompt, so it gets the
            // steps up to the first prompt that comes back.
            if (prompts.contains(s.prompt))
                continue;
            prompts.insert(s.prompt);
            const int index = m_nextConsole++;
            m_consoleCommand.run({index, qid, s.command, s.response, s.promptAfter, s.prompt, s.device});
            for (const QString& v : s.values)
                m_consoleValue.run({index, v});
        }
    }

    Drills& m_drills;
    int m_nextAnswer = 1, m_nextPair = 1, m_nextStep = 1, m_nextConsole = 1;
    int m_reserve = 0;
    bool m_overBudget = false;
    Statement m_category, m_question, m_answer, m_dragNDrop, m_dragText, m_dragPicture, m_coordinates,
        m_imagePath, m_fillText, m_fillPicture, m_coordinates1, m_imgCoord, m_nodeQus, m_nodeAns, m_testlet,
        m_testletSub, m_testletAns, m_simlet, m_simletSub, m_simletAns, m_simCommand, m_simConf, m_consoleCommand,
        m_consoleValue;
};

// The whole file is read as UTF-8. A file that cannot be opened throws.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw BankError(("cannot read " + path).toStdString());
    return QString::fromUtf8(f.readAll());
}

}  // namespace

// The schema runs before BEGIN; every row after that, plus the exam count, sits in one
// transaction. If anything throws, the handle is closed without COMMIT, so SQLite rolls those rows
// back and the file is left with only the schema.
void writeDatabase(const QString& out, const QString& schemaPath, const Bank& bank,
                   const std::vector<Question>& ordered, Drills& drills)
{
    sqlite3* db = nullptr;
    // A failed open can still return a handle carrying the error message. Only a null handle means
    // out of memory, and the handle is closed either way.
    if (sqlite3_open_v2(out.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw BankError("cannot create " + out.toStdString() + ": " + msg);
    }
    try {
        exec(db, readText(schemaPath));
        exec(db, "BEGIN");
        bool overBudget = false;
        {
            // The Writer lives in its own block so that all of its statements are finalized before
            // COMMIT and before the handle is closed. This also holds on the throw path, through
            // stack unwinding.
            Writer w(db, drills);
            w.categories(bank.categories);
            // The reserve is summed over every choice question before any question is written, so
            // that choice() can share out the remaining option ids.
            int reserve = 0;
            for (const Question& q : ordered)
                if (q.type == qtype::kSingle || q.type == qtype::kMultiple)
                    reserve += Writer::fewestOptions(q);
            w.setChoiceReserve(reserve);
            int qid = 0;
            for (const Question& q : ordered)
                w.question(++qid, q);
            overBudget = w.overBudget();
        }
        // One mock exam per whole hundred; the mode window recounts at every load as well.
        const int exams = int(ordered.size()) / 100;
        exec(db, QString("UPDATE AdminConfig SET Exams = %1; UPDATE AdminDef SET ExamsDef = %1;").arg(exams));
        exec(db, "COMMIT");
        // The warning comes after COMMIT, so the database is still written in full.
        if (overBudget)
            std::fprintf(stderr, "makebank: warning: more options than 16-bit option ids allow\n");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

}  // namespace makebank
