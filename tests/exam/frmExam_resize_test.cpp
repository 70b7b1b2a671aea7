// The exam window maximised, restored and minimised with a question of each type on screen, on
// the screen the window was designed for and on a larger one: what the question display placed
// keeps its place and size relative to the window's inner area, a restore puts it back where it
// stood, and a resize writes nothing and loses no answer.
#include "presenters/ScenarioFixture.h"
#include "results/frmGrade.h"
#include "runtime/DragDrop.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <map>

using namespace rt;

namespace {

class ExamResizeTest : public ScenarioTest {
protected:
    static constexpr int kMultiple = 50;
    static constexpr int kSim = 60;
    static constexpr int kMatching = 70;
    static constexpr int kFillText = 80;
    static constexpr int kFillPicture = 90;
    static constexpr int kHotspot = 100;
    static constexpr int kTree = 110;
    static constexpr int kDragText = 120;
    static constexpr int kDragPicture = 130;

    void SetUp() override
    {
        ScenarioTest::SetUp();
        QDir(db.dir()).mkdir(QStringLiteral("Simures"));
        writePicture(QStringLiteral("tl.png"), 540, 200);
        writePicture(QStringLiteral("hs.png"), 400, 200);
        writePicture(QStringLiteral("dt1.png"), 520, 180);
        writePicture(QStringLiteral("f2.png"), 560, 200);
        db.exec(QStringLiteral(
            "UPDATE Testlet_Scmqus SET ScenarioText = 'The branch office router BR1 connects to headquarters over "
            "the WAN link 10.0.0.0/30, on which HQ uses .1 and BR1 uses .2. The branch LAN uses 172.20.8.0/22 for "
            "its 350 hosts, and the LAN interface of BR1 has the first usable address of the LAN.', "
            "Exp_Path = 'pictures/tl.png' WHERE Qid = 10;"
            "UPDATE Simlet_Mqus SET QName = 'You are connected to R2. \"show ip interface brief\" lists:' || "
            "char(13) || char(10) || 'Gi0/0  192.168.1.1  up / up' || char(13) || char(10) || "
            "'Gi0/1  192.168.2.1  administratively down / down' || char(13) || char(10) || "
            "'S0/0/0  10.0.0.1  up / down' || char(13) || char(10) || 'Lo0  2.2.2.2  up / up' WHERE Qid = 20;"
            "INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES "
            "(50, 'Which two are private address ranges? (Choose two.)', 'M', 1, 'NA', 'NA'),"
            "(60, 'Configure R1', 'SIM', 1, 'NA', 'NA'), (70, 'Match the layers', 'D', 1, 'NA', 'NA'),"
            "(80, 'Fill in the blanks.' || char(13) || char(10) || "
            "'Default subnet mask of a class C network: ***************' || char(13) || char(10) || "
            "'IPv4 loopback address used to test the local stack: ***************', 'F1', 1, 'NA', 'NA'),"
            "(90, 'The host in the picture uses the address 192.168.10.77/26. Type the addresses of its subnet.', "
            "'F2', 1, 'NA', 'NA'),"
            "(100, 'Click the port to which you connect the console cable.', 'HS', 1, 'NA', 'NA'),"
            "(110, 'Place each protocol under its layer.', 'TW', 1, 'NA', 'NA'),"
            "(120, 'Put the DHCP messages of a new lease in the right order.' || char(13) || char(10) || "
            "'1. The client broadcasts: ***************' || char(13) || char(10) || "
            "'2. The server answers: ***************', 'DT', 1, 'NA', 'NA'),"
            "(130, 'Drag the name of the protocol data unit to each layer.', 'DT1', 1, 'NA', 'NA');"
            "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES "
            "(51, 50, '10.0.0.0/8', 1), (52, 50, '8.8.8.0/24', 0), (53, 50, '192.168.0.0/16', 1);"
            "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (3, 51, 50), (4, 52, 50), (5, 53, 50);"
            "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) VALUES "
            "(80, 1, '255.255.255.0', 1, NULL), (80, 2, '127.0.0.1', 1, NULL);"
            "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) VALUES "
            "(90, 1, '192.168.10.64', 1, NULL), (90, 2, '192.168.10.127', 1, NULL);"
            "INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (90, 'pictures/f2.png'), (130, 'pictures/dt1.png');"
            "INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES "
            "(90, 'PictureBox', 1, 840, 480, 3000, 8400), (90, 'TextBox', 1, 450, 3150, 375, 2250),"
            "(90, 'TextBox', 1, 1050, 3150, 375, 2250);"
            "INSERT INTO ImgCoord (Qid, CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight, CtlPath) VALUES "
            "(100, 'PictureBox', 0, 0, 6000, 3000, 'pictures/hs.png'), (100, 'Image', 100, 100, 900, 900, 'NA');"
            "INSERT INTO NodeQus (Qid, Nodeid, Parentnodeid, NodeName) VALUES "
            "(110, 1, 0, 'TCP/IP layers'), (110, 11, 1, 'Application'), (110, 12, 1, 'Transport');"
            "INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (110, 5, 'HTTP', 11), (110, 6, 'TCP', 12);"
            "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES "
            "(120, 1, 'DHCPDISCOVER', 1, 1, 1, 0), (120, 2, 'DHCPOFFER', 1, 2, 2, 0), (120, 3, 'DHCPACK', 1, 0, 3, 0);"
            "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) VALUES "
            "(130, 1, 'Segment', 1, 1, 1, 0), (130, 2, 'Packet', 1, 2, 2, 0), (130, 3, 'Frame', 1, 0, 3, 0);"
            "INSERT INTO coordinates (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES "
            "(130, 'PictureBox', 1, 960, 1080, 2700, 7800), (130, 'Label', 1, 210, 4950, 360, 2250),"
            "(130, 'Label', 1, 690, 4950, 360, 2250);"));
        db.db().Execute("INSERT INTO Simulator_Confpath (Qid, Exp_Conf, Simuqname, Simuresfilename) VALUES (?, ?, ?, NULL)",
                        {kSim, QStringLiteral("hostname R1"), QStringLiteral("Name the router Edge")});
    }
    void TearDown() override
    {
        rt::pointer::reset();
        ScenarioTest::TearDown();
    }
    // No window loaded, a screen of this size, no size or place remembered and no test set up.
    void afreshOn(QSize screen)
    {
        unloadAllWindows();
        Screen::setMetrics(15, 15, screen.width(), screen.height());
        Modresizeform::resetStoreForTests();
        db.exec("DELETE FROM QuestIds;");
    }
};

// Every visible control of the window, by name, where it is drawn in the window's inner area.
std::map<QString, QRect> drawnControls()
{
    std::map<QString, QRect> out;
    for (const Control* c : frmExam.controlsNoLoad()) {
        const QWidget* w = c->widget();
        if (!w || !c->hasGeometry() || !w->isVisibleTo(frmExam.clientArea()))
            continue;
        const QString key = c->isArrayElement() ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
        out[key] = QRect(w->mapTo(frmExam.clientArea(), QPoint(0, 0)), w->size());
    }
    return out;
}

// Whole per cent of one inner size against another, as the window's layout counts them.
int percentOf(double now, double base) { return (int)(std::nearbyint(now * 100) / std::nearbyint(base)); }

struct Percents {
    int across, down;
};
Percents percentsOf(QSizeF now, QSizeF base)
{
    return {percentOf(now.width(), base.width()), percentOf(now.height(), base.height())};
}
QSizeF innerArea() { return {frmExam.ScaleWidth(), frmExam.ScaleHeight()}; }

QRect scaledBy(const QRect& r, Percents p, bool down)
{
    auto s = [&](int v, int percent) {
        return (int)std::lround(down ? v * 100.0 / percent : v * percent / 100.0);
    };
    return QRect(s(r.x(), p.across), s(r.y(), p.down), s(r.width(), p.across), s(r.height(), p.down));
}

std::string rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Every control of `expected` is drawn, and within `slack` pixels of its rectangle there, on
// every edge; nothing else is drawn.
void expectDrawnAt(const std::map<QString, QRect>& expected, int slack, const char* when)
{
    SCOPED_TRACE(when);
    const std::map<QString, QRect> now = drawnControls();
    for (const auto& [name, want] : expected) {
        const auto it = now.find(name);
        if (it == now.end()) {
            ADD_FAILURE() << name.toStdString() << " is not drawn";
            continue;
        }
        const QRect& got = it->second;
        const bool near = std::abs(got.left() - want.left()) <= slack && std::abs(got.top() - want.top()) <= slack &&
                          std::abs(got.right() - want.right()) <= slack &&
                          std::abs(got.bottom() - want.bottom()) <= slack;
        EXPECT_TRUE(near) << name.toStdString() << " at " << rectText(got) << ", expected " << rectText(want);
    }
    for (const auto& [name, got] : now)
        EXPECT_TRUE(expected.count(name)) << name.toStdString() << " is drawn at " << rectText(got) << " and was not";
}

// Every row of every table.
QString everything(TestDb& db)
{
    QStringList out;
    QStringList tables;
    Recordset names =
        db.db().OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    for (; !names.Eof(); names.MoveNext())
        tables << names.Fields(0).toString();
    names.Close();
    for (const QString& t : tables) {
        Recordset rs = db.db().OpenRecordset(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int i = 0; i < rs.FieldCount(); ++i)
                row << rs.Fields(i).toString();
            out << t + QLatin1Char(':') + row.join(QLatin1Char(','));
        }
    }
    return out.join(QLatin1Char('\n'));
}

