#include "presenters/TreePresenter.h"

#include "presenters/QuestionLayout.h"
#include "runtime/Screen.h"
#include "shell/Module1.h"

#include <QPainter>
#include <QWidget>
#include <QPixmap>

#include <algorithm>
#include <cmath>

using namespace rt;

namespace presenters {

namespace {
// Twips under the question text's bottom.
constexpr double kTreeGap = 100;     // the tree and "<<"
constexpr double kRemoveGap = 960;   // ">>"

const QString kRoot = QStringLiteral("RC");
const QString kNode = QStringLiteral("P");
const QString kItem = QStringLiteral("CH");

// The kinds are told apart by the letters in the key, exactly as written.
bool isRootKey(const QString& key) { return key.contains(kRoot, Qt::CaseSensitive); }
bool isItemKey(const QString& key) { return key.contains(kItem, Qt::CaseSensitive); }

QString nodeKeyOf(int nodeId) { return kNode + QString::number(nodeId); }
QString itemKeyOf(const QString& nodeKey, int ansId) { return nodeKey + kItem + QString::number(ansId); }

// Where the control's drawing ends, in whole pixels: its top and height are each drawn to the
// nearest pixel.
double drawnBottomOf(const Control* c)
{
    return Screen::toTwipsY(Screen::toPixelsY(c->Top()) + Screen::toPixelsY(c->Height()));
}

// The pictures beside the nodes: a heading, a node that takes items, a placed item.
QPixmap nodePicture(int kind)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter paint(&picture);
    paint.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 1:  // a closed book
        paint.setPen(QColor(40, 70, 120));
        paint.setBrush(QColor(70, 120, 190));
        paint.drawRect(QRectF(2.5, 1.5, 11, 13));
        paint.setPen(QColor(230, 236, 245));
        paint.drawLine(QPointF(5, 4.5), QPointF(11, 4.5));
        break;
    case 2:  // a folder
        paint.setPen(QColor(150, 110, 20));
        paint.setBrush(QColor(240, 200, 90));
        paint.drawRect(QRectF(1.5, 4.5, 13, 9));
        paint.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    default:  // a sheet
        paint.setPen(QColor(90, 90, 90));
        paint.setBrush(Qt::white);
        paint.drawRect(QRectF(3.5, 1.5, 9, 13));
        paint.setPen(QColor(120, 150, 200));
        for (double y : {5.5, 8.5, 11.5})
            paint.drawLine(QPointF(5.5, y), QPointF(10.5, y));
        break;
    }
    return picture;
}
}  // namespace

void TreePresenter::designControls(Form& form)
{
    designInside(form);
    designPanel();
}

void TreePresenter::designPanel()
{
    p.VSctreeview->Change = [this] { VSctreeview_Change(); };
    p.VSctreeview->Scroll = [this] { VSctreeview_Scroll(); };
}

void TreePresenter::designInside(Form& form)
{
    Frame* panel = p.FraTreeviewType.operator->();
    auto* question = form.designElement(p.lbltreequs, QStringLiteral("lbltreequs"), 0, panel, 240, 360, 525, 255);
    question->setBackColor(vbWhite);
    question->setWordWrap(true);
    question->setAutoSize(true);
    question->setVisible(false);

    p.ImageList1.clear();
    for (int kind = 1; kind <= 3; ++kind)
        p.ImageList1.add(nodePicture(kind));
    auto* tree = form.design(p.TvwQuestion, QStringLiteral("TvwQuestion"), panel, 1080, 1800, 2415, 2415);
    tree->setImageList(&p.ImageList1);
    tree->NodeClick = [this](TreeNode& node) { TvwQuestion_NodeClick(node); };

    auto button = [&](Ctl<CommandButton>& slot, const char* name, double top, const QString& caption) {
        auto* b = form.design(slot, QString::fromLatin1(name), panel, 3960, top, 735, 615);
        b->setFont(faces::BookAntiqua, 14.25, true);
        b->setCaption(caption);
        return b;
    };
    auto* add = button(p.cmdtreeadd, "cmdtreeadd", 2400, QStringLiteral("<<"));
    add->setAccessibleLabel(QStringLiteral("Place the item under the node"));
    add->Click = [this] { cmdtreeadd_Click(); };
    auto* remove = button(p.cmdtreeremove, "cmdtreeremove", 3240, QStringLiteral(">>"));
    remove->setAccessibleLabel(QStringLiteral("Take the placed item away"));
    remove->Click = [this] { cmdtreeremove_Click(); };

    form.design(p.lstanswer, QStringLiteral("lstanswer"), panel, 6360, 1800, 2775, 2835);
}

