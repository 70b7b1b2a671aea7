// The exam window at any size with a question of each type on screen: maximised, restored,
// minimised, dragged smaller, on the screen the window was designed for and on larger ones. The
// question stands where its display puts it when it is shown afresh at that size, every text is
// whole, a restore puts it back where it stood, and a resize writes nothing and loses no answer.
#include "presenters/ScenarioFixture.h"
#include "results/frmGrade.h"
#include "shell/frmAbout.h"
#include "runtime/DragDrop.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QWindow>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <cmath>
#include <functional>
#include <map>

using namespace rt;

namespace {

struct TypeCase;
// The sizes a candidate gives the window on a screen: maximised, and on a screen larger than
// the design's, dragged by its corner to three quarters of its opening size each way.
enum class Size { Maximised, ThreeQuarters };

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
    static constexpr int kLongChoice = 140;
    // Single-choice questions the candidate moves through.
    static constexpr int kFillers[] = {150, 160, 170};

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
        // A single choice of forty lines, taller than the panel at any size.
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("Line %1 of the running configuration: interface GigabitEthernet0/%1 is "
                                    "up, line protocol is up, with its address and mask shown.")
                         .arg(i);
        db.db().Execute("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES (?, ?, 'S', 1, 'NA', "
                        "'The forty lines show every interface up.')",
                        {kLongChoice, lines.join(QStringLiteral("\r\n"))});
        db.exec("INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (141, 140, 'Every interface is up', 1), "
                "(142, 140, 'One interface is down', 0);"
                "INSERT INTO AnsIds (\"Index\", AnsId, Qid) VALUES (6, 141, 140), (7, 142, 140);");
        for (int qid : kFillers)
            db.db().Execute("INSERT INTO Questions (QId, QName, QType, CatInd, ExhibitPath, Expln) VALUES (?, ?, 'S', 1, "
                            "'NA', 'NA')",
                            {qid, QStringLiteral("Which protocol does question %1 name?").arg(qid)});
    }
    void TearDown() override
    {
        Form::setDrawnFrameForTests(std::nullopt);
        Form::setWindowSystemSizesForTests(false);
        rt::pointer::reset();
        ScenarioTest::TearDown();
    }
    void resizeTo(Size size);
    void backFrom(Size size);
    void showAfresh();
    QStringList drawnOrders();
    void keepOrders(const QStringList& drawn);
    void startTest(const TypeCase& c);
    QRectF m_opening;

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

std::string rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// What the window shows of the question: every visible control where it is drawn, and every
// scroll bar's range and value.
struct Shown {
    std::map<QString, QRect> drawn;
    std::map<QString, QString> bars;
};

Shown shownNow()
{
    Shown s{drawnControls(), {}};
    for (const Control* c : frmExam.controlsNoLoad())
        if (c->kind() == ControlKind::VScrollBar || c->kind() == ControlKind::HScrollBar) {
            const auto* bar = static_cast<const ScrollBar*>(c);
            if (bar->widget() && bar->widget()->isVisibleTo(frmExam.clientArea()))
                s.bars[c->Name()] = QStringLiteral("max %1 value %2").arg(bar->Max()).arg(bar->Value());
        }
    return s;
}

// Every control of `expected` is drawn, and within a pixel of its rectangle there, on every
// edge; nothing else is drawn; every shown bar has the range and value it had. A bar's range is
// counted in twips from laid-out places: a pixel's worth either way is the same pixel.
void expectShownAs(const Shown& expected, const char* when)
{
    SCOPED_TRACE(when);
    const Shown now = shownNow();
    for (const auto& [name, want] : expected.drawn) {
        const auto it = now.drawn.find(name);
        if (it == now.drawn.end()) {
            ADD_FAILURE() << name.toStdString() << " is not drawn";
            continue;
        }
        const QRect& got = it->second;
        const bool near = std::abs(got.left() - want.left()) <= 1 && std::abs(got.top() - want.top()) <= 1 &&
                          std::abs(got.right() - want.right()) <= 1 && std::abs(got.bottom() - want.bottom()) <= 1;
        EXPECT_TRUE(near) << name.toStdString() << " at " << rectText(got) << ", expected " << rectText(want);
    }
    for (const auto& [name, got] : now.drawn)
        EXPECT_TRUE(expected.drawn.count(name)) << name.toStdString() << " is drawn at " << rectText(got) << " and was not";
    ASSERT_EQ(now.bars.size(), expected.bars.size());
    for (const auto& [name, want] : expected.bars) {
        const auto it = now.bars.find(name);
        ASSERT_NE(it, now.bars.end()) << name.toStdString() << " is not shown";
        const QStringList w = want.split(QLatin1Char(' ')), g = it->second.split(QLatin1Char(' '));
        EXPECT_LE(std::abs(w[1].toInt() - g[1].toInt()), (int)Screen::TwipsPerPixelY())
            << name.toStdString() << ": " << it->second.toStdString() << ", expected " << want.toStdString();
        EXPECT_EQ(g[3], w[3]) << name.toStdString();
    }
}

// A control whose place in twips lies within its container's, to half a pixel.
bool standsWithin(const Control& c, const Control& box)
{
    const double x = Screen::TwipsPerPixelX() / 2, y = Screen::TwipsPerPixelY() / 2;
    return c.Left() >= -x && c.Top() >= -y && c.Left() + c.Width() <= box.Width() + x &&
           c.Top() + c.Height() <= box.Height() + y;
}

