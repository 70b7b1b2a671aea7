// The review copy of the exam window: its fixed layout and read-only set-up at load, the ways it
// ends the program, its own display of a question (the stored choice selected, nothing marked),
// its Next, Previous and passes with the saves they make, and its commands, timer and text size:
// Show Ans, the bookmark boxes, Review, the help items and the time-out.
#include "review/frmExamreview.h"
#include "exam/frmExam.h"
#include "exam/frmReview.h"
#include "presenters/QuestionHost.h"
#include "results/frmGrade.h"
#include "runtime/Help.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"
#include "shell/frmAbout.h"
#include "support/AssistiveTool.h"
#include "support/Bank.h"
#include "support/Geometry.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QWindow>
#include <map>
#include <vector>

using namespace rt;

namespace {

class ReviewWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Screen::setMetrics(15, 15, 1280, 1024);
        db.exec(QStringLiteral("INSERT INTO Categories (\"Index\", CatName) VALUES (1, 'Routing');"));
    }

    void addChoice(int qid, const char* type, const QString& text, const std::vector<std::pair<int, bool>>& options,
                   const char* expln = "NA")
    {
        bank::addChoice(db, qid, type, text, bank::numberedOptions(options), expln);
    }
    // Questions 11 (S), 12 (M), 13 (S) in that order; 11 answered with option 111.
    void threeQuestions()
    {
        addChoice(11, "S", "Which protocol is reliable? R&D", {{110, false}, {111, true}, {112, false}}, "Because.");
        addChoice(12, "M", "Pick two", {{120, true}, {121, false}, {122, true}});
        addChoice(13, "S", "Last one", {{130, true}, {131, false}});
        bank::addToTest(db, {11, 12, 13});
        db.exec(QStringLiteral("INSERT INTO AnsSelected (QId, Answer) VALUES (11, 111);"));
    }
    void showAt(int index, int qid)
    {
        frmExamreview.Load();
        frmExamreview.mintCurQuesInd = index;
        frmExamreview.DispQuestNOpts(qid);
        frmExamreview.Show();
    }
    QString dump()
    {
        QString out;
        for (const char* t : {"QuestIds", "AnsSelected", "BookMark", "BookMarkExam", "user_font"}) {
            Recordset rs = gconODBC->OpenRecordset(QStringLiteral("SELECT * FROM ") + QLatin1String(t));
            for (; !rs.Eof(); rs.MoveNext())
                for (int i = 0; i < rs.FieldCount(); ++i)
                    out += rs.Fields(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
        return out;
    }
    static std::vector<int> chosen()
    {
        std::vector<int> out;
        const bool multiple = frmExamreview.strQuestType == QLatin1String("M");
        for (int i = 1; i <= frmExamreview.intAnsLbls; ++i)
            if (multiple ? frmExamreview.chkAnswer(i)->Value() == vbChecked : frmExamreview.optAnswer(i)->Value())
                out.push_back(i);
        return out;
    }
    QStringList click(Ctl<CommandButton>& b)
    {
        msgboxscript::clearShown();
        EXPECT_TRUE(b->userClick());
        return prompts();
    }
};

TEST_F(ReviewWindowTest, TheLoadStacksTheFramesAndSetsUpReadOnlyWithoutWriting)
{
    threeQuestions();
    db.exec(QStringLiteral("UPDATE AdminConfig SET Previous = 1, Review = 1;"));
    const QString before = dump();
    frmExamreview.Load();
    EXPECT_EQ(dump(), before);

    EXPECT_EQ(frmExamreview.Frame2->Top(), 1095);
    EXPECT_EQ(frmExamreview.fraQuestion->Top(), 1890);
    for (Ctl<Frame>* f : {&frmExamreview.FraHSType, &frmExamreview.FraFillType2, &frmExamreview.FrafillType1,
                          &frmExamreview.FraTreeviewType}) {
        EXPECT_EQ((*f)->Top(), 1890);
        EXPECT_EQ((*f)->Height(), 5265);
    }
    EXPECT_EQ(frmExamreview.FraDragType1Ans->Top(), 5415);
    EXPECT_EQ(frmExamreview.Frame1->Top(), 7155);
    EXPECT_EQ(frmExamreview.Height(), 8490);
    EXPECT_EQ(frmExamreview.Frame2->Width(), frmExamreview.Width());

    EXPECT_FALSE(frmExamreview.cmdReview->Enabled());
    EXPECT_FALSE(frmExamreview.cmdShowAns->Enabled());
    EXPECT_FALSE(frmExamreview.lblTime->Visible());
    EXPECT_TRUE(frmExamreview.cmdPauseTim->Visible());
    EXPECT_FALSE(frmExamreview.cmdPauseTim->Enabled());
    EXPECT_EQ(frmExamreview.cmdFlash->Caption(), QStringLiteral("&Explanation"));
    EXPECT_TRUE(frmExamreview.cmdFlash->Enabled());
    EXPECT_FALSE(frmExamreview.BookMark->Visible());
    EXPECT_FALSE(frmExamreview.chkBookMark->Visible());
    EXPECT_EQ(frmExamreview.cmdEndExam->Caption(), QStringLiteral("&Close"));
    EXPECT_FALSE(frmExamreview.tmrExamTime->Enabled());
    EXPECT_EQ(frmExamreview.chkBookMark->Caption(), QStringLiteral("Book Mark this Question"));
    EXPECT_EQ(frmExamreview.intQuestLbls, 0);  // no question until the caller shows one
    EXPECT_FALSE(frmExamreview.findControl(QStringLiteral("cmdReset")));
    EXPECT_FALSE(frmExamreview.findControl(QStringLiteral("revtooltip")));
}

// The window has one size, on every screen and at every number of twips a pixel: the window system
// is given it as the least and the most, so that a drag of its frame cannot change it, and one
// that sizes the window all the same is asked for that size back. The controls stay where the
// load put them, for the window's one size.
TEST_F(ReviewWindowTest, TheWindowKeepsItsOneSizeWhateverTheWindowSystemDoes)
{
    threeQuestions();
    for (const double twipsPerPixel : {15.0, 12.0}) {
        for (const QSize screen : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080)}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2 at %3").arg(screen.width()).arg(screen.height()).arg(twipsPerPixel).toStdString());
            unloadAllWindows();
            Screen::setMetrics(twipsPerPixel, twipsPerPixel, screen.width(), screen.height());
            frmExamreview.Load();
            frmExamreview.Show();
            QMainWindow* window = frmExamreview.window();
            const QSize size = window->size();
            EXPECT_EQ(window->minimumSize(), size);
            EXPECT_EQ(window->maximumSize(), size);
            std::map<QString, QRect> placed;
            for (const Control* c : frmExamreview.controlsNoLoad())
                if (c->widget())
                    placed[c->Name() + QString::number(c->Index())] = c->widget()->geometry();
            for (const bool keepsToIt : {true, false}) {
                if (keepsToIt)
                    window->resize(200, 150);
                else
                    window->windowHandle()->resize(200, 150);
                QCoreApplication::processEvents();
                EXPECT_EQ(window->size(), size) << keepsToIt;
                EXPECT_EQ(Screen::toPixelsX(frmExamreview.ScaleWidth()), frmExamreview.clientArea()->width()) << keepsToIt;
                EXPECT_EQ(Screen::toPixelsY(frmExamreview.ScaleHeight()), frmExamreview.clientArea()->height()) << keepsToIt;
                for (const Control* c : frmExamreview.controlsNoLoad()) {
                    if (!c->widget())
                        continue;
                    EXPECT_EQ(c->widget()->geometry(), placed[c->Name() + QString::number(c->Index())])
                        << c->Name().toStdString() << " " << keepsToIt;
                }
            }
        }
    }
}

