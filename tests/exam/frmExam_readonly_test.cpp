// The exam window showing a graded test, a saved result replayed or the incorrect questions
// reviewed after grading: every type shows its stored answer and takes none of what a candidate
// does to answer it, the matching and router-simulation questions in their own windows opened
// from the lower bar, and nothing is stored. Every stored answer is read to its end, in this
// window and in its review copy: the focus reaches what shows it, its keys, the wheel and its
// bar go through it, and none of them, nor a drop or an assistive tool, changes it.
#include "presenters/EveryTypeFixture.h"
#include "review/frmExamreview.h"
#include "support/AssistiveTool.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QWheelEvent>

using namespace rt;

namespace {

class ReadOnlyExamTest : public EveryTypeTest {
protected:
    // The two windows that show a graded test, in the two read-only modes.
    struct Showing {
        const char* what;
        exam::ExamCore* window;
        bool savedResult;
    };
    static std::vector<Showing> showings()
    {
        return {{"exam window, saved result", &frmExam, true},
                {"exam window, after grading", &frmExam, false},
                {"review copy, saved result", &frmExamreview, true},
                {"review copy, after grading", &frmExamreview, false}};
    }
    // The exam window on the test in a read-only mode: a saved result replayed from its first
    // question, or the incorrect questions reviewed after grading.
    static void openReadOnly(bool savedResult)
    {
        gblnSavedResRev = savedResult;
        gblnRevAfterGrade = !savedResult;
        frmExam.Load();
        frmExam.Show();
        if (!savedResult)
            frmExam.rev_incorrectques();
    }
    // In each read-only mode, question by question through the test of answeringTest(): `act` on
    // the question, then Next; at the end not a row has changed and nothing was said.
    void throughEveryType(const std::function<void(const Answering&)>& act)
    {
        const std::vector<Answering> cases = answeringTest();
        for (const bool savedResult : {true, false}) {
            SCOPED_TRACE(savedResult ? "a saved result" : "after grading");
            const QString before = everything();
            openReadOnly(savedResult);
            for (const Answering& c : cases) {
                SCOPED_TRACE(c.code);
                ASSERT_EQ(gintQId, c.qid);
                ASSERT_NO_FATAL_FAILURE(act(c));
                ASSERT_TRUE(frmExam.cmdnext->userClick());
            }
            EXPECT_EQ(gintQId, kSingle);
            EXPECT_EQ(everything(), before);
            EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
            unloadAllWindows();
            gblnSavedResRev = gblnRevAfterGrade = false;
        }
    }
    // Not a row changed, and moving on stores no answer (the review copy, replaying a saved
    // result, writes back the answers as they stand); nothing was said.
    void nothingStoredThenNext(exam::ExamCore& w, const QString& stored, const QString& storedAnswers)
    {
        EXPECT_EQ(everything(), stored);
        ASSERT_TRUE(w.cmdnext->userClick());
        EXPECT_EQ(answers(), storedAnswers);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    }
    // The question at the test's index shown afresh in the window, in the mode: the exam window
    // steps to it from the first with Next, as the candidate does; the review copy is told it.
    void show(const Showing& s, int index, int qid)
    {
        unloadAllWindows();
        exam::ExamCore& w = *s.window;
        if (&w == &frmExam) {
            openReadOnly(s.savedResult);
            for (int i = 1; i < index; ++i)
                ASSERT_TRUE(w.cmdnext->userClick());
        } else {
            gblnSavedResRev = s.savedResult;
            gblnRevAfterGrade = !s.savedResult;
            w.Load();
            w.mintCurQuesInd = index;
            w.DispQuestNOpts(qid);
            w.Show();
        }
        ASSERT_EQ(gintQId, qid);
        w.window()->activateWindow();
        QApplication::setActiveWindow(w.window());
    }
    // Tab pressed from the window's Next button until the focus lands on `target`; whether it did.
    static bool tabReaches(exam::ExamCore& w, QWidget* target)
    {
        w.cmdnext->widget()->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 80; ++i) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : w.window(), Qt::Key_Tab);
            if (QApplication::focusWidget() == target)
                return true;
        }
        return false;
    }
    static void wheel(QWidget* area, int clicks)
    {
        const QPoint at(area->width() / 2, area->height() / 2);
        for (int i = 0; i < std::abs(clicks); ++i) {
            QWheelEvent e(at, area->mapToGlobal(at), QPoint(), QPoint(0, clicks < 0 ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(area, &e);
        }
    }
    // Every action an assistive tool finds on the widget and on each of its children, done.
    static void doEveryAssistiveAction(QWidget* w)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        std::vector<QAccessibleInterface*> all{a};
        for (int i = 0; i < a->childCount(); ++i)
            if (QAccessibleInterface* child = a->child(i))
                all.push_back(child);
        for (QAccessibleInterface* x : all)
            if (QAccessibleActionInterface* act = x->actionInterface())
                for (const QString& name : act->actionNames())
                    act->doAction(name);
    }
    // The rows a tree shows, each with its place, and whether its node is open.
    static QStringList rowsShown(const QTreeWidget* view)
    {
        QStringList rows;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(view)); *it; ++it) {
            bool shown = true;
            for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                shown = shown && up->isExpanded();
            if (shown)
                rows << (*it)->text(0) + ((*it)->isExpanded() ? QStringLiteral("+") : QString());
        }
        return rows;
    }
    static bool wholeInView(const QAbstractItemView* view, const QModelIndex& index)
    {
        return view->viewport()->rect().contains(view->visualRect(index));
    }
};

