#pragma once
// The exam window maximised and restored on a large screen, with the longest question of each
// kind on it, and dragged by its corner through many sizes with the longest of a few kinds. The
// rows have no floor: their target is absolute (a window action is instant).
//
// The rows run in a process of their own, on an offscreen screen of that size, so that the
// maximised window is as large as the screen the runtime lays it out for and paints as many
// pixels; every other row of the benchmark keeps the default screen.
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

struct sqlite3;

namespace bench {

// The screen the resize rows run on.
inline constexpr QSize kResizeScreen{1920, 1080};

// The longest question of one kind in the bank: its text and the texts its type shows with it
// in the exam window (options, items, nodes, scenario, sub-questions and their options), in
// characters.
struct LongestQuestion {
    QString kind;
    long long qid = 0;
    long long characters = 0;
};

// One per kind the bank holds, in the order the question types are listed.
std::vector<LongestQuestion> longestOfEachKind(sqlite3* db);

// The offscreen platform's configuration of one screen of this size, written to path.
void writeScreenConfig(const QString& path, QSize screen);

// The names of a question's rows: maximise then restore as a pair, and each of the two.
struct ResizeSteps {
    QString pair, maximise, restore;
};
ResizeSteps resizeSteps(const LongestQuestion& q);

// A live drag of the window's corner: the window system sends a resize event for each size the
// window passes through, from the screen's size down to a small window's.
inline constexpr QSize kDragFrom{1920, 1080};
inline constexpr QSize kDragTo{1000, 700};
inline constexpr int kDragSizes = 80;

// The kinds dragged: a choice question, and the two that show a scenario with its picture.
bool dragged(const LongestQuestion& q);

// The names of a drag's rows: each resize event of the drag after its first size, and the one
// moment after it when the size has settled (the window's settle timer ticks).
struct DragSteps {
    QString each, settles;
};
DragSteps dragSteps(const LongestQuestion& q);

// Runs a step: its name and what it does. The benchmark's road times it (or only warms it up).
using StepRunner = std::function<void(const QString& name, const std::function<void()>& action)>;

// From the Learn Mode settings window, a test of exactly these questions (the custom question
// pool), and on each question as it comes on screen: one maximise and restore to warm up, then
// `runs` timed ones, each of the two a step of its own. The pair's sample of a run is the sum
// of its two. A question of a kind dragged is then dragged the same way: one drag to warm up,
// then `runs` timed ones.
void resizeEachKind(const std::vector<LongestQuestion>& questions, int runs, const StepRunner& warmUp,
                    const StepRunner& timed);

}  // namespace bench