// The review copy keeps its own panel places, and its picture targets wait in two columns of six.
TEST_F(ReviewWindowTest, ThePanelsAndThePictureTargetsStandWhereThisWindowDesignsThem)
{
    threeQuestions();
    frmExamreview.Load();
    ASSERT_NO_FATAL_FAILURE(expectPlaced({
        {frmExamreview.FramDragTyp.peek(), 0, 0, 11325, 2780},
        {frmExamreview.VScdragdrop.peek(), 10890, 120, 375, 2435},
        {frmExamreview.FraDragType1qus.peek(), 0, 1800, 11415, 3615},
        {frmExamreview.VscDragType1.peek(), 10800, 0, 375, 3615},
        {frmExamreview.frascnario.peek(), 0, 1920, 11295, 3015},
        {frmExamreview.VScTestletQus.peek(), 11040, 120, 255, 3015},
        {frmExamreview.HScTestletQus.peek(), 0, 2880, 11055, 255},
        {frmExamreview.framsiminst.peek(), 0, 1800, 4215, 3015},
        {frmExamreview.VScsiminst.peek(), 4080, 120, 135, 2895},
        {frmExamreview.Framsimactx.peek(), 4200, 1800, 7095, 3015},
        {frmExamreview.Command1.peek(), 5760, 2520, 1215, 375},
        {frmExamreview.framsimletqus.peek(), 0, 4800, 11295, 2175},
    }));
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        Label* target = frmExamreview.lblsetans(i);
        EXPECT_DOUBLE_EQ(target->Left(), i < 6 ? 120 : 840);
        EXPECT_DOUBLE_EQ(target->Top(), 240 + 360 * (i % 6));
        EXPECT_DOUBLE_EQ(target->Width(), 585);
        EXPECT_DOUBLE_EQ(target->Height(), 270);
        // The options wait in four columns, 825 wide, the first two taller.
        Label* option = frmExamreview.lblansoption(i);
        EXPECT_DOUBLE_EQ(option->Left(), (std::vector<double>{840, 3480, 5760, 8400})[i % 4]);
        EXPECT_DOUBLE_EQ(option->Top(), 240 + 480 * (i / 4));
        EXPECT_DOUBLE_EQ(option->Width(), 825);
        EXPECT_DOUBLE_EQ(option->Height(), i < 2 ? 315 : 270);
    }
    // The position's caption has no font of its own: the window's, not bold.
    EXPECT_FALSE(frmExamreview.lblsrno->FontBold());
    EXPECT_EQ(frmExamreview.lblsrno->FontName(), QStringLiteral("Book Antiqua"));
    EXPECT_DOUBLE_EQ(frmExamreview.lblsrno->FontSize(), 9.75);
}