// The tree of a tree question and its answer list, each longer than it is tall at 800x600, in both
// windows and both read-only modes: Tab reaches each and it shows where it is, End, the arrows
// and the wheel take it to its last row and back, and neither keys that open and close nodes, a
// double click, an assistive tool's actions nor the "<<" and ">>" buttons change a row shown or
// stored.
TEST_F(ReadOnlyExamTest, TheTreeAndItsListAreReadToTheirLastRowAndTakeNothing)
{
    // Six nodes under the heading, the stored item under the first and eight more under the last:
    // sixteen rows, the last of them a stored item; seventeen items in the list.
    db.exec(QStringLiteral(
        "INSERT INTO NodeQus (Qid, Nodeid, Parentnodeid, NodeName) VALUES (110, 3, 1, 'Transport'), "
        "(110, 4, 1, 'Session'), (110, 5, 1, 'Presentation'), (110, 6, 1, 'Application'), (110, 7, 1, 'Data link');"));
    const char* items[] = {"ICMP", "ARP", "OSPF", "EIGRP", "RIP", "IGMP", "HTTP", "DNS",
                           "SMTP", "FTP", "SSH", "SNMP", "NTP", "TFTP", "Telnet", "POP3"};
    for (int i = 0; i < 16; ++i) {
        db.db().Execute(QStringLiteral("INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (110, ?, ?, 7)"),
                        {10 + i, QString::fromLatin1(items[i])});
        if (i < 8)
            db.db().Execute(QStringLiteral("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (110, 7, ?)"),
                            {10 + i});
    }
    addToTest({kTree, kSingle});
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
    for (const Showing& s : showings()) {
        SCOPED_TRACE(s.what);
        exam::ExamCore& w = *s.window;
        ASSERT_NO_FATAL_FAILURE(show(s, 1, kTree));
        ASSERT_EQ(w.strQuestType, QStringLiteral("TW"));
        const QString stored = everything(), storedAnswers = answers();
        auto* tree = static_cast<QTreeWidget*>(w.TvwQuestion->widget());
        auto* list = static_cast<QListWidget*>(w.lstanswer->widget());
        const QStringList rows = rowsShown(tree);
        ASSERT_EQ(rows.size(), 16);
        EXPECT_EQ(rows.last(), QStringLiteral("DNS"));

        // The tree: its last row is out of sight until the keys or the wheel bring it in.
        QTreeWidgetItem* last = tree->topLevelItem(0)->child(5)->child(7);
        ASSERT_EQ(last->text(0), QStringLiteral("DNS"));
        ASSERT_GT(tree->verticalScrollBar()->maximum(), 0);
        ASSERT_FALSE(wholeInView(tree, tree->indexFromItem(last)));
        ASSERT_TRUE(tabReaches(w, tree));
        EXPECT_TRUE(tree->hasFocus());
        EXPECT_NE(tree->currentItem(), nullptr);
        QTest::keyClick(tree, Qt::Key_End);
        EXPECT_EQ(tree->currentItem(), last);
        EXPECT_TRUE(wholeInView(tree, tree->indexFromItem(last)));
        QTest::keyClick(tree, Qt::Key_Home);
        EXPECT_EQ(tree->verticalScrollBar()->value(), 0);
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_EQ(tree->currentItem(), last);
        EXPECT_TRUE(wholeInView(tree, tree->indexFromItem(last)));
        wheel(tree->viewport(), -20);
        EXPECT_EQ(tree->verticalScrollBar()->value(), 0);
        wheel(tree->viewport(), 20);
        EXPECT_EQ(tree->verticalScrollBar()->value(), tree->verticalScrollBar()->maximum());
        EXPECT_TRUE(wholeInView(tree, tree->indexFromItem(last)));

        // Nothing opens or closes a node, or places or takes away an item.
        QTest::keyClick(tree, Qt::Key_Home);
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Minus, Qt::Key_Asterisk, Qt::Key_Plus, Qt::Key_Right, Qt::Key_Space})
            QTest::keyClick(tree, key);
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        QTest::keyClick(tree, Qt::Key_Left);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                           tree->visualItemRect(tree->topLevelItem(0)).center());
        doEveryAssistiveAction(tree);
        EXPECT_FALSE(w.cmdtreeadd->userClick());
        EXPECT_FALSE(w.cmdtreeremove->userClick());
        EXPECT_EQ(rowsShown(tree), rows);

        // The list, likewise.
        ASSERT_GT(list->verticalScrollBar()->maximum(), 0);
        ASSERT_TRUE(tabReaches(w, list));
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(list->currentRow(), list->count() - 1);
        EXPECT_TRUE(wholeInView(list, list->model()->index(list->count() - 1, 0)));
        wheel(list->viewport(), -20);
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        doEveryAssistiveAction(list);
        EXPECT_EQ(list->count(), 17);

        ASSERT_NO_FATAL_FAILURE(nothingStoredThenNext(w, stored, storedAnswers));
    }
    unloadAllWindows();
    gblnSavedResRev = gblnRevAfterGrade = false;
}

