// Controls as the windows use them: colours and captions as a candidate sees them, control
// arrays, the events that code raises, typing, and timer ticks. Option buttons and their groups
// are in Control_options_test.cpp, menus in Control_menus_test.cpp, lists and pictures in
// Control_listpicture_test.cpp; the window of controls is in ControlFixture.h.
#include "runtime/Control.h"

#include "runtime/ControlFixture.h"
#include "runtime/DragDrop.h"
#include "runtime/Form.h"
#include "runtime/MsgBox.h"
#include "runtime/Screen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <functional>

namespace {

// The colour a candidate sees near the right end of the control, away from any text, as the
// window paints it.
QColor shownColour(rt::Form& frm, rt::Control& c)
{
    QWidget* client = frm.clientArea();
    const QImage img = client->grab().toImage();
    const QPoint p = c.widget()->mapTo(client, QPoint(c.widget()->width() - 4, c.widget()->height() / 2));
    return img.pixelColor(p);
}

TEST_F(ControlTest, ColoursReadBackExactlyAndShow)
{
    struct Case {
        const char* control;
        rt::OleColor colour;
    };
    const std::vector<Case> cases = {
        {"cmdA", 0xC0FFC0}, {"cmdA", 0x8000000F}, {"cmdA", 0x80000005}, {"cmdA", 0xC0C0FF},
        {"lblA", 0xC0FFC0}, {"lblA", 0x8000000F}, {"lblA", 0x80000005}, {"lblA", 0xC0C0FF},
        {"txtA", 0xC0FFC0}, {"txtA", 0x8000000F}, {"txtA", 0x80000005}, {"txtA", 0xFFFFC0},
        {"chkA", 0xC0FFC0}, {"optA1", 0xC0C0FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << " " << std::hex << c.colour);
        rt::Control* ctl = frm.findControl(QString::fromLatin1(c.control));
        ASSERT_NE(ctl, nullptr);
        ctl->setBackColor(c.colour);
        ctl->setForeColor(c.colour);
        EXPECT_EQ(ctl->BackColor(), c.colour);
        EXPECT_EQ(ctl->ForeColor(), c.colour);
        const QColor shown = shownColour(frm, *ctl), set = rt::toQColor(c.colour);
        if (ctl->kind() == rt::ControlKind::CommandButton) {
            // The button's face is shaded from its colour by the style.
            EXPECT_LE(std::abs(shown.red() - set.red()), 0x28) << shown.name().toStdString();
            EXPECT_LE(std::abs(shown.green() - set.green()), 0x28) << shown.name().toStdString();
            EXPECT_LE(std::abs(shown.blue() - set.blue()), 0x28) << shown.name().toStdString();
        } else {
            EXPECT_EQ(shown.name().toStdString(), set.name().toStdString());
        }
    }
    // The byte order of the stored value: 0x00BBGGRR.
    EXPECT_EQ(rt::toQColor(0xC0C0FF), QColor(0xFF, 0xC0, 0xC0));
}

TEST_F(ControlTest, AButtonIsDrawnInItsOwnColoursAndStateAfterAlikeButtonsWereDrawn)
{
    // The same button again and again, in colours and states that come back: each time it
    // shows what a plain button of its palette, font, caption and size shows.
    struct Case {
        rt::OleColor back, fore;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {0x8000000F, 0x80000012, true}, {0xC0FFC0, 0x000000, true},  {0xC0C0FF, 0x0000FF, true},
        {0xC0FFC0, 0x000000, false},    {0xC0C0FF, 0x0000FF, true},  {0x8000000F, 0x80000012, false},
        {0xC0FFC0, 0x000000, true},     {0x8000000F, 0x80000012, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.back << " " << c.fore << " " << c.enabled);
        frm.cmdA->setBackColor(c.back);
        frm.cmdA->setForeColor(c.fore);
        frm.cmdA->setEnabled(c.enabled);
        QWidget* ours = frm.cmdA->widget();
        // Beside it in the same window, so that both stand in the same window state.
        QPushButton plain(static_cast<QPushButton*>(ours)->text(), ours->parentWidget());
        plain.setAutoDefault(false);
        plain.setFont(ours->font());
        plain.setPalette(ours->palette());
        plain.setEnabled(c.enabled);
        plain.setGeometry(ours->geometry());
        const QImage shown = ours->grab().toImage();
        const QImage expected = plain.grab().toImage();
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected);
    }
}

TEST_F(ControlTest, AControlSharesWhatItsContainerHasAndKeepsItsOwnWhenTheContainerChanges)
{
    // A designed option and a loaded one, in a frame of the colours and font they have too.
    frm.optItem.Load(1);
    frm.optItem(1)->setCaption(QStringLiteral("Exam1"));
    const std::vector<rt::Control*> options = {frm.optA1.operator->(), frm.optItem(1)};
    std::vector<QFont> fonts;
    const auto own = [](rt::Control* option) {
        const QPalette pal = option->widget()->palette();
        return pal.color(QPalette::Window) == rt::toQColor(option->BackColor()) &&
               pal.color(QPalette::WindowText) == rt::toQColor(option->ForeColor());
    };
    for (rt::Control* option : options) {
        SCOPED_TRACE(option->Name().toStdString());
        // Its colours and font are the frame's: it holds no copy of its own.
        EXPECT_TRUE(own(option));
        EXPECT_FALSE(option->widget()->testAttribute(Qt::WA_SetPalette));
        EXPECT_FALSE(option->widget()->testAttribute(Qt::WA_SetFont));
        fonts.push_back(option->widget()->font());
    }

    // The frame's new colours and font leave the options as they were.
    rt::Frame* frame = frm.fraA.operator->();
    frame->setBackColor(0xC0FFC0);
    frame->setForeColor(0x0000C0);
    frame->setFontSize(14);
    for (size_t i = 0; i < options.size(); ++i) {
        SCOPED_TRACE(options[i]->Name().toStdString());
        EXPECT_TRUE(own(options[i]));
        EXPECT_EQ(options[i]->widget()->font(), fonts[i]);
        EXPECT_NE(options[i]->FontSize(), 14);
    }
}

