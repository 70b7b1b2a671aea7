/*
 * Designs, fills, lays out, saves and clears a picture question with drop targets, using the
 * panel's controls and the question's DragDropType1, Coordinates and Type1ImagePath rows. The
 * display resets the stored places and size, then reads in order the text, the picture, the
 * targets, the picture size, the options and the saved answer. It lays out whatever it reached
 * even when a step throws. Rows and targets pair by position: target i stands for the row with
 * AnsSrNo i+1, and that row's AnsSel holds the AnsSrNo of the option placed there. Each option
 * carries its AnsSrNo in Tag, which a drop copies to the target and the save reads back.
 */
#include "presenters/DragType1Presenter.h"

#include "presenters/DragTargets.h"
#include "presenters/OptionShuffle.h"
#include "presenters/QuestionLayout.h"
#include "runtime/ContentPath.h"
#include "runtime/DragDrop.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"

#include <QWidget>
#include <array>

using namespace rt;

namespace presenters {

namespace {
// Caption of a target that holds nothing: the save stores AnsSel 0 for a target still showing it,
// and readTargets and HideDragType1Ans put it back.
const QString kPlaceHolder = QStringLiteral("PlaceHolder");
const QString& kOptionFace = rt::faces::Arial;
constexpr double kOptionPoints = 8.25;
// Counts both the targets and the options; twelve options fill the option grid of four columns by
// three rows exactly.
constexpr int kLabels = 12;

// The panels as designed, in twips: the question and its picture above, the options below, the
// two meeting where the options begin.
constexpr double kQuestionLeft = 240, kQuestionTop = 2160, kQuestionWidth = 11415, kQuestionHeight = 3120;
// kOptionsTop is the question panel's bottom: 2160 + 3120 = 5280 twips.
constexpr double kOptionsLeft = 120, kOptionsTop = 5280, kOptionsWidth = 11295, kOptionsHeight = 1575;
constexpr double kPictureGap = 100;    // the picture under the question text

// The options' grid: column by index mod 4, row by index div 4.
constexpr std::array<double, 4> kOptionLefts{840, 3480, 5760, 8400};
// Example: option 5 sits in column 5 mod 4 = 1 and row 5 div 4 = 1, at (3480, 720).
constexpr std::array<double, 3> kOptionTops{240, 720, 1200};

}  // namespace

// ---------------------------------------------------------------- design

void DragType1Presenter::designControls(Form& form)
{
    designPanel();
    designInside(form);
}

void DragType1Presenter::designPanel()
{
    Frame* question = p.FraDragType1qus.operator->();
    question->Move(kQuestionLeft, kQuestionTop, kQuestionWidth, kQuestionHeight);
    question->setBackColor(0xFFFFFF);
    ScrollBar* bar = p.VscDragType1.operator->();
    // The bar's Left of 11160 plus its width of 255 makes 11415, the frame's width, so the bar
    // runs down the frame's right edge at full height.
    bar->Move(11160, 0, 255, kQuestionHeight);
    // Both bar events lead to the same scroll of the question panel.
    bar->Change = [this] { VscDragType1_Change(); };
    bar->Scroll = [this] { VscDragType1_Scroll(); };
    Frame* options = p.FraDragType1Ans.operator->();
    options->Move(kOptionsLeft, kOptionsTop, kOptionsWidth, kOptionsHeight);
    options->setBackColor(0xFFFFFF);
}

void DragType1Presenter::designInside(Form& form)
{
    Frame* question = p.FraDragType1qus.operator->();
    Frame* options = p.FraDragType1Ans.operator->();
    // Word wrap with auto size lets the text grow downward at a fixed width; layOut places the
    // picture under the label's resulting bottom.
    auto* text = form.designElement(p.lbldragtype1qus, "lbldragtype1qus", 0, question, 240, 120,
                                    kQuestionWidth - kQuestionMargin, 300);
    text->setBackColor(syscolor::WindowBackground);
    text->setWordWrap(true);
    text->setAutoSize(true);
    text->setVisible(false);

    auto* picture = form.design(p.PicDragType1, "PicDragType1", question, 1080, 960, 6615, 2415);
    picture->setBackColor(0xFFFFFF);
    // No border: the picture and the targets placed on it count from the same corner.
    picture->setBorderStyle(0);

    // Example: target 7 starts at Left 840 and Top 240 + 360 × 1 = 600 on the picture, until
    // layOut moves it to its stored place.
    for (int i = 0; i < kLabels; ++i) {
        // Two columns of six until the question's stored places move them.
        auto* target = form.designElement(p.lblsetans, "lblsetans", i, picture, i < 6 ? 120 : 840, 240 + 360 * (i % 6),
                                          585, 270);
        target->setBackColor(kPictureTargetColour);
        target->setBorderStyle(1);
        target->setFont(kOptionFace, kOptionPoints);
        // A target shows the option's text as stored, "&" and all.
        target->setUseMnemonic(false);
        target->setVisible(false);
    }
    p.lblsetans.DragOver = [this](int i, Control* s, double x, double y, int st) { lblsetans_DragOver(i, s, x, y, st); };
    p.lblsetans.DragDrop = [this](int i, Control* s, double x, double y) { lblsetans_DragDrop(i, s, x, y); };

    const QPixmap icon = DragManager::standardIcon();
    for (int i = 0; i < kLabels; ++i) {
        // The first two options are 315 twips high and the rest 270, until auto size and layOut
        // fit each one to its text.
        auto* option = form.designElement(p.lblansoption, "lblansoption", i, options, kOptionLefts[i % 4],
                                          kOptionTops[i / 4], 1215, i < 2 ? 315 : 270);
        option->setBackColor(kPictureOptionColour);
        option->setBorderStyle(1);
        // The first two options keep the window's font.
        if (i >= 2)
            option->setFont(kOptionFace, kOptionPoints);
        option->setUseMnemonic(false);
        option->setAutoSize(true);
        // In manual mode a drag begins only when the MouseMove handler calls Drag for the left
        // button.
        option->setDragMode(vbManual);
        option->setDragIcon(icon);
        option->setVisible(false);
    }
    p.lblansoption.MouseMove = [this](int i, int b, int s, double x, double y) { lblansoption_MouseMove(i, b, s, x, y); };
    p.lblansoption.MouseUp = [this](int i, int b, int s, double x, double y) { lblansoption_MouseUp(i, b, s, x, y); };
}

// ---------------------------------------------------------------- display

void DragType1Presenter::DispDragType1()
{
    // lockForReview runs only after a fill that finished; a fill that throws leaves the controls
    // as far as it got.
    try {
        fillDragType1();
        lockForReview();
    } catch (const RtError& e) {
        MsgBox(e.numberDescription(), vbOKOnly);
    } catch (const std::exception& e) {
        // Any other exception is shown under the invalid-procedure-call number, with its message
        // after a dash.
        MsgBox(QString::number(err::InvalidProcedureCall) + QLatin1Char('-') + QString::fromUtf8(e.what()), vbOKOnly);
    }
}

void DragType1Presenter::fillDragType1()
{
    // The panel goes back to its top, and the last question's targets, places and picture size are
    // dropped before anything is read, so a layout after a failed step never uses them.
    m_questionPanel.toTop();
    placedTargets = 0;
    m_targetPlaces.clear();
    m_pictureSize = QSizeF();
    // What the fill reached is laid out, also when a step of it fails.
    try {
        PopulateDragType1qus();
        loadPicture();
        readTargets();
        readPictureSize();
        PopulateDragType1Ans();
        RestoreDragType1Ans();
    } catch (...) {
        // The partial fill is laid out before the error travels on to DispDragType1.
        layOut();
        throw;
    }
    layOut();
}

void DragType1Presenter::PopulateDragType1qus()
{
    const QString name = questionText(gintQId);
    Label* text = p.lbldragtype1qus(0);
    text->setCaption(labelText(name));
    if (readOnlyMode())
        text->setEnabled(false);
    text->setVisible(true);
    p.FraDragType1qus->setVisible(true);
    // Both frames are shown and raised in front of any control that shares their place.
    p.FraDragType1qus->widget()->raise();
    p.FraDragType1Ans->setVisible(true);
    p.FraDragType1Ans->widget()->raise();
}

void DragType1Presenter::loadPicture()
{
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("select ImgPathType1 from Type1ImagePath where QID=?"),
                                           {gintQId});
    // The picture of an earlier question never stands in for a missing one.
    PictureBox* picture = p.PicDragType1.operator->();
    // Without a row the picture is cleared first, so no earlier picture stays behind the error.
    if (rs.Eof()) {
        picture->LoadPicture(QString());
        throw RtError(err::NoCurrentRecord, QStringLiteral("Question %1 names no picture: it has no Type1ImagePath row.").arg(gintQId));
    }
    const QString stored = rs["ImgPathType1"].toString();
    rs.Close();
    const QString file = contentFile(Module1::programFolder(), stored);
    // The missing-file error thrown inside this try lands in the catch below, which clears the
    // picture and throws it again with the stored name; any failure of LoadPicture itself becomes
    // InvalidPicture.
    try {
        if (file.isEmpty())
            throw RtError(err::FileNotFound, QStringLiteral("File not found"));
        picture->LoadPicture(file);
    } catch (const RtError&) {
        picture->LoadPicture(QString());
        if (file.isEmpty())
            throw RtError(err::FileNotFound, QStringLiteral("File not found: ") + stored);
        throw RtError(err::InvalidPicture,
                      QStringLiteral("The picture of question %1, \"%2\", is no picture that can be shown.").arg(gintQId).arg(stored));
    }
}