// A fill-in answer longer than its box, in a text and on a picture, in both windows and both
// read-only modes: Tab reaches the box, which shows its caret; End takes it to the answer's end,
// which comes into the box, Home back to its start; neither typing, deleting, pasting, the wheel,
// a drop nor an assistive tool changes it, and nothing is stored.
TEST_F(ReadOnlyExamTest, AFillInAnswerLongerThanItsBoxIsReadToItsEndAndTakesNothing)
{
    const QString longAnswer = QStringLiteral("every router between the two hosts forwards the packet on its own");
    db.db().Execute(QStringLiteral("UPDATE FillNBlankType1 SET AnsSel = ? WHERE QID = 80 AND AnsSrNo = 1"), {longAnswer});
    db.db().Execute(QStringLiteral("UPDATE FillNBlankType2 SET AnsSel = ? WHERE QID = 90"), {longAnswer});
    addToTest({kFillText, kFillPicture, kSingle});
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
    struct Box {
        const char* code;
        int index, qid;
        std::function<TextBox*(exam::ExamCore&)> box;
    };
    const Box boxes[] = {
        {"F1", 1, kFillText, [](exam::ExamCore& w) { return w.txtfillans(0); }},
        {"F2", 2, kFillPicture, [](exam::ExamCore& w) { return w.txtfilltype2(0); }},
    };
    for (const Showing& s : showings()) {
        for (const Box& b : boxes) {
            SCOPED_TRACE(std::string(s.what) + ", " + b.code);
            exam::ExamCore& w = *s.window;
            ASSERT_NO_FATAL_FAILURE(show(s, b.index, b.qid));
            ASSERT_EQ(w.strQuestType, QLatin1String(b.code));
            const QString stored = everything(), storedAnswers = answers();
            TextBox* box = b.box(w);
            auto* edit = static_cast<QLineEdit*>(box->widget());
            ASSERT_EQ(box->Text(), longAnswer);
            ASSERT_GT(edit->fontMetrics().horizontalAdvance(longAnswer), edit->width());
            auto caretInBox = [&] {
                // The edit works out how far its text is scrolled as it draws.
                edit->grab();
                return edit->rect().contains(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
            };

            ASSERT_TRUE(tabReaches(w, edit));
            EXPECT_TRUE(box->hasFocus());
            QTest::keyClick(edit, Qt::Key_Home);
            EXPECT_EQ(edit->cursorPosition(), 0);
            // The box shows where the keyboard is: the caret stands at the text's start.
            const QImage focused = edit->grab().toImage();
            QTest::keyClick(edit, Qt::Key_End);
            EXPECT_EQ(edit->cursorPosition(), longAnswer.size());
            EXPECT_TRUE(caretInBox());
            QTest::keyClick(edit, Qt::Key_Home);
            EXPECT_EQ(edit->cursorPosition(), 0);
            EXPECT_TRUE(caretInBox());
            EXPECT_EQ(edit->grab().toImage(), focused);
            w.cmdnext->widget()->setFocus(Qt::OtherFocusReason);
            EXPECT_NE(edit->grab().toImage(), focused) << "the box shows no focus";

            edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(edit, QStringLiteral("zz"));
            for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete})
                QTest::keyClick(edit, key);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            wheel(edit, 5);
            QMimeData dropped;
            dropped.setText(QStringLiteral("dropped"));
            const QPoint at = edit->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
            writeAsAssistiveTool(edit, QStringLiteral("written"));
            box->userType(QStringLiteral("typed"));
            EXPECT_EQ(box->Text(), longAnswer);
            EXPECT_EQ(edit->text(), longAnswer);

            ASSERT_NO_FATAL_FAILURE(nothingStoredThenNext(w, stored, storedAnswers));
        }
    }
    unloadAllWindows();
    gblnSavedResRev = gblnRevAfterGrade = false;
}