void TreePresenter::PopulateTreeviewqus()
{
    const QString text = questionText(gintQId);

    Label* question = p.lbltreequs(0);
    question->setCaption(labelText(text));
    if (readOnlyMode())
        question->setEnabled(false);
    question->setVisible(true);
}

void TreePresenter::placeUnderText()
{
    const double b = bottomOf(p.lbltreequs(0));
    p.TvwQuestion->setTop(b + kTreeGap);
    p.cmdtreeadd->setTop(b + kTreeGap);
    // The window scales the buttons with the screen but not these offsets: where "<<" has grown
    // taller than the spacing, ">>" stands right under it, below its last twip and its last
    // pixel row alike.
    const Control* add = p.cmdtreeadd.operator->();
    p.cmdtreeremove->setTop(std::max({b + kRemoveGap, bottomOf(add), drawnBottomOf(add)}));
    // The list starts right at the text's bottom.
    p.lstanswer->setTop(b);
}

void TreePresenter::DispTreeview()
{
    m_panel.toTop();
    // Whatever a window left in the panel belongs to another question.
    Cleartreelist();
    PopulateTreeviewqus();
    TreeView* tree = p.TvwQuestion.operator->();
    ListBox* list = p.lstanswer.operator->();

    // Rows that break the bank's rules (a node whose root is missing, an id used twice) are
    // left out rather than stopping the display.
    Recordset nodes = gconODBC->OpenRecordset(QStringLiteral("select * from NodeQus  where Qid=?"), {gintQId});
    for (; !nodes.Eof(); nodes.MoveNext()) {
        const int id = nodes["Nodeid"].toInt();
        const int parent = nodes["Parentnodeid"].toInt();
        const QString name = nodes["NodeName"].toString();
        if (parent == 0) {
            const QString key = kRoot + QString::number(id);
            if (tree->node(key))
                continue;
            TreeNode* root = tree->addRoot(key, name, 1);
            root->setTag(QString::number(id));
            root->setExpanded(true);
        } else {
            const QString parentKey = kRoot + QString::number(parent);
            const QString key = nodeKeyOf(id);
            if (!tree->node(parentKey) || tree->node(key))
                continue;
            tree->addChild(parentKey, key, name, 2)->setTag(QString::number(id));
        }
    }
    nodes.Close();

    Recordset items = gconODBC->OpenRecordset(QStringLiteral("select * from NodeAns  where Qid=?"), {gintQId});
    for (; !items.Eof(); items.MoveNext()) {
        list->AddItem(items["NodeAnswer"].toString());
        list->setItemData(list->ListCount() - 1, items["AnsId"].toInt());
    }
    items.Close();

    // A stored row that names no node of this tree is left out.
    Recordset saved = gconODBC->OpenRecordset(QStringLiteral("select * from TvwAnsSelected where Qid=?"), {gintQId});
    for (; !saved.Eof(); saved.MoveNext()) {
        int ansId = saved["AnsId"].toInt();
        const int at = FindTreeAnsIndex(ansId);
        placeItem(nodeKeyOf(saved["LinkNodeid"].toInt()), ansId, list->List(at));
    }
    saved.Close();

    p.FraTreeviewType->setVisible(true);
    p.FraTreeviewType->widget()->raise();
    layOut();
    finishDisplay();
}

void TreePresenter::finishDisplay() { disableForReview(); }

void TreePresenter::disableForReview()
{
    if (!readOnlyMode())
        return;
    // Read, not answered: the tree and the list take no change, and their keys, the wheel and
    // their bars still go through them to their last row, as the panel's bar goes through the
    // panel. The buttons that place and take away items take nothing.
    p.TvwQuestion->setLocked(true);
    p.lstanswer->setLocked(true);
    p.cmdtreeadd->setEnabled(false);
    p.cmdtreeremove->setEnabled(false);
}

int TreePresenter::FindTreeAnsIndex(int AnsId)
{
    ListBox* list = p.lstanswer.operator->();
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->ItemData(i) == AnsId)
            return i;
    return 0;
}

void TreePresenter::SetTreeviewScroll() { m_panel.range(bottomOf(p.TvwQuestion.operator->())); }