// The candidate drags an option label onto a target with the mouse.
void drag(Label* from, Label* onto)
{
    ASSERT_NE(from, nullptr);
    ASSERT_NE(onto, nullptr);
    pointer::press(*from, 60, 60);
    pointer::moveTo(*from, 120, 60);
    pointer::moveTo(*onto, 100, 60);
    pointer::release();
}

Label* offering(ControlArray<Label>& labels, const QString& text)
{
    for (int i : labels.indexes())
        if (labels(i)->Visible() && labels(i)->Caption().trimmed() == text)
            return labels(i);
    return nullptr;
}

// The captions, texts and values of an array's visible elements.
template <class T, class Get>
QStringList shownOf(ControlArray<T>& arr, Get get)
{
    QStringList out;
    for (int i : arr.indexes())
        if (arr(i)->Visible())
            out << QStringLiteral("%1=%2").arg(i).arg(get(*arr(i)));
    return out;
}

struct TypeCase {
    const char* code;
    int qid;
    // What the candidate does to answer, and the answer the window shows.
    std::function<void()> answer;
    std::function<QStringList()> shown;
};

std::vector<TypeCase> typeCases()
{
    FrmExam& w = frmExam;
    auto caption = [](const Label& l) { return l.Caption(); };
    auto text = [](const TextBox& t) { return t.Text(); };
    auto value = [](const auto& o) { return QString::number((int)o.Value()); };
    return {
        {"S", 40, [&] { w.optAnswer(2)->setValue(true); }, [=, &w] { return shownOf(w.optAnswer, value); }},
        {"M", 50,
         [&] {
             w.chkAnswer(1)->setValue(vbChecked);
             w.chkAnswer(3)->setValue(vbChecked);
         },
         [=, &w] { return shownOf(w.chkAnswer, value); }},
        {"D", 70, [] {}, [&w] { return QStringList{QString::number(w.cmdDND->Enabled())}; }},
        {"SIM", 60, [] {}, [&w] { return QStringList{QString::number(w.cmdSimulator->Enabled())}; }},
        {"HS", 100, [&] { w.Pichstype->MouseDown(vbLeftButton, 0, 2210, 1405); },
         [&w] {
             const PictureBox* picture = w.Pichstype.operator->();
             const PictureBox* marker = w.Pichsicon.operator->();
             // Where the marker stands on the picture, in the picture's own twips.
             return QStringList{QString::number(marker->Visible()),
                                QString::number(std::lround(marker->Left() / picture->pictureScaleX())),
                                QString::number(std::lround(marker->Top() / picture->pictureScaleY()))};
         }},
        {"TW", 110,
         [&] {
             TreeView& tree = *w.TvwQuestion;
             ASSERT_TRUE(tree.userClickNode(tree.node(QStringLiteral("P11"))));
             w.lstanswer->setListIndex(0);
             ASSERT_TRUE(w.cmdtreeadd->userClick());
         },
         [&w] {
             QStringList out;
             for (const TreeNode* n : w.TvwQuestion->nodes())
                 out << n->Key() + QLatin1Char('=') + n->Text();
             return out;
         }},
        {"F1", 80,
         [&] {
             w.txtfillans(0)->setText(QStringLiteral("255.255.255.0"));
             w.txtfillans(1)->setText(QStringLiteral("127.0.0.1"));
         },
         [=, &w] { return shownOf(w.txtfillans, text); }},
        {"F2", 90, [&] { w.txtfilltype2(1)->setText(QStringLiteral("192.168.10.127")); },
         [=, &w] { return shownOf(w.txtfilltype2, text); }},
        {"DT", 120, [&] { drag(offering(w.lblselectans, QStringLiteral("DHCPOFFER")), w.lblsetanswer(1)); },
         [=, &w] { return shownOf(w.lblsetanswer, caption) + shownOf(w.lblselectans, caption); }},
        {"DT1", 130, [&] { drag(offering(w.lblansoption, QStringLiteral("Segment")), w.lblsetans(0)); },
         [=, &w] { return shownOf(w.lblsetans, caption) + shownOf(w.lblansoption, caption); }},
        {"TL", 10, [&] { w.optansoptn(2)->setValue(true); }, [=, &w] { return shownOf(w.optansoptn, value); }},
        {"SML", 20, [&] { w.optsimans(1)->setValue(true); }, [=, &w] { return shownOf(w.optsimans, value); }},
    };
}