// The options of a choice question of each kind, a testlet and a simlet, in both windows and both
// read-only modes: Tab reaches the stored choice, which shows the focus; the arrows go through
// the options and choose nothing; Space, a click and an assistive tool's actions change no mark;
// nothing is stored.
TEST_F(ReadOnlyExamTest, TheOptionsTakeTheFocusAndTheArrowsAndNoChange)
{
    db.exec(QStringLiteral("UPDATE Testlet_ScAns SET AnsSel = AnsId WHERE SubQid = 1 AND AnsId = 1;"
                           "UPDATE Simlet_Ans SET AnsSel = AnsId WHERE Qid = 20 AND SubQid = 1 AND AnsId = 1;"));
    addToTest({kSingle, kMultiple, kTestlet, kSimletOfTwo, kFillText});
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
    struct Options {
        const char* code;
        int index, qid;
        std::function<std::vector<Control*>(exam::ExamCore&)> options;
    };
    auto loaded = [](auto& array) {
        std::vector<Control*> out;
        for (int i : array.indexes())
            if (i >= 1)
                out.push_back(array(i));
        return out;
    };
    const Options cases[] = {
        {"S", 1, kSingle, [&](exam::ExamCore& w) { return loaded(w.optAnswer); }},
        {"M", 2, kMultiple, [&](exam::ExamCore& w) { return loaded(w.chkAnswer); }},
        {"TL", 3, kTestlet, [&](exam::ExamCore& w) { return loaded(w.optansoptn); }},
        {"SML", 4, kSimletOfTwo, [&](exam::ExamCore& w) { return loaded(w.optsimans); }},
    };
    auto marks = [](const std::vector<Control*>& options) {
        QStringList out;
        for (Control* c : options)
            out << QString::number(c->kind() == ControlKind::CheckBox ? static_cast<CheckBox*>(c)->Value()
                                                                       : (int)static_cast<OptionButton*>(c)->Value());
        return out.join(QLatin1Char(','));
    };
    for (const Showing& s : showings()) {
        for (const Options& c : cases) {
            SCOPED_TRACE(std::string(s.what) + ", " + c.code);
            exam::ExamCore& w = *s.window;
            ASSERT_NO_FATAL_FAILURE(show(s, c.index, c.qid));
            ASSERT_EQ(w.strQuestType, QLatin1String(c.code));
            const QString stored = everything(), storedAnswers = answers();
            const std::vector<Control*> options = c.options(w);
            ASSERT_GE(options.size(), 2u);
            const QString shown = marks(options);
            // The first option a Tab reaches: the chosen one of a group, else the first.
            Control* first = options.front();
            for (Control* o : options)
                if (o->kind() == ControlKind::OptionButton && static_cast<OptionButton*>(o)->Value())
                    first = o;
            ASSERT_TRUE(tabReaches(w, first->widget()));
            EXPECT_TRUE(first->hasFocus());
            QStyleOptionButton look;
            look.initFrom(first->widget());
            EXPECT_TRUE(look.state & QStyle::State_HasFocus);
            QTest::keyClick(first->widget(), Qt::Key_Space);
            if (first->kind() == ControlKind::OptionButton) {
                QTest::keyClick(first->widget(), Qt::Key_Down);
                EXPECT_FALSE(first->hasFocus()) << "the arrow goes on to the next option";
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            }
            for (Control* o : options) {
                QTest::mouseClick(o->widget(), Qt::LeftButton);
                doEveryAssistiveAction(o->widget());
            }
            EXPECT_EQ(marks(options), shown);

            ASSERT_NO_FATAL_FAILURE(nothingStoredThenNext(w, stored, storedAnswers));
        }
    }
    unloadAllWindows();
    gblnSavedResRev = gblnRevAfterGrade = false;
}

