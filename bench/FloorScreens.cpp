/*
 * Builds the floor's windows in plain Qt widgets: the login, mode, exam and grade windows, each
 * placed in twips through rt::Screen. Each show call except showLogin first calls retire, which
 * hides the window on screen, frees its backing store and keeps it in m_retired until
 * takeApartRetired deletes it. The exam window keeps one panel per question type, made the first
 * time a question of that type is shown and reused after that; showQuestion fills the header,
 * picks the panel, and hidePanels hides the frames of every other panel. Places go through at(),
 * which applies m_scaleX and m_scaleY: both are 1 for the login, mode and grade windows and are
 * the screen's size over 800 x 600 for the exam window. pxX and pxY convert without that scale.
 */
#include "FloorScreens.h"

#include "BenchSupport.h"

#include "presenters/QuestionTypes.h"
#include "results/frmGrade.h"
#include "runtime/Screen.h"
#include "shell/frmMode.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextLayout>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

using rt::makeFont;
using rt::Screen;

namespace bench {

namespace {

// The mark of a blank in a drag-text or fill-text question's text; layOutBlanks cuts the text at
// each one and puts kRoom in its place.
const QString kBlank = QStringLiteral("***************");
// The line break the bank's texts use; layOutBlanks splits a text into lines only at this pair, so
// a lone line feed stays inside its line.
const QString kLineBreak = QStringLiteral("\r\n");
// What a target or a box covers on its line of text.
const QString kRoom = QString(25, QLatin1Char(' '));
// Shown in a target that has no item dropped into it: the question has no target text at that
// index, or an empty one.
const QString kPlaceHolder = QStringLiteral("PlaceHolder");

// The %1 takes the question's stated count of sub-questions (q.subStated) in showSubQuestions.
const QString kTestletIntro =
    QStringLiteral("This kind of task involves a scenario based testlet. It consists of the description of the scenario "
                   "and questions based on the scenario. It contains %1 questions that relate to the scenario below\r\n");
// Put before a simlet's scenario in one wrapped text, so the scenario begins after the two line
// breaks at its end.
const QString kSimletIntro = QStringLiteral(
    "This task involves router simulations. The functionality of this simulation may not match the functionality of "
    "the  actual routers, but you will be able to complete all the tasks with available commands. All necessary "
    "commands are available from privileged mode. Issue necessory show commands to see the configuration of the "
    "particular question.\r\n\r\n");

// Both the Window and the Button roles take the colour, so the same call colours a frame, a label
// and a push button; auto-fill makes the Window colour painted behind the widget.
void setBackground(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Button, colour);
    w->setPalette(pal);
}

// Plain text keeps a bank text from being read as rich text; the box frame and the colour mark it
// as an item or a target.
QLabel* boxedLabel(QWidget* parent, const QFont& font, const QColor& colour)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setFrameShape(QFrame::Box);
    setBackground(l, colour);
    return l;
}

// Shown without taking the activation from the program's windows, which go on as the active
// ones.
void present(QWidget& w)
{
    // The attribute is set before show(), which is when it takes effect.
    w.setAttribute(Qt::WA_ShowWithoutActivating);
    w.show();
}

// The node pictures of a tree: a book for the root, a folder for a node, a sheet for an item.
QPixmap nodePicture(int kind)
{
    // A 16 x 16 transparent picture with one framed square painted on it.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter paint(&picture);
    const QColor colours[] = {QColor(70, 90, 160), QColor(230, 190, 70), QColor(250, 250, 250)};
    paint.setPen(QColor(90, 90, 90));
    // The kind is clamped, so a value below 1 takes the root's colour and one above 3 the item's:
    // kind 0 gives colours[0], kind 7 gives colours[2].
    paint.setBrush(colours[std::clamp(kind, 1, 3) - 1]);
    paint.drawRect(QRectF(2.5, 2.5, 11, 11));
    return picture;
}

}  // namespace

// A top-level window that can give up its window-system side (its backing store) while its
// widgets stay.
class FloorScreens::Window : public QMainWindow {
public:
    // QWidget::destroy() is protected; this public call lets retire() free the window-system side
    // while the child widgets stay until the Window object is deleted.
    void release() { destroy(); }
};

// A word-wrapped text, laid out once when it is set and painted from that layout: the height that
// places what stands under it is the paint's own.
class WrappedText : public QWidget {
public:
    // A child widget with no text; setText gives it its text and its layout.
    explicit WrappedText(QWidget* parent) : QWidget(parent) {}
    // Lays the text out at the given width unless it is laid out there already; returns its height.
    int setText(const QString& text, int width)
    {
        // The same text at the same width returns the kept height without a new layout, so showing
        // an unchanged option again costs no shaping. A font changed since the last layout is not
        // looked at here, so callers set the font before the first setText.
        if (text == m_text && width == m_width)
            return m_height;
        m_text = text;
        m_width = width;
        QString shown = text;
        // Carriage returns are dropped and each line feed becomes a line separator, so that each
        // line break of the bank's text starts a new line within the one paragraph of the layout.
        shown.remove(QLatin1Char('\r'));
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        m_layout.setText(shown);
        // The layout takes the widget's font as it is at this call.
        m_layout.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        m_layout.setTextOption(option);
        // The glyphs shaped for the layout are kept for its paints.
        m_layout.setCacheEnabled(true);
        // The font's leading stands between lines, as a label spaces them.
        const qreal leading = fontMetrics().leading();
        qreal y = -leading;
        m_layout.beginLayout();
        // Lines are made until createLine returns an invalid line, which it does once the whole
        // text is placed.
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            y += leading;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        m_layout.endLayout();
        // The height is rounded up and is never less than one line of the font, so an empty text
        // still takes one line's room: a y of 57.4 gives 58.
        m_height = std::max((int)std::ceil(y), fontMetrics().height());
        // Schedules a repaint from the new layout; paintEvent draws only what was laid out here.
        update();
        return m_height;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        m_layout.draw(&painter, QPointF(0, 0));
    }

private:
    QTextLayout m_layout;
    QString m_text;
    // A width of -1 never equals a real width, so the first setText always lays the text out.
    int m_width = -1, m_height = 0;
};