const QSize kScreens[] = {QSize(800, 600), QSize(1280, 1024)};

// A candidate answers the question on screen, maximises the window, restores it, minimises it
// and restores it again. Restored, every control of the window stands where it stood at the
// load, within a pixel; maximised, where the window's percentages put that place, within two.
// The answer stays on screen through it all, nothing is written, and Next stores the answer
// as it stores it without a resize.
TEST_F(ExamResizeTest, EveryQuestionTypeStandsWhereItWasPlacedThroughMaximiseRestoreAndMinimise)
{
    for (const QSize screen : kScreens) {
        for (const TypeCase& c : typeCases()) {
            SCOPED_TRACE(std::string(c.code) + " on " + std::to_string(screen.width()) + " x " +
                         std::to_string(screen.height()));
            QString storedWithoutResize;
            for (bool resize : {false, true}) {
                unloadAllWindows();
                Screen::setMetrics(15, 15, screen.width(), screen.height());
                Modresizeform::resetStoreForTests();
                gstrWinState.clear();
                db.exec("DELETE FROM QuestIds; DELETE FROM AnsSelected; DELETE FROM HsIconCoord; "
                        "DELETE FROM TvwAnsSelected; UPDATE FillNBlankType1 SET AnsSel = NULL; "
                        "UPDATE FillNBlankType2 SET AnsSel = NULL; UPDATE Testlet_ScAns SET AnsSel = 0; "
                        "UPDATE Simlet_Ans SET AnsSel = 0;");
                addToTest({c.qid, c.qid == kChoice ? kMultiple : kChoice});
                frmExam.Load();
                frmExam.Show();
                ASSERT_EQ(frmExam.strQuestType, QLatin1String(c.code));
                c.answer();
                const QStringList shown = c.shown();
                if (resize) {
                    const std::map<QString, QRect> atLoad = drawnControls();
                    const QSizeF loadArea = innerArea();
                    const QString tables = everything(db);
                    frmExam.setWindowState(vbMaximized);
                    ASSERT_GT(innerArea().height(), loadArea.height());
                    std::map<QString, QRect> maximised;
                    for (const auto& [name, r] : atLoad)
                        maximised[name] = scaledBy(r, percentsOf(innerArea(), loadArea), false);
                    expectDrawnAt(maximised, 2, "maximised");
                    EXPECT_EQ(c.shown(), shown);
                    frmExam.setWindowState(vbNormal);
                    expectDrawnAt(atLoad, 1, "restored");
                    frmExam.setWindowState(vbMinimized);
                    frmExam.setWindowState(vbNormal);
                    expectDrawnAt(atLoad, 1, "minimised and restored");
                    EXPECT_EQ(c.shown(), shown);
                    EXPECT_EQ(everything(db), tables);
                }
                ASSERT_TRUE(frmExam.cmdnext->userClick());
                if (resize)
                    EXPECT_EQ(everything(db), storedWithoutResize);
                else
                    storedWithoutResize = everything(db);
            }
            EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
        }
    }
}

