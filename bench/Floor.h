#pragma once
// Floors: the least work a correct program does for each step of the mock exam, its SQL with
// the SQLite C API and its windows in plain Qt widgets (FloorScreens.h), in one step as the
// program does both.
//
// The floor runs on a copy of the bank in the same program folder (so on the same disk),
// through a connection set up as the program's is (write-ahead log, full sync, the same cache),
// and its windows run on the same offscreen platform, with the same fonts, style and window
// sizes. Before each mock exam the road makes that copy hold what the program's bank holds then
// (untimed), so that each floor step starts from the state the program's step starts from. Each
// of its steps runs right after the program's same step, in the same runs, in a process of its
// own that waits while the program's runs and the other way round, so that both meet the disk,
// the caches and the machine's load alike and neither takes the fresh pages of the other's
// heap. It shows the same questions in the same order as the program's exam of the run, reads
// the same texts and answers what the road answers. It does what the program must and no more,
// and defers what the program defers:
//   - a window that goes is hidden inside the step and taken apart after it, once the new
//     window has been painted (the program takes it apart after that paint);
//   - the menus get their titles; their items are made when a menu is first opened, which the
//     road never does;
//   - a question type's panel is made the first time a question of that type is shown and kept
//     for the next one, as are the controls of a list (options, lines, targets, boxes);
//   - it runs the fewest statements: one per table a step must read or write, with the rows of
//     a question's answer read together with the rows they belong to; an answer left as stored
//     is not written again;
//   - Previous reads and repaints; it writes nothing.
#include "FloorScreens.h"

#include <sqlite3.h>

#include <QString>

#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace bench {

class Floor {
public:
    Floor(const QString& folder, const QString& bankCopy);
    ~Floor();
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    sqlite3* handle() const { return m_db; }

    // Set-up, not timed: the login window the road starts from, shown and painted.
    void showLogin();
    // The user checked, the bank counted into the configuration (one commit), the exam list's
    // configuration read; the login window goes and the mode window comes with one option per
    // exam.
    void login();
    // The configuration the test starts from read (its size and time limit, whether Review is
    // offered), the old lists emptied, the exam's block of the bank read by its position and
    // written in the order of the run with one insert, the option order written with one
    // statement, the answer columns of its questions reset and the names of the simulation
    // result files taken (their files removed), one commit; the console transcript emptied; the
    // text size and the bookmarks of its questions read; the mode window goes and the exam
    // window comes with the first question.
    void open(int offset, const std::vector<sqlite3_int64>& order);
    // Set-up, not timed, as the road's click on the first option of a choice question.
    void answer();
    // The answer of the question left stored; the next question shown.
    void next();
    // The question before shown with its stored answer; nothing is written, as the answer on
    // screen is the one stored.
    void previous();
    // The answer on screen stored, the test's bookmarks of this exam gone, every question graded
    // by its type's rule from its answer rows and the verdicts written, in one commit; the
    // maximum score and pass percentage read; the exam window goes and the grade window comes.
    void endExam();

    // Not timed: the window hidden at the last step goes, after the new one's first paint.
    void takeApartRetired();
    // Not timed, as the grade window's Close is not.
    void close();

private:
    // A value bound to a statement: a number or a text.
    struct Value {
        Value(sqlite3_int64 v) : number(v) {}
        Value(int v) : number(v) {}
        Value(QByteArray v) : isText(true), text(std::move(v)) {}
        bool isText = false;
        sqlite3_int64 number = 0;
        QByteArray text;
    };
    void exec(const char* sql);
    sqlite3_stmt* prepared(const char* sql);
    template <class Row>
    void each(const char* sql, std::initializer_list<Value> values, Row&& row);
    void run(const char* sql, std::initializer_list<Value> values = {});

    bool choice() const;
    bool storeAnswer();
    void storeChosen();
    void showQuestion(int index);
    void readTypeRows(QuestionView& q);
    void readPictureAndBoxes(QuestionView& q, const char* coordinatesSql, QLatin1String boxKind);
    void readSubQuestions(QuestionView& q, const char* mainSql, const char* subSql, const char* answersSql);
    void removeSimulationFiles(const std::vector<QString>& names) const;

    QString m_folder;
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_statements;
    std::unique_ptr<FloorScreens> m_screens;
    // The draw of a drag-and-drop question's items: the floor's own, so that the program's draws
    // stay as the road seeds them.
    std::mt19937 m_draw{20240305u};

    // The test on screen: its size, the text size, the date and time it started; the question
    // on screen and the answer stored for it.
    QString m_examName, m_userName;
    int m_count = 0;
    int m_fontSize = 11;
    QString m_date, m_time;
    std::set<sqlite3_int64> m_marked;
    QuestionView m_q;
    std::vector<sqlite3_int64> m_stored, m_chosen;
};

}  // namespace bench