// The options of a question: a single-choice question's buttons and a multiple-choice question's,
// each kept for the next question of its kind, and their texts, kept for the next question.
struct FloorScreens::OptionRows {
    // Indexed by kind: [0] holds the radio buttons of single-choice questions, [1] the check boxes
    // of multiple-choice ones; each list only grows.
    std::vector<QAbstractButton*> buttons[2];
    std::vector<WrappedText*> texts;
    // kind says which list of buttons is in use; shown is how many rows the current question uses,
    // and choiceButtons returns just that many.
    int kind = 0, shown = 0;
};
// The single- and multiple-choice panel: the white frame, the question's wrapped text at its top,
// and the option rows below it.
struct FloorScreens::ChoicePanel {
    QWidget* frame;
    WrappedText* question;
    OptionRows rows;
};
// text is the white frame holding the lines and the targets; options holds the twelve items and
// the two notes. font is used for lines, targets and notes, itemFont for the items.
struct FloorScreens::DragTextPanel {
    QWidget *text, *options;
    QFont font, itemFont;
    std::vector<QLabel*> lines, targets, items;
};
// question holds the wrapped text and the picture, whose children are the targets; options holds
// the twelve items.
struct FloorScreens::DragPicturePanel {
    QWidget *question, *options;
    WrappedText* text;
    QLabel* picture;
    QFont targetFont;
    std::vector<QLabel*> targets, items;
};
// The lines of the text and a line edit for each blank, all in one frame.
struct FloorScreens::FillTextPanel {
    QWidget* frame;
    QFont font;
    std::vector<QLabel*> lines;
    std::vector<QLineEdit*> boxes;
};
// The line edits are children of the picture, so their stored places are measured from the
// picture's corner.
struct FloorScreens::FillPicturePanel {
    QWidget* frame;
    WrappedText* text;
    QLabel* picture;
    QFont font;
    std::vector<QLineEdit*> boxes;
};
// The marker is a child of the picture, so the stored marker place is measured from the picture's
// corner.
struct FloorScreens::HotspotPanel {
    QWidget* frame;
    WrappedText* text;
    QLabel *picture, *marker;
};
// pictures holds the icons for a root, a node and a placed item, made from nodePicture kinds 1, 2
// and 3.
struct FloorScreens::TreePanel {
    QWidget* frame;
    WrappedText* text;
    QTreeWidget* tree;
    QPushButton *add, *remove;
    QListWidget* list;
    QIcon pictures[3];
};
// A testlet has two frames (upper, lower) and a simlet three (instructions, simulation, lower);
// the last frame is always the lower one, where the sub-question and its options go. For a simlet,
// intro and scenario are one widget.
struct FloorScreens::SubQuestionPanel {
    std::vector<QWidget*> frames;
    WrappedText *intro, *scenario, *question;
    QLabel* picture;
    // A simlet's own Exhibit, offered when the question has an exhibit.
    QPushButton* exhibit = nullptr;
    QPushButton* buttons[4];
    // The colour of a sub-question button that is offered but not shown: white in a simlet, the
    // window's own colour in a testlet.
    QColor unchosen;
    QFont optionFont;
    OptionRows rows;
};

// The folder is where the banner, the icon and each question's pictures are loaded from.
FloorScreens::FloorScreens(const QString& folder) : m_folder(folder) {}
// Both the window on screen and the one retired before it are deleted with the object.
FloorScreens::~FloorScreens() { closeAll(); }

QMainWindow* FloorScreens::window() const { return m_window.get(); }

// ---------------------------------------------------------------------------------------------
// Places and parts

QRect FloorScreens::at(double left, double top, double width, double height) const
{
    // The scale is applied in float and widened back to double before the twips become pixels:
    // with m_scaleX at 1.25, a left of 240 twips becomes 300 twips and then
    // Screen::toPixelsX(300).
    const auto x = [this](double v) { return double(m_scaleX * float(v)); };
    const auto y = [this](double v) { return double(m_scaleY * float(v)); };
    // Each of the four values is converted on its own, so the right edge is the rounded left plus
    // the rounded width.
    return QRect(Screen::toPixelsX(x(left)), Screen::toPixelsY(y(top)), Screen::toPixelsX(x(width)),
                 Screen::toPixelsY(y(height)));
}
// A length the window's scaling does not touch: a stored place or size, or a gap in the layout.
int FloorScreens::pxX(double twips) const { return Screen::toPixelsX(twips); }
// Used for gaps between rows, stored places inside pictures and the sizes of buttons beside
// options.
int FloorScreens::pxY(double twips) const { return Screen::toPixelsY(twips); }

QLabel* FloorScreens::label(QWidget* parent, double left, double top, double width, double height,
                            const QString& text) const
{
    // Plain text, so a text from the bank is never read as markup.
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(at(left, top, width, height));
    return l;
}

// A question type's frame in the exam window's client area, made when the type is first shown.
QWidget* FloorScreens::panel(double left, double top, double width, double height, bool white) const
{
    // A child of the exam window's client area, so it is deleted with that window.
    auto* f = new QWidget(m_client);
    f->setGeometry(at(left, top, width, height));
    if (white)
        setBackground(f, Qt::white);
    // Made hidden; the show call that owns the panel shows it after hidePanels has hidden the
    // others.
    f->hide();
    return f;
}

// Drops every panel and hands the window on screen to m_retired. The panel structs only point at
// widgets the window owns, so a later exam window builds its own panels.
void FloorScreens::retire()
{
    // The panels belong to the window that goes.
    m_choice.reset();
    m_dragText.reset();
    m_dragPicture.reset();
    m_fillText.reset();
    m_fillPicture.reset();
    m_hotspot.reset();
    m_tree.reset();
    m_testlet.reset();
    m_simlet.reset();
    // No client area until the next showExam; panel() parents its frames to it.
    m_client = nullptr;
    if (!m_window)
        return;
    // The window on screen leaves it and gives its backing store's memory to the next window's
    // first paint, as the program's windows do; its widgets are taken apart once the next one
    // has been painted.
    m_window->hide();
    m_window->release();
    // A window retired earlier and not yet taken apart is deleted by this move assignment, so at
    // most one retired window is kept.
    m_retired = std::move(m_window);
}

// Deletes the retired window with all its widgets; called once the new window has had its first
// paint.
void FloorScreens::takeApartRetired() { m_retired.reset(); }

// Retires the window on screen and then deletes it at once, so both windows go.
void FloorScreens::closeAll()
{
    retire();
    m_retired.reset();
}

// A main window with one client widget as its central widget. A valid size is used as it is; an
// invalid one (such as QSize()) makes the size from the twips, with no window scale.
std::unique_ptr<FloorScreens::Window> FloorScreens::window(const QString& title, QSize size, double widthTwips,
                                                           double heightTwips)
{
    auto w = std::make_unique<Window>();
    w->setWindowTitle(title);
    auto* client = new QWidget(w.get());
    // Set on the client, so every child widget takes this font unless it is given its own.
    client->setFont(makeFont(QStringLiteral("Book Antiqua"), 11.25));
    client->setAutoFillBackground(true);
    w->setCentralWidget(client);
    // Only the outer window is sized here; at() places the widgets inside it.
    w->resize(size.isValid() ? size : QSize(Screen::toPixelsX(widthTwips), Screen::toPixelsY(heightTwips)));
    return w;
}

// Loads the banner picture from the folder's pictures directory on each call and shows it at the
// scaled place.
void FloorScreens::banner(QWidget* in, double left, double top, double width, double height)
{
    auto* b = new QLabel(in);
    b->setGeometry(at(left, top, width, height));
    b->setPixmap(QPixmap(m_folder + QStringLiteral("/pictures/banner.png")));
}

// File, Options and Help, as the program's windows have them: their items are made when a menu
// is first opened.
void FloorScreens::menus(QMainWindow& w)
{
    // Three menus with titles only; each gets its one Exit item the first time it is about to
    // show.
    for (const char* title : {"&File", "&Options", "&Help"}) {
        QMenu* menu = w.menuBar()->addMenu(QLatin1String(title));
        // The menu is the connection's context, so the connection goes with the menu; the isEmpty
        // check adds the item only on the first opening.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
            if (menu->isEmpty())
                menu->addAction(QStringLiteral("&Exit"));
        });
    }
}

// Gives a null pixmap for an empty path and for any path holding "..", and otherwise loads the
// file relative to the folder.
QPixmap FloorScreens::picture(const QString& relative) const
{
    // The bank writes its paths with either separator; a loaded file is kept in the pixmap cache.
    QString path = relative;
    // Example: "pics\q1.png" becomes "pics/q1.png" before it is joined to the folder.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || path.contains(QStringLiteral("..")))
        return QPixmap();
    return QPixmap(m_folder + QLatin1Char('/') + path);
}

// A picture box shows its file; the same file again leaves it as it is.
void FloorScreens::showPicture(QLabel* box, const QString& relative) const
{
    // The file is kept as a dynamic property on the label. A null pixmap does not count as shown,
    // so a file that failed to load is tried again the next time.
    if (box->property("file").toString() == relative && !box->pixmap().isNull())
        return;
    box->setPixmap(picture(relative));
    box->setProperty("file", relative);
}