TEST_F(ControlTest, CaptionsShowAccessKeysTheWayTheWindowsWriteThem)
{
    struct Case {
        const char* control;
        const char* caption;
        const char* shown;  // what a reader of the screen gets
    };
    const std::vector<Case> cases = {
        {"lblA", "&Next", "Next"},           {"lblA", "Save && Close", "Save & Close"},
        {"lblA", "Q&&A &Help", "Q&A Help"},  {"lblA", "100%", "100%"},
        {"cmdA", "&Next", "Next"},           {"cmdA", "Save && Close", "Save & Close"},
        {"chkA", "&Bookmark", "Bookmark"},   {"optA1", "A && B", "A & B"},
        {"fraA", "&Options", "Options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << " " << c.caption);
        rt::Control* ctl = frm.findControl(QString::fromLatin1(c.control));
        ASSERT_NE(ctl, nullptr);
        const QString caption = QString::fromLatin1(c.caption);
        switch (ctl->kind()) {
        case rt::ControlKind::Label: {
            auto* l = static_cast<rt::Label*>(ctl);
            l->setCaption(caption);
            EXPECT_EQ(l->Caption(), caption);
            EXPECT_EQ(static_cast<QLabel*>(l->widget())->text().toStdString(), c.shown);
            break;
        }
        case rt::ControlKind::CommandButton: {
            auto* b = static_cast<rt::CommandButton*>(ctl);
            b->setCaption(caption);
            EXPECT_EQ(b->Caption(), caption);
            break;
        }
        case rt::ControlKind::CheckBox: static_cast<rt::CheckBox*>(ctl)->setCaption(caption); break;
        case rt::ControlKind::OptionButton: static_cast<rt::OptionButton*>(ctl)->setCaption(caption); break;
        case rt::ControlKind::Frame: static_cast<rt::Frame*>(ctl)->setCaption(caption); break;
        default: FAIL();
        }
        EXPECT_EQ(ctl->widget()->accessibleName().toStdString(), c.shown);
    }
}

TEST_F(ControlTest, ALabelShowsMarkupAsPlainText)
{
    frm.lblA->setCaption("<b>x</b>");
    auto* label = static_cast<QLabel*>(frm.lblA->widget());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), "<b>x</b>");
    // Rendered as the nine characters, not as a bold x.
    const QFontMetrics fm(label->font());
    EXPECT_GE(label->sizeHint().width(), fm.horizontalAdvance("<b>x</b>"));
    frm.lblA->setToolTipText("<b>x</b>");
    EXPECT_TRUE(frm.lblA->widget()->toolTip().contains("&lt;b&gt;x&lt;/b&gt;"));
}

// A label that wraps and sizes itself to its text is as tall as the text measures, and shows
// every pixel the way a plain label of the toolkit shows the same text in the same place: long
// texts that wrap, line breaks, a word longer than the label, ampersands, tabs, a label cut
// shorter than its text, disabled and coloured labels, and other text sizes.
TEST_F(ControlTest, AWrappingLabelLooksAsAPlainLabelShowsItsText)
{
    struct Case {
        const char* text;
        double width;   // twips
        double points;
        bool enabled;
        double cutTo;   // a height set after the text, 0 to leave the label as tall as its text
    };
    const QString longText = QStringLiteral(
        "ARP, which maps a known network address to the hardware address of the interface that holds it on the local "
        "segment, and keeps what it learns for a while");
    const std::vector<Case> cases = {
        {"DNS", 9635, 11, true, 0},
        {"ARP, which maps a known network address to the hardware address of the interface that holds it on the local "
         "segment, and keeps what it learns for a while",
         9635, 11, true, 0},
        {"ARP, which maps a known network address to the hardware address of the interface that holds it on the local "
         "segment, and keeps what it learns for a while",
         3000, 15, false, 0},
        {"First line\nSecond line, a little longer\n\nFourth", 4000, 12, true, 0},
        {"Supercalifragilisticexpialidocious-and-then-some-more-without-any-break", 1500, 11, true, 0},
        {"Cats && dogs & birds", 2000, 13, true, 0},
        {"Column\tafter a tab", 3000, 11, true, 0},
        {"ARP, which maps a known network address to the hardware address of the interface that holds it on the local "
         "segment, and keeps what it learns for a while",
         2500, 11, true, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        frm.lblItem.Load(2);
        rt::Label* l = frm.lblItem(2);
        l->setBackColor(0xC0FFC0);
        l->setWordWrap(true);
        l->setAutoSize(true);
        l->setWidth(c.width);
        l->setFontSize(c.points);
        l->setCaption(QString::fromUtf8(c.text));
        l->setEnabled(c.enabled);
        l->setVisible(true);
        if (c.cutTo > 0)
            l->setHeight(c.cutTo);
        auto* ours = static_cast<QLabel*>(l->widget());
        // The height the text measures in the font at the label's width, as the toolkit measures it.
        if (c.cutTo == 0) {
            const QRect measured = QFontMetrics(ours->font()).boundingRect(QRect(0, 0, ours->width(), 100000),
                                                                          Qt::TextWordWrap, ours->text());
            EXPECT_EQ(ours->height(), std::max(measured.height(), QFontMetrics(ours->font()).height()));
        }
        QLabel plain(ours->text());
        plain.setTextFormat(Qt::PlainText);
        plain.setWordWrap(true);
        plain.setAlignment(ours->alignment());
        plain.setIndent(ours->indent());
        plain.setFont(ours->font());
        plain.setPalette(ours->palette());
        plain.setAutoFillBackground(ours->autoFillBackground());
        plain.setEnabled(ours->isEnabled());
        plain.resize(ours->size());
        const QImage shown = ours->grab().toImage();
        const QImage expected = plain.grab().toImage();
        ASSERT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected);
        frm.lblItem.Unload(2);
    }
}

