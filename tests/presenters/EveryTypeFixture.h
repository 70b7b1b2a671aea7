#pragma once
// A question of every type, each with an answer stored (the testlet and simlet of the scenario
// bank, a choice question of each kind, a router simulation, a matching question, the fill-in,
// drag-and-drop, hotspot and tree types), for the windows that show a graded test: the exam window
// in its read-only modes and its review copy. Also what a candidate does to answer each type, to
// see that a graded test takes none of it.
#include "exam/ExamCore.h"
#include "exam/frmDrag.h"
#include "exam/frmsimultor.h"
#include "presenters/QuestionLayout.h"
#include "presenters/ScenarioFixture.h"
#include "runtime/DragDrop.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QtTest/QTest>
#include <functional>
#include <vector>

class EveryTypeTest : public ScenarioTest {
protected:
    static constexpr int kSingle = 40;
    static constexpr int kMultiple = 50;
    static constexpr int kSim = 60;
    static constexpr int kMatching = 70;
    static constexpr int kHotspot = 100;
    static constexpr int kTree = 110;
    static constexpr int kDragText = 120;
    static constexpr int kDragPicture = 130;
    static constexpr int kFillText = 80;
    static constexpr int kFillPicture = 90;

    void SetUp() override
    {
        ScenarioTest::SetUp();
        QDir(db.dir()).mkdir(QStringLiteral("Simures"));
        writePicture(QStringLiteral("hs.png"), 60, 40);
        writePicture(QStringLiteral("dt1.png"), 60, 40);
        writePicture(QStringLiteral("f2.png"), 60, 40);
        db.exec(QStringLiteral(
            "INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES "
            "(50, 'Pick two', 'M', 1, 'NA', 'NA'), (60, 'Configure R1', 'SIM', 1, 'NA', 'NA'),"
            "(120, 'Routers forward *************** between networks.', 'DT', 1, 'NA', 'NA'),"
            "(130, 'Put the names on the picture', 'DT1', 1, 'NA', 'NA'),"
            "(100, 'Click the router', 'HS', 1, 'NA', 'NA'), (110, 'Place the protocols', 'TW', 1, 'NA', 'NA'),"
            "(70, 'Match the layers', 'D', 1, 'NA', 'NA'),"
            "(80, 'Routers forward ***************.' || char(13) || char(10) || 'Switches forward ***************.', "
            "'F1', 1, 'NA', 'NA'), (90, 'Name the routers', 'F2', 1, 'NA', 'NA');"
            "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES "
            "(80, 1, 'packets', 1, 'pkts'), (80, 2, 'frames', 1, NULL);"
            "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES (90, 1, 'R1', 1, 'R9');"
            "INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (90, 'pictures/f2.png');"
            "INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES "
            "(90, 'TextBox', 1, 240, 240, 375, 1335), (90, 'PictureBox', 1, 0, 0, 3000, 4000);"
            "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (51, 50, 'TCP', 1), (52, 50, 'UDP', 0);"
            "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (3, 51, 50), (4, 52, 50);"
            "INSERT INTO AnsSelected (QId, Answer) VALUES (40, 41), (50, 51);"
            "INSERT INTO ImgCoord (Qid, CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight, CtlPath) VALUES "
            "(100, 'PictureBox', 0, 0, 4000, 3000, 'pictures/hs.png'), (100, 'Image', 100, 100, 900, 900, 'NA');"
            "INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath) VALUES "
            "('Pichsicon', 'PictureBox', 300, 400, 360, 360, 100, 'pictures/hs.png');"
            "INSERT INTO NodeQus (Qid, Nodeid, Parentnodeid, NodeName) VALUES (110, 1, 0, 'Layers'), (110, 2, 1, 'Network');"
            "INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (110, 5, 'IP', 2);"
            "INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (110, 2, 5);"
            // The option orders are stored, so showing draws and writes none.
            "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES "
            "(120, 1, 'packets', 1, 1, 1, 2), (120, 2, 'frames', 1, 0, 2, 0);"
            "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES "
            "(130, 1, 'R1', 1, 1, 1, 0), (130, 2, 'R2', 1, 0, 2, 0);"
            "INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (130, 'pictures/dt1.png');"
            "INSERT INTO coordinates (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES "
            "(130, 'Label', 1, 240, 240, 270, 585), (130, 'PictureBox', 1, 0, 0, 3000, 4000);"));
        db.db().Execute("INSERT INTO Simulator_Confpath (Qid, Exp_Conf, Simuqname, Simuresfilename) VALUES (?, ?, ?, NULL)",
                        {kSim, QStringLiteral("hostname R1"), QStringLiteral("Name the router Edge")});
        db.db().Execute("INSERT INTO Simulator_commands (QId, Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, "
                        "CmdVal2, CmdVal3, CmdVal4) VALUES (?, 'enable', '>', 'R1', 'NA', '#', 'NA', 'NA', 'NA', 'NA')",
                        {kSim});
    }