void DragType1Presenter::readTargets()
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select * from coordinates where Qid=? and Ctltype='Label' and CtlVisible= 1"), {gintQId});
    // Rows come in the recordset's order: row i readies target i, shown with the placeholder, and
    // stores its rectangle.
    for (int i = 0; !rs.Eof(); ++i, rs.MoveNext()) {
        // A thirteenth target has no label: the display ends with the error of the missing one.
        if (!p.lblsetans.exists(i))
            throw RtError(err::ControlArrayElementMissing,
                          QStringLiteral("Question %1 has more than twelve drop targets; only twelve can be shown.").arg(gintQId));
        Label* target = p.lblsetans(i);
        target->setVisible(true);
        target->setCaption(kPlaceHolder);
        m_targetPlaces.push_back(QRectF(rs["CtlLeft"].toDouble(), rs["CtlTop"].toDouble(), rs["CtlWidth"].toDouble(),
                                        rs["CtlHeight"].toDouble()));
        // Counted row by row: when a thirteenth row throws, placedTargets stays at 12 and the
        // layout in the catch still places those twelve.
        placedTargets = i + 1;
    }
    rs.Close();
}

void DragType1Presenter::placeTarget(int i, double scale)
{
    Label* target = p.lblsetans(i);
    // The stored rectangle, in the picture's own twips, is placed at the scale layOut computed for
    // the picture.
    placeOnPicture(*target, m_targetPlaces[i], scale);
    target->showWholeText();
}