// A label designed with the window, whose border was never set, shows a wrapping text as a plain
// label of the toolkit shows it too.
TEST_F(ControlTest, ADesignedWrappingLabelLooksAsAPlainLabelShowsItsText)
{
    rt::Label* l = frm.lblA.operator->();
    l->setBackColor(0xC0FFC0);
    l->setWordWrap(true);
    l->setAutoSize(true);
    l->setWidth(3000);
    l->setCaption(QStringLiteral("ARP, which maps a known network address to the hardware address of the interface "
                                 "that holds it on the local segment"));
    auto* ours = static_cast<QLabel*>(l->widget());
    QLabel plain(ours->text());
    plain.setTextFormat(Qt::PlainText);
    plain.setWordWrap(true);
    plain.setAlignment(ours->alignment());
    plain.setIndent(ours->indent());
    plain.setFrameStyle(ours->frameStyle());
    plain.setFont(ours->font());
    plain.setPalette(ours->palette());
    plain.setAutoFillBackground(ours->autoFillBackground());
    plain.resize(ours->size());
    const QImage shown = ours->grab().toImage();
    const QImage expected = plain.grab().toImage();
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected);
}

// A label that sizes itself takes the size its text measures again whenever a property is set
// after its size or width was changed by other means: a height set by code, a place and width
// set at once. Setting what it has already keeps it as it is.
TEST_F(ControlTest, ALabelThatSizesItselfIsFittedAgainAfterItsSizeWasChanged)
{
    const QString text = QStringLiteral("ARP, which maps a known network address to the hardware address of the interface "
                                        "that holds it on the local segment");
    struct Case {
        const char* name;
        bool wrap;
        std::function<void(rt::Label*)> change;  // after the label was fitted at 3000 twips, 11 points
        std::function<void(rt::Label*)> then;    // a property set to what it is
        double width;                            // the width the text is measured at, twips
    };
    const std::vector<Case> cases = {
        {"wrapping, cut shorter, then the same text size", true, [](rt::Label* l) { l->setHeight(200); },
         [](rt::Label* l) { l->setFontSize(11); }, 3000},
        {"wrapping, cut shorter, then the same text", true, [](rt::Label* l) { l->setHeight(200); },
         [&text](rt::Label* l) { l->setCaption(text); }, 3000},
        {"wrapping, placed narrower, then the same width", true, [](rt::Label* l) { l->Move(1500, 3000, 1800, 375); },
         [](rt::Label* l) { l->setWidth(1800); }, 1800},
        {"wrapping, nothing changed, the same width", true, [](rt::Label*) {}, [](rt::Label* l) { l->setWidth(3000); },
         3000},
        {"one line, made wider, then the same text size", false, [](rt::Label* l) { l->setWidth(9000); },
         [](rt::Label* l) { l->setFontSize(11); }, 0},
        {"one line, cut shorter, then the same text", false, [](rt::Label* l) { l->setHeight(100); },
         [&text](rt::Label* l) { l->setCaption(text); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frm.lblItem.Load(2);
        rt::Label* l = frm.lblItem(2);
        l->setWordWrap(c.wrap);
        l->setAutoSize(true);
        l->setWidth(3000);
        l->setFontSize(11);
        l->setCaption(text);
        l->setVisible(true);
        c.change(l);
        c.then(l);
        auto* w = static_cast<QLabel*>(l->widget());
        const QFontMetrics fm(w->font());
        const QRect measured = c.wrap ? fm.boundingRect(QRect(0, 0, rt::Screen::toPixelsX(c.width), 100000), Qt::TextWordWrap, text)
                                      : fm.boundingRect(QRect(0, 0, 100000, 100000), 0, text);
        EXPECT_EQ(w->height(), std::max(measured.height(), fm.height()));
        if (!c.wrap)
            EXPECT_EQ(w->width(), measured.width() + 2);
        else
            EXPECT_EQ(w->width(), rt::Screen::toPixelsX(c.width));
        frm.lblItem.Unload(2);
    }
}

int errorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const rt::RtError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(ControlTest, ArrayElementsLoadFromElementZeroAndUnload)
{
    rt::CommandButton* zero = frm.cmdItem(0);
    frm.cmdItem.Load(3);
    rt::CommandButton* three = frm.cmdItem(3);
    EXPECT_NE(three, zero);
    EXPECT_EQ(three->Index(), 3);
    EXPECT_EQ(three->Name(), "cmdItem");
    EXPECT_FALSE(three->Visible());
    EXPECT_FALSE(three->widget()->isVisible());
    EXPECT_TRUE(zero->widget()->isVisible());
    EXPECT_EQ(three->Caption(), "Item &0");
    EXPECT_DOUBLE_EQ(three->Left(), zero->Left());
    EXPECT_DOUBLE_EQ(three->Top(), zero->Top());
    EXPECT_DOUBLE_EQ(three->Width(), zero->Width());
    EXPECT_DOUBLE_EQ(three->Height(), zero->Height());
    EXPECT_EQ(frm.cmdItem.Count(), 2);
    EXPECT_EQ(frm.cmdItem.UBound(), 3);
    EXPECT_EQ(frm.findControl("cmdItem", 3), three);

    // A new element raises the array's event with its own index once it is on screen.
    EXPECT_FALSE(three->userClick());
    three->setVisible(true);
    EXPECT_TRUE(three->userClick());
    EXPECT_TRUE(zero->userClick());
    EXPECT_EQ(frm.itemClicks, std::vector<int>({3, 0}));

    QPointer<QWidget> widget = three->widget();
    frm.cmdItem.Unload(3);
    EXPECT_FALSE(frm.cmdItem.exists(3));
    EXPECT_EQ(frm.cmdItem.Count(), 1);
    EXPECT_EQ(frm.findControl("cmdItem", 3), nullptr);
    EXPECT_FALSE(widget->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
    // The index is free again.
    frm.cmdItem.Load(3);
    EXPECT_TRUE(frm.cmdItem.exists(3));
}

// What code and a candidate can tell of an element: its properties, what its widget shows and
// says to a screen reader, where it stands among its siblings and in the order of Tab.
struct ElementLook {
    QString caption, shownText, accessibleName, toolTip, tag;
    int value = 0, tabIndex = 0;
    bool visible = false, widgetVisible = false, enabled = false, bold = false, checked = false;
    double left = 0, top = 0, width = 0, height = 0;
    rt::OleColor back = 0, fore = 0;
    bool onTop = false, afterItsArrayInFocusOrder = false;
    bool operator==(const ElementLook&) const = default;
};

template <class T>
ElementLook lookOf(T* c)
{
    ElementLook l;
    if constexpr (requires { c->Caption(); })
        l.caption = c->Caption();
    if constexpr (requires { c->Value(); })
        l.value = (int)c->Value();
    QWidget* w = c->widget();
    if (auto* label = qobject_cast<QLabel*>(w))
        l.shownText = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        l.shownText = button->text();
        l.checked = button->isChecked();
    }
    l.accessibleName = w->accessibleName();
    l.toolTip = c->ToolTipText();
    l.tag = c->Tag();
    l.tabIndex = c->TabIndex();
    l.visible = c->Visible();
    l.widgetVisible = w->isVisible();
    l.enabled = c->Enabled();
    l.bold = c->FontBold();
    l.left = c->Left();
    l.top = c->Top();
    l.width = c->Width();
    l.height = c->Height();
    l.back = c->BackColor();
    l.fore = c->ForeColor();
    l.onTop = w->parentWidget()->children().last() == w;
    // Tab reaches a loaded element right after its array's template or the element loaded
    // before it.
    if (w->focusPolicy() != Qt::NoFocus) {
        QWidget* before = w->previousInFocusChain();
        while (before != w->window() && before->focusPolicy() == Qt::NoFocus)
            before = before->previousInFocusChain();
        l.afterItsArrayInFocusOrder = before->objectName() == w->objectName();
    }
    return l;
}

// An element loaded after others were unloaded is, to code and to the candidate, the copy of
// element 0 a first load makes, whatever was done to the elements before.
template <class T>
void expectReloadsAfresh(rt::ControlArray<T>& array, const std::function<void(T*)>& changeAll, int& clicks)
{
    array.Load(2);
    const ElementLook fresh = lookOf(array(2));
    for (int i = 3; i <= 4; ++i)
        array.Load(i);
    for (int i = 2; i <= 4; ++i) {
        T* e = array(i);
        changeAll(e);
        e->setToolTipText(QStringLiteral("tip"));
        e->setTag(QStringLiteral("tag"));
        e->setTabIndex(7);
        e->setFontBold(true);
        e->setBackColor(0x0000FF);
        e->setForeColor(0x00FF00);
        e->Move(10, 20, 300, 400);
        e->setVisible(true);
        e->setEnabled(false);
        e->setAccessibleLabel(QStringLiteral("said"));
        e->KeyUp = [&clicks](int&, int) { clicks += 100; };
    }
    for (int i = 2; i <= 4; ++i)
        array.Unload(i);
    for (int i = 5; i <= 7; ++i) {
        array.Load(i);
        EXPECT_EQ(array(i)->Index(), i);
        EXPECT_EQ(lookOf(array(i)), fresh) << "element " << i;
    }
    // Handlers set on an element before are gone; the array's own one gets the new index.
    int key = 0;
    array(7)->setVisible(true);
    if (array(7)->KeyUp)
        array(7)->KeyUp(key, 0);
    EXPECT_EQ(clicks % 100, clicks);
}

TEST_F(ControlTest, AnElementLoadedAgainIsTheCopyAFirstLoadMakes)
{
    std::vector<int> optionClicks, checkClicks;
    frm.optItem.Click = [&](int i) { optionClicks.push_back(i); };
    frm.chkItem.Click = [&](int i) { checkClicks.push_back(i); };
    int stray = 0;

    {
        SCOPED_TRACE("labels");
        frm.lblItem(0)->setCaption(QStringLiteral("Label &0"));
        frm.lblItem(0)->setAutoSize(true);
        expectReloadsAfresh<rt::Label>(frm.lblItem, [](rt::Label* l) {
            l->setCaption(QStringLiteral("A much longer caption than before"));
            l->setWordWrap(true);
            l->setAlignment(rt::vbCenter);
            l->setBorderStyle(1);
            l->setBackStyle(0);
            l->setUseMnemonic(false);
        }, stray);
        EXPECT_EQ(frm.lblItem(5)->Caption(), "Label &0");
        EXPECT_EQ(frm.lblItem(5)->widget()->accessibleName(), "Label 0");
        EXPECT_TRUE(frm.lblItem(5)->AutoSize());
        EXPECT_FALSE(frm.lblItem(5)->WordWrap());
        EXPECT_EQ(frm.lblItem(5)->BorderStyle(), 0);
        EXPECT_EQ(frm.lblItem(5)->Alignment(), rt::vbLeftJustify);
    }
    {
        SCOPED_TRACE("option buttons");
        expectReloadsAfresh<rt::OptionButton>(frm.optItem, [](rt::OptionButton* o) {
            o->setCaption(QStringLiteral("Chosen"));
            o->setValue(true);
        }, stray);
        EXPECT_FALSE(frm.optItem(5)->Value());
        optionClicks.clear();
        frm.optItem(6)->setVisible(true);
        ASSERT_TRUE(frm.optItem(6)->userClick());
        EXPECT_EQ(optionClicks, std::vector<int>({6}));
        EXPECT_TRUE(frm.optItem(6)->Value());
    }
    {
        SCOPED_TRACE("check boxes");
        expectReloadsAfresh<rt::CheckBox>(frm.chkItem, [](rt::CheckBox* c) {
            c->setCaption(QStringLiteral("Ticked"));
            c->setValue(rt::vbChecked);
        }, stray);
        EXPECT_EQ(frm.chkItem(5)->Value(), rt::vbUnchecked);
        checkClicks.clear();
        frm.chkItem(7)->setVisible(true);
        ASSERT_TRUE(frm.chkItem(7)->userClick());
        EXPECT_EQ(checkClicks, std::vector<int>({7}));
        EXPECT_EQ(frm.chkItem(7)->Value(), rt::vbChecked);
    }
    EXPECT_EQ(stray, 0);
}

// An element dragged when it is unloaded takes no further part in the drag: nothing is dropped
// from it.
TEST_F(ControlTest, AnUnloadedElementLeavesTheDragItWasPartOf)
{
    frm.lblItem.Load(2);
    frm.lblItem(2)->setVisible(true);
    frm.lblItem(2)->Drag(rt::vbBeginDrag);
    ASSERT_EQ(rt::DragManager::source(), frm.lblItem.peek(2));
    frm.lblItem.Unload(2);
    EXPECT_EQ(rt::DragManager::source(), nullptr);
    rt::DragManager::cancel();
    EXPECT_FALSE(rt::DragManager::dragging());
}

TEST_F(ControlTest, ArrayMisuseRaisesTheErrorsCodeCanTrap)
{
    frm.lblItem.Load(2);
    struct Case {
        const char* what;
        std::function<void()> act;
        int number;
    };
    const std::vector<Case> cases = {
        {"a missing element", [&] { (void)frm.lblItem(5); }, 340},
        {"a missing element by []", [&] { (void)frm.lblItem[7]; }, 340},
        {"unloading a missing element", [&] { frm.lblItem.Unload(5); }, 340},
        {"unloading element 0, made at design", [&] { frm.lblItem.Unload(0); }, 362},
        {"unloading element 1, made at design", [&] { frm.lblItem.Unload(1); }, 362},
        {"loading an element that exists", [&] { frm.lblItem.Load(2); }, 360},
        {"loading element 0 again", [&] { frm.lblItem.Load(0); }, 360},
        {"an element that exists", [&] { (void)frm.lblItem(2); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorNumberOf(c.act), c.number);
    }
    EXPECT_EQ(frm.lblItem.indexes(), std::vector<int>({0, 1, 2}));
}

// Delete, the arrows, Home and End carry no character: they raise KeyDown but no KeyPress, so
// a filter on KeyPress leaves them to the text box.
TEST_F(ControlTest, KeysWithoutACharacterRaiseNoKeyPress)
{
    struct Case {
        const char* what;
        Qt::Key key;
        const char* text;  // what this platform sends along with the key
        bool keyPress;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"Delete", Qt::Key_Delete, "\x7f", false, "23"},
        {"Left", Qt::Key_Left, "", false, "123"},
        {"Home", Qt::Key_Home, "", false, "123"},
        {"End", Qt::Key_End, "", false, "123"},
        {"a digit", Qt::Key_4, "4", true, "4123"},
        {"a letter dropped by the filter", Qt::Key_X, "x", true, "123"},
        {"Backspace", Qt::Key_Backspace, "\b", true, "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frm.txtA->setText("123");
        frm.txtA->SetFocus();
        frm.txtA->setSelStart(0);
        std::vector<int> pressed, down;
        frm.txtA->KeyPress = [&pressed](int& keyAscii) {
            pressed.push_back(keyAscii);
            if (keyAscii != 8 && (keyAscii < '0' || keyAscii > '9'))
                keyAscii = 0;
        };
        frm.txtA->KeyDown = [&down](int& keyCode, int) { down.push_back(keyCode); };
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.text));
        QApplication::sendEvent(frm.txtA->widget(), &press);
        EXPECT_EQ(down.size(), 1u);
        EXPECT_EQ(pressed.size(), c.keyPress ? 1u : 0u);
        EXPECT_EQ(frm.txtA->Text().toStdString(), c.after);
        frm.txtA->KeyPress = nullptr;
        frm.txtA->KeyDown = nullptr;
    }
    EXPECT_TRUE(rt::msgboxscript::shown().empty());
}

// A click on a label raises its Click after MouseDown and MouseUp, as on any other control; a
// double click raises one Click and then DblClick.
TEST_F(ControlTest, LabelsRaiseClickOnAMouseClick)
{
    std::vector<std::string> events;
    frm.lblA->setCaption("Send feedback");
    frm.lblA->MouseDown = [&](int button, int, double, double) { events.push_back("down " + std::to_string(button)); };
    frm.lblA->MouseUp = [&](int button, int, double, double) { events.push_back("up " + std::to_string(button)); };
    frm.lblA->Click = [&] { events.push_back("click"); };
    frm.lblA->DblClick = [&] { events.push_back("dblclick"); };
    QWidget* w = frm.lblA->widget();
    const QPoint inside(10, 10);
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"a left click", [&] { QTest::mouseClick(w, Qt::LeftButton, {}, inside); }, {"down 1", "up 1", "click"}},
        {"a right click", [&] { QTest::mouseClick(w, Qt::RightButton, {}, inside); }, {"down 2", "up 2"}},
        {"a double click",
         [&] {
             // The window system's order: press, release, double click, release.
             QTest::mouseClick(w, Qt::LeftButton, {}, inside);
             QMouseEvent dbl(QEvent::MouseButtonDblClick, inside, w->mapToGlobal(inside), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(w, &dbl);
             QTest::mouseRelease(w, Qt::LeftButton, {}, inside);
         },
         {"down 1", "up 1", "click", "dblclick", "up 1"}},
        {"pressed on the label, released off it",
         [&] {
             QTest::mousePress(w, Qt::LeftButton, {}, inside);
             QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() + 30, inside.y()));
         },
         {"down 1", "up 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        c.act();
        EXPECT_EQ(events, c.events);
    }
}