// The read-only exam window of the review after grading opens maximised when the grade window
// is, and shows the first incorrect question laid out at that size. Restored, every control
// stands where the window's percentages put its place; maximised again, where it stood at the
// start, also after a minimise. The stored answer stays on screen and nothing is written.
TEST_F(ExamResizeTest, AReviewThatOpensMaximisedKeepsEveryQuestionTypeInPlaceThroughRestoreAndMinimise)
{
    for (const QSize screen : kScreens) {
        for (const TypeCase& c : typeCases()) {
            SCOPED_TRACE(std::string(c.code) + " on " + std::to_string(screen.width()) + " x " +
                         std::to_string(screen.height()));
            afreshOn(screen);
            addToTest({c.qid});
            db.exec("UPDATE QuestIds SET Incorrect = 1;");
            gblnRevAfterGrade = true;
            gstrWinState = QStringLiteral("2");
            frmExam.setWindowState(vbMaximized);
            frmExam.rev_incorrectques();
            frmExam.Show();
            ASSERT_EQ(frmExam.strQuestType, QLatin1String(c.code));
            const QStringList shown = c.shown();
            const std::map<QString, QRect> atStart = drawnControls();
            const QSizeF startArea = innerArea();
            const QString tables = everything(db);

            frmExam.setWindowState(vbNormal);
            ASSERT_LT(innerArea().height(), startArea.height());
            std::map<QString, QRect> restored;
            for (const auto& [name, r] : atStart)
                restored[name] = scaledBy(r, percentsOf(startArea, innerArea()), true);
            expectDrawnAt(restored, 2, "restored");
            frmExam.setWindowState(vbMaximized);
            expectDrawnAt(atStart, 1, "maximised again");
            frmExam.setWindowState(vbMinimized);
            frmExam.setWindowState(vbMaximized);
            expectDrawnAt(atStart, 1, "minimised and maximised again");
            EXPECT_EQ(c.shown(), shown);
            EXPECT_EQ(everything(db), tables);
            EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
            gblnRevAfterGrade = false;
        }
    }
}