// The height given is only a start; setWrapped makes the text as tall as it wraps.
WrappedText* FloorScreens::wrapped(QWidget* parent, double left, double top, double width, double height) const
{
    auto* w = new WrappedText(parent);
    w->setGeometry(at(left, top, width, height));
    return w;
}

// A word-wrapped text in its place, as tall as it wraps.
void FloorScreens::setWrapped(WrappedText* w, const QString& text) const
{
    // The width stays as placed; setText lays the text out at that width and returns the height
    // the label takes.
    w->resize(w->width(), w->setText(text, w->width()));
}

// ---------------------------------------------------------------------------------------------
// Login and mode windows

void FloorScreens::showLogin()
{
    // The login window is laid out unscaled.
    m_scaleX = m_scaleY = 1;
    m_window = window(QStringLiteral("Login"), g_seen.login, 11880, 7680);
    banner(m_window->centralWidget(), 240, 120, 11415, 1095);
    present(*m_window);
}

// exams sets how many exam options the list gets; examName is the title of the mode frame.
void FloorScreens::showMode(int exams, const QString& examName)
{
    // The login window goes before the mode window is made; its widgets stay in m_retired until
    // takeApartRetired.
    retire();
    m_scaleX = m_scaleY = 1;
    const QFont bold = makeFont(QStringLiteral("Book Antiqua"), 11.25, true);
    auto w = window(QStringLiteral("Mode"), g_seen.mode, 11880, 8205);
    QWidget* client = w->centralWidget();
    banner(client, 240, 120, 11415, 1095);
    // Places any widget at scaled twips and returns it with its own type, so a call can be
    // chained.
    const auto make = [this](auto* widget, double left, double top, double width, double height) {
        widget->setGeometry(at(left, top, width, height));
        return widget;
    };
    auto* guideFrame = make(new QGroupBox(QStringLiteral("Please Read ..."), client), 240, 1320, 4575, 6735);
    // The guide in a box of its own, which scrolls when the text runs below it.
    auto* guide = make(new QPlainTextEdit(FrmMode::modeGuideText(), guideFrame), 120, 360, 4335, 6255);
    // Read-only, so the guide is shown and scrolled but not edited.
    guide->setReadOnly(true);
    auto* modeFrame = make(new QGroupBox(examName, client), 4920, 1320, 6735, 6735);
    label(modeFrame, 240, 480, 3615, 300, QStringLiteral("Select Exam Mode"))->setFont(bold);
    make(new QRadioButton(QStringLiteral(" &Learn Mode"), modeFrame), 480, 900, 3135, 375);
    make(new QRadioButton(QStringLiteral(" &Exam Mode"), modeFrame), 480, 1380, 3135, 375);
    label(modeFrame, 240, 2280, 3615, 300, QStringLiteral("Report and configuration"))->setFont(bold);
    make(new QRadioButton(QStringLiteral("&Open Previous Exam Reports"), modeFrame), 480, 2700, 3855, 375);
    make(new QRadioButton(QStringLiteral("E&xam Configuration"), modeFrame), 480, 3180, 3855, 375);
    make(new QPushButton(QStringLiteral("&Back"), modeFrame), 2520, 6000, 1815, 495);
    make(new QPushButton(QStringLiteral(" &Next"), modeFrame), 4560, 6000, 1815, 495);
    // One option per exam and the final exam, in a frame as tall as the list, disabled with it
    // until Exam Mode is chosen.
    const double listHeight = std::max(2295.0, 300.0 * (exams + 1) + 380 + 300 + 120);
    auto* list = make(new QGroupBox(QStringLiteral("Select The Exam"), modeFrame), 4440, 360, 2055, listHeight);
    list->setEnabled(false);
    // Exam1 to ExamN each stand 300 twips below the one before, from 300; Final Exam goes 80 twips
    // below the last slot.
    double top = 300;
    for (int i = 1; i <= exams; ++i, top += 300)
        make(new QRadioButton(QStringLiteral("Exam") + QString::number(i), list), 240, top, 1335, 300);
    // With 2 exams, top is 900 after the loop, so Final Exam sits at 980.
    make(new QRadioButton(QStringLiteral("Final Exam"), list), 240, top + 80, 1435, 300);
    menus(*w);
    m_window = std::move(w);
    present(*m_window);
}

// ---------------------------------------------------------------------------------------------
// The exam window

void FloorScreens::showExam(const ExamSetup& setup)
{
    // The mode window goes first; the setup is kept for the place label and for the choice panel's
    // font size.
    retire();
    m_setup = setup;
    // Laid out for the screen it is on, as the program's is: its design is for a screen of
    // 800 x 600 pixels and every place and size is scaled from that (fonts are not).
    const double tx = std::max(1.0, Screen::TwipsPerPixelX()), ty = std::max(1.0, Screen::TwipsPerPixelY());
    // Width() over twips per pixel gives the width in pixels: at 15 twips per pixel, a width of
    // 15360 is 1024 pixels and a scale of 1.28. tx is at least 1, so the division never takes a
    // zero.
    m_scaleX = float(Screen::Width() / tx) / 800.0f;
    m_scaleY = float(Screen::Height() / ty) / 600.0f;
    const QFont bold = makeFont(QStringLiteral("Book Antiqua"), 11.25, true);
    auto w = window(QStringLiteral("Exam"), g_seen.exam, 12135, 7950);
    m_client = w->centralWidget();
    banner(m_client, 0, 0, 12135, 1095);
    // The icon is stretched to fill its scaled square.
    auto* mark = new QLabel(m_client);
    mark->setGeometry(at(11280, 188, 720, 720));
    mark->setScaledContents(true);
    mark->setPixmap(QPixmap(m_folder + QStringLiteral("/pictures/icon.png")));
    auto* bar = new QWidget(m_client);
    bar->setGeometry(at(0, 1095, 12135, 1065));
    label(bar, 240, 180, 1380, 300, QStringLiteral("QuestionID:"))->setFont(bold);
    m_qidLabel = label(bar, 1680, 180, 600, 300, QString());
    label(bar, 2760, 180, 780, 300, QStringLiteral("Sl.No."))->setFont(bold);
    m_placeLabel = label(bar, 3600, 180, 900, 300, QString());
    m_mark = new QCheckBox(QStringLiteral("Bookmark this Question"), bar);
    m_mark->setGeometry(at(5040, 150, 3135, 360));
    // The countdown starts from the time limit: a limit of 180 minutes shows 02:59:59.
    int hours = setup.minutes / 60, minutes = setup.minutes % 60 - 1, seconds = 59;
    // A limit of 90 minutes gives 01:29:59; a limit of 0 gives hours 0 and minutes -1, then hours
    // -1, so the clock shows 00:00:00.
    if (minutes < 0) {
        hours -= 1;
        minutes = 59;
    }
    // Only a limit of 0 or less reaches this.
    if (hours < 0)
        hours = minutes = seconds = 0;
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(hours, 2, 10, QLatin1Char('0'))
                             .arg(minutes, 2, 10, QLatin1Char('0'))
                             .arg(seconds, 2, 10, QLatin1Char('0'));
    QLabel* clock = label(bar, 9720, 120, 2175, 405, time);
    clock->setFont(makeFont(QStringLiteral("Book Antiqua"), 14.25, true));
    clock->setAlignment(Qt::AlignRight);
    (new QPushButton(QStringLiteral("Rese&t"), bar))->setGeometry(at(240, 600, 1215, 375));

    auto* lower = new QWidget(m_client);
    lower->setGeometry(at(0, 6945, 12135, 1005));
    const auto button = [&](const QString& caption, double left, double width) {
        auto* b = new QPushButton(caption, lower);
        b->setGeometry(at(left, 120, width, 435));
        return b;
    };
    m_exhibit = button(QStringLiteral(" &Exhibit"), 1695, 1335);
    m_simulator = button(QStringLiteral(" &Simulator"), 3150, 1335);
    // The simulator and drag-and-drop buttons share one place; showQuestion shows at most one of
    // them, by the question's type.
    m_simulator->hide();
    m_dragDrop = button(QStringLiteral(" &Drag && Drop"), 3150, 1335);
    m_dragDrop->hide();
    // Previous starts disabled whatever the configuration says; the first Next offers it.
    m_previous = button(QStringLiteral(" &Previous"), 6120, 1335);
    // offerPrevious enables it later.
    m_previous->setEnabled(false);
    button(QStringLiteral("&Next"), 7575, 1335);
    // Review is enabled only when the configuration offers it.
    button(QStringLiteral("Re&view"), 9030, 1335)->setEnabled(setup.review);
    button(QStringLiteral("End E&xam"), 10425, 1455);
    QLabel* feedback = label(lower, 240, 660, 1575, 300, QStringLiteral("Send feedback"));
    QFont underlined = feedback->font();
    underlined.setUnderline(true);
    feedback->setFont(underlined);
    QPalette blue = feedback->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    feedback->setPalette(blue);
    QLabel* name = label(lower, 4200, 660, 7695, 300, setup.examName);
    name->setFont(bold);
    name->setAlignment(Qt::AlignRight);
    menus(*w);
    m_window = std::move(w);
    present(*m_window);
}