// The rows of the control's own picture where something stands out from its face (the colour
// of its bottom right corner), within the columns from..to.
std::pair<int, int> inkRows(rt::Control& c, int from, int to)
{
    const QImage img = c.widget()->grab().toImage();
    const int face = qGray(img.pixel(img.width() - 1, img.height() - 1));
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = from; x < std::min(to, img.width()); ++x)
            if (std::abs(qGray(img.pixel(x, y)) - face) > 40) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// A check box or option button taller than a line (as scaled windows make them) has its box
// level with the capitals of a label of the same font beside it, both at the same Top.
TEST_F(ControlTest, TheBoxOfATallCheckBoxOrOptionIsLevelWithTheLabelBesideIt)
{
    frm.lblA->setCaption("HHHH");
    frm.lblA->Move(900, 600, 1500, 900);
    frm.chkA->setCaption("");
    frm.optB->setCaption("");
    for (rt::Control* box : std::initializer_list<rt::Control*>{frm.chkA.operator->(), frm.optB.operator->()}) {
        SCOPED_TRACE(box->Name().toStdString());
        box->Move(120, 600, 255, 900);
        const auto [textTop, textBottom] = inkRows(*frm.lblA, 0, 100);
        const auto [boxTop, boxBottom] = inkRows(*box, 0, 17);
        ASSERT_GE(textTop, 0);
        ASSERT_GE(boxTop, 0);
        EXPECT_NEAR((boxTop + boxBottom) / 2.0, (textTop + textBottom) / 2.0, 2.0);
    }
}