void DragType1Presenter::readPictureSize()
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select * from Coordinates where QID=? and Ctltype='PictureBox' and Ctlvisible=1"), {gintQId});
    // With no row, m_pictureSize stays invalid and layOut leaves the picture's size untouched.
    if (rs.Eof())
        throw RtError(err::NoCurrentRecord,
                      QStringLiteral("Question %1 gives its picture no size: it has no visible PictureBox row in Coordinates.")
                          .arg(gintQId));
    m_pictureSize = QSizeF(rs["CtlWidth"].toDouble(), rs["CtlHeight"].toDouble());
    rs.Close();
}

bool DragType1Presenter::IsDragType1OptShown(const QString& text)
{
    return optionShown(p.lblansoption, kLabels, text);
}

void DragType1Presenter::showOption(int n, int& nextLabel)
{
    Recordset rs = gconODBC->OpenRecordset(
        QStringLiteral("select Answer,AnsSrNo from DragDropType1 where AnsSrNo=? and QID=? and AnsCtlVisible=1"),
        {n, gintQId});
    // A number that names no option of the question shows nothing.
    if (rs.Eof())
        return;
    const QString answer = rs["Answer"].toString();
    const int number = rs["AnsSrNo"].toInt();
    rs.Close();
    // Two rows with the same text share one label; the first shown wins.
    if (IsDragType1OptShown(answer))
        return;
    // A thirteenth distinct text has no label: the display ends with the error of the missing one.
    if (!p.lblansoption.exists(nextLabel))
        throw RtError(err::ControlArrayElementMissing,
                      QStringLiteral("Question %1 has more than twelve different options; only twelve can be shown.").arg(gintQId));
    Label* option = p.lblansoption(nextLabel);
    option->setVisible(true);
    // The caption is padded with two spaces on each side; optionShown and takeDroppedOption trim
    // it, so comparisons and drops see the bare answer.
    option->setCaption(QStringLiteral("  ") + answer + QStringLiteral("  "));
    // Tag holds the option's AnsSrNo, which a drop copies to the target and the save stores as
    // AnsSel.
    option->setTag(QString::number(number));
    ++nextLabel;
}