// The check keeps repeated Next steps from touching an enabled button; m_previous is set from the
// first exam window on.
void FloorScreens::offerPrevious()
{
    if (m_previous && !m_previous->isEnabled())
        m_previous->setEnabled(true);
}

// Only the choice panel's buttons, and only the first rows.shown of the kind in use; empty until a
// choice question has been shown.
std::vector<QAbstractButton*> FloorScreens::choiceButtons() const
{
    std::vector<QAbstractButton*> out;
    if (m_choice)
        for (int i = 0; i < m_choice->rows.shown; ++i)
            out.push_back(m_choice->rows.buttons[m_choice->rows.kind][(size_t)i]);
    return out;
}

// Hides every made panel frame that is not in keep; panels not yet made are skipped.
void FloorScreens::hidePanels(const std::vector<QWidget*>& keep)
{
    const auto hide = [&keep](QWidget* w) {
        // A frame already hidden or kept is left alone, so the panel about to show is never hidden
        // and shown again in one step.
        if (w && w->isVisible() && std::find(keep.begin(), keep.end(), w) == keep.end())
            w->hide();
    };
    if (m_choice)
        hide(m_choice->frame);
    if (m_dragText) {
        hide(m_dragText->text);
        hide(m_dragText->options);
    }
    if (m_dragPicture) {
        hide(m_dragPicture->question);
        hide(m_dragPicture->options);
    }
    if (m_fillText)
        hide(m_fillText->frame);
    if (m_fillPicture)
        hide(m_fillPicture->frame);
    if (m_hotspot)
        hide(m_hotspot->frame);
    if (m_tree)
        hide(m_tree->frame);
    // The testlet's and the simlet's frames are checked alike.
    for (const auto* p : {m_testlet.get(), m_simlet.get()})
        if (p)
            for (QWidget* f : p->frames)
                hide(f);
}

// The header shows the question's id and place and the bookmark box its state; the lower bar
// offers the exhibit, and the window of its own that a matching or router-simulation question
// is answered in; the type's panel shows the rest.
void FloorScreens::showQuestion(const QuestionView& q)
{
    // The header's texts and the bookmark box change on every question; the rest depends on its
    // type.
    m_qidLabel->setText(QString::number(q.qid));
    // Example: the third of 40 questions shows "3 of 40".
    m_placeLabel->setText(QString::number(q.index) + QStringLiteral(" of ") + QString::number(m_setup.count));
    m_mark->setChecked(q.marked);
    // The exhibit button shows only when the question has an exhibit.
    m_exhibit->setVisible(q.exhibit);
    m_dragDrop->setVisible(q.type == qtype::kMatching);
    m_simulator->setVisible(q.type == qtype::kRouterSim);
    // A type with no panel here hides every panel and leaves only the header and the lower bar.
    if (q.type == qtype::kSingle || q.type == qtype::kMultiple)
        showChoice(q);
    else if (q.type == qtype::kDragText)
        showDragText(q);
    else if (q.type == qtype::kDragPicture)
        showDragPicture(q);
    else if (q.type == qtype::kFillText)
        showFillText(q);
    else if (q.type == qtype::kFillPicture)
        showFillPicture(q);
    else if (q.type == qtype::kHotspot)
        showHotspot(q);
    else if (q.type == qtype::kTree)
        showTree(q);
    else if (q.type == qtype::kTestlet)
        showSubQuestions(q, false);
    else if (q.type == qtype::kSimlet)
        showSubQuestions(q, true);
    else
        hidePanels({});
}

// Lays out one button and one wrapped text per option from top down and returns the top just below
// the last row.
int FloorScreens::layOutOptions(OptionRows& rows, QWidget* in, const std::vector<QuestionView::Option>& options,
                                bool multiple, int left, int top, int textWidth, const QFont& font) const
{
    // The texts serve either kind; the buttons of the other kind go when the kind changes.
    const int kind = multiple ? 1 : 0;
    // On a change of kind, the buttons of the old kind are hidden; the texts serve both kinds.
    if (kind != rows.kind)
        for (QAbstractButton* button : rows.buttons[rows.kind])
            if (!button->isHidden())
                button->hide();
    rows.kind = kind;
    std::vector<QAbstractButton*>& buttons = rows.buttons[kind];
    for (size_t i = 0; i < options.size(); ++i) {
        // When the list runs short, i equals its size, so push_back puts the new button at index
        // i.
        if (i == buttons.size()) {
            if (multiple) {
                buttons.push_back(new QCheckBox(in));
            } else {
                auto* radio = new QRadioButton(in);
                // Without auto-exclusion, setChecked(false) can clear a checked radio button and
                // clicking one does not clear its siblings, so only the stored answer decides
                // which are checked.
                radio->setAutoExclusive(false);
                buttons.push_back(radio);
            }
        }
        if (i == rows.texts.size()) {
            auto* text = new WrappedText(in);
            text->setFont(font);
            rows.texts.push_back(text);
        }
        QAbstractButton* button = buttons[i];
        WrappedText* text = rows.texts[i];
        // Set only when it differs, so an unchanged button is not touched.
        if (button->isChecked() != options[i].chosen)
            button->setChecked(options[i].chosen);
        const int h = text->setText(options[i].text, textWidth);
        // The button is 255 x 300 twips, unscaled, at the row's left; its text starts 360 twips to
        // the right.
        button->setGeometry(left, top, pxX(255), pxY(300));
        text->setGeometry(left + pxX(360), top, textWidth, h);
        button->show();
        text->show();
        // Example: a text 20 pixels high at 15 twips per pixel puts the next row 20 + 8 = 28
        // pixels lower.
        top += h + pxY(120);
    }
    // Rows beyond this question's options are hidden but kept for a later question with more
    // options.
    for (size_t i = options.size(); i < buttons.size(); ++i)
        if (!buttons[i]->isHidden())
            buttons[i]->hide();
    for (size_t i = options.size(); i < rows.texts.size(); ++i)
        if (!rows.texts[i]->isHidden())
            rows.texts[i]->hide();
    // choiceButtons reads this count.
    rows.shown = (int)options.size();
    return top;
}