    void TearDown() override
    {
        rt::pointer::reset();
        ScenarioTest::TearDown();
    }

    // Every row of a statement, its fields joined by ",", each row led by a name.
    QStringList rowsOf(const QString& name, const QString& sql)
    {
        QStringList out;
        rt::Recordset rs = db.db().OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row << rs.Fields(i).toString();
            out << name + QLatin1Char(':') + row.join(QLatin1Char(','));
        }
        return out;
    }
    // Every row of every table, to see that showing a question writes nothing.
    QString everything()
    {
        QStringList out;
        QStringList tables;
        rt::Recordset names = db.db().OpenRecordset(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        for (; !names.Eof(); names.MoveNext())
            tables << names.Fields(0).toString();
        names.Close();
        for (const QString& t : tables)
            out << rowsOf(t, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        return out.join(QLatin1Char('\n'));
    }
    // The answers stored for every type: what a save writes back unchanged when nothing changed.
    QString answers()
    {
        QStringList out;
        for (const char* table : {"FillNBlankType1", "FillNBlankType2", "dragdroptype", "DragDropType1"})
            out << rowsOf(QLatin1String(table),
                          QStringLiteral("SELECT QID, AnsSrNo, AnsSel FROM %1 ORDER BY QID, AnsSrNo").arg(QLatin1String(table)));
        out << rowsOf(QStringLiteral("HsIconCoord"), QStringLiteral("SELECT QID, Ctltop, CtlLeft FROM HsIconCoord ORDER BY QID"));
        out << rowsOf(QStringLiteral("TvwAnsSelected"),
                      QStringLiteral("SELECT Qid, LinkNodeid, AnsId FROM TvwAnsSelected ORDER BY Qid, LinkNodeid, AnsId"));
        for (const char* table : {"Testlet_ScAns", "Simlet_Ans"})
            out << rowsOf(QLatin1String(table), QStringLiteral("SELECT Qid, SubQid, AnsId, AnsSel FROM %1 ORDER BY Qid, SubQid, "
                                                               "AnsId").arg(QLatin1String(table)));
        out << rowsOf(QStringLiteral("AnsSelected"), QStringLiteral("SELECT QId, Answer FROM AnsSelected ORDER BY QId, Answer"));
        return out.join(QLatin1Char('\n'));
    }

    // ---- the two types answered in windows of their own ----
    // The matching question with nine pairs, more than its window's panel shows at once, and the
    // answer a graded test leaves: slots matched right and wrong, one empty, the option order
    // stored for the first four rows only. The router simulation with fourteen commands, thirteen
    // marked typed (more lines than its console shows at once), and its result file.
    const QStringList kMatchedSlots = {"Physical", "Network",     "",        "Transport",  "Session",
                                       "Presentation", "Application", "Layer 1 device", "Layer 1 device"};
    const QString kSimFile = QStringLiteral("6042");
    void storeOwnWindowAnswers()
    {
        const char* pairs[][2] = {{"Layer 1", "Physical"},     {"Layer 2", "Data link"},       {"Layer 3", "Network"},
                                  {"Layer 4", "Transport"},    {"Layer 5", "Session"},         {"Layer 6", "Presentation"},
                                  {"Layer 7", "Application"},  {"Hub", "Layer 1 device"},      {"Switch", "Layer 2 device"}};
        const int chosen[] = {701, 703, 0, 704, 705, 706, 707, 708, 708};
        const int order[] = {704, 703, 702, 701, 0, 0, 0, 0, 0};
        for (int i = 0; i < 9; ++i)
            db.db().Execute("INSERT INTO DragNDrop (Index, QId, Question, Answer, AnsSel, AnsRand) VALUES (?, ?, ?, ?, ?, ?)",
                            {701 + i, kMatching, QString::fromLatin1(pairs[i][0]), QString::fromLatin1(pairs[i][1]),
                             chosen[i], order[i]});
        db.exec(QStringLiteral("UPDATE Simulator_commands SET CmdTyped = 1 WHERE QId = 60;"
                               "INSERT INTO Simulator_commands (QId, Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, "
                               "CmdVal2, CmdVal3, CmdVal4, CmdTyped) VALUES "
                               "(60, 'configure terminal', '#', 'R1', 'NA', '(config)#', 'NA', 'NA', 'NA', 'NA', 0);"));
        for (int k = 1; k <= 12; ++k)
            db.db().Execute("INSERT INTO Simulator_commands (QId, Command, CmdPmt, DevName, Response, ResPmt, CmdVal1, "
                            "CmdVal2, CmdVal3, CmdVal4, CmdTyped) VALUES (?, ?, '#', 'R1', 'NA', '#', 'NA', 'NA', 'NA', 'NA', 1)",
                            {kSim, QStringLiteral("ping 10.0.0.%1").arg(k)});
        db.db().Execute("UPDATE Simulator_Confpath SET Simuresfilename = ? WHERE Qid = ?", {kSimFile, kSim});
        QFile file(db.dir() + QStringLiteral("/Simures/") + kSimFile + QStringLiteral(".txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("R1>enable\r\nR1#ping 10.0.0.1\r\n");
    }
    // What the two windows could store: every row of every table, and every result file with what
    // it holds.
    QString storedWithFiles()
    {
        QStringList files;
        const QDir results(db.dir() + QStringLiteral("/Simures"));
        for (const QString& name : results.entryList(QDir::Files, QDir::Name)) {
            QFile f(results.filePath(name));
            files << name + QLatin1Char('=') + (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString());
        }
        return everything() + QLatin1Char('\n') + files.join(QLatin1Char('\n'));
    }
    // How a window opened from its button is closed.
    enum class CloseBy { Button, OtherButton, CloseBox };
    static const char* closeName(CloseBy way)
    {
        switch (way) {
        case CloseBy::Button:
            return "its Close or Save and Close";
        case CloseBy::OtherButton:
            return "Cancel";
        case CloseBy::CloseBox:
            return "the close box";
        }
        return "";
    }
    // `window` shown modally by a press on `button`, `read` run on it while it stands; `read`
    // closes it.
    static void readModal(rt::Control* button, rt::Form& window, const std::function<void()>& read)
    {
        bool shown = false;
        rt::modalscript::onNextModal([&](rt::Form& f) {
            EXPECT_EQ(&f, &window);
            shown = true;
            read();
        });
        ASSERT_TRUE(button->userClick());
        EXPECT_TRUE(shown);
        EXPECT_FALSE(window.isLoaded());
        EXPECT_EQ(rt::modalscript::pending(), 0);
    }
    // The matching window opened by a press on `button` while a graded test is on screen: each
    // slot shows its row's stored answer, every label is disabled, a drop on a slot changes
    // nothing, the bar's keys bring the last row into the panel, and the window closes `way`.
    void readMatchingWindow(rt::Control* button, CloseBy way)
    {
        readModal(button, frmDrag, [&] {
            FrmDrag& w = frmDrag;
            ASSERT_EQ(w.rowCount(), 9);
            for (int p = 1; p <= 9; ++p) {
                SCOPED_TRACE(p);
                EXPECT_EQ(w.lblAnswer(p)->Caption(), kMatchedSlots[p - 1]);
                for (rt::ControlArray<rt::Label>* arr : {&w.lblQuestion, &w.lblAnswer, &w.lblOption})
                    EXPECT_FALSE((*arr)(p)->Enabled());
            }
            rt::pointer::press(*w.lblOption(1), 300, 150);
            rt::pointer::moveTo(*w.lblAnswer(3), 405, 255);
            rt::pointer::release();
            w.lblOption_MouseDown(1, rt::vbLeftButton, 0, 300, 150);
            w.lblAnswer_DragDrop(3, w.lblOption(1), 405, 255);
            rt::pointer::reset();
            EXPECT_EQ(w.lblAnswer(3)->Caption(), QString());

            rt::ScrollBar* bar = w.vsbQuestion.operator->();
            ASSERT_TRUE(bar->isShowing());
            ASSERT_TRUE(bar->widget()->isEnabled());
            w.window()->activateWindow();
            QApplication::setActiveWindow(w.window());
            bar->widget()->setFocus(Qt::TabFocusReason);
            const rt::Label* last = w.lblQuestion(9);
            bool lastInView = false;
            for (int k = 0; k < 40 && !lastInView; ++k) {
                QTest::keyClick(bar->widget(), Qt::Key_PageDown);
                lastInView = last->Top() >= 0 && last->Top() + last->Height() <= w.fraDragNDrop->Height();
            }
            EXPECT_TRUE(lastInView);
            EXPECT_EQ(w.lblAnswer(9)->Top(), last->Top());
            switch (way) {
            case CloseBy::Button:
            case CloseBy::OtherButton:
                ASSERT_TRUE(w.cmdClose->userClick());
                break;
            case CloseBy::CloseBox:
                ASSERT_TRUE(w.userClose());
                break;
            }
        });
    }
    // The router simulation window opened by a press on `button` while a graded test is on
    // screen: the console lists the commands typed, takes no typing, its keys bring its last line
    // into view, and the window closes `way`.
    void readSimulationWindow(rt::Control* button, CloseBy way)
    {
        readModal(button, frmsimultor, [&] {
            FrmSimultor& w = frmsimultor;
            QString typed = QStringLiteral("Commands\r\nR1>enable ");
            for (int k = 1; k <= 12; ++k)
                typed += QStringLiteral("\r\nR1#ping 10.0.0.%1 ").arg(k);
            EXPECT_EQ(w.txtsimuactx->Text(), typed);
            auto* console = qobject_cast<QPlainTextEdit*>(w.txtsimuactx->widget());
            ASSERT_NE(console, nullptr);
            w.window()->activateWindow();
            QApplication::setActiveWindow(w.window());
            console->setFocus(Qt::TabFocusReason);
            QScrollBar* lines = console->verticalScrollBar();
            ASSERT_GT(lines->maximum(), 0);
            EXPECT_EQ(lines->value(), 0);
            QTest::keyClicks(console, QStringLiteral("configure terminal"));
            QTest::keyClick(console, Qt::Key_Return);
            EXPECT_EQ(w.txtsimuactx->Text(), typed);

            QTest::keyClick(console, Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(lines->value(), lines->maximum());
            EXPECT_TRUE(console->viewport()->rect().contains(console->cursorRect()));
            switch (way) {
            case CloseBy::Button:
                ASSERT_TRUE(w.cmdsimuclose->userClick());
                break;
            case CloseBy::OtherButton:
                ASSERT_TRUE(w.cmdcancel->userClick());
                break;
            case CloseBy::CloseBox:
                ASSERT_TRUE(w.userClose());
                break;
            }
        });
    }

    // What a candidate does to answer a question of a type, and what the window shows of its
    // answer, before and after.
    struct Answering {
        const char* code;
        int qid;
        QString stored;  // what the window shows of the stored answer
        std::function<QString(exam::ExamCore&)> shown;
        std::function<void(exam::ExamCore&)> answer;
    };
    static std::vector<Answering> answering()
    {
        using exam::ExamCore;
        using rt::Control;
        auto type = [](Control* box) {
            box->widget()->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(box->widget(), QStringLiteral("zz"));
        };
        // The option showing a text dragged onto a target with the mouse.
        auto drag = [](rt::ControlArray<rt::Label>& options, const QString& text, rt::Label* target) {
            for (int i : options.indexes()) {
                rt::Label* option = options(i);
                if (!option->Visible() || option->Caption().trimmed() != text)
                    continue;
                rt::pointer::press(*option, 60, 60);
                rt::pointer::moveTo(*option, 120, 60);
                rt::pointer::moveTo(*target, 100, 60);
                rt::pointer::release();
                return;
            }
            ADD_FAILURE() << "no option offers " << text.toStdString();
        };
        auto values = [](auto& options) {
            QStringList out;
            for (int i : options.indexes())
                if (i >= 1)
                    out << (options(i)->Value() ? QStringLiteral("on") : QStringLiteral("off"));
            return out.join(QLatin1Char(','));
        };
        return {
            {"F1", kFillText, "pkts|",
             [](ExamCore& w) { return w.txtfillans(0)->Text() + QLatin1Char('|') + w.txtfillans(1)->Text(); },
             [type](ExamCore& w) {
                 type(w.txtfillans(0));
                 type(w.txtfillans(1));
             }},
            {"F2", kFillPicture, "R9", [](ExamCore& w) { return w.txtfilltype2(0)->Text(); },
             [type](ExamCore& w) { type(w.txtfilltype2(0)); }},
            {"DT", kDragText, "frames", [](ExamCore& w) { return w.lblsetanswer(0)->Caption(); },
             [drag](ExamCore& w) { drag(w.lblselectans, QStringLiteral("packets"), w.lblsetanswer(0)); }},
            {"DT1", kDragPicture, "PlaceHolder", [](ExamCore& w) { return w.lblsetans(0)->Caption(); },
             [drag](ExamCore& w) { drag(w.lblansoption, QStringLiteral("R1"), w.lblsetans(0)); }},
            {"HS", kHotspot, "400,300",
             [](ExamCore& w) {
                 // In the picture's own twips, whatever scale the window shows it at.
                 const double scale = presenters::pictureScale(*w.Pichstype);
                 return w.Pichsicon->Visible() ? QStringLiteral("%1,%2")
                                                     .arg(qRound(w.Pichsicon->Left() / scale))
                                                     .arg(qRound(w.Pichsicon->Top() / scale))
                                               : QStringLiteral("none");
             },
             [](ExamCore& w) { QTest::mouseClick(w.Pichstype->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20)); }},
            {"TW", kTree, "P2CH5",
             [](ExamCore& w) {
                 QStringList placed;
                 for (const rt::TreeNode* n : w.TvwQuestion->nodes())
                     if (n->Key().contains(QLatin1String("CH")))
                         placed << n->Key();
                 return placed.join(QLatin1Char(','));
             },
             [](ExamCore& w) {
                 // A node and an item picked, then "<<"; the placed item picked, then ">>".
                 w.TvwQuestion->userClickNode(w.TvwQuestion->node(QStringLiteral("P2")));
                 QTest::mouseClick(w.lstanswer->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
                 w.cmdtreeadd->userClick();
                 w.TvwQuestion->userClickNode(w.TvwQuestion->node(QStringLiteral("P2CH5")));
                 w.cmdtreeremove->userClick();
             }},
            {"SML", kSimletOfTwo, "off,off", [values](ExamCore& w) { return values(w.optsimans); },
             [](ExamCore& w) {
                 w.optsimans(1)->userClick();
                 w.lblsimltans(2)->userClick();
             }},
            {"TL", kTestlet, "off,off,off", [values](ExamCore& w) { return values(w.optansoptn); },
             [](ExamCore& w) {
                 w.optansoptn(1)->userClick();
                 w.lbltestltans(2)->userClick();
             }},
        };
    }

    // A test of the questions of answering(), each marked incorrect, and a choice question after
    // them to move on to; the cases in the test's order.
    std::vector<Answering> answeringTest()
    {
        const std::vector<Answering> cases = answering();
        std::vector<int> qids;
        for (const Answering& c : cases)
            qids.push_back(c.qid);
        qids.push_back(kSingle);
        addToTest(qids);
        db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
        return cases;
    }

    // The candidate answers the question on screen, of the case's type, in vain: the window shows
    // the stored answer before and after.
    static void answerInVain(exam::ExamCore& w, const Answering& c)
    {
        ASSERT_EQ(w.strQuestType, QLatin1String(c.code));
        EXPECT_EQ(c.shown(w), c.stored);
        c.answer(w);
        EXPECT_EQ(c.shown(w), c.stored);
        EXPECT_FALSE(rt::DragManager::dragging());
    }
};