// A press on the picture of a maximised window marks the point of the picture under the
// pointer: the marker shows there, and Next stores that point in the picture's own twips, the
// ones the hot zone is given in, so the answer is judged as it would be at any size.
TEST_F(ExamResizeTest, APressOnTheMaximisedPictureStoresThePointOfThePictureUnderThePointer)
{
    Screen::setMetrics(15, 15, 1280, 1024);
    addToTest({kHotspot, kChoice});
    frmExam.Load();
    frmExam.Show();
    frmExam.setWindowState(vbMaximized);
    const PictureBox* picture = frmExam.Pichstype.operator->();
    ASSERT_GT(picture->pictureScaleY(), 1);
    // The point 2210, 1405 of the picture, where the maximised window draws it.
    frmExam.Pichstype->MouseDown(vbLeftButton, 0, 2210 * picture->pictureScaleX(), 1405 * picture->pictureScaleY());
    const QPoint pointer = picture->widget()->mapTo(frmExam.clientArea(),
                                                    QPoint(Screen::toPixelsX(2210 * picture->pictureScaleX()),
                                                           Screen::toPixelsY(1405 * picture->pictureScaleY())));
    EXPECT_EQ(frmExam.Pichsicon->widget()->mapTo(frmExam.clientArea(), QPoint(0, 0)), pointer);
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(bank::rows(db, "SELECT CtlTop, CtlLeft, AnsCor FROM HsIconCoord WHERE QID = 100"),
              QStringList{"1405|2210|0"});
}

// A candidate scrolls the scenario of a testlet while the window is maximised and restores it:
// the panel is back at its top with every control where it stood at the load, and the bar
// scrolls it from there as it did before the maximise.
TEST_F(ExamResizeTest, APanelScrolledWhileMaximisedIsBackAtItsTopWhereItStoodWhenRestored)
{
    for (const QSize screen : kScreens) {
        SCOPED_TRACE(screen.width());
        afreshOn(screen);
        addToTest({kTestlet});
        frmExam.Load();
        frmExam.Show();
        const std::map<QString, QRect> atLoad = drawnControls();
        frmExam.VScTestletQus->setValue(360);
        const std::map<QString, QRect> scrolled = drawnControls();
        frmExam.VScTestletQus->setValue(0);

        frmExam.setWindowState(vbMaximized);
        frmExam.VScTestletQus->setValue(360);
        frmExam.setWindowState(vbNormal);
        EXPECT_EQ(frmExam.VScTestletQus->Value(), 0);
        expectDrawnAt(atLoad, 1, "restored");
        frmExam.VScTestletQus->setValue(360);
        expectDrawnAt(scrolled, 1, "scrolled after the restore");
        frmExam.VScTestletQus->setValue(0);
        expectDrawnAt(atLoad, 1, "back at the top");
    }
}

// On a screen too small for the least size the window keeps, the window shows at the size the
// screen holds it to; maximised and restored, or minimised and restored, it comes back at that
// size and place, not at its least size pushed past the screen's edge.
TEST_F(ExamResizeTest, RestoredTheWindowTakesTheSizeAndPlaceItHadBefore)
{
    for (const QSize screen : {QSize(800, 600), QSize(800, 560)}) {
        SCOPED_TRACE(screen.height());
        afreshOn(screen);
        addToTest({kTestlet});
        frmExam.Load();
        frmExam.Show();
        // Left, Top, Width and Height in twips.
        auto placeOfWindow = [] {
            return QStringLiteral("%1 %2 %3 %4").arg(frmExam.Left()).arg(frmExam.Top()).arg(frmExam.Width()).arg(frmExam.Height());
        };
        const QString before = placeOfWindow();
        for (int away : {(int)vbMaximized, (int)vbMinimized}) {
            frmExam.setWindowState(away);
            frmExam.setWindowState(vbNormal);
            EXPECT_EQ(placeOfWindow(), before) << away;
            EXPECT_LE(frmExam.Top() + frmExam.Height(), Screen::Height());
        }
    }
}

}  // namespace