// The question's text and its options, one button and one word-wrapped label each, below the
// text as tall as it wraps, in the text size the candidate chose.
void FloorScreens::showChoice(const QuestionView& q)
{
    // The panel is made on the first choice question of this exam window and reused for the next.
    if (!m_choice) {
        m_choice = std::make_unique<ChoicePanel>();
        m_choice->frame = panel(0, 2160, 12135, 4785, true);
        m_choice->question = wrapped(m_choice->frame, 240, 250, 9315, 300);
        // The candidate's text size from the setup; a new exam window builds a new panel, so it
        // takes that window's size.
        m_choice->question->setFont(makeFont(QStringLiteral("Book Antiqua"), m_setup.fontSize));
    }
    ChoicePanel& p = *m_choice;
    WrappedText* question = p.question;
    // The width is read before setWrapped, which keeps the width and changes only the height.
    const int width = question->width();
    setWrapped(question, q.text);
    const int height = question->height();
    // The options start 240 twips right of the question's left and 240 below its text, and their
    // texts are 480 twips narrower than the question.
    layOutOptions(p.rows, p.frame, q.options, q.type == qtype::kMultiple, question->x() + pxX(240),
                  question->y() + height + pxY(240), width - pxX(480), question->font());
    // Other panels are hidden before this one is shown.
    hidePanels({p.frame});
    p.frame->show();
}

// Lays the text out one label per line and returns the rectangle of each blank, left to right and
// line by line; the rectangles have width 0, and callers give the width.
std::vector<QRect> FloorScreens::layOutBlanks(std::vector<QLabel*>& lines, QWidget* in, const QString& text,
                                              double left, double top, const QFont& font) const
{
    const QFontMetrics metrics(font);
    // Every line one line's height under the one before, with room for a boxed target.
    const int pitch = metrics.height() + 3;
    const QStringList parts = text.split(kLineBreak);
    std::vector<QRect> blanks;
    const QRect first = at(left, top, 0, 0);
    for (int n = 0; n < (int)parts.size(); ++n) {
        if (n == (int)lines.size()) {
            auto* l = new QLabel(in);
            l->setTextFormat(Qt::PlainText);
            l->setFont(font);
            lines.push_back(l);
        }
        QLabel* line = lines[(size_t)n];
        // Each line is one pitch below the one before: with a font 16 pixels high the pitch is 19,
        // the lines stand at 0, 19 and 38, and each is 18 high.
        const int y = first.y() + n * pitch;
        QString caption, rest = parts[n];
        // Example: "A " + kBlank + " B" puts the blank at the width of "A ", then the caption
        // becomes "A " plus 25 spaces and the rest " B" follows it.
        for (int at = rest.indexOf(kBlank); at >= 0; at = rest.indexOf(kBlank)) {
            caption += rest.left(at);
            // Each blank's x is the advance of the caption up to it, so the target or box covers
            // the spaces put in for it.
            blanks.emplace_back(first.x() + metrics.horizontalAdvance(caption), y, 0, pitch - 1);
            caption += kRoom;
            rest = rest.mid(at + kBlank.size());
        }
        caption += rest;
        line->setText(caption);
        // Two pixels wider than its text's advance.
        line->setGeometry(first.x(), y, metrics.horizontalAdvance(caption) + 2, pitch - 1);
        line->show();
    }
    // Lines beyond this text's are hidden and kept for a longer text.
    for (size_t n = parts.size(); n < lines.size(); ++n)
        lines[n]->hide();
    return blanks;
}

// A text with a target in each blank, and the items to drag below it in a new order.
void FloorScreens::showDragText(const QuestionView& q)
{
    // The twelve item labels are made once with the panel; a question can show at most twelve.
    if (!m_dragText) {
        m_dragText = std::make_unique<DragTextPanel>();
        DragTextPanel& p = *m_dragText;
        p.text = panel(0, 2040, 11880, 2175, true);
        p.options = panel(0, 4320, 11880, 2655, false);
        p.font = makeFont(QStringLiteral("Arial"), 9.75);
        p.itemFont = makeFont(QStringLiteral("Arial"), 9);
        for (int i = 0; i < 12; ++i) {
            QLabel* item = boxedLabel(p.options, p.itemFont, QColor(0xFF, 0xC0, 0xFF));
            // Three columns and rows of 360 twips: item 7 is in column 7 % 3 = 1 (5160) and row 7
            // / 3 = 2, at top 240 + 720 = 960.
            item->move(at(std::array{1440.0, 5160.0, 8280.0}[i % 3], 240.0 + 360.0 * (i / 3), 0, 0).topLeft());
            item->hide();
            p.items.push_back(item);
        }
        label(p.options, 1095, 1800, 8205, 255, QStringLiteral("Note1: Please Drag and Drop the above items to appropriate places "))
            ->setFont(p.font);
        label(p.options, 1080, 2280, 8205, 255, QStringLiteral("Note2 : Use Vertical Scrollbar to scroll up and down  as required "))
            ->setFont(p.font);
    }
    DragTextPanel& p = *m_dragText;
    // The lines go 840 twips from the left and 360 from the top of the text frame.
    const std::vector<QRect> blanks = layOutBlanks(p.lines, p.text, q.text, 840, 360, p.font);
    for (size_t k = 0; k < blanks.size(); ++k) {
        if (k == p.targets.size())
            p.targets.push_back(boxedLabel(p.text, p.font, QColor(0xC0, 0xC0, 0xFF)));
        QLabel* target = p.targets[k];
        // A target shows the question's target text at its index, or kPlaceHolder when there is
        // none or it is empty.
        target->setText(k < (size_t)q.targets.size() && !q.targets[(int)k].isEmpty() ? q.targets[(int)k] : kPlaceHolder);
        // As wide as its text and as high as the blank; raised above the line label it covers.
        target->setGeometry(QRect(blanks[k].topLeft(), QSize(target->sizeHint().width(), blanks[k].height())));
        target->show();
        target->raise();
    }
    // Targets beyond this question's blanks are hidden.
    for (size_t k = blanks.size(); k < p.targets.size(); ++k)
        p.targets[k]->hide();
    // Items beyond the twelfth are not shown.
    for (int i = 0; i < 12; ++i) {
        QLabel* item = p.items[(size_t)i];
        if (i < q.items.size()) {
            item->setText(QStringLiteral("  ") + q.items[i] + QStringLiteral("  "));
            // At least 900 twips wide, so a short item still gives a full box.
            item->resize(std::max(item->sizeHint().width(), pxX(900)), item->sizeHint().height());
            item->show();
        } else {
            item->hide();
        }
    }
    hidePanels({p.text, p.options});
    p.text->show();
    p.options->show();
}

