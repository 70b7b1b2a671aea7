#include "runtime/MsgBox.h"

#include "runtime/Form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <deque>

namespace rt {

QString AppTitle() { return QStringLiteral("Trivane"); }

namespace {
// The window system's icon and its minimise, maximise and close buttons beside a title.
constexpr int kTitleButtonsRoomPx = 120;

struct Script {
    bool active = false;
    std::deque<std::function<int(const ShownMessage&)>> queue;
    std::vector<ShownMessage> shown;
};
Script& script()
{
    static Script s;
    return s;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int result;
};

std::vector<ButtonSpec> buttonsOf(int group)
{
    switch (group) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

int defaultIndex(int buttons, size_t count)
{
    size_t idx = 0;
    if (buttons & vbDefaultButton3)
        idx = 2;
    else if (buttons & vbDefaultButton2)
        idx = 1;
    return (int)std::min(idx, count - 1);
}
}  // namespace

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    ShownMessage m;
    m.prompt = prompt;
    m.title = title.isEmpty() ? AppTitle() : title;
    m.buttons = buttons & 0x7;
    m.icon = buttons & 0x70;
    const auto specs = buttonsOf(m.buttons);
    const int def = defaultIndex(buttons, specs.size());
    // The window under the message shows what was placed before it.
    const PlacingPaused paused;
    const MessageBoxOpen open;

    Script& s = script();
    if (s.active) {
        if (!s.queue.empty()) {
            auto responder = std::move(s.queue.front());
            s.queue.pop_front();
            m.answer = responder(m);
            m.scripted = true;
        } else {
            m.answer = specs[def].result;
        }
        s.shown.push_back(m);
        return m.answer;
    }

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.title);
    // Prompts carry text from the database and from candidates: never rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    switch (m.icon) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    for (const auto& b : specs)
        box.addButton(b.button);
    box.setDefaultButton(specs[def].button);
    // A short prompt under a longer title: the box is made wide enough for the window system to
    // show the whole title beside its own buttons, as message boxes do.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int titleRoom = QFontMetrics(titleFont).horizontalAdvance(m.title) + kTitleButtonsRoomPx;
        grid->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& b : specs)
        if (b.button == clicked)
            return b.result;
    // Esc on a box without Cancel: the box closes as its last button.
    return specs.back().result;
}

namespace msgboxscript {
void begin()
{
    Script& s = script();
    s.active = true;
    s.queue.clear();
    s.shown.clear();
}
void end()
{
    Script& s = script();
    s.active = false;
    s.queue.clear();
}
bool active() { return script().active; }
void answer(int result)
{
    script().queue.push_back([result](const ShownMessage&) { return result; });
}
void answerWith(std::function<int(const ShownMessage&)> responder) { script().queue.push_back(std::move(responder)); }
const std::vector<ShownMessage>& shown() { return script().shown; }
void clearShown() { script().shown.clear(); }
}  // namespace msgboxscript

}  // namespace rt