void TreePresenter::placeItem(const QString& nodeKey, int ansId, const QString& text)
{
    TreeView* tree = p.TvwQuestion.operator->();
    TreeNode* node = tree->node(nodeKey);
    const QString key = itemKeyOf(nodeKey, ansId);
    if (!node || tree->node(key))
        return;
    tree->addChild(nodeKey, key, text, 3)->setTag(QString::number(ansId));
    node->setExpanded(true);
}

void TreePresenter::TvwQuestion_NodeClick(TreeNode& Node)
{
    strNodeKey = Node.Key();
    // A heading folds up; only the tree's own mark beside it opens it again.
    if (isRootKey(strNodeKey))
        Node.setExpanded(false);
}

void TreePresenter::cmdtreeadd_Click()
{
    if (isRootKey(strNodeKey) || isItemKey(strNodeKey))
        return;
    ListBox* list = p.lstanswer.operator->();
    const int selected = list->ListIndex();
    if (selected < 0)
        return;
    const int ansId = list->ItemData(selected);
    TreeView* tree = p.TvwQuestion.operator->();
    if (tree->node(itemKeyOf(strNodeKey, ansId)))
        return;
    if (strNodeKey.isEmpty())
        return;
    // A remembered node of an earlier tree is no node of this one.
    placeItem(strNodeKey, ansId, list->List(selected));
}

void TreePresenter::cmdtreeremove_Click()
{
    // A placed item that is gone already (Show Ans took it away) leaves nothing to remove.
    if (isItemKey(strNodeKey) && p.TvwQuestion->node(strNodeKey))
        p.TvwQuestion->Remove(strNodeKey);
    strNodeKey.clear();
}

void TreePresenter::SaveTreeviewAns()
{
    gconODBC->Execute(QStringLiteral("delete from TvwAnsSelected where Qid=?"), {gintQId});
    bool placed = false;
    for (const TreeNode* node : p.TvwQuestion->nodes()) {
        if (!isItemKey(node->Key()) || !node->Parent())
            continue;
        const long long linkNodeId = (long long)std::nearbyint(node->Parent()->Tag().toDouble());
        const double ansId = node->Tag().toDouble();
        gconODBC->Execute(QStringLiteral("insert into TvwAnsSelected values(?,?,?)"), {gintQId, linkNodeId, ansId});
        placed = true;
    }
    if (placed)
        SetAttempted();
}

void TreePresenter::Cleartreelist()
{
    p.TvwQuestion->Clear();
    p.lstanswer->Clear();
    strNodeKey.clear();
}

void TreePresenter::VSctreeview_Change() { m_panel.scroll(); }

std::array<Control*, 4> TreePresenter::underText()
{
    return {p.TvwQuestion.operator->(), p.cmdtreeadd.operator->(), p.cmdtreeremove.operator->(),
            p.lstanswer.operator->()};
}

void TreePresenter::removeAnswerNodes()
{
    TreeView* tree = p.TvwQuestion.operator->();
    // The keys first: removing while walking would skip nodes.
    QStringList placed;
    for (const TreeNode* node : tree->nodes())
        if (isItemKey(node->Key()))
            placed << node->Key();
    for (const QString& key : placed)
        if (tree->node(key))
            tree->Remove(key);
}

void TreePresenter::showAnswer()
{
    removeAnswerNodes();
    // An item whose node is missing, or a pair named twice, is left out.
    Recordset rs = gconODBC->OpenRecordset(QStringLiteral("Select * from NodeAns where Qid=?"), {gintQId});
    for (; !rs.Eof(); rs.MoveNext())
        placeItem(nodeKeyOf(rs["LinkNodeid"].toInt()), rs["AnsId"].toInt(), rs["NodeAnswer"].toString());
    rs.Close();
}

QStringList TreePresenter::placedByPresenter()
{
    return {
        QStringLiteral("lbltreequs"), QStringLiteral("TvwQuestion"), QStringLiteral("cmdtreeadd"),
        QStringLiteral("cmdtreeremove"), QStringLiteral("lstanswer")
    };
}

void TreePresenter::layOut()
{
    Label* question = p.lbltreequs(0);
    question->setWidth(p.FraTreeviewType->Width() - kQuestionMargin);
    intTreeQusTop = wholeTwips(question->Top());
    placeUnderText();
    const std::array<Control*, 4> under = underText();
    for (std::size_t i = 0; i < under.size(); ++i)
        m_underTops[i] = wholeTwips(under[i]->Top());
    m_panel.unrange();
    SetTreeviewScroll();
}

}  // namespace presenters