void DragType1Presenter::PopulateDragType1Ans()
{
    Recordset rows = gconODBC->OpenRecordset(
        QStringLiteral("select * from DragDropType1 where QID=? and AnsCtlVisible= 1"), {gintQId});
    if (rows.Eof())
        throw RtError(err::NoCurrentRecord, QStringLiteral("Question %1 has no options: it has no visible DragDropType1 row.").arg(gintQId));
    // lo is the first row's AnsSrNo and hi the last row's; only the last row's AnsRnd decides
    // whether an order is stored.
    const int lo = rows["AnsSrNo"].toInt();
    rows.MoveLast();
    const int hi = rows["AnsSrNo"].toInt();
    const Field lastOrder = rows["AnsRnd"];
    rows.Close();
    int nextLabel = 0;
    // Example: with AnsRnd 0 an order is drawn and order[i] is stored in the row with AnsSrNo i+1,
    // so a drawn {3, 1, 2} leaves AnsRnd 3, 1, 2 in rows 1 to 3.
    if (lastOrder.IsNull() || lastOrder.toInt() == 0) {
        const std::vector<int> order = drawOptionOrder(lo, hi, hi);
        for (int i = 0; i < (int)order.size(); ++i) {
            showOption(order[i], nextLabel);
            // The place is stored also when its option was not shown (a text offered already). A
            // graded test stores nothing: one never shown while it ran gets an order for the view.
            if (!readOnlyMode())
                gconODBC->Execute(
                    QStringLiteral("Update DragDropType1 set AnsRnd =? where QID=? and AnsSrNo=? and AnsCtlVisible=1"),
                    {order[i], gintQId, i + 1});
        }
        return;
    }
    // A stored order is replayed by showing, row after row, the option that each row's AnsRnd
    // names.
    Recordset stored = gconODBC->OpenRecordset(
        QStringLiteral("select * from DragDropType1 where QID= ? and AnsCtlVisible=1"), {gintQId});
    for (; !stored.Eof(); stored.MoveNext())
        showOption(stored["AnsRnd"].toInt(), nextLabel);
    stored.Close();
}

void DragType1Presenter::RestoreDragType1Ans()
{
    // Only rows with a nonzero AnsSel hold a placed option, and AnsSel is that option's AnsSrNo.
    Recordset placed = gconODBC->OpenRecordset(
        QStringLiteral("select AnsSrNo,Answer,AnsSel from DragDropType1 where QID=? and AnsSel<>0 order by AnsSrNo"),
        {gintQId});
    for (; !placed.Eof(); placed.MoveNext()) {
        const int slot = placed["AnsSrNo"].toInt();
        const int chosen = placed["AnsSel"].toInt();
        // Example: the row with AnsSrNo 2 and AnsSel 5 puts row 5's Answer on target 1, with Tag
        // "5".
        Recordset item = gconODBC->OpenRecordset(
            QStringLiteral("select Answer,AnsSel from DragDropType1 where QID=? and AnsSrNo =?"), {gintQId, chosen});
        // An option the question lacks, or a row beyond the twelve targets, leaves nothing to show.
        if (!item.Eof() && p.lblsetans.exists(slot - 1)) {
            Label* target = p.lblsetans(slot - 1);
            target->setCaption(item["Answer"].toString());
            target->setTag(QString::number(chosen));
        }
        item.Close();
    }
    placed.Close();
}