// The question's text, its picture with a target at each stored place, and the items to drag
// below in a new order.
void FloorScreens::showDragPicture(const QuestionView& q)
{
    // The question frame holds the text and the picture, whose children are the targets; the
    // options frame holds the twelve items.
    if (!m_dragPicture) {
        m_dragPicture = std::make_unique<DragPicturePanel>();
        DragPicturePanel& p = *m_dragPicture;
        p.question = panel(240, 2160, 11415, 3120, true);
        p.options = panel(120, 5280, 11295, 1575, true);
        // The text is 1860 twips narrower than its frame.
        p.text = wrapped(p.question, 240, 120, 11415 - 1860, 300);
        p.picture = new QLabel(p.question);
        p.picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        p.targetFont = makeFont(QStringLiteral("Arial"), 8.25);
        for (int i = 0; i < 12; ++i) {
            // The first two items keep the window's font.
            QLabel* item = boxedLabel(p.options, i < 2 ? m_client->font() : p.targetFont, QColor(0xFF, 0xFF, 0xC0));
            // Four columns and rows of 480 twips: item 5 is in column 1 (3480) and row 1, at top
            // 720.
            item->move(at(std::array{840.0, 3480.0, 5760.0, 8400.0}[i % 4], 240.0 + 480.0 * (i / 4), 0, 0).topLeft());
            item->hide();
            p.items.push_back(item);
        }
    }
    DragPicturePanel& p = *m_dragPicture;
    setWrapped(p.text, q.text);
    showPicture(p.picture, q.picture);
    // The picture stands at 1080 scaled twips from the left, 100 twips under the text; its size is
    // the question's picture box in twips, unscaled.
    p.picture->setGeometry(at(1080, 0, 0, 0).x(), p.text->y() + p.text->height() + pxY(100), pxX(q.pictureBox.width()),
                           pxY(q.pictureBox.height()));
    for (size_t k = 0; k < q.boxes.size(); ++k) {
        if (k == p.targets.size())
            p.targets.push_back(boxedLabel(p.picture, p.targetFont, QColor(0xFF, 0xE0, 0xC0)));
        QLabel* target = p.targets[k];
        target->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        target->setText(k < (size_t)q.targets.size() && !q.targets[(int)k].isEmpty() ? q.targets[(int)k] : kPlaceHolder);
        const QRectF& r = q.boxes[k];
        // Each stored box is in twips from the picture's corner, unscaled, since the targets are
        // children of the picture.
        target->setGeometry(pxX(r.left()), pxY(r.top()), pxX(r.width()), pxY(r.height()));
        target->show();
    }
    for (size_t k = q.boxes.size(); k < p.targets.size(); ++k)
        p.targets[k]->hide();
    for (int i = 0; i < 12; ++i) {
        QLabel* item = p.items[(size_t)i];
        if (i < q.items.size()) {
            item->setText(QStringLiteral("  ") + q.items[i] + QStringLiteral("  "));
            // Each item is as wide as its text, with no least width here.
            item->adjustSize();
            item->show();
        } else {
            item->hide();
        }
    }
    hidePanels({p.question, p.options});
    p.question->show();
    p.options->show();
}

// A text with a box in each blank, holding what was typed there.
void FloorScreens::showFillText(const QuestionView& q)
{
    // The text starts at 1560 twips from the left and 480 from the top of the frame.
    if (!m_fillText) {
        m_fillText = std::make_unique<FillTextPanel>();
        m_fillText->frame = panel(360, 2280, 11175, 4635, true);
        m_fillText->font = makeFont(QStringLiteral("Book Antiqua"), 9.75);
    }
    FillTextPanel& p = *m_fillText;
    const std::vector<QRect> blanks = layOutBlanks(p.lines, p.frame, q.text, 1560, 480, p.font);
    // Every box is 1695 scaled twips wide, whatever its blank's text.
    const int width = at(0, 0, 1695, 0).width();
    for (size_t k = 0; k < blanks.size(); ++k) {
        if (k == p.boxes.size()) {
            auto* box = new QLineEdit(p.frame);
            box->setFont(p.font);
            // The Window role colours the frame around the edit and the Base role the field it is
            // typed in; both are set to the same colour.
            setBackground(box, QColor(0xC0, 0xFF, 0xFF));
            QPalette pal = box->palette();
            pal.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xFF));
            box->setPalette(pal);
            p.boxes.push_back(box);
        }
        QLineEdit* box = p.boxes[k];
        // The typed text at the box's index, or empty when none was typed there.
        box->setText(k < (size_t)q.typed.size() ? q.typed[(int)k] : QString());
        box->setGeometry(QRect(blanks[k].topLeft(), QSize(width, blanks[k].height())));
        box->show();
        box->raise();
    }
    for (size_t k = blanks.size(); k < p.boxes.size(); ++k)
        p.boxes[k]->hide();
    hidePanels({p.frame});
    p.frame->show();
}