TEST_F(ReviewWindowTest, EveryWayOfClosingEndsTheProgramAndCloseGradesFirst)
{
    threeQuestions();
    gblnRevAfterGrade = true;
    showAt(1, 11);
    EXPECT_THROW(frmExamreview.cmdEndExam->userClick(), ProgramEnded);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(endedWith, 0);
    EXPECT_FALSE(gblnRevAfterGrade);
    EXPECT_TRUE(frmGrade.isLoaded());  // its load graded the test before the end
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE Incorrect = 1")).toInt(), 2);

    for (int way = 0; way < 2; ++way) {
        unloadAllWindows();
        endedWith = -1;
        showAt(1, 11);
        if (way == 0)
            EXPECT_THROW(frmExamreview.userClose(), ProgramEnded);
        else
            EXPECT_THROW(frmExamreview.exit->userClick(), ProgramEnded);
        EXPECT_EQ(endedWith, 0) << way;
        EXPECT_TRUE(prompts().isEmpty());
    }
}

TEST_F(ReviewWindowTest, AQuestionShowsItsStoredChoiceAndNothingMarked)
{
    threeQuestions();
    gblnSavedResRev = true;
    showAt(1, 11);
    EXPECT_EQ(frmExamreview.lblQuest(1)->Caption(), QStringLiteral("Which protocol is reliable? R&&D"));
    EXPECT_EQ(frmExamreview.intAnsLbls, 3);
    EXPECT_EQ(chosen(), std::vector<int>{2});
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(frmExamreview.optAnswer(i)->Locked());
        EXPECT_EQ(frmExamreview.lblAnswers(i)->BackColor(), syscolor::WindowBackground);
    }
    // First option 100 below the question, at the template's Left.
    EXPECT_EQ(frmExamreview.optAnswer(1)->Top(), frmExamreview.lblQuest(1)->Top() + frmExamreview.lblQuest(1)->Height() + 100);
    EXPECT_EQ(frmExamreview.optAnswer(1)->Left(), frmExamreview.optAnswer(0)->Left());
    EXPECT_EQ(frmExamreview.lblslno->Caption(), QStringLiteral("1 of 3"));
    EXPECT_EQ(frmExamreview.lblQId->Caption(), QStringLiteral("11"));
    EXPECT_FALSE(frmExamreview.cmdShowAns->Enabled());
    // Outside Exam Mode the explanation is offered, in the read-only replay too.
    EXPECT_TRUE(frmExamreview.cmdFlash->Visible());
    EXPECT_FALSE(frmExamreview.cmdExhibit->Visible());
}

// Each option button and check box keeps its template's 255 twips, so every option's text
// stands at 545, 50 right of it.
TEST_F(ReviewWindowTest, TheOptionsKeepTheirTemplatesWidthAndTheirTextsStandAt545)
{
    threeQuestions();
    struct Case {
        int index, qid;
    };
    for (const Case c : {Case{1, 11}, Case{2, 12}}) {
        SCOPED_TRACE(c.qid);
        unloadAllWindows();
        showAt(c.index, c.qid);
        const bool multiple = frmExamreview.strQuestType == QLatin1String("M");
        for (int i = 1; i <= frmExamreview.intAnsLbls; ++i) {
            SCOPED_TRACE(i);
            const Control* option =
                multiple ? (Control*)frmExamreview.chkAnswer(i) : (Control*)frmExamreview.optAnswer(i);
            EXPECT_EQ(option->Left(), 240);
            EXPECT_EQ(option->Width(), 255);
            EXPECT_EQ(frmExamreview.lblAnswers(i)->Left(), 545);
        }
    }
}