void DragType1Presenter::lockForReview()
{
    // Outside read-only mode the controls stay enabled for answering.
    if (!readOnlyMode())
        return;
    // Read, not answered: the panels' bars still scroll them.
    disableForReading(*p.FraDragType1qus);
    disableForReading(*p.FraDragType1Ans);
    for (ControlArray<Label>* arr : {&p.lblsetans, &p.lblansoption, &p.lbldragtype1qus})
        for (int i : arr->indexes())
            (*arr)(i)->setEnabled(false);
}

// The range reaches down to the picture's bottom, the lowest content in the question panel.
void DragType1Presenter::SetDragType1Scroll() { m_questionPanel.range(bottomOf(p.PicDragType1.operator->())); }

QStringList DragType1Presenter::placedByPresenter()
{
    return {
        QStringLiteral("lbldragtype1qus"), QStringLiteral("PicDragType1"), QStringLiteral("lblsetans"),
        QStringLiteral("lblansoption")
    };
}

void DragType1Presenter::layOut()
{
    Label* text = p.lbldragtype1qus(0);
    // The width is set before the label's bottom is read, since word wrap and auto size change its
    // height with its width.
    text->setWidth(p.FraDragType1qus->Width() - kQuestionMargin);
    // Tops are kept as whole twips; the question panel's visit moves the text and the picture from
    // them as the bar scrolls.
    storedTop = wholeTwips(text->Top());
    PictureBox* picture = p.PicDragType1.operator->();
    picture->setTop(bottomOf(text) + kPictureGap);
    m_pictureTop = wholeTwips(picture->Top());
    // The scale is taken once the picture is placed, and serves both the picture and every target
    // on it.
    const double scale = pictureScale(*picture);
    if (m_pictureSize.isValid())
        showPictureAt(*picture, m_pictureSize.width(), m_pictureSize.height(), scale);
    // Both limits hold: only targets the display readied, and only those with a place read for
    // them.
    for (int i = 0; i < placedTargets && i < (int)m_targetPlaces.size(); ++i)
        placeTarget(i, scale);
    // The options stand on their designed grid, each as large as its text.
    for (int i : p.lblansoption.indexes())
        p.lblansoption(i)->fitToText();
    // The old range is dropped before SetDragType1Scroll ranges the bar for the new layout.
    m_questionPanel.unrange();
    SetDragType1Scroll();
}

void DragType1Presenter::VscDragType1_Change() { m_questionPanel.scroll(); }

// ---------------------------------------------------------------- save and clear