// What a candidate could not read or use: a visible label shorter than its text needs, or
// narrower than a text it shows on one line, an option or a check box narrower than the mark
// it is ticked by, and a control its frame cuts on screen though its place lies within it.
QStringList unusable()
{
    QStringList out;
    const int optionMark = QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    const int boxMark = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
    for (Control* c : frmExam.controlsNoLoad()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(frmExam.clientArea()))
            continue;
        const QString name = c->isArrayElement() ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
        if (c->kind() == ControlKind::OptionButton && w->width() < optionMark)
            out << QStringLiteral("%1 is %2 px wide").arg(name).arg(w->width());
        if (c->kind() == ControlKind::CheckBox && w->width() < boxMark)
            out << QStringLiteral("%1 is %2 px wide").arg(name).arg(w->width());
        if (const Control* box = c->Container(); box && box->widget() && standsWithin(*c, *box)) {
            const QRect shown = w->geometry() & QRect(QPoint(0, 0), box->widget()->size());
            if (shown != w->geometry())
                out << QStringLiteral("%1 shows %2 x %3 of its %4 x %5 px in %6")
                           .arg(name)
                           .arg(shown.width())
                           .arg(shown.height())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(box->Name());
        }
        if (c->kind() != ControlKind::Label)
            continue;
        const auto* shown = static_cast<QLabel*>(w);
        if (shown->text().isEmpty())
            continue;
        // The height the label's own text layout needs at its width, or one line of its font.
        const int needed = shown->wordWrap() ? shown->heightForWidth(w->width())
                                             : QFontMetrics(shown->font()).height() + 2 * shown->frameWidth();
        if (w->height() < needed)
            out << QStringLiteral("%1 is %2 px high and needs %3").arg(name).arg(w->height()).arg(needed);
        if (!shown->wordWrap()) {
            const int across = QFontMetrics(shown->font()).horizontalAdvance(shown->text()) + 2 * shown->frameWidth();
            if (w->width() < across)
                out << QStringLiteral("%1 is %2 px wide and needs %3").arg(name).arg(w->width()).arg(across);
        }
    }
    return out;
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
        {"S", 140, [&] { w.optAnswer(1)->setValue(true); }, [=, &w] { return shownOf(w.optAnswer, value); }},
        {"D", 70, [] {}, [&w] { return QStringList{QString::number(w.cmdDND->Enabled())}; }},
        {"SIM", 60, [] {}, [&w] { return QStringList{QString::number(w.cmdSimulator->Enabled())}; }},
        {"HS", 100, [&] { w.Pichstype->MouseDown(vbLeftButton, 0, 2210, 1405); },
         [&w] {
             const PictureBox* picture = w.Pichstype.operator->();
             const PictureBox* marker = w.Pichsicon.operator->();
             // Where the marker stands on the picture, in the picture's own twips.
             if (!marker->Visible())
                 return QStringList{QStringLiteral("no marker")};
             return QStringList{QString::number(std::lround(marker->Left() / picture->pictureScaleX())),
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

std::string caseName(const TypeCase& c, QSize screen)
{
    return std::string(c.code) + " " + std::to_string(c.qid) + " on " + std::to_string(screen.width()) + " x " +
           std::to_string(screen.height());
}

std::vector<Size> sizesOn(QSize screen)
{
    if (screen == QSize(800, 600))
        return {Size::Maximised};
    return {Size::Maximised, Size::ThreeQuarters};
}

const char* sizeName(Size s) { return s == Size::Maximised ? "maximised" : "three quarters of its opening size"; }

const QSize kScreens[] = {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080)};

// The window goes to a size, and back to the one it opened at.
void ExamResizeTest::resizeTo(Size size)
{
    if (size == Size::Maximised) {
        frmExam.setWindowState(vbMaximized);
        return;
    }
    m_opening = QRectF(frmExam.Left(), frmExam.Top(), frmExam.Width(), frmExam.Height());
    frmExam.Move(m_opening.left(), m_opening.top(), m_opening.width() * 3 / 4, m_opening.height() * 3 / 4);
}

void ExamResizeTest::backFrom(Size size)
{
    if (size == Size::Maximised)
        frmExam.setWindowState(vbNormal);
    else
        frmExam.Move(m_opening.left(), m_opening.top(), m_opening.width(), m_opening.height());
}

// The question on screen shown afresh where the window stands now: Next, then Previous. A
// drag-and-drop question shows its options in the order it drew for them before, which its
// save forgets.
void ExamResizeTest::showAfresh()
{
    const QStringList drawn = drawnOrders();
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    keepOrders(drawn);
    ASSERT_TRUE(frmExam.cmdPrev->userClick());
}

QStringList ExamResizeTest::drawnOrders()
{
    QStringList out;
    for (const char* table : {"dragdroptype", "DragDropType1"})
        for (const QString& row : bank::rows(db, QStringLiteral("SELECT rowid, AnsRnd FROM %1").arg(QLatin1String(table))))
            out << QLatin1String(table) + QLatin1Char('|') + row;
    return out;
}

void ExamResizeTest::keepOrders(const QStringList& drawn)
{
    for (const QString& row : drawn) {
        const QStringList f = row.split(QLatin1Char('|'));
        db.db().Execute(QStringLiteral("UPDATE %1 SET AnsRnd = ? WHERE rowid = ?").arg(f[0]), {f[2].toInt(), f[1].toInt()});
    }
}

// Every answer table back to unanswered, and a test of the question with the single-choice
// questions after it.
void ExamResizeTest::startTest(const TypeCase& c)
{
    gstrWinState.clear();
    db.exec("DELETE FROM QuestIds; DELETE FROM AnsSelected; DELETE FROM HsIconCoord; "
            "DELETE FROM TvwAnsSelected; UPDATE FillNBlankType1 SET AnsSel = NULL; "
            "UPDATE FillNBlankType2 SET AnsSel = NULL; UPDATE Testlet_ScAns SET AnsSel = 0; "
            "UPDATE Simlet_Ans SET AnsSel = 0; UPDATE dragdroptype SET AnsSel = 0; UPDATE DragDropType1 SET AnsSel = 0;");
    addToTest({c.qid, kFillers[0], kFillers[1], kFillers[2]});
    frmExam.Load();
    frmExam.Show();
}

// A candidate answers the question on screen and gives the window another size: the question
// stands where its display puts it when shown afresh at that size, every text of the window is
// whole, the answer stays on screen and nothing is written. Back at the size it opened at, the
// window shows the question as it did then.
TEST_F(ExamResizeTest, EveryQuestionTypeStandsAtEverySizeWhereItsDisplayPutsIt)
{
    for (const QSize screen : kScreens) {
        for (const TypeCase& c : typeCases()) {
            for (const Size size : sizesOn(screen)) {
                SCOPED_TRACE(caseName(c, screen) + ", " + sizeName(size));
                afreshOn(screen);
                startTest(c);
                ASSERT_EQ(frmExam.strQuestType, QLatin1String(c.code));
                EXPECT_EQ(unusable(), QStringList{}) << "at the opening size";
                c.answer();
                const QStringList answer = c.shown();
                const Shown atOpening = shownNow();
                const QString tables = everything(db);

                resizeTo(size);
                const Shown resized = shownNow();
                EXPECT_EQ(unusable(), QStringList{}) << "resized";
                EXPECT_EQ(c.shown(), answer);
                EXPECT_EQ(everything(db), tables);
                showAfresh();
                expectShownAs(resized, "shown afresh at that size");
                EXPECT_EQ(c.shown(), answer);

                backFrom(size);
                expectShownAs(atOpening, "back at the opening size");
                EXPECT_EQ(unusable(), QStringList{}) << "back at the opening size";
                frmExam.setWindowState(vbMinimized);
                frmExam.setWindowState(vbNormal);
                expectShownAs(atOpening, "minimised and restored");
                EXPECT_EQ(c.shown(), answer);
                EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
            }
        }
    }
}

// What a panel shows that its candidate cannot bring into view: a control of a shown frame
// whose bottom lies below the part of the frame the window shows, and stays there with the
// frame's own bar at its end (or its right edge past the frame, with a sideways bar).
QStringList outOfReach()
{
    QStringList out;
    const QWidget* area = frmExam.clientArea();
    for (Control* frame : frmExam.controlsNoLoad()) {
        if (frame->kind() != ControlKind::Frame || !frame->widget() || !frame->widget()->isVisibleTo(area))
            continue;
        const QWidget* panel = frame->widget();
        // A frame may run past the window's bottom edge: only the part of the window's inner area
        // counts.
        const int shownHeight = std::min(panel->height(), Screen::toPixelsY(frmExam.ScaleHeight()) -
                                                              panel->mapTo(area, QPoint(0, 0)).y());
        ScrollBar* down = nullptr;
        ScrollBar* across = nullptr;
        std::vector<Control*> inside;
        for (Control* c : frmExam.controlsNoLoad()) {
            if (c->Container() != frame || !c->widget() || !c->widget()->isVisibleTo(area))
                continue;
            if (c->kind() == ControlKind::VScrollBar)
                down = static_cast<ScrollBar*>(c);
            else if (c->kind() == ControlKind::HScrollBar)
                across = static_cast<ScrollBar*>(c);
            else
                inside.push_back(c);
        }
        auto name = [](const Control* c) {
            return c->isArrayElement() ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
        };
        auto check = [&](ScrollBar* bar, bool vertical) {
            const int room = vertical ? shownHeight : panel->width();
            for (Control* c : inside) {
                const QRect r = c->widget()->geometry();
                if ((vertical ? r.bottom() : r.right()) < room)
                    continue;
                const int before = bar ? bar->Value() : 0;
                if (bar)
                    bar->setValue(bar->Max());
                const QRect at = c->widget()->geometry();
                if ((vertical ? at.bottom() : at.right()) >= room)
                    out << QStringLiteral("%1 in %2 ends at %3 of %4 px%5")
                               .arg(name(c), frame->Name())
                               .arg(vertical ? at.bottom() + 1 : at.right() + 1)
                               .arg(room)
                               .arg(bar ? QStringLiteral(" with %1 at its end").arg(bar->Name()) : QString());
                if (bar)
                    bar->setValue(before);
            }
        };
        check(down, true);
        if (across)
            check(across, false);
    }
    return out;
}

// Every panel of every type can be read to its end at every size: what a frame shows lies
// inside it, or the frame's bar brings it in.
TEST_F(ExamResizeTest, EveryPanelIsReadToItsEndAtEverySize)
{
    writePicture(QStringLiteral("tl.png"), 540, 320);
    for (const QSize screen : kScreens) {
        for (const TypeCase& c : typeCases()) {
            for (const int size : {0, 1, 2}) {
                SCOPED_TRACE(caseName(c, screen) + (size == 0 ? ", opening" : std::string(", ") + sizeName(Size(size - 1))));
                afreshOn(screen);
                startTest(c);
                ASSERT_EQ(frmExam.strQuestType, QLatin1String(c.code));
                if (size > 0)
                    resizeTo(Size(size - 1));
                EXPECT_EQ(outOfReach(), QStringList{});
            }
        }
    }
}

// A window manager draws a maximised window's frame anew once it has maximised it (no border, a
// lower title bar): the window laid out for the inner area the frame it had gave is laid out
// again for the one it has, and the question stands where a display at that size puts it.
TEST_F(ExamResizeTest, AQuestionMaximisedStandsAsShownAfreshWhenTheFrameIsDrawnAnew)
{
    const QSize screen(1920, 1080);
    for (const TypeCase& c : typeCases()) {
        SCOPED_TRACE(caseName(c, screen));
        afreshOn(screen);
        // The inner area the frames leave differs by less than a per cent of the window's
        // height, and the one drawn last is a per cent less of it.
        Form::setDrawnFrameForTests(QMargins(1, 14, 1, 4));
        startTest(c);
        frmExam.setWindowState(vbMaximized);
        Form::setDrawnFrameForTests(QMargins(0, 19, 0, 0));
        const Shown maximised = shownNow();
        showAfresh();
        expectShownAs(maximised, "shown afresh maximised");
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    }
}

// A window manager maximises the window and gives it the inner area its new frame leaves, while
// the frame the window system reports is still the one the window had: the new one is reported
// only later, and nothing tells the window when it is. The window is laid out for the area it was
// given, so the question stands where a display puts it afresh once the frame is known, and
// restored where a display at the restored size puts it.
TEST_F(ExamResizeTest, AQuestionMaximisedIsLaidOutForTheAreaTheWindowSystemGivesIt)
{
    const QSize screen(1920, 1080);
    // A border and a title bar round the window as it opened; a lower title bar and no border
    // round it maximised.
    const QMargins normalFrame(4, 30, 4, 4), maximisedFrame(0, 19, 0, 0);
    for (const TypeCase& c : typeCases()) {
        SCOPED_TRACE(caseName(c, screen));
        afreshOn(screen);
        Form::setWindowSystemSizesForTests(true);
        Form::setDrawnFrameForTests(normalFrame);
        startTest(c);
        QMainWindow* window = frmExam.window();
        frmExam.setWindowState(vbMaximized);
        // What the headless platform makes of the maximise comes first; the window manager's size last.
        QCoreApplication::processEvents();
        window->resize(screen.width(), screen.height() - maximisedFrame.top());
        QCoreApplication::processEvents();
        EXPECT_EQ(Screen::toPixelsX(frmExam.ScaleWidth()), frmExam.clientArea()->width());
        EXPECT_EQ(Screen::toPixelsY(frmExam.ScaleHeight()), frmExam.clientArea()->height());
        const Shown maximised = shownNow();
        Form::setDrawnFrameForTests(maximisedFrame);
        showAfresh();
        expectShownAs(maximised, "shown afresh maximised");

        frmExam.setWindowState(vbNormal);
        QCoreApplication::processEvents();
        const Shown restored = shownNow();
        showAfresh();
        expectShownAs(restored, "shown afresh restored");
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
    }
}

// The candidate maximises the window, moves three questions on and three back, and restores it:
// the question shown while maximised stands where its display puts it at the restored size.
TEST_F(ExamResizeTest, AQuestionShownWhileMaximisedIsLaidOutForTheRestoredSize)
{
    for (const QSize screen : kScreens) {
        for (const TypeCase& c : typeCases()) {
            SCOPED_TRACE(caseName(c, screen));
            afreshOn(screen);
            startTest(c);
            c.answer();
            const QStringList answer = c.shown();
            frmExam.setWindowState(vbMaximized);
            const QStringList drawn = drawnOrders();
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(frmExam.cmdnext->userClick());
            keepOrders(drawn);
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(frmExam.cmdPrev->userClick());
            ASSERT_EQ(frmExam.strQuestType, QLatin1String(c.code));
            frmExam.setWindowState(vbNormal);
            const Shown restored = shownNow();
            EXPECT_EQ(unusable(), QStringList{});
            EXPECT_EQ(c.shown(), answer);
            showAfresh();
            expectShownAs(restored, "shown afresh");
        }
    }
}

// Larger text while maximised: restored, the column is laid out for its text at the restored
// size, its labels as tall as their text and its options apart.
TEST_F(ExamResizeTest, TextMadeLargerWhileMaximisedIsLaidOutForTheRestoredSize)
{
    for (const QSize screen : kScreens) {
        for (const TypeCase& c : typeCases()) {
            if (QLatin1String(c.code) != QLatin1String("S") && QLatin1String(c.code) != QLatin1String("M"))
                continue;
            SCOPED_TRACE(caseName(c, screen));
            afreshOn(screen);
            db.exec("UPDATE user_font SET font_size = 11;");
            startTest(c);
            c.answer();
            frmExam.setWindowState(vbMaximized);
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(frmExam.mnuIncFont->userClick());
            ASSERT_EQ(frmExam.lblQuest(1)->FontSize(), 14);
            EXPECT_EQ(unusable(), QStringList{}) << "maximised";
            frmExam.setWindowState(vbNormal);
            const Shown restored = shownNow();
            EXPECT_EQ(unusable(), QStringList{}) << "restored";
            showAfresh();
            expectShownAs(restored, "shown afresh");
        }
    }
}

// Each type's presenter names the controls its layout places, and the window's own layout leaves
// those to it: laid out again for panels of another size, a question moves no control its
// presenter does not name, and every name named is one the window designs.
TEST_F(ExamResizeTest, AQuestionsLayoutMovesOnlyTheControlsItsPresenterNames)
{
    using namespace presenters;
    const QStringList named = ChoicePresenter::placedByPresenter() + DragDropPresenter::placedByPresenter() +
                              DragType1Presenter::placedByPresenter() + FillType1Presenter::placedByPresenter() +
                              FillType2Presenter::placedByPresenter() + HotspotPresenter::placedByPresenter() +
                              TreePresenter::placedByPresenter() + TestletPresenter::placedByPresenter() +
                              SimletPresenter::placedByPresenter();
    auto keyOf = [](const Control* c) {
        return c->isArrayElement() ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
    };
    // Where every control but the frames stands, in twips.
    auto places = [&] {
        std::map<QString, QRectF> out;
        for (const Control* c : frmExam.controlsNoLoad())
            if (c->hasGeometry() && c->kind() != ControlKind::Frame)
                out[keyOf(c)] = QRectF(c->Left(), c->Top(), c->Width(), c->Height());
        return out;
    };
    QSet<QString> designed;
    for (const TypeCase& c : typeCases()) {
        SCOPED_TRACE(c.code);
        afreshOn(QSize(1280, 1024));
        startTest(c);
        ASSERT_EQ(frmExam.strQuestType, QLatin1String(c.code));
        // Every shown frame narrower and lower, as a window laid out smaller gives them, and
        // every other control one to three pixels lower than where it stood.
        int k = 0;
        for (Control* f : frmExam.controlsNoLoad()) {
            designed << f->Name();
            if (!f->hasGeometry())
                continue;
            if (f->kind() != ControlKind::Frame)
                f->setTop(f->Top() + (++k % 3 + 1) * Screen::TwipsPerPixelY());
            else if (f->widget() && f->widget()->isVisibleTo(frmExam.clientArea()))
                f->Move(f->Left(), f->Top(), f->Width() * 3 / 4, f->Height() * 3 / 4);
        }
        const std::map<QString, QRectF> before = places();
        frmExam.layOutQuestion();
        int moved = 0;
        for (const Control* control : frmExam.controlsNoLoad()) {
            const auto was = before.find(keyOf(control));
            if (was == before.end() || control->kind() == ControlKind::Frame ||
                was->second == QRectF(control->Left(), control->Top(), control->Width(), control->Height()))
                continue;
            ++moved;
            EXPECT_TRUE(named.contains(control->Name()) && frmExam.placedByPresenter(*control))
                << keyOf(control).toStdString() << " moved and is not named";
        }
        const bool panel = QLatin1String(c.code) != QLatin1String("D") && QLatin1String(c.code) != QLatin1String("SIM");
        EXPECT_EQ(moved > 0, panel) << moved << " moved";
    }
    for (const QString& name : named)
        EXPECT_TRUE(designed.contains(name)) << name.toStdString() << " is no control of the window";
}

// The read-only exam window of the review after grading opens maximised when the grade window
// is, and a saved result is replayed in it: each question stands where its display puts it at
// the size it opens at and at the size it is restored to, and the stored answer stays.
TEST_F(ExamResizeTest, AGradedTestReviewedAtAnySizeStandsWhereItsDisplayPutsIt)
{
    for (const bool savedResult : {false, true}) {
        for (const QSize screen : kScreens) {
            for (const TypeCase& c : typeCases()) {
                SCOPED_TRACE(caseName(c, screen) + (savedResult ? ", a saved result" : ", incorrect questions"));
                afreshOn(screen);
                addToTest({c.qid, kFillers[0]});
                db.exec("UPDATE QuestIds SET Incorrect = 1;");
                gstrWinState = QStringLiteral("2");
                if (savedResult) {
                    gblnSavedResRev = true;
                    frmExam.Load();
                    frmExam.setWindowState(vbMaximized);
                    frmExam.Show();
                } else {
                    gblnRevAfterGrade = true;
                    frmExam.setWindowState(vbMaximized);
                    frmExam.rev_incorrectques();
                    frmExam.Show();
                }
                ASSERT_EQ(frmExam.strQuestType, QLatin1String(c.code));
                const QStringList answer = c.shown();
                const QString tables = everything(db);
                const Shown opened = shownNow();
                EXPECT_EQ(unusable(), QStringList{}) << "opened maximised";
                showAfresh();
                expectShownAs(opened, "shown afresh maximised");

                frmExam.setWindowState(vbNormal);
                const Shown restored = shownNow();
                EXPECT_EQ(unusable(), QStringList{}) << "restored";
                showAfresh();
                expectShownAs(restored, "shown afresh restored");
                EXPECT_EQ(c.shown(), answer);
                EXPECT_EQ(everything(db), tables);
                EXPECT_TRUE(prompts().isEmpty()) << prompts().join("|").toStdString();
                gblnRevAfterGrade = gblnSavedResRev = false;
            }
        }
    }
}

// A press on the picture of a window dragged smaller marks the point of the picture under the
// pointer: the picture is shown at about three quarters of its size at the load both ways, the
// marker shows at the pointer at its own size, and Next stores the point in the picture's own twips, the ones the hot
// zone is given in, so the answer is judged as it would be at any size.
TEST_F(ExamResizeTest, APressOnTheSmallerPictureStoresThePointOfThePictureUnderThePointer)
{
    afreshOn(QSize(1280, 1024));
    addToTest({kHotspot, kChoice});
    frmExam.Load();
    frmExam.Show();
    const QSize markerAtLoad = frmExam.Pichsicon->widget()->size();
    const PictureBox* picture = frmExam.Pichstype.operator->();
    const double atLoad = picture->pictureScaleX();
    resizeTo(Size::ThreeQuarters);
    const double scale = picture->pictureScaleX();
    EXPECT_EQ(picture->pictureScaleY(), scale);
    // The inner area is a little less than three quarters down: the window's frame keeps its size.
    EXPECT_GT(scale, atLoad * 0.7);
    EXPECT_LE(scale, atLoad * 0.75);
    EXPECT_NEAR(picture->Width(), 6000 * scale, 1);
    EXPECT_NEAR(picture->Height(), 3000 * scale, 1);
    // The point 2210, 1405 of the picture, where the window draws it now.
    frmExam.Pichstype->MouseDown(vbLeftButton, 0, 2210 * scale, 1405 * scale);
    const QPoint pointer = picture->widget()->mapTo(
        frmExam.clientArea(), QPoint(Screen::toPixelsX(2210 * scale), Screen::toPixelsY(1405 * scale)));
    EXPECT_EQ(frmExam.Pichsicon->widget()->mapTo(frmExam.clientArea(), QPoint(0, 0)), pointer);
    EXPECT_EQ(frmExam.Pichsicon->widget()->size(), markerAtLoad);
    backFrom(Size::ThreeQuarters);
    EXPECT_EQ(frmExam.Pichsicon->widget()->size(), markerAtLoad);
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    EXPECT_EQ(bank::rows(db, "SELECT CtlTop, CtlLeft, AnsCor FROM HsIconCoord WHERE QID = 100"),
              QStringList{"1405|2210|0"});
}

// A candidate scrolls the scenario of a testlet while the window is maximised and restores it:
// the panel is back at its top with every control where it stood at the load, and the bar
// scrolls it from there as it did before the maximise.
TEST_F(ExamResizeTest, APanelScrolledWhileMaximisedIsBackAtItsTopWhereItStoodWhenRestored)
{
    QString scenario;
    for (int line = 1; line <= 30; ++line)
        scenario += QStringLiteral("Line %1 of the routing table.\r\n").arg(line);
    gconODBC->Execute(QStringLiteral("UPDATE Testlet_Scmqus SET ScenarioText = ? WHERE Qid = 10"), {scenario});
    for (const QSize screen : kScreens) {
        SCOPED_TRACE(screen.width());
        afreshOn(screen);
        addToTest({kTestlet});
        frmExam.Load();
        frmExam.Show();
        const Shown atLoad = shownNow();
        frmExam.VScTestletQus->setValue(360);
        const Shown scrolled = shownNow();
        frmExam.VScTestletQus->setValue(0);

        frmExam.setWindowState(vbMaximized);
        frmExam.VScTestletQus->setValue(360);
        frmExam.setWindowState(vbNormal);
        EXPECT_EQ(frmExam.VScTestletQus->Value(), 0);
        expectShownAs(atLoad, "restored");
        frmExam.VScTestletQus->setValue(360);
        expectShownAs(scrolled, "scrolled after the restore");
        frmExam.VScTestletQus->setValue(0);
        expectShownAs(atLoad, "back at the top");
    }
}

// The window tells the window system its least size, so that a drag of its frame stops there, on
// every screen and at every number of twips a pixel: what the frame leaves of 12255 x 8760 twips
// in whole pixels, or of the screen where the screen is smaller. Sized below it by code, by a
// window system that keeps to that hint, or by one that does not (and is asked for the size back),
// the window ends at its least size, and every control is laid out for the inner area the window
// has, where a display of the question afresh puts it.
TEST_F(ExamResizeTest, SizedBelowItsLeastSizeTheWindowEndsThereLaidOutForTheSizeItHas)
{
    struct Case {
        const char* screen;
        double twipsPerPixel;
        QSize pixels;
    };
    const Case cases[] = {
        {"800 x 600", 15, QSize(800, 600)},
        {"1280 x 1024", 15, QSize(1280, 1024)},
        {"1920 x 1080", 15, QSize(1920, 1080)},
        {"1280 x 1024 at 12 twips a pixel", 12, QSize(1280, 1024)},
    };
    const QMargins frame(1, 20, 1, 5);
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"by code", [] { frmExam.Move(frmExam.Left(), frmExam.Top(), 200 * Screen::TwipsPerPixelX(), 150 * Screen::TwipsPerPixelY()); }},
        {"by a window system that keeps to the least size", [] { frmExam.window()->resize(200, 150); }},
        {"by a window system that does not", [] { frmExam.window()->windowHandle()->resize(200, 150); }},
    };
    for (const Case& screen : cases) {
        for (const int qid : {kChoice, kTestlet, kHotspot}) {
            SCOPED_TRACE(std::string(screen.screen) + ", question " + std::to_string(qid));
            unloadAllWindows();
            Screen::setMetrics(screen.twipsPerPixel, screen.twipsPerPixel, screen.pixels.width(), screen.pixels.height());
            Modresizeform::resetStoreForTests();
            Form::setDrawnFrameForTests(frame);
            db.exec("DELETE FROM QuestIds;");
            addToTest({qid, kFillers[0]});
            frmExam.Load();
            frmExam.Show();
            const auto pixels = [](double twips, double perPixel, int screenPixels) {
                return std::min(screenPixels, (int)std::ceil(twips / perPixel));
            };
            const QSize least(pixels(12255, screen.twipsPerPixel, screen.pixels.width()) - frame.left() - frame.right(),
                              pixels(8760, screen.twipsPerPixel, screen.pixels.height()) - frame.top() - frame.bottom());
            EXPECT_EQ(frmExam.window()->minimumSize().width(), least.width());
            EXPECT_EQ(frmExam.window()->minimumSize().height(), least.height());
            for (const auto& [how, sizeBelow] : ways) {
                SCOPED_TRACE(how);
                sizeBelow();
                QCoreApplication::processEvents();
                EXPECT_EQ(frmExam.window()->width(), least.width());
                EXPECT_EQ(frmExam.window()->height(), least.height());
                EXPECT_EQ(Screen::toPixelsX(frmExam.ScaleWidth()), frmExam.clientArea()->width());
                EXPECT_EQ(Screen::toPixelsY(frmExam.ScaleHeight()), frmExam.clientArea()->height());
                const Shown now = shownNow();
                showAfresh();
                expectShownAs(now, "shown afresh");
            }
        }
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

// A window manager that maps the exam window maximised, by a rule of its own, never draws the
// frame of a window shown normally round it until the candidate restores it: the frame it draws
// round it maximised has no border and a lower title bar, and the one round a window of a fixed
// size no grip at its foot. Opened so, and opened after a window left maximised, the window keeps
// the least size of a window maximised after it opened, what the frame of a sizable window shown
// normally leaves of 12255 x 8760 twips, and restored it takes the size and place that window
// takes, whole on the screen.
TEST_F(ExamResizeTest, StartedMaximisedTheWindowKeepsItsLeastSizeAndIsRestoredAsOneMaximisedLater)
{
    const QMargins sizable(1, 20, 1, 5), maximised(0, 19, 0, 0), fixedSize(1, 20, 1, 1);
    for (const QSize screen : {QSize(1920, 1080), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        afreshOn(screen);
        Form::setWindowSystemSizesForTests(true);
        Form::setDrawnFrameForTests(sizable, maximised, fixedSize);
        addToTest({kChoice, kFillers[0]});
        const QSize least(std::min(screen.width(), 817) - sizable.left() - sizable.right(),
                          std::min(screen.height(), 584) - sizable.top() - sizable.bottom());
        QString restoredLater;
        for (const char* opened : {"maximised after it opened", "maximised as it opened",
                                   "maximised as it opened after a window left maximised"}) {
            SCOPED_TRACE(opened);
            const bool later = opened == std::string("maximised after it opened");
            unloadAllWindows();
            // The windows that lead to a test are of a fixed size.
            frmAbout.Show();
            QCoreApplication::processEvents();
            frmExam.Load();
            frmExam.Show();
            QMainWindow* window = frmExam.window();
            if (later) {
                QCoreApplication::processEvents();
                frmExam.setWindowState(vbMaximized);
            } else {
                window->setWindowState(Qt::WindowMaximized);
            }
            QCoreApplication::processEvents();
            // The window manager draws the frame round the window maximised, and the window takes
            // note of it.
            Form::setDrawnFrameForTests(sizable, maximised, fixedSize);
            ASSERT_EQ(frmExam.WindowState(), (int)vbMaximized);
            EXPECT_EQ(window->minimumSize(), least);

            frmExam.setWindowState(vbNormal);
            QCoreApplication::processEvents();
            EXPECT_EQ(window->minimumSize(), least);
            const QString restored = QStringLiteral("%1 %2 %3 %4, %5 x %6 pixels")
                                         .arg(frmExam.Left())
                                         .arg(frmExam.Top())
                                         .arg(frmExam.Width())
                                         .arg(frmExam.Height())
                                         .arg(window->width())
                                         .arg(window->height());
            if (restoredLater.isEmpty())
                restoredLater = restored;
            EXPECT_EQ(restored, restoredLater);
            EXPECT_LE(window->width() + sizable.left() + sizable.right(), screen.width());
            EXPECT_LE(frmExam.Left() + frmExam.Width(), Screen::Width());
            // The candidate maximises it again, and the next window opens after it.
            if (opened == std::string("maximised as it opened"))
                frmExam.setWindowState(vbMaximized);
        }
    }
}

// Maximised from the size it opened at, the window shows its banner and the program's mark as a
// window opened at the maximised size does, and as one maximised as it opened: the banner runs to
// the window's right edge and the mark stands against it, within a pixel.
TEST_F(ExamResizeTest, MaximisedTheBannerAndTheMarkStandAsInAWindowOpenedMaximised)
{
    const QMargins sizable(1, 20, 1, 5), maximised(0, 19, 0, 0);
    for (const QSize screen : kScreens) {
        SCOPED_TRACE(screen.width());
        afreshOn(screen);
        Form::setWindowSystemSizesForTests(true);
        Form::setDrawnFrameForTests(sizable, maximised);
        addToTest({kChoice, kFillers[0]});
        std::map<QString, QRect> openedMaximised;
        for (const bool asItOpened : {true, false}) {
            SCOPED_TRACE(asItOpened ? "maximised as it opened" : "maximised after it opened");
            unloadAllWindows();
            frmExam.Load();
            frmExam.Show();
            if (asItOpened) {
                frmExam.window()->setWindowState(Qt::WindowMaximized);
            } else {
                QCoreApplication::processEvents();
                frmExam.setWindowState(vbMaximized);
            }
            QCoreApplication::processEvents();
            frmExam.window()->resize(screen.width(), screen.height() - maximised.top());
            QCoreApplication::processEvents();
            const std::map<QString, QRect> drawn = drawnControls();
            const QRect banner = drawn.at(QStringLiteral("picexam")), mark = drawn.at(QStringLiteral("Picture1"));
            const int edge = frmExam.clientArea()->width();
            EXPECT_EQ(edge, screen.width());
            EXPECT_EQ(banner.left(), 0);
            EXPECT_NEAR(banner.right() + 1, edge, 1) << rectText(banner);
            EXPECT_NEAR(mark.right() + 1, edge, 1) << rectText(mark);
            if (asItOpened) {
                openedMaximised = drawn;
                continue;
            }
            for (const char* name : {"picexam", "Picture1"}) {
                const QRect want = openedMaximised.at(QLatin1String(name)), got = drawn.at(QLatin1String(name));
                EXPECT_TRUE(std::abs(got.left() - want.left()) <= 1 && std::abs(got.right() - want.right()) <= 1 &&
                            std::abs(got.top() - want.top()) <= 1 && std::abs(got.bottom() - want.bottom()) <= 1)
                    << name << " at " << rectText(got) << ", maximised as it opened at " << rectText(want);
            }
        }
    }
}



// How often a resize moves and sizes each control the candidate sees: Qt tells a shown widget
// of each change of its place and of its size.
class PlacementCounter : public QObject {
public:
    explicit PlacementCounter(QWidget* area) : m_area(area) { qApp->installEventFilter(this); }
    ~PlacementCounter() override { qApp->removeEventFilter(this); }
    // Each control moved or sized more than once, with how often.
    QStringList placedAgain() const
    {
        QStringList out;
        for (const auto& [w, n] : m_moves)
            if (n > 1)
                out << QStringLiteral("%1 moved %2 times").arg(nameOf(w)).arg(n);
        for (const auto& [w, n] : m_sizes)
            if (n > 1)
                out << QStringLiteral("%1 sized %2 times").arg(nameOf(w)).arg(n);
        return out;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w != m_area && m_area->isAncestorOf(w) && controlOf(w))
                ++(e->type() == QEvent::Move ? m_moves : m_sizes)[w];
        }
        return false;
    }

private:
    static const Control* controlOf(const QWidget* w)
    {
        for (const Control* c : frmExam.controlsNoLoad())
            if (c->widget() == w)
                return c;
        return nullptr;
    }
    static QString nameOf(const QWidget* w)
    {
        const Control* c = controlOf(w);
        return c->isArrayElement() ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
    }
    QWidget* m_area;
    std::map<const QWidget*, int> m_moves, m_sizes;
};

// A maximise, a restore, a drag of the corner and a question shown each place every control of
// the window and of its question once: each moves and is sized at most once, straight to where it
// stands after.
TEST_F(ExamResizeTest, AResizeOrADisplayPlacesEachControlOnce)
{
    for (const QSize screen : {QSize(800, 600), QSize(1920, 1080)}) {
        for (const TypeCase& c : typeCases()) {
            SCOPED_TRACE(caseName(c, screen));
            afreshOn(screen);
            startTest(c);
            ASSERT_EQ(frmExam.strQuestType, QLatin1String(c.code));
            for (const auto& [what, step] : std::vector<std::pair<const char*, std::function<void()>>>{
                     {"maximised", [this] { resizeTo(Size::Maximised); }},
                     {"restored", [this] { backFrom(Size::Maximised); }},
                     {"dragged smaller", [this] { resizeTo(Size::ThreeQuarters); }},
                     {"dragged back", [this] { backFrom(Size::ThreeQuarters); }},
                     {"Next", [] { ASSERT_TRUE(frmExam.cmdnext->userClick()); }},
                     {"Previous", [] { ASSERT_TRUE(frmExam.cmdPrev->userClick()); }}}) {
                PlacementCounter counter(frmExam.clientArea());
                step();
                EXPECT_EQ(counter.placedAgain(), QStringList{}) << what;
            }
        }
    }
}


// A message the display gives (a question's picture that cannot be read) shows over the question
// as the display has shown it so far: the question's text is on screen under the message.
TEST_F(ExamResizeTest, AMessageOfTheDisplayShowsOverTheQuestionAsShownSoFar)
{
    afreshOn(QSize(1280, 1024));
    addToTest({kFillers[0], kFillPicture});
    frmExam.Load();
    frmExam.Show();
    ASSERT_TRUE(QFile::remove(db.dir() + QStringLiteral("/pictures/f2.png")));
    QString underTheMessage;
    QRect placeUnderTheMessage;
    msgboxscript::answerWith([&](const ShownMessage&) {
        const auto* text = static_cast<const QLabel*>(frmExam.lblfilltype2qus(0)->widget());
        if (text->isVisibleTo(frmExam.clientArea()) && text->width() > 0 && text->height() > 0)
            underTheMessage = text->text();
        placeUnderTheMessage = text->geometry();
        return (int)vbOK;
    });
    ASSERT_TRUE(frmExam.cmdnext->userClick());
    ASSERT_EQ(frmExam.strQuestType, QLatin1String("F2"));
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(underTheMessage.startsWith(QStringLiteral("The host in the picture uses the address 192.168.10.77/26.")))
        << underTheMessage.toStdString();
    // The text stands at its width, on the lines it takes there, not a letter to a line at the
    // width the design gave the label.
    EXPECT_EQ(placeUnderTheMessage, frmExam.lblfilltype2qus(0)->widget()->geometry());
}

// The window's own labels drawn in the faces the program shows them in, where the line of a bold
// caption is a little taller than the label the design gives it: maximised and restored, or
// dragged by its corner and back, the window shows every control where and as large as it did
// when it opened. The faces a process has drawn in stay with it, so this case stands last, and
// needs a process of its own (as each case has under ctest).
TEST_F(ExamResizeTest, BackAtItsOpeningSizeTheWindowShowsItsLabelsAsAtTheLoad)
{
    struct ProgramFaces {
        const QStringList before = QFont::substitutions();
        ProgramFaces() { installFontSubstitutions(); }
        ~ProgramFaces()
        {
            for (const QString& face : QFont::substitutions())
                if (!before.contains(face))
                    QFont::removeSubstitutions(face);
        }
    } programFaces;
    if (!QFontInfo(makeFont(faces::BookAntiqua, 11.25, true)).family().startsWith(QLatin1String("P052")))
        GTEST_SKIP() << "this process does not draw the window in the face the program shows it in";
    for (const QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        for (const Size size : sizesOn(screen)) {
            SCOPED_TRACE(std::to_string(screen.width()) + ", " + sizeName(size));
            afreshOn(screen);
            addToTest({kChoice, kFillers[0]});
            frmExam.Load();
            frmExam.Show();
            const Shown atOpening = shownNow();
            resizeTo(size);
            backFrom(size);
            expectShownAs(atOpening, "back at the opening size");
        }
    }
}

}  // namespace