TEST_F(ReviewWindowTest, NextStoresTheChoiceWithoutTheIncorrectFlagAndStopsAtTheEnds)
{
    threeQuestions();
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1 WHERE QId = 11;"));
    showAt(1, 11);
    frmExamreview.optAnswer(1)->setValue(true);
    EXPECT_TRUE(click(frmExamreview.cmdnext).isEmpty());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = 11")).toInt(), 110);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 11")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 11")).toInt(), 1);
    EXPECT_EQ(frmExamreview.strQuestType, QStringLiteral("M"));
    frmExamreview.chkAnswer(1)->setValue(vbChecked);
    frmExamreview.chkAnswer(3)->setValue(vbChecked);
    click(frmExamreview.cmdnext);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM AnsSelected WHERE QId = 12")).toInt(), 2);

    EXPECT_EQ(click(frmExamreview.cmdnext), QStringList{"You are at the last question"});
    EXPECT_FALSE(frmExamreview.cmdnext->Enabled());
    EXPECT_EQ(frmExamreview.lblQId->Caption(), QStringLiteral("13"));
    EXPECT_EQ(frmExamreview.mintCurQuesInd, 3);

    click(frmExamreview.cmdPrev);
    click(frmExamreview.cmdPrev);
    EXPECT_EQ(click(frmExamreview.cmdPrev), QStringList{"You are at the first question"});
    EXPECT_EQ(frmExamreview.lblQId->Caption(), QStringLiteral("11"));
    EXPECT_FALSE(frmExamreview.cmdPrev->Enabled());
    EXPECT_TRUE(frmExamreview.cmdnext->Enabled());
}