// Typing into the fill-in boxes, dragging options onto the targets of a text and of a picture,
// pressing the hotspot picture, placing and taking away tree items, clicking the options of a
// simlet and a testlet: the screen still shows the stored answer, and after Next, question by
// question, not a row of the database has changed.
TEST_F(ReadOnlyExamTest, AGradedTestTakesNoAnswerOfAnyType)
{
    throughEveryType([](const Answering& c) { answerInVain(frmExam, c); });
}

// A drag-and-drop question never shown while the test ran has no option order stored: the view
// draws one to offer every option, and stores it no more than anything else.
TEST_F(ReadOnlyExamTest, AnOptionOrderDrawnForTheViewIsNotStored)
{
    db.exec(QStringLiteral("UPDATE dragdroptype SET AnsRnd = 0; UPDATE DragDropType1 SET AnsRnd = 0;"));
    addToTest({kDragText, kDragPicture, kSingle});
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
    auto offered = [](ControlArray<Label>& options) {
        QStringList out;
        for (int i : options.indexes())
            if (options(i)->Visible())
                out << options(i)->Caption().trimmed();
        out.sort();
        return out.join(QLatin1Char(','));
    };
    for (const bool savedResult : {true, false}) {
        SCOPED_TRACE(savedResult ? "a saved result" : "after grading");
        const QString before = everything();
        openReadOnly(savedResult);
        ASSERT_EQ(gintQId, kDragText);
        EXPECT_EQ(offered(frmExam.lblselectans), "frames,packets");
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        ASSERT_EQ(gintQId, kDragPicture);
        EXPECT_EQ(offered(frmExam.lblansoption), "R1,R2");
        ASSERT_TRUE(frmExam.cmdnext->userClick());
        EXPECT_EQ(gintQId, kSingle);
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        unloadAllWindows();
        gblnSavedResRev = gblnRevAfterGrade = false;
    }
}