// The question's text over its picture, with a box at each stored place holding what was typed.
void FloorScreens::showFillPicture(const QuestionView& q)
{
    if (!m_fillPicture) {
        m_fillPicture = std::make_unique<FillPicturePanel>();
        FillPicturePanel& p = *m_fillPicture;
        p.frame = panel(120, 2160, 11295, 4815, true);
        p.font = makeFont(QStringLiteral("Book Antiqua"), 9.75);
        p.text = wrapped(p.frame, 480, 360, 11295 - 1860, 255);
        p.text->setFont(p.font);
        p.picture = new QLabel(p.frame);
        p.picture->setFrameShape(QFrame::Box);
        p.picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    FillPicturePanel& p = *m_fillPicture;
    setWrapped(p.text, q.text);
    showPicture(p.picture, q.picture);
    p.picture->setGeometry(p.text->x(), p.text->y() + p.text->height(), pxX(q.pictureBox.width()),
                           pxY(q.pictureBox.height()));
    // At most twelve boxes are shown; stored places beyond the twelfth are left out.
    for (size_t k = 0; k < q.boxes.size() && k < 12; ++k) {
        if (k == p.boxes.size()) {
            auto* box = new QLineEdit(p.picture);
            box->setFont(p.font);
            QPalette pal = box->palette();
            pal.setColor(QPalette::Base, QColor(0xFF, 0xE0, 0xC0));
            box->setPalette(pal);
            p.boxes.push_back(box);
        }
        QLineEdit* box = p.boxes[k];
        box->setText(k < (size_t)q.typed.size() ? q.typed[(int)k] : QString());
        const QRectF& r = q.boxes[k];
        box->setGeometry(pxX(r.left()), pxY(r.top()), pxX(r.width()), pxY(r.height()));
        box->show();
    }
    for (size_t k = std::min<size_t>(q.boxes.size(), 12); k < p.boxes.size(); ++k)
        p.boxes[k]->hide();
    hidePanels({p.frame});
    p.frame->show();
}

// The question's text over its picture, with the marker where it was placed.
void FloorScreens::showHotspot(const QuestionView& q)
{
    // The marker stays hidden until a question gives it a place.
    if (!m_hotspot) {
        m_hotspot = std::make_unique<HotspotPanel>();
        HotspotPanel& p = *m_hotspot;
        p.frame = panel(120, 2160, 11295, 4815, true);
        p.text = wrapped(p.frame, 360, 360, 11295 - 1860, 255);
        p.picture = new QLabel(p.frame);
        p.picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A child of the picture, so its stored place is measured from the picture's corner.
        p.marker = new QLabel(p.picture);
        p.marker->hide();
    }
    HotspotPanel& p = *m_hotspot;
    setWrapped(p.text, q.text);
    showPicture(p.picture, q.picture);
    p.picture->setGeometry(at(1320, 0, 0, 0).x(), p.text->y() + p.text->height(), pxX(q.pictureBox.width()),
                           pxY(q.pictureBox.height()));
    // The marker takes its picture's own size and stands at the stored place in twips; a question
    // with no marker hides it.
    if (q.marker) {
        const QPixmap marker = picture(q.markerPicture);
        p.marker->setPixmap(marker);
        p.marker->setGeometry(pxX(q.markerBox.left()), pxY(q.markerBox.top()), marker.width(), marker.height());
        p.marker->show();
    } else {
        p.marker->hide();
    }
    hidePanels({p.frame});
    p.frame->show();
}

// The question's text, the tree with what was placed under its nodes, and the items still to
// place in a list beside it.
void FloorScreens::showTree(const QuestionView& q)
{
    // The tree, the two arrow buttons and the list are made once; their places change with each
    // question's text height.
    if (!m_tree) {
        m_tree = std::make_unique<TreePanel>();
        TreePanel& p = *m_tree;
        p.frame = panel(0, 2040, 11175, 4935, true);
        p.text = wrapped(p.frame, 240, 360, 11175 - 1860, 255);
        p.tree = new QTreeWidget(p.frame);
        p.tree->setHeaderHidden(true);
        const QFont big = makeFont(QStringLiteral("Book Antiqua"), 14.25, true);
        p.add = new QPushButton(QStringLiteral("<<"), p.frame);
        p.add->setFont(big);
        p.remove = new QPushButton(QStringLiteral(">>"), p.frame);
        p.remove->setFont(big);
        p.list = new QListWidget(p.frame);
        // Icon 0 marks a root, 1 a node and 2 a placed item.
        for (int kind = 1; kind <= 3; ++kind)
            p.pictures[kind - 1] = QIcon(nodePicture(kind));
    }
    TreePanel& p = *m_tree;
    setWrapped(p.text, q.text);
    const int under = p.text->y() + p.text->height();
    // The tree and the add button stand 100 twips under the text; the list starts right under the
    // text.
    p.tree->setGeometry(at(1080, 0, 2415, 2415).translated(0, under + pxY(100)));
    p.add->setGeometry(at(3960, 0, 735, 615).translated(0, under + pxY(100)));
    // The remove button goes 960 twips under the text, or right below the add button when that is
    // lower, so the two never overlap.
    p.remove->setGeometry(at(3960, 0, 735, 615).translated(0, std::max(under + pxY(960), p.add->geometry().bottom() + 1)));
    p.list->setGeometry(at(6360, 0, 2775, 2835).translated(0, under));
    // The tree is rebuilt on each question.
    p.tree->clear();
    std::map<int, QTreeWidgetItem*> nodes;
    // Nodes are taken in order; a parent of 0 makes a root. A node whose parent has not been met
    // yet is skipped, so each parent must come before its children.
    for (const QuestionView::Node& n : q.nodes) {
        QTreeWidgetItem* item;
        if (n.parent == 0) {
            item = new QTreeWidgetItem(p.tree, QStringList{n.name});
            item->setIcon(0, p.pictures[0]);
            item->setExpanded(true);
        } else {
            const auto parent = nodes.find(n.parent);
            if (parent == nodes.end())
                continue;
            item = new QTreeWidgetItem(parent->second, QStringList{n.name});
            item->setIcon(0, p.pictures[1]);
        }
        // emplace keeps the first item for an id; a later node with the same id gets no entry of
        // its own.
        nodes.emplace(n.id, item);
    }
    // Each placed text goes under its node with the item icon and opens that node; a text for an
    // unknown node is left out.
    for (const auto& [node, text] : q.placed)
        if (const auto at = nodes.find(node); at != nodes.end()) {
            (new QTreeWidgetItem(at->second, QStringList{text}))->setIcon(0, p.pictures[2]);
            at->second->setExpanded(true);
        }
    // The list is emptied and refilled with the items still to place.
    p.list->clear();
    p.list->addItems(q.unplaced);
    hidePanels({p.frame});
    p.frame->show();
}

// The scenario (a testlet's text and picture, a simlet's task) above; below, a button for each
// sub-question, the first one's text and its options with what was chosen.
void FloorScreens::showSubQuestions(const QuestionView& q, bool simlet)
{
    // The testlet and the simlet each keep their own panel.
    std::unique_ptr<SubQuestionPanel>& slot = simlet ? m_simlet : m_testlet;
    if (!slot) {
        slot = std::make_unique<SubQuestionPanel>();
        SubQuestionPanel& p = *slot;
        // Places a vertical scroll bar at scaled twips in the given frame.
        const auto bar = [this](QWidget* in, double left, double top, double width, double height) {
            auto* b = new QScrollBar(Qt::Vertical, in);
            b->setGeometry(at(left, top, width, height));
        };
        QWidget* lower;
        if (simlet) {
            QWidget* instructions = panel(120, 2040, 4215, 2775, true);
            bar(instructions, 4080, 120, 135, 2655);
            label(instructions, 120, 240, 1815, 255, QStringLiteral("Simlet"))
                ->setFont(makeFont(QStringLiteral("Book Antiqua"), 12, true));
            // One widget serves both names, so the simlet's intro and scenario are shown together
            // as one text.
            p.intro = p.scenario = wrapped(instructions, 120, 600, 4215 - 351, 255);
            QWidget* simulation = panel(4440, 2160, 7095, 2895, true);
            p.exhibit = new QPushButton(QStringLiteral("Ex&hibit"), simulation);
            p.exhibit->setGeometry(at(5760, 2400, 1215, 375));
            lower = panel(120, 4950, 11295, 1935, true);
            bar(lower, 11040, 120, 255, 1815);
            p.frames = {instructions, simulation, lower};
            // A simlet shows no scenario picture; only the testlet path reads p.picture.
            p.picture = nullptr;
            p.question = wrapped(lower, 120, 1320, 11295 - 2500, 255);
            // White for offered buttons in a simlet.
            p.unchosen = Qt::white;
        } else {
            QWidget* upper = panel(240, 2160, 11295, 2775, true);
            bar(upper, 11040, 120, 255, 2640);
            p.intro = wrapped(upper, 120, 240, 11295 - 1000, 255);
            p.intro->setFont(makeFont(QStringLiteral("Book Antiqua"), 11.25, false, true));
            p.scenario = wrapped(upper, 120, 600, 11295 - 1000, 255);
            p.picture = new QLabel(upper);
            lower = panel(120, 4920, 11295, 1815, false);
            bar(lower, 11040, 120, 255, 1695);
            p.frames = {upper, lower};
            p.question = wrapped(lower, 240, 720, 11295 - 2500, 255);
            // The window's own colour for offered buttons in a testlet.
            p.unchosen = m_client->palette().color(QPalette::Window);
        }
        label(lower, simlet ? 240 : 120, 240, 2415, 375, QStringLiteral("Select Question Number"))
            ->setFont(makeFont(QStringLiteral("Book Antiqua"), 9.75, true));
        // Four buttons 600 twips apart, starting at 2880 in a simlet and 2760 in a testlet.
        for (int i = 0; i < 4; ++i) {
            p.buttons[i] = new QPushButton(QString::number(i + 1), lower);
            p.buttons[i]->setGeometry(at((simlet ? 2880 : 2760) + 600 * i, 240, 615, 375));
            if (simlet)
                p.buttons[i]->setFont(makeFont(QStringLiteral("Book Antiqua"), 8.25));
        }
        // Options are written in the exam window's font, not in the candidate's text size.
        p.optionFont = m_client->font();
    }
    SubQuestionPanel& p = *slot;
    // Only a simlet has its own Exhibit button, enabled when the question has an exhibit and set
    // only on a change.
    if (p.exhibit && p.exhibit->isEnabled() != q.exhibit)
        p.exhibit->setEnabled(q.exhibit);
    if (simlet) {
        setWrapped(p.scenario, kSimletIntro + q.scenario);
    } else {
        // The intro first, then the scenario moved to just under it, then the picture under the
        // scenario.
        setWrapped(p.intro, kTestletIntro.arg(q.subStated));
        setWrapped(p.scenario, q.scenario);
        p.scenario->move(p.scenario->x(), p.intro->y() + p.intro->height());
        showPicture(p.picture, q.scenarioPicture);
        // The picture's own size; with no picture loaded it is empty and the label is hidden.
        const QSize shown = p.picture->pixmap().size();
        p.picture->setGeometry(at(480, 0, 0, 0).x(), p.scenario->y() + p.scenario->height(), shown.width(),
                               shown.height());
        p.picture->setVisible(!shown.isEmpty());
    }
    // The first sub-question is the one shown: its button green, the others of the question
    // white, the rest grey and disabled.
    for (int i = 0; i < 4; ++i) {
        // Example: two sub-questions make button 1 green, button 2 white, and buttons 3 and 4 grey
        // and disabled.
        const bool offered = i < q.subQuestions;
        p.buttons[i]->setEnabled(offered);
        const QColor colour = !offered ? QColor(0xC0, 0xC0, 0xC0) : i == 0 ? QColor(0, 0xFF, 0) : p.unchosen;
        // The colour is set only when it differs.
        if (p.buttons[i]->palette().color(QPalette::Button) != colour)
            setBackground(p.buttons[i], colour);
    }
    setWrapped(p.question, q.subText);
    // The options go in the lower frame, 240 scaled twips from the left and 200 twips under the
    // sub-question, 2500 twips narrower than that frame.
    layOutOptions(p.rows, p.frames.back(), q.options, q.subMultiple, at(240, 0, 0, 0).x(),
                  p.question->y() + p.question->height() + pxY(200), p.frames.back()->width() - pxX(2500), p.optionFont);
    // Every frame of this panel is kept, then all are shown.
    hidePanels(p.frames);
    for (QWidget* f : p.frames)
        f->show();
}

// ---------------------------------------------------------------------------------------------
// The grade window

void FloorScreens::showGrade(const GradeView& g)
{
    // The exam window goes; the grade window is laid out unscaled.
    retire();
    m_scaleX = m_scaleY = 1;
    auto w = window(QStringLiteral("Grade"), g_seen.grade, 11880, 8055);
    QWidget* client = w->centralWidget();
    banner(client, 240, 120, 11415, 1095);
    auto* res = new QGroupBox(client);
    res->setGeometry(at(240, 1320, 11415, 1095));
    // The caption and value labels of the result box, at their twip places.
    const struct {
        double left, top;
        QString text;
    } labels[] = {{0, 120, QStringLiteral(" Exam Name :")},     {1560, 120, g.examName},
                  {6360, 120, QStringLiteral("Candidate Name :")}, {8400, 120, g.candidate},
                  {120, 600, QStringLiteral("Date : ")},         {1560, 600, g.date},
                  {6360, 600, QStringLiteral("Time : ")},        {8400, 600, g.time},
                  {9720, 600, QStringLiteral("Result :")}};
    // Each label is sized to its text, so long names are not cut at the 1215-twip width.
    for (const auto& l : labels)
        label(res, l.left, l.top, 1215, 300, l.text)->adjustSize();
    // PASS in green, FAIL in red; without a pass percentage neither is decided.
    QLabel* result = label(res, 10560, 600, 1215, 300, g.judged ? (g.pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"))
                                                                : QStringLiteral(" Pass"));
    // Without a pass percentage, the result shows " Pass" in black; otherwise PASS in green or
    // FAIL in red.
    const QColor verdict = !g.judged ? QColor(Qt::black) : g.pass ? QColor(0, 0xC0, 0) : QColor(0xFF, 0, 0);
    QPalette pal = result->palette();
    pal.setColor(QPalette::WindowText, verdict);
    result->setPalette(pal);
    result->adjustSize();

    auto* scores = new QWidget(client);
    scores->setGeometry(at(840, 2520, 10215, 1935));
    // Three score lines, 600 twips apart, at 7080 twips from the left.
    for (const auto& [top, text] : {std::pair{120.0, QStringLiteral("Maximum Score : ") + QString::number(g.maxScore)},
                                    std::pair{720.0, QStringLiteral("Pass Score : ") + QString::number(g.passScore)},
                                    std::pair{1320.0, QStringLiteral("Score Obtained : ") + QString::number(g.scoreObtained)}})
        label(scores, 7080, top, 1215, 300, text)->adjustSize();
    // The percentage scale: the ruler, its figures and its caption; the bar obtained (red on
    // FAIL), the rest, and the pass mark.
    label(scores, 300, 960, 5955, 855,
          FrmGrade::scaleRuler() + QStringLiteral("\n0      10       20     30      40     50     60      70     80    90    100"
                                                  "\n                        Percentage --->"))
        ->setFont(makeFont(QStringLiteral("Arial"), 11.5));
    // A coloured plain widget at scaled twips in the scores area.
    const auto bar = [&](double left, double top, double width, double height, const QColor& colour) {
        auto* b = new QWidget(scores);
        b->setGeometry(at(left, top, width, height));
        setBackground(b, colour);
    };
    // The bar is red only when a judged result fails; otherwise it is green.
    const QColor obtained = g.judged && !g.pass ? QColor(0xFF, 0, 0) : QColor(0, 0xC0, 0);
    const QColor rest(0xC0, 0xC0, 0xC0);
    // 0 percent shows one grey bar 5895 twips long and 100 percent one obtained bar 5875 long; any
    // other share splits at 59 twips a percent.
    if (g.percent == 0) {
        bar(300, 615, 5955 - 60, 345, rest);
    } else if (g.percent == 100) {
        bar(300, 615, 5955 - 80, 345, obtained);
    } else {
        // Example: 65 percent gives an obtained bar of 3835 twips and a grey bar from 4135 that is
        // 2120 long.
        bar(300, 615, 59.0 * g.percent, 345, obtained);
        bar(300 + 59.0 * g.percent, 615, 5955 - 59.0 * g.percent, 345, rest);
    }
    if (g.judged) {
        const int pp = g.passPercentage;
        // The pass mark stands at 44 twips a percent, plus 1340 from 50 percent up and 90 below:
        // 70 gives 4420, 40 gives 1850.
        bar(pp >= 50 ? pp * 44 + 1340 : pp * 44 + 90, 560, 30, 450, QColor(0xC0, 0, 0xC0));
    }
    auto* byCategory = new QGroupBox(QStringLiteral("Category Wise Scoring"), client);
    byCategory->setGeometry(at(240, 4560, 11415, 2295));
    // One row per category: its number from 1, its name and its score.
    auto* grid = new QTableWidget((int)g.categories.size(), 3, byCategory);
    grid->setGeometry(at(820, 360, 10215, 1695));
    grid->setHorizontalHeaderLabels({QStringLiteral("S.No"), QStringLiteral("Category"), QStringLiteral("Score obtained")});
    grid->verticalHeader()->hide();
    for (int r = 0; r < (int)g.categories.size(); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        grid->setItem(r, 1, new QTableWidgetItem(g.categories[(size_t)r].first));
        grid->setItem(r, 2, new QTableWidgetItem(QString::number(g.categories[(size_t)r].second)));
    }
    auto* buttons = new QWidget(client);
    buttons->setGeometry(at(240, 6960, 11415, 855));
    // Four buttons along one row, at 360 twips from the top of their strip.
    for (const auto& [left, width, caption] :
         {std::tuple{1560.0, 1335.0, "&Print"}, std::tuple{3240.0, 2895.0, "Review Incorrect questions"},
          std::tuple{6480.0, 1935.0, "&Save Results"}, std::tuple{8760.0, 1215.0, "&Close "}})
        (new QPushButton(QLatin1String(caption), buttons))->setGeometry(at(left, 360, width, 375));
    // The same title-only menus as the other windows.
    menus(*w);
    m_window = std::move(w);
    present(*m_window);
}

}  // namespace bench