TEST_F(ReviewWindowTest, AfterGradingNextVisitsIncorrectQuestionsAndStoresNoAnswer)
{
    threeQuestions();
    db.exec(QStringLiteral("UPDATE QuestIds SET Incorrect = 1 WHERE QId IN (11, 13);"));
    gblnRevAfterGrade = true;
    frmExamreview.Load();
    frmExamreview.rev_incorrectques();
    frmExamreview.Show();
    EXPECT_EQ(frmExamreview.lblQId->Caption(), QStringLiteral("11"));
    frmExamreview.optAnswer(3)->setValue(true);
    click(frmExamreview.cmdnext);
    EXPECT_EQ(frmExamreview.lblQId->Caption(), QStringLiteral("13"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = 11")).toInt(), 111);
    // A pass that no longer finds anything ends after one message.
    EXPECT_EQ(click(frmExamreview.cmdnext), QStringList{"You are at the last question"});
}

TEST_F(ReviewWindowTest, APassThatFindsNothingSaysSoAndClearsItsFlag)
{
    threeQuestions();
    db.exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1;"));
    struct Case {
        void (FrmExamreview::*pass)();
        bool* flag;
        const char* message;
    };
    for (const Case& c : {Case{&FrmExamreview::rev_unansques, &gblnRevUnans, "Unanswered questions are not available"},
                          Case{&FrmExamreview::rev_bookmarkques, &gblnRevBookmark, "Bookmarked questions are not available"},
                          Case{&FrmExamreview::rev_incorrectques, &gblnRevAfterGrade, "Incorrect questions are not available"}}) {
        unloadAllWindows();
        showAt(2, 12);
        *c.flag = true;
        msgboxscript::clearShown();
        (frmExamreview.*c.pass)();
        EXPECT_EQ(prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(frmExamreview.lblQId->Caption(), QStringLiteral("12"));
    }
}

TEST_F(ReviewWindowTest, TheBookmarkPassFindsTheRowsNextVisits)
{
    threeQuestions();
    db.exec(QStringLiteral("UPDATE QuestIds SET Bookmarked = 1 WHERE QId IN (12, 13);"));
    showAt(1, 11);
    gblnRevBookmark = true;
    frmExamreview.rev_bookmarkques();
    EXPECT_EQ(frmExamreview.lblQId->Caption(), QStringLiteral("12"));
    click(frmExamreview.cmdnext);
    EXPECT_EQ(frmExamreview.lblQId->Caption(), QStringLiteral("13"));
}

TEST_F(ReviewWindowTest, TextSizeStepsOnTheFontsOnlyAndStoresNothing)
{
    threeQuestions();
    showAt(1, 11);
    const int stored = db.scalar(QStringLiteral("SELECT font_size FROM user_font")).toInt();
    const double top = frmExamreview.optAnswer(2)->Top();
    frmExamreview.mnuDecFont_Click();
    EXPECT_DOUBLE_EQ(frmExamreview.lblQuest(1)->FontSize(), 10.25);
    EXPECT_FALSE(frmExamreview.mnuDecFont->Enabled());
    EXPECT_EQ(frmExamreview.optAnswer(2)->Top(), top);
    frmExamreview.mnuIncFont_Click();
    EXPECT_TRUE(frmExamreview.mnuDecFont->Enabled());
    for (int i = 0; i < 3; ++i)
        frmExamreview.mnuIncFont_Click();
    EXPECT_DOUBLE_EQ(frmExamreview.lblQuest(0)->FontSize(), 14.25);
    EXPECT_FALSE(frmExamreview.mnuIncFont->Enabled());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT font_size FROM user_font")).toInt(), stored);
    // The next question is laid out in the size last chosen.
    click(frmExamreview.cmdnext);
    EXPECT_DOUBLE_EQ(frmExamreview.lblAnswers(1)->FontSize(), 14.25);
}

TEST_F(ReviewWindowTest, AFirstTickFindsNothingLeftAndHandsTheTestToGrading)
{
    threeQuestions();
    showAt(1, 11);
    EXPECT_THROW(frmExamreview.tmrExamTime_Timer(), ProgramEnded);
    EXPECT_EQ(prompts(), QStringList{"Sorry! You have exceeded the given time. The exam will end now"});
    EXPECT_TRUE(frmGrade.isLoaded());
    EXPECT_EQ(endedWith, 0);
}

}  // namespace

namespace {

class ReviewCommandsTest : public ReviewWindowTest {
protected:
    static std::vector<int> marked()
    {
        std::vector<int> out;
        for (int i = 1; i <= frmExamreview.intAnsLbls; ++i)
            if (frmExamreview.lblAnswers(i)->BackColor() == presenters::kCorrectColour)
                out.push_back(i);
        return out;
    }
    QString rows(const char* sql) const
    {
        QStringList out;
        Recordset rs = gconODBC->OpenRecordset(QString::fromLatin1(sql));
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).toString();
        return out.join(QLatin1Char(','));
    }
};

// Its own Show Ans: the correct options ticked and coloured, and a second press unticks the
// ticked options (for S only the first) and gives them the window's colour back.
TEST_F(ReviewCommandsTest, ShowAnsMarksTheCorrectChoicesAndASecondPressTakesThemAway)
{
    threeQuestions();
    struct Case {
        int index, qid;
        std::vector<int> correct;
    };
    for (const Case& c : {Case{1, 11, {2}}, Case{2, 12, {1, 3}}}) {
        unloadAllWindows();
        showAt(c.index, c.qid);
        frmExamreview.cmdShowAns_Click();
        EXPECT_EQ(frmExamreview.cmdShowAns->BackColor(), vbWhite) << c.qid;
        EXPECT_EQ(marked(), c.correct) << c.qid;
        EXPECT_EQ(chosen(), c.correct) << c.qid;
        frmExamreview.cmdShowAns_Click();
        EXPECT_EQ(frmExamreview.cmdShowAns->BackColor(), syscolor::ButtonFace) << c.qid;
        EXPECT_TRUE(marked().empty()) << c.qid;
        EXPECT_TRUE(chosen().empty()) << c.qid;
    }
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ReviewCommandsTest, TheBookmarkBoxesWriteTheirTablesAndNextKeepsAndFlagsTheMark)
{
    threeQuestions();
    showAt(1, 11);
    frmExamreview.chkBookMark->setValue(vbChecked);
    EXPECT_EQ(rows("SELECT QId FROM BookMark"), "11");
    frmExamreview.chkBookMark->setValue(vbUnchecked);
    EXPECT_EQ(rows("SELECT QId FROM BookMark"), "");
    frmExamreview.BookMark->setValue(vbChecked);
    EXPECT_EQ(rows("SELECT QId FROM BookMarkExam"), "11");
    frmExamreview.chkBookMark->setValue(vbChecked);

    // Next keeps both marks once each, unticks the boxes for the next question, and flags the
    // question by the table of the mode (Learn Mode here).
    click(frmExamreview.cmdnext);
    EXPECT_EQ(rows("SELECT QId FROM BookMark"), "11");
    EXPECT_EQ(rows("SELECT QId FROM BookMarkExam"), "11");
    EXPECT_EQ(rows("SELECT QId FROM QuestIds WHERE Bookmarked = 1"), "11");
    EXPECT_EQ(frmExamreview.chkBookMark->Value(), vbUnchecked);
    EXPECT_EQ(frmExamreview.BookMark->Value(), vbUnchecked);

    // Coming back ticks both boxes again without writing anything.
    click(frmExamreview.cmdPrev);
    EXPECT_EQ(frmExamreview.lblQId->Caption(), "11");
    EXPECT_EQ(frmExamreview.chkBookMark->Value(), vbChecked);
    EXPECT_EQ(frmExamreview.BookMark->Value(), vbChecked);
    EXPECT_EQ(rows("SELECT QId FROM BookMark"), "11");

    // In Exam Mode only the exam table flags a question.
    gblnExamMode = true;
    db.exec(QStringLiteral("INSERT INTO BookMark (QId) VALUES (12);"));
    click(frmExamreview.cmdnext);
    click(frmExamreview.cmdnext);
    EXPECT_EQ(rows("SELECT QId FROM QuestIds WHERE Bookmarked = 1 ORDER BY QId"), "11");
}

// The bookmark boxes stand hidden, where an assistive tool still reaches them: its toggle of
// either ticks neither, and after Next no bookmark is stored and no question flagged.
TEST_F(ReviewCommandsTest, TheHiddenBookmarkBoxesTakeNoToggleFromAnAssistiveTool)
{
    threeQuestions();
    showAt(1, 11);
    for (CheckBox* box : {&*frmExamreview.chkBookMark, &*frmExamreview.BookMark}) {
        ASSERT_FALSE(box->isShowing());
        actAsAssistiveTool(box->widget(), QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(box->Value(), vbUnchecked);
    }
    click(frmExamreview.cmdnext);
    EXPECT_EQ(frmExamreview.lblQId->Caption(), "12");
    EXPECT_EQ(rows("SELECT QId FROM BookMark"), "");
    EXPECT_EQ(rows("SELECT QId FROM BookMarkExam"), "");
    EXPECT_EQ(rows("SELECT QId FROM QuestIds WHERE Bookmarked = 1"), "");
}

// Every change of a box's value runs its click, whoever makes it: the bookmark pass's tick
// stores a mark for the question still on screen, the display's untick of a question whose marks
// are not exactly one removes them, and leaving a ticked question keeps exactly one mark.
TEST_F(ReviewCommandsTest, EveryChangeOfABookmarkBoxStoresAsAClickDoes)
{
    struct Case {
        const char* what;
        bool examMode;
        const char* marks;          // rows put in the mode's table first
        bool pass;                  // the bookmark pass, else a tick and Next from question 11
        const char* learnAfter, *examAfter;
    };
    const Case cases[] = {
        {"the pass in Learn Mode marks the question on screen", false, "", true, "11", ""},
        {"the pass in Exam Mode marks the question on screen", true, "", true, "", "11"},
        {"the pass's next question held two marks: its untick removes them", false, "(12),(12)", true, "11", ""},
        {"leaving a ticked question that held two marks keeps one", false, "(11),(11)", false, "11", ""},
    };
    threeQuestions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unloadAllWindows();
        db.exec(QStringLiteral("DELETE FROM BookMark; DELETE FROM BookMarkExam; "
                               "UPDATE QuestIds SET Bookmarked = CASE WHEN QId IN (12, 13) THEN 1 ELSE 0 END;"));
        const QString table = c.examMode ? QStringLiteral("BookMarkExam") : QStringLiteral("BookMark");
        if (*c.marks)
            db.exec(QStringLiteral("INSERT INTO %1 (QId) VALUES %2;").arg(table, QLatin1String(c.marks)));
        gblnExamMode = c.examMode;
        showAt(1, 11);
        if (c.pass) {
            gblnRevBookmark = true;
            frmExamreview.rev_bookmarkques();
            EXPECT_EQ(frmExamreview.lblQId->Caption(), "12");
        } else {
            (c.examMode ? frmExamreview.BookMark : frmExamreview.chkBookMark)->setValue(vbChecked);
            click(frmExamreview.cmdnext);
        }
        EXPECT_EQ(rows("SELECT QId FROM BookMark ORDER BY QId"), QString::fromLatin1(c.learnAfter));
        EXPECT_EQ(rows("SELECT QId FROM BookMarkExam ORDER BY QId"), QString::fromLatin1(c.examAfter));
        gblnRevBookmark = false;
    }
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(ReviewCommandsTest, ReviewStoresTheQuestionOnScreenAndOpensTheListWithTheBarsBackAtTheTop)
{
    threeQuestions();
    gblnRevAfterGrade = true;
    gblnRevUnans = gblnRevBookmark = true;
    showAt(2, 12);
    frmExamreview.chkAnswer(2)->setValue(vbChecked);
    frmExamreview.BookMark->setValue(vbChecked);
    frmExamreview.vsbQuestion->setMax(2000);
    frmExamreview.vsbQuestion->setValue(720);
    frmExamreview.cmdShowAns->setBackColor(vbWhite);
    frmExamreview.cmdnext->setEnabled(false);
    bool listShown = false;
    modalscript::onNextModal([&](Form& shown) {
        listShown = &shown == &frmReview;
        // The list reads what was stored as it opened.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Answer FROM AnsSelected WHERE QId = 12")).toInt(), 121);
        rt::Unload(shown);
    });
    frmExamreview.cmdReview_Click();
    EXPECT_TRUE(listShown);
    EXPECT_EQ(modalscript::pending(), 0);
    EXPECT_EQ(frmExamreview.vsbQuestion->Value(), 0);
    EXPECT_EQ(frmExamreview.cmdShowAns->BackColor(), syscolor::ButtonFace);
    // Unlike the exam window's, it leaves Next and Previous as they are.
    EXPECT_FALSE(frmExamreview.cmdnext->Enabled());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM BookMarkExam WHERE QId = 12")).toInt(), 1);
    EXPECT_FALSE(gblnRevUnans);
    EXPECT_FALSE(gblnRevBookmark);
    EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
}

TEST_F(ReviewCommandsTest, AboutAndDisclaimerShowTheHelpContentsLikeContents)
{
    threeQuestions();
    showAt(1, 11);
    const QString chm = QStringLiteral(TRIVANE_SOURCE_DIR "/data/help/Trivane.chm");
    if (!QFile::exists(chm))
        GTEST_SKIP() << "no help file in data/help";
    QDir().mkpath(db.dir() + "/help");
    ASSERT_TRUE(QFile::copy(chm, db.dir() + "/help/Trivane.chm"));
    for (Ctl<Menu>* item : {&frmExamreview.mnuAbout, &frmExamreview.mnuDisc, &frmExamreview.mnuCont}) {
        help::reset();
        ASSERT_TRUE((*item)->userClick());
        EXPECT_EQ(help::currentTopic(), ChmFile::open(chm)->defaultTopic());
    }
    help::reset();
    EXPECT_FALSE(frmAbout.isLoaded());
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(ReviewCommandsTest, TheUnansweredPassShowsTheFirstUnansweredQuestionInPlaceOfTheOneOnScreen)
{
    threeQuestions();
    db.exec(QStringLiteral("UPDATE QuestIds SET Attempted = 1 WHERE QId = 11;"));
    showAt(1, 11);
    gblnRevUnans = true;
    msgboxscript::clearShown();
    frmExamreview.rev_unansques();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_TRUE(gblnRevUnans);
    EXPECT_EQ(frmExamreview.lblQId->Caption(), "12");
    EXPECT_EQ(frmExamreview.mintCurQuesInd, 2);
    EXPECT_EQ(frmExamreview.strQuestType, "M");
    // The options of the single-choice question went with it.
    EXPECT_FALSE(frmExamreview.optAnswer.exists(1));
    EXPECT_EQ(frmExamreview.intAnsLbls, 3);
    click(frmExamreview.cmdnext);
    EXPECT_EQ(frmExamreview.lblQId->Caption(), "13");
}

TEST_F(ReviewCommandsTest, PreviousUnderAFilterStepsBackOverTheQuestionsItLeavesOut)
{
    threeQuestions();
    db.exec(QStringLiteral("UPDATE QuestIds SET Bookmarked = 1 WHERE QId IN (11, 13);"));
    gblnRevBookmark = true;
    showAt(3, 13);
    EXPECT_TRUE(click(frmExamreview.cmdPrev).isEmpty());
    EXPECT_EQ(frmExamreview.lblQId->Caption(), "11");
    EXPECT_EQ(frmExamreview.mintCurQuesInd, 1);
    EXPECT_EQ(click(frmExamreview.cmdPrev), QStringList{"You are at the first question"});
    EXPECT_EQ(frmExamreview.lblQId->Caption(), "11");
    EXPECT_FALSE(frmExamreview.cmdPrev->Enabled());
    click(frmExamreview.cmdnext);
    EXPECT_EQ(frmExamreview.lblQId->Caption(), "13");
}

// A saved result shows read-only, but Next still writes the answer on screen back, and with it
// the question's attempt.
TEST_F(ReviewCommandsTest, NextInASavedResultWritesTheStoredChoiceBackAndMarksTheAttempt)
{
    threeQuestions();
    gblnSavedResRev = true;
    showAt(1, 11);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 11")).toInt(), 0);
    EXPECT_TRUE(click(frmExamreview.cmdnext).isEmpty());
    EXPECT_EQ(rows("SELECT Answer FROM AnsSelected WHERE QId = 11"), "111");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 11")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Incorrect FROM QuestIds WHERE QId = 11")).toInt(), 0);
    // The question without a stored choice is written back as unanswered.
    click(frmExamreview.cmdnext);
    EXPECT_EQ(rows("SELECT Answer FROM AnsSelected WHERE QId = 12"), "");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 12")).toInt(), 0);
}

TEST_F(ReviewCommandsTest, ATimeOutWithNoWindowOverItDisablesNextAndPrevious)
{
    threeQuestions();
    showAt(2, 12);
    frmExamreview.cmdPrev->setEnabled(true);
    frmExamreview.cmdnext->setEnabled(true);
    EXPECT_THROW(frmExamreview.tmrExamTime_Timer(), ProgramEnded);
    ASSERT_TRUE(frmExamreview.isLoaded());
    EXPECT_FALSE(frmExamreview.cmdnext->Enabled());
    EXPECT_FALSE(frmExamreview.cmdPrev->Enabled());
    EXPECT_FALSE(frmExamreview.tmrExamTime->Enabled());
}

}  // namespace

