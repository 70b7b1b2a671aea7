#pragma once
// The bank makebank writes, as it holds it between reading and writing: one struct for every
// question type (each type fills the members it needs), the categories, the limits the windows
// put on ids, and the error a fault in the bank or in writing it is thrown as.
#include "presenters/QuestionTypes.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace makebank {

// Ids the windows hold in 16-bit integers.
constexpr int kMaxId = 32767;
inline const QString kCrLf = QStringLiteral("\r\n");
inline const QStringList kTypes = {qtype::kSingle, qtype::kMultiple, qtype::kMatching, qtype::kDragText,
                             qtype::kDragPicture, qtype::kFillText, qtype::kFillPicture, qtype::kHotspot,
                             qtype::kTree, qtype::kTestlet, qtype::kSimlet, qtype::kRouterSim};

struct BankError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws BankError: what is wrong, after where it was found (file:line, or what was being made).
[[noreturn]] void fail(const QString& where, const QString& what);

// ---------------------------------------------------------------------------------------------
// The question model, one struct for every type; each type fills the members it needs.

struct Option {
    QString text;
    bool correct = false;
};

struct SubQuestion {
    QString type;  // "S" or "M"
    QString text;
    std::vector<Option> options;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Target {
    Rect r;
    QString answer;
};

struct TreeNode {
    int id = 0;
    int parent = 0;  // 0 for a root
    QString name;
};

struct TreeItem {
    int node = 0;
    QString text;
};

struct Step {
    QString device, prompt, command, promptAfter, response;
    QStringList values;
};

struct Question {
    QString where;  // file:line of its header, for messages
    QString type, level;
    int category = 0;
    QString exhibit = "NA";
    QStringList text;  // lines of QName
    QStringList expl;
    std::vector<Option> options;                       // S, M
    std::vector<std::pair<QString, QString>> pairs;    // D
    QStringList extras;                                // DT, DT1
    QString picture;                                   // DT1, F2, HS, TL
    QSize pictureSize;
    std::vector<Target> targets;                       // DT1 targets, F2 boxes
    std::optional<Rect> zone;                          // HS
    std::vector<TreeNode> nodes;                       // TW, roots and second level in order
    std::vector<TreeItem> items;                       // TW
    QStringList scenario;                              // TL scenario, SML task text
    std::vector<SubQuestion> subs;                     // TL, SML
    QStringList task, conf;                            // SIM task; SML, SIM configuration
    std::vector<Step> steps;                           // SIM

    // QName as stored: blanks of DT and F1 become fifteen asterisks.
    QString qname() const;
    // The texts of the blanks of DT and F1, in reading order.
    QStringList blanks() const;
};

struct Category {
    int index = 0;
    QString name;
};

struct Bank {
    std::vector<Category> categories;
    std::vector<Question> questions;
};

}  // namespace makebank