// A frame's caption sits on its top border, as a group box title does: the border runs through
// the middle of the caption's line, so the controls placed from the frame's top edge stay
// clear of it.
TEST_F(ControlTest, AFrameCaptionSitsOnItsBorder)
{
    QWidget* w = frm.fraA->widget();
    const QImage img = w->grab().toImage();
    const int face = qGray(img.pixel(w->width() / 2, w->height() / 2));
    int borderRow = -1;
    for (int y = 0; y < img.height() && borderRow < 0; ++y)
        if (std::abs(qGray(img.pixel(w->width() - 20, y)) - face) > 20)
            borderRow = y;
    const int line = QFontMetrics(w->font()).height();
    EXPECT_NEAR(borderRow, line / 2, 1);
    // The caption is drawn across the border line, near its left end.
    const auto [top, bottom] = inkRows(*frm.fraA, 12, 40);
    EXPECT_LT(top, borderRow);
    EXPECT_GT(bottom, borderRow);
}

// A frame's border is etched: a one-pixel shadow line round its box, with a one-pixel light
// line just inside it; every other pixel off the caption is the frame's face.
TEST_F(ControlTest, AFrameBorderIsAShadowLineWithALightLineJustInsideIt)
{
    struct Case {
        const char* what;
        const char* caption;
        int width, height;
    };
    const Case cases[] = {
        {"captioned", "Options", 220, 120},
        {"no caption", "", 220, 120},
        {"wide and low", "", 400, 6},
        {"the smallest with both lines", "", 3, 3},
    };
    QWidget* w = frm.fraA->widget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frm.fraA->setCaption(QString::fromLatin1(c.caption));
        w->resize(c.width, c.height);
        // The frame alone, without the controls on it.
        QImage img(c.width, c.height, QImage::Format_RGB32);
        w->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QFontMetrics fm(w->font());
        const bool captioned = *c.caption != 0;
        const QRect box = w->rect().adjusted(0, captioned ? fm.height() / 2 : 0, -1, -1);
        const auto on = [](const QRect& r, int x, int y) {
            const int x1 = r.left() + r.width(), y1 = r.top() + r.height();
            return ((y == r.top() || y == y1) && x >= r.left() && x <= x1) ||
                   ((x == r.left() || x == x1) && y >= r.top() && y <= y1);
        };
        const QRect shadow = box.adjusted(0, 0, -1, -1), light = box.adjusted(1, 1, 0, 0);
        // The caption's strip: its text and the gap either side of it.
        const QRect captionStrip = captioned ? QRect(0, 0, 8 + 2 + fm.horizontalAdvance(QString::fromLatin1(c.caption)) + 1 + 2 + 2, fm.height())
                                             : QRect();
        int wrong = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (captionStrip.contains(x, y))
                    continue;
                const QColor want = on(light, x, y)    ? w->palette().color(QPalette::Light)
                                    : on(shadow, x, y) ? w->palette().color(QPalette::Mid)
                                                       : w->palette().color(QPalette::Window);
                if (QColor(img.pixel(x, y)).rgb() != want.rgb() && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A one-line caption a little too wide for its control at the designed size (the free faces
// run wider than the designed ones) is shown at a size that fits, never below four fifths of
// the designed one; its FontSize reads the designed size all along.
TEST_F(ControlTest, AOneLineCaptionTooWideIsShownAtASizeThatFits)
{
    const QString text = QStringLiteral("Number of Questions Per Exam");
    frm.lblA->setFont(QStringLiteral("Book Antiqua"), 11.25);
    frm.lblA->setCaption(text);
    const QFont designed = rt::makeFont(QStringLiteral("Book Antiqua"), 11.25);
    const int full = QFontMetrics(designed).horizontalAdvance(text);
    struct Case {
        const char* what;
        int widthPx;
        bool smaller;
    };
    const std::vector<Case> cases = {
        {"room enough", full + 4, false},
        {"a tenth too narrow", full * 9 / 10, true},
        {"far too narrow: kept at the designed size", full / 2, false},
        {"room enough again", full + 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frm.lblA->setWidth(c.widthPx * rt::Screen::TwipsPerPixelX());
        const QFont shown = frm.lblA->widget()->font();
        EXPECT_EQ(shown.pixelSize() < designed.pixelSize(), c.smaller);
        EXPECT_GE(shown.pixelSize(), designed.pixelSize() * 4 / 5);
        if (c.smaller) {
            EXPECT_LE(QFontMetrics(shown).horizontalAdvance(text), frm.lblA->widget()->width());
        }
        EXPECT_DOUBLE_EQ(frm.lblA->FontSize(), 11.25);
    }
    // The same for a button's caption; a label that wraps is left alone.
    frm.cmdA->setFont(QStringLiteral("Book Antiqua"), 11.25);
    frm.cmdA->setWidth((full * 9 / 10 + 16) * rt::Screen::TwipsPerPixelX());
    frm.cmdA->setCaption(text);
    EXPECT_LT(frm.cmdA->widget()->font().pixelSize(), designed.pixelSize());
    frm.lblA->setWordWrap(true);
    frm.lblA->setWidth(full * 9 / 10 * rt::Screen::TwipsPerPixelX());
    EXPECT_EQ(frm.lblA->widget()->font().pixelSize(), designed.pixelSize());
}

// An option loaded with a caption of its own is, to code, to the candidate and to a screen
// reader, the option loaded and then given that caption: in an enabled frame and in a disabled
// one, newly made or made from one unloaded before, hidden and shown.
TEST_F(ControlTest, AnOptionLoadedWithItsCaptionIsTheOneLoadedAndThenCaptioned)
{
    struct Said {
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        bool disabled = false, invisible = false, checked = false, isWindow = false;
        Qt::WindowFlags flags;
        bool operator==(const Said&) const = default;
    };
    const auto said = [](rt::OptionButton* o) {
        Said s;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o->widget());
        if (!a)
            return s;
        s.role = a->role();
        s.name = a->text(QAccessible::Name);
        s.disabled = a->state().disabled;
        s.invisible = a->state().invisible;
        s.checked = a->state().checked;
        s.isWindow = o->widget()->isWindow();
        s.flags = o->widget()->windowFlags();
        return s;
    };
    const auto expectAlike = [&](rt::OptionButton* captioned, rt::OptionButton* loadedWith) {
        ElementLook a = lookOf(captioned), b = lookOf(loadedWith);
        // The one loaded later stands in front.
        a.onTop = b.onTop = false;
        EXPECT_EQ(a, b);
        EXPECT_EQ(said(captioned), said(loadedWith));
    };
    for (bool frameEnabled : {true, false}) {
        for (bool fromUnloaded : {false, true}) {
            SCOPED_TRACE(std::string(frameEnabled ? "enabled frame" : "disabled frame") +
                         (fromUnloaded ? ", made from unloaded ones" : ", newly made"));
            frm.fraA->setEnabled(frameEnabled);
            if (fromUnloaded) {
                for (int i : {5, 6})
                    frm.optItem.Load(i);
                for (int i : {5, 6})
                    frm.optItem.Unload(i);
            }
            frm.optItem.Load(1);
            frm.optItem(1)->setCaption(QStringLiteral("Exam &12"));
            frm.optItem.Load(2, QStringLiteral("Exam &12"));
            rt::OptionButton* captioned = frm.optItem(1);
            rt::OptionButton* loadedWith = frm.optItem(2);
            EXPECT_EQ(loadedWith->Caption(), "Exam &12");
            EXPECT_EQ(said(loadedWith).name, "Exam 12");
            EXPECT_EQ(said(loadedWith).disabled, !frameEnabled);
            EXPECT_FALSE(said(loadedWith).isWindow);
            expectAlike(captioned, loadedWith);
            for (rt::OptionButton* o : {captioned, loadedWith}) {
                o->setVisible(true);
                o->setLeft(1000);
            }
            expectAlike(captioned, loadedWith);
            frm.fraA->setEnabled(!frameEnabled);
            expectAlike(captioned, loadedWith);
            EXPECT_EQ(said(loadedWith).disabled, frameEnabled);
            frm.fraA->setEnabled(true);
            for (int i : {1, 2})
                frm.optItem.Unload(i);
        }
    }
}

TEST_F(ControlTest, ValuesSetByCodeRaiseTheirEventsOnlyOnChange)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        int clicks, changes;
    };
    const std::vector<Case> cases = {
        {"check box ticked", [&] { frm.chkA->setValue(rt::vbChecked); }, 1, 0},
        {"check box ticked again", [&] { frm.chkA->setValue(rt::vbChecked); }, 0, 0},
        {"check box cleared", [&] { frm.chkA->setValue(rt::vbUnchecked); }, 1, 0},
        {"check box clicked by the candidate", [&] { frm.chkA->userClick(); }, 1, 0},
        {"scroll bar moved by code", [&] { frm.vsbA->setValue(5); }, 0, 1},
        {"scroll bar set to where it is", [&] { frm.vsbA->setValue(5); }, 0, 0},
        {"scroll bar moved by the candidate", [&] { static_cast<QScrollBar*>(frm.vsbA->widget())->setValue(7); }, 0, 1},
        {"scroll bar back to 0 by code", [&] { frm.vsbA->setValue(0); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frm.clicks = frm.changes = 0;
        c.act();
        EXPECT_EQ(frm.clicks, c.clicks);
        EXPECT_EQ(frm.changes, c.changes);
    }
    EXPECT_EQ(frm.chkA->Value(), rt::vbChecked);
    EXPECT_TRUE(static_cast<QAbstractButton*>(frm.chkA->widget())->isChecked());
    EXPECT_EQ(frm.vsbA->Value(), 0);
    EXPECT_EQ(static_cast<QScrollBar*>(frm.vsbA->widget())->value(), 0);
    EXPECT_EQ(errorNumberOf([&] { frm.vsbA->setValue(11); }), 380);
}

// The candidate dragging the thumb raises Scroll at every move, with the value the thumb has
// reached, and Change once when the thumb is released; a step of the bar (an arrow, the track)
// raises Change alone. A window whose bar has no Scroll handler moves its content at the release.
TEST_F(ControlTest, ADraggedThumbRaisesScrollWhileMovingAndChangeWhenReleased)
{
    auto* bar = static_cast<QScrollBar*>(frm.vsbA->widget());
    std::vector<int> scrolledAt, changedAt;
    frm.vsbA->Scroll = [&] { scrolledAt.push_back(frm.vsbA->Value()); };
    frm.vsbA->Change = [&] { changedAt.push_back(frm.vsbA->Value()); };

    bar->setSliderDown(true);
    bar->setSliderPosition(3);
    bar->setSliderPosition(6);
    EXPECT_EQ(scrolledAt, (std::vector<int>{3, 6}));
    EXPECT_TRUE(changedAt.empty());
    EXPECT_EQ(frm.vsbA->Value(), 6);
    bar->setSliderDown(false);
    EXPECT_EQ(changedAt, std::vector<int>{6});

    // A drag that ends where it began changes nothing.
    bar->setSliderDown(true);
    bar->setSliderPosition(8);
    bar->setSliderPosition(6);
    bar->setSliderDown(false);
    EXPECT_EQ(changedAt, std::vector<int>{6});

    scrolledAt.clear();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_TRUE(scrolledAt.empty());
    EXPECT_EQ(changedAt.size(), 3u);
    EXPECT_EQ(changedAt.back(), frm.vsbA->Value());
    frm.vsbA->setValue(0);
}

TEST_F(ControlTest, TypingGoesThroughKeyPressAndMaxLength)
{
    enum Filter { None, DropDigits };
    struct Case {
        const char* what;
        int maxLength;
        Filter filter;
        bool realKeys;  // typed on the widget, through the window system's key events
        const char* typed;
        const char* text;
        int changes;
    };
    const std::vector<Case> cases = {
        {"plain", 0, None, false, "abc", "abc", 3},
        {"max length 5", 5, None, false, "abcdefg", "abcde", 5},
        {"a KeyPress clearing keyAscii swallows the key", 0, DropDigits, false, "a1b2c3", "abc", 3},
        {"backspace", 0, None, false, "ab\bc", "ac", 4},
        {"max length with a filter", 3, DropDigits, false, "1a2b3c4d", "abc", 3},
        {"real keys: max length 5", 5, None, true, "abcdefg", "abcde", 5},
        {"real keys: a KeyPress clearing keyAscii swallows the key", 0, DropDigits, true, "a1b2c3", "abc", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frm.txtA->setText("");
        frm.txtA->setMaxLength(c.maxLength);
        QString seen;
        frm.txtA->KeyPress = [&seen, filter = c.filter](int& keyAscii) {
            seen += QChar(keyAscii);
            if (filter == DropDigits && keyAscii >= '0' && keyAscii <= '9')
                keyAscii = 0;
        };
        int changes = 0;
        frm.txtA->Change = [&changes] { ++changes; };
        if (c.realKeys) {
            frm.txtA->SetFocus();
            QTest::keyClicks(frm.txtA->widget(), QString::fromLatin1(c.typed));
        } else {
            frm.txtA->userType(QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(frm.txtA->Text().toStdString(), c.text);
        EXPECT_EQ(static_cast<QLineEdit*>(frm.txtA->widget())->text().toStdString(), c.text);
        // Every key reaches KeyPress, the kept ones and the dropped ones.
        EXPECT_EQ(seen.toStdString(), c.typed);
        EXPECT_EQ(changes, c.changes);
        frm.txtA->KeyPress = nullptr;
        frm.txtA->Change = nullptr;
    }
}

TEST_F(ControlTest, ATimerTicksOnlyWhenEnabledAndNotWhileTicksAreManual)
{
    auto realTick = [](rt::Timer& t) {
        // What the window system delivers when the interval has passed.
        auto* q = t.findChild<QTimer*>();
        if (!q || !q->isActive())
            return;
        QTimerEvent e(q->timerId());
        QCoreApplication::sendEvent(q, &e);
    };
    struct Case {
        const char* what;
        bool enabled;
        int interval;
        bool manual;
        bool byFire;
        bool ticks;
    };
    const std::vector<Case> cases = {
        {"fire on an enabled timer", true, 1000, false, true, true},
        {"fire on a disabled timer", false, 1000, false, true, false},
        {"fire on a timer without interval", true, 0, false, true, false},
        {"fire while ticks are manual", true, 1000, true, true, true},
        {"a real tick", true, 1000, false, false, true},
        {"a real tick while ticks are manual", true, 1000, true, false, false},
        {"no real tick on a disabled timer", false, 1000, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Timer::setManualTicks(c.manual);
        int ticks = 0;
        frm.tmrA->TimerEvent = [&ticks] { ++ticks; };
        frm.tmrA->setInterval(c.interval);
        frm.tmrA->setEnabled(c.enabled);
        if (c.byFire)
            frm.tmrA->fire();
        else
            realTick(*frm.tmrA);
        EXPECT_EQ(ticks, c.ticks ? 1 : 0);
        frm.tmrA->TimerEvent = nullptr;
    }
}

}  // namespace