// A matching or router-simulation question has no panel: its lower bar's button is shown and
// pressable in both graded modes and opens its window, which shows the stored answer to its end
// and takes nothing. However the window closes, not a row or a result file changes, also after
// Next.
TEST_F(ReadOnlyExamTest, TheMatchingAndSimulationButtonsOpenTheirWindowsReadOnlyAndNothingIsStored)
{
    storeOwnWindowAnswers();
    addToTest({kMatching, kSim, kSingle});
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1;"));
    for (const bool savedResult : {true, false}) {
        for (const CloseBy way : {CloseBy::Button, CloseBy::OtherButton, CloseBy::CloseBox}) {
            SCOPED_TRACE(std::string(savedResult ? "a saved result, " : "after grading, ") + closeName(way));
            const QString before = storedWithFiles();
            openReadOnly(savedResult);

            ASSERT_EQ(gintQId, kMatching);
            EXPECT_TRUE(frmExam.cmdDND->isShowing());
            EXPECT_TRUE(frmExam.cmdDND->Enabled());
            EXPECT_EQ(frmExam.cmdDND->Caption(), " &Drag && Drop");
            ASSERT_NO_FATAL_FAILURE(readMatchingWindow(frmExam.cmdDND.peek(), way));
            EXPECT_EQ(storedWithFiles(), before);

            ASSERT_TRUE(frmExam.cmdnext->userClick());
            ASSERT_EQ(gintQId, kSim);
            EXPECT_FALSE(frmExam.cmdDND->isShowing());
            EXPECT_TRUE(frmExam.cmdSimulator->isShowing());
            EXPECT_TRUE(frmExam.cmdSimulator->Enabled());
            ASSERT_NO_FATAL_FAILURE(readSimulationWindow(frmExam.cmdSimulator.peek(), way));
            EXPECT_EQ(storedWithFiles(), before);
            // Show Ans stays as the graded modes leave it.
            EXPECT_FALSE(frmExam.cmdShowAns->Enabled());

            ASSERT_TRUE(frmExam.cmdnext->userClick());
            EXPECT_EQ(gintQId, kSingle);
            EXPECT_FALSE(frmExam.cmdSimulator->isShowing());
            EXPECT_EQ(storedWithFiles(), before);
            EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
            unloadAllWindows();
            gblnSavedResRev = gblnRevAfterGrade = false;
        }
    }
}

// Both bookmark boxes stand hidden in both read-only modes, where an assistive tool still reaches
// them: its toggle of either, question by question, ticks neither, and after Next not a bookmark
// is stored nor a question flagged bookmarked.
TEST_F(ReadOnlyExamTest, TheHiddenBookmarkBoxesTakeNoToggleFromAnAssistiveTool)
{
    throughEveryType([](const Answering&) {
        for (CheckBox* box : {&*frmExam.chkBookMark, &*frmExam.BookMark}) {
            ASSERT_FALSE(box->isShowing());
            actAsAssistiveTool(box->widget(), QAccessibleActionInterface::toggleAction());
            EXPECT_EQ(box->Value(), vbUnchecked);
        }
    });
}

}  // namespace