void DragType1Presenter::SaveDragType1Ans()
{
    // Every stored order goes, so that the next showing of any such question draws anew.
    gconODBC->Execute(QStringLiteral("update DragDropType1 set AnsRnd=0"));
    // Row i, in the recordset's order, pairs with target i and is written back under AnsSrNo i+1.
    Recordset rows = gconODBC->OpenRecordset(
        QStringLiteral("Select AnsSrNo,Answer from DragDropType1 where QID=? and AnsCtlVisible=1"), {gintQId});
    for (int i = 0; !rows.Eof(); ++i, rows.MoveNext()) {
        // A row beyond the targets the display placed (an option that belongs to no target, or
        // a target a failed display never reached) holds nothing.
        if (i >= placedTargets || !p.lblsetans.exists(i)) {
            gconODBC->Execute(QStringLiteral("update DragDropType1 set AnsSel = 0 where QID=? and AnsSrNo=?"),
                              {gintQId, i + 1});
            continue;
        }
        Label* target = p.lblsetans(i);
        // The number at the start of the Tag that a drop copied from the option.
        const int t = leadingNumber(target->Tag());
        const QString caption = target->Caption();
        const Field answer = rows["Answer"];
        // A placeholder caption means nothing was dropped, so AnsSel goes back to 0.
        if (caption == kPlaceHolder) {
            gconODBC->Execute(QStringLiteral("update DragDropType1 set AnsSel = 0 where QID=? and AnsSrNo=?"),
                              {gintQId, i + 1});
        } else if (answer.IsNull()) {
            continue;
        } else if (answer.toString() == caption) {
            gconODBC->Execute(QStringLiteral("update DragDropType1 set AnsSel=? where QID=? and AnsSrNo=?"),
                              {rows["AnsSrNo"].toInt(), gintQId, i + 1});
            SetAttempted();
        } else {
            // Otherwise the Tag's number is stored: for example, Tag "7" on target 2 sets AnsSel
            // to 7 in row 3.
            gconODBC->Execute(QStringLiteral("update DragDropType1 set AnsSel=? where QID=? and AnsSrNo=?"),
                              {t, gintQId, i + 1});
            SetAttempted();
        }
    }
    rows.Close();
}

void DragType1Presenter::clearDragtype1()
{
    // Hidden only: captions, Tags and colours stay until the next display sets them.
    for (ControlArray<Label>* arr : {&p.lblsetans, &p.lblansoption})
        for (int i : arr->indexes())
            (*arr)(i)->setVisible(false);
}

// ---------------------------------------------------------------- Show Ans

void DragType1Presenter::ShowDragType1Ans()
{
    Recordset count = gconODBC->OpenRecordset(
        QStringLiteral("select count(Dispcoranssrno) from DragDropType1 where Qid=? and Dispcoranssrno<>0"), {gintQId});
    // An empty result counts as no correct answers to show.
    const int n = count.Eof() ? 0 : count.Fields(0).toInt();
    count.Close();
    // k runs from 1 to n, capped at the twelve targets. The row with Dispcoranssrno k fills target
    // k-1, and the target's Tag is left as it was.
    for (int k = 1; k <= n && k <= kLabels; ++k) {
        Recordset rs = gconODBC->OpenRecordset(
            QStringLiteral("select Answer from DragDropType1 where Qid=? and Dispcoranssrno=?"), {gintQId, k});
        // A target number without its row shows nothing.
        if (!rs.Eof()) {
            Label* target = p.lblsetans(k - 1);
            target->setCaption(rs["Answer"].toString());
            target->setBackColor(kCorrectColour);
        }
        rs.Close();
    }
}

void DragType1Presenter::HideDragType1Ans()
{
    // Every target, shown or hidden, gets the placeholder and its resting colour back; Tags stay.
    for (int i : p.lblsetans.indexes()) {
        Label* target = p.lblsetans(i);
        target->setCaption(kPlaceHolder);
        target->setBackColor(kPictureTargetColour);
    }
}

void DragType1Presenter::repaintTargets()
{
    // Colour only: captions and Tags stay.
    for (int i : p.lblsetans.indexes())
        p.lblsetans(i)->setBackColor(kPictureTargetColour);
}

// ---------------------------------------------------------------- dragging

void DragType1Presenter::lblansoption_MouseMove(int index, int button, int, double, double)
{
    // MouseMove begins the drag and MouseUp ends it; other buttons do nothing.
    dragWithLeftButton(p.lblansoption(index), button, vbBeginDrag);
}

void DragType1Presenter::lblansoption_MouseUp(int index, int button, int, double, double)
{
    dragWithLeftButton(p.lblansoption(index), button, vbEndDrag);
}

void DragType1Presenter::lblsetans_DragOver(int index, Control* source, double, double, int state)
{
    // The resting colour passed is the picture target's, which a leaving option restores.
    colourUnderDrag(p.lblsetans(index), source, state, kPictureTargetColour);
}

void DragType1Presenter::lblsetans_DragDrop(int index, Control* source, double, double)
{
    takeDroppedOption(p.lblsetans(index), source, kPictureTargetColour);
}

}  // namespace presenters