namespace {

// The review copy's adaptive and linear pickers are the exam window's procedures: nothing in
// the review serves a level, so a right answer adds no weight and the question on screen takes
// the next serving number; the linear end gives the exam window's message and shows the last
// question again; the answer check keeps the exam window's own rules for the types it does not
// send to the grading (a fill-in blank left empty does not count against the answer).
TEST_F(ReviewWindowTest, ThePickersAreTheExamWindowsProcedures)
{
    threeQuestions();
    db.exec(QStringLiteral("UPDATE QuestIds SET DiffLvl = 'B';"));
    gintBeginWeight = 7;
    gintIntWeight = 70;
    gintExpWeight = 700;
    gintAdapQuesCount = 50;
    gintAdapScore = 0;
    showAt(1, 11);
    ASSERT_TRUE(frmExamreview.chkanscor());
    const int served = db.scalar(QStringLiteral("SELECT coalesce(max(ExamQIdsOrder), 0) FROM QuestIds")).toInt();
    frmExamreview.FetchAdapQues();
    EXPECT_EQ(gintAdapScore, 0);
    EXPECT_EQ(frmExamreview.lblQId->Caption(), "11");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Attempted FROM QuestIds WHERE QId = 11")).toInt(), 1);
    EXPECT_GT(db.scalar(QStringLiteral("SELECT ExamQIdsOrder FROM QuestIds WHERE QId = 11")).toInt(), served);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM QuestIds WHERE Attempted = 1")).toInt(), 1);
    EXPECT_TRUE(prompts().isEmpty());

    frmExamreview.FetchNormQues();
    frmExamreview.FetchNormQues();
    EXPECT_EQ(frmExamreview.lblQId->Caption(), "13");
    msgboxscript::clearShown();
    frmExamreview.FetchNormQues();
    ASSERT_EQ(msgboxscript::shown().size(), 1u);
    EXPECT_EQ(lastPrompt(), "You are at the Last Question");
    EXPECT_EQ(lastMessage().title, "Exam Questions");
    EXPECT_EQ(lastMessage().icon, vbInformation);
    EXPECT_FALSE(frmExamreview.cmdnext->Enabled());
    EXPECT_EQ(frmExamreview.lblQId->Caption(), "13");
    EXPECT_EQ(frmExamreview.mintCurQuesInd, 3);

    db.exec(QStringLiteral("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) "
                           "VALUES (14, 'Fill in', 'F1', 1, 'NA', 'NA');"
                           "INSERT INTO FillNBlankType1 (QID, Answer, AnsSel, AnsCtlVisible) VALUES (14, 'ospf', NULL, 1);"));
    frmExamreview.strQuestType = QStringLiteral("F1");
    gintQId = 14;
    EXPECT_TRUE(frmExamreview.chkanscor());
}

}  // namespace
