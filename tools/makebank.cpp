// Builds a question database file.
//
//   makebank --out <db file> [--sample] [--questions N] [--seed S] [--force]
//            [--schema <schema.sql>] [--bank <folder>] [--pictures <folder>]
//
// --sample (the default) writes the sample bank: the authored questions of data/bank/*.bank plus
// the drill questions generated here with a fixed seed, so that every build gives the same bank.
// --questions N writes a bank of N questions for benchmarks: mostly single and multiple choice,
// with a few percent of every other type copied from the authored ones, and the same schema.
// The file is created from data/schema.sql; an existing file is kept unless --force is given.
#include "presenters/QuestionTypes.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#ifndef TRIVANE_SOURCE_DIR
#define TRIVANE_SOURCE_DIR "."
#endif

namespace {

constexpr int kTwipsPerPixel = 15;
// Ids the windows hold in 16-bit integers.
constexpr int kMaxId = 32767;
const QString kBlank = QStringLiteral("***************");
const QString kCrLf = QStringLiteral("\r\n");
const QStringList kTypes = {qtype::kSingle, qtype::kMultiple, qtype::kMatching, qtype::kDragText,
                             qtype::kDragPicture, qtype::kFillText, qtype::kFillPicture, qtype::kHotspot,
                             qtype::kTree, qtype::kTestlet, qtype::kSimlet, qtype::kRouterSim};

struct BankError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const QString& where, const QString& what)
{
    throw BankError((where + ": " + what).toStdString());
}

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

const QRegularExpression& blankPattern()
{
    static const QRegularExpression re(QStringLiteral("\\{([^{}]*)\\}"));
    return re;
}

QString Question::qname() const
{
    if (type == qtype::kTestlet || type == qtype::kSimlet)
        return scenario.join(kCrLf);
    if (type == qtype::kRouterSim)
        return task.join(kCrLf);
    QString joined = text.join(kCrLf);
    if (type == qtype::kDragText || type == qtype::kFillText)
        joined.replace(blankPattern(), kBlank);
    return joined;
}

QStringList Question::blanks() const
{
    QStringList out;
    auto it = blankPattern().globalMatch(text.join(kCrLf));
    while (it.hasNext())
        out << it.next().captured(1).trimmed();
    return out;
}

struct Category {
    int index = 0;
    QString name;
};

struct Bank {
    std::vector<Category> categories;
    std::vector<Question> questions;
};

// ---------------------------------------------------------------------------------------------
// Reading the authored bank.

class BankReader {
public:
    BankReader(QString picturesDir) : m_picturesDir(std::move(picturesDir)) {}

    void readFolder(const QString& dir, Bank& bank)
    {
        const QStringList files = QDir(dir).entryList({"*.bank"}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            fail(dir, "no .bank files");
        for (const QString& f : files)
            readFile(dir + "/" + f, bank);
        for (const Question& q : bank.questions)
            validate(q, bank);
    }

private:
    struct Line {
        int number;
        QString text;
    };

    // Joins continuation lines (starting with blanks) to the line above.
    static std::vector<Line> logicalLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            fail(path, "cannot read");
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        std::vector<Line> lines;
        int n = 0;
        bool canContinue = false;
        while (!in.atEnd()) {
            const QString raw = in.readLine();
            ++n;
            const QString trimmed = raw.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith('#')) {
                canContinue = false;
                continue;
            }
            if ((raw.startsWith(' ') || raw.startsWith('\t')) && canContinue) {
                lines.back().text += ' ' + trimmed;
                continue;
            }
            lines.push_back({n, raw.trimmed()});
            canContinue = true;
        }
        return lines;
    }

    // The value after "key:"; one blank after the colon is dropped, further ones are kept
    // (configuration lines keep their indentation).
    static QString value(const QString& line, int colon)
    {
        QString v = line.mid(colon + 1);
        if (v.startsWith(' '))
            v.remove(0, 1);
        return v;
    }

    QSize pictureSize(const QString& where, const QString& path)
    {
        if (!path.startsWith("pictures/") || path.contains(".."))
            fail(where, "picture path must lie in pictures/: " + path);
        const QString file = m_picturesDir + "/" + path.mid(QStringLiteral("pictures/").size());
        QImageReader reader(file);
        const QSize size = reader.size();
        if (!size.isValid())
            fail(where, "cannot read picture " + file);
        return size;
    }

    static Rect parseRect(const QString& where, const QString& s)
    {
        const QStringList parts = s.split(' ', Qt::SkipEmptyParts);
        bool ok[4] = {false, false, false, false};
        if (parts.size() != 4)
            fail(where, "expected x y w h: " + s);
        Rect r{parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2]), parts[3].toInt(&ok[3])};
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || r.w <= 0 || r.h <= 0)
            fail(where, "expected x y w h: " + s);
        return r;
    }

    void readFile(const QString& path, Bank& bank)
    {
        const QString name = QFileInfo(path).fileName();
        Question* q = nullptr;
        std::vector<Option>* options = nullptr;  // where + and - lines go
        for (const Line& line : logicalLines(path)) {
            const QString where = name + ":" + QString::number(line.number);
            const QString& t = line.text;
            if (t.startsWith('[')) {
                const QStringList head = t.mid(1, t.size() - 2).split(' ', Qt::SkipEmptyParts);
                if (!t.endsWith(']') || head.size() != 3)
                    fail(where, "expected [type level category]");
                Question nq;
                nq.where = where;
                nq.type = head[0];
                nq.level = head[1];
                bool ok = false;
                nq.category = head[2].toInt(&ok);
                if (!kTypes.contains(nq.type))
                    fail(where, "unknown type " + nq.type);
                if (nq.level != "B" && nq.level != "I" && nq.level != "E")
                    fail(where, "level must be B, I or E");
                if (!ok)
                    fail(where, "category must be a number");
                bank.questions.push_back(std::move(nq));
                q = &bank.questions.back();
                options = &q->options;
                continue;
            }
            if (t.startsWith("+ ") || t.startsWith("- ")) {
                if (!options)
                    fail(where, "option outside a question");
                options->push_back({t.mid(2).trimmed(), t.startsWith('+')});
                continue;
            }
            const int colon = t.indexOf(':');
            if (colon <= 0)
                fail(where, "expected key: value");
            const QString key = t.left(colon);
            const QString v = value(t, colon);
            if (key == "category") {
                const QStringList parts = v.split('|');
                bool ok = false;
                const int index = parts.value(0).trimmed().toInt(&ok);
                if (parts.size() != 2 || !ok)
                    fail(where, "expected category: index | name");
                bank.categories.push_back({index, parts[1].trimmed()});
                continue;
            }
            if (!q)
                fail(where, key + " outside a question");
            if (key == "q") {
                q->text << v.trimmed();
            } else if (key == "expl") {
                q->expl << v.trimmed();
            } else if (key == "exhibit") {
                pictureSize(where, v.trimmed());
                q->exhibit = v.trimmed();
            } else if (key == "pair") {
                const int arrow = v.indexOf("=>");
                if (arrow < 0)
                    fail(where, "expected pair: left => right");
                q->pairs.emplace_back(v.left(arrow).trimmed(), v.mid(arrow + 2).trimmed());
            } else if (key == "extra") {
                q->extras << v.trimmed();
            } else if (key == "picture") {
                q->picture = v.trimmed();
                q->pictureSize = pictureSize(where, q->picture);
            } else if (key == "target" || key == "box") {
                const int arrow = v.indexOf("=>");
                if (arrow < 0)
                    fail(where, "expected " + key + ": x y w h => answer");
                q->targets.push_back({parseRect(where, v.left(arrow).trimmed()), v.mid(arrow + 2).trimmed()});
            } else if (key == "zone") {
                q->zone = parseRect(where, v.trimmed());
            } else if (key == "root" || key == "node") {
                const QStringList parts = v.split('|');
                bool ok1 = false, ok2 = true;
                TreeNode n;
                n.id = parts.value(0).trimmed().toInt(&ok1);
                if (key == "node")
                    n.parent = parts.value(1).trimmed().toInt(&ok2);
                n.name = parts.value(parts.size() - 1).trimmed();
                if (!ok1 || !ok2 || n.id <= 0 || parts.size() != (key == "root" ? 2 : 3))
                    fail(where, "expected root: id | name or node: id | parent | name");
                q->nodes.push_back(n);
            } else if (key == "item") {
                const int arrow = v.indexOf("=>");
                bool ok = false;
                const int node = v.left(std::max(arrow, 0)).trimmed().toInt(&ok);
                if (arrow < 0 || !ok)
                    fail(where, "expected item: node id => text");
                q->items.push_back({node, v.mid(arrow + 2).trimmed()});
            } else if (key == "scenario") {
                q->scenario << v;
            } else if (key == "sub") {
                const int bar = v.indexOf('|');
                const QString type = v.left(std::max(bar, 0)).trimmed();
                if (bar < 0 || (type != qtype::kSingle && type != qtype::kMultiple))
                    fail(where, "expected sub: S|M | text");
                q->subs.push_back({type, v.mid(bar + 1).trimmed(), {}});
                options = &q->subs.back().options;
            } else if (key == "task") {
                q->task << v.trimmed();
            } else if (key == "conf") {
                q->conf << v;
            } else if (key == "step") {
                const QStringList parts = v.split('|');
                if (parts.size() != 5)
                    fail(where, "expected step: device | prompt | command | prompt after | response");
                Step s{parts[0].trimmed(), parts[1].trimmed(), parts[2].trimmed(), parts[3].trimmed(),
                       parts[4].trimmed().replace("\\n", kCrLf), {}};
                q->steps.push_back(s);
            } else if (key == "vals") {
                if (q->steps.empty())
                    fail(where, "vals: before any step");
                for (const QString& part : v.split('|'))
                    q->steps.back().values << part.trimmed();
            } else {
                fail(where, "unknown key " + key);
            }
        }
    }

    static void requireDistinct(const QString& where, const QStringList& texts, const QString& what)
    {
        QSet<QString> seen;
        for (const QString& t : texts) {
            if (t.isEmpty())
                fail(where, "empty " + what);
            if (seen.contains(t))
                fail(where, "duplicate " + what + ": " + t);
            seen.insert(t);
        }
    }

    static void validateOptions(const QString& where, const QString& type, const std::vector<Option>& options)
    {
        const auto correct = std::count_if(options.begin(), options.end(), [](const Option& o) { return o.correct; });
        if (options.size() < 2)
            fail(where, "needs at least two options");
        if (type == qtype::kSingle && correct != 1)
            fail(where, "a single-choice question needs exactly one correct option");
        if (type == qtype::kMultiple && correct < 2)
            fail(where, "a multiple-choice question needs at least two correct options");
        if (correct == (long)options.size())
            fail(where, "needs a wrong option");
        QStringList texts;
        for (const Option& o : options)
            texts << o.text;
        requireDistinct(where, texts, "option");
    }

    static void requireInside(const QString& where, const Rect& r, const QSize& size)
    {
        if (r.x < 0 || r.y < 0 || r.x + r.w > size.width() || r.y + r.h > size.height())
            fail(where, "rectangle lies outside the picture");
    }

    void validate(const Question& q, const Bank& bank) const
    {
        const QString& w = q.where;
        if (std::none_of(bank.categories.begin(), bank.categories.end(),
                         [&](const Category& c) { return c.index == q.category; }))
            fail(w, "unknown category " + QString::number(q.category));
        const bool needsText = q.type != qtype::kTestlet && q.type != qtype::kSimlet && q.type != qtype::kRouterSim;
        if (needsText && q.text.isEmpty())
            fail(w, "question text (q:) missing");
        if (q.qname().contains('{') || q.qname().contains('}'))
            fail(w, "braces mark blanks only in DT and F1 questions");
        if (q.type == qtype::kSingle || q.type == qtype::kMultiple) {
            validateOptions(w, q.type, q.options);
        } else if (q.type == qtype::kMatching) {
            if (q.pairs.size() < 2 || q.pairs.size() > 12)
                fail(w, "a matching question needs 2 to 12 pairs");
            QStringList rights;
            for (const auto& p : q.pairs)
                rights << p.second;
            requireDistinct(w, rights, "right-hand item");
        } else if (q.type == qtype::kDragText || q.type == qtype::kDragPicture) {
            QStringList answers;
            if (q.type == qtype::kDragText) {
                answers = q.blanks();
                for (const QString& line : q.text) {
                    // A blank ends its line: a dropped option is wider than the room left for it.
                    const QString rest = line.mid(line.lastIndexOf('}') + 1);
                    if (line.contains('{') && !rest.trimmed().isEmpty() && rest.trimmed() != ".")
                        fail(w, "a blank must end its line");
                }
            } else {
                if (q.picture.isEmpty())
                    fail(w, "picture: missing");
                for (const Target& t : q.targets) {
                    requireInside(w, t.r, q.pictureSize);
                    answers << t.answer;
                }
            }
            if (answers.isEmpty())
                fail(w, "no blank or target");
            const QStringList all = answers + q.extras;
            if (all.size() > 12)
                fail(w, "at most twelve options");
            requireDistinct(w, all, "option");
        } else if (q.type == qtype::kFillText) {
            if (q.blanks().isEmpty())
                fail(w, "no blank");
            for (const QString& b : q.blanks())
                if (b.isEmpty())
                    fail(w, "empty blank");
            for (const QString& line : q.text)
                if (line.contains('{') && !line.endsWith('}'))
                    fail(w, "a blank must end its line");
        } else if (q.type == qtype::kFillPicture) {
            if (q.picture.isEmpty() || q.targets.empty() || q.targets.size() > 12)
                fail(w, "needs picture: and 1 to 12 box: lines");
            for (const Target& t : q.targets)
                requireInside(w, t.r, q.pictureSize);
        } else if (q.type == qtype::kHotspot) {
            if (q.picture.isEmpty() || !q.zone)
                fail(w, "needs picture: and zone:");
            requireInside(w, *q.zone, q.pictureSize);
        } else if (q.type == qtype::kTree) {
            QSet<int> roots, seconds;
            for (const TreeNode& n : q.nodes) {
                if (n.parent == 0) {
                    if (roots.contains(n.id))
                        fail(w, "duplicate root id");
                    roots.insert(n.id);
                } else {
                    if (!roots.contains(n.parent))
                        fail(w, "node before its root, or unknown root");
                    if (seconds.contains(n.id))
                        fail(w, "duplicate node id");
                    seconds.insert(n.id);
                }
            }
            if (q.items.empty())
                fail(w, "no item");
            QStringList texts;
            for (const TreeItem& i : q.items) {
                if (!seconds.contains(i.node))
                    fail(w, "item under an unknown node");
                texts << i.text;
            }
            requireDistinct(w, texts, "item");
        } else if (q.type == qtype::kTestlet || q.type == qtype::kSimlet) {
            if (q.scenario.isEmpty())
                fail(w, "scenario: missing");
            if (q.subs.empty() || q.subs.size() > 4)
                fail(w, "needs 1 to 4 sub-questions");
            for (const SubQuestion& s : q.subs)
                validateOptions(w, s.type, s.options);
        } else if (q.type == qtype::kRouterSim) {
            if (q.task.isEmpty() || q.steps.empty())
                fail(w, "needs task: and step: lines");
            for (const Step& s : q.steps) {
                const int placeholders = int(s.command.split(' ').filter(QRegularExpression("^<")).size());
                if (placeholders != s.values.size() || placeholders > 4)
                    fail(w, "step '" + s.command + "' needs one value per <placeholder> (at most four)");
                // Placeholders come last: the model answer lists the plain words, then the values.
                const QStringList words = s.command.split(' ');
                for (int i = 0; i + 1 < words.size(); ++i)
                    if (words[i].startsWith('<') && !words[i + 1].startsWith('<'))
                        fail(w, "placeholders must end the command");
            }
        }
    }

    QString m_picturesDir;
};

// ---------------------------------------------------------------------------------------------
// Drill questions with computed answers.

class Drills {
public:
    explicit Drills(quint32 seed) : m_rng(seed) {}

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    std::mt19937& rng() { return m_rng; }

    template <class T>
    void shuffle(std::vector<T>& v)
    {
        // Our own Fisher-Yates: the library's shuffle may differ between implementations.
        for (size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[size_t(uniform(0, int(i) - 1))]);
    }

    // One drill of the given kind; unique = its text was not produced before.
    Question make(int kind)
    {
        switch (kind) {
        case 0: return hostsPerPrefix();
        case 1: return maskForPrefix();
        case 2: return prefixForHosts();
        case 3: return networkAddress();
        case 4: return broadcastAddress();
        case 5: return sameSubnet();
        case 6: return wildcardMask();
        case 7: return portOfService();
        case 8: return serviceOfPort();
        case 9: return binaryToDecimal();
        case 10: return decimalToBinary();
        default: return hexToDecimal();
        }
    }
    static constexpr int kKinds = 12;

private:
    static QString ip(quint32 a)
    {
        return QString("%1.%2.%3.%4").arg(a >> 24).arg((a >> 16) & 255).arg((a >> 8) & 255).arg(a & 255);
    }
    static quint32 maskOf(int prefix) { return prefix == 0 ? 0 : 0xFFFFFFFFu << (32 - prefix); }
    static QString bits8(int v) { return QString::number(v, 2).rightJustified(8, '0'); }

    static Question choice(const QString& type, const QString& level, int cat, const QString& text,
                           const QString& correct, QStringList wrong, const QString& expl)
    {
        Question q;
        q.where = "drill";
        q.type = type;
        q.level = level;
        q.category = cat;
        q.text << text;
        q.options.push_back({correct, true});
        wrong.removeDuplicates();
        wrong.removeAll(correct);
        for (const QString& w : wrong.mid(0, 3))
            q.options.push_back({w, false});
        if (!expl.isEmpty())
            q.expl << expl;
        return q;
    }

    // A host address in one of the private blocks.
    quint32 privateHost()
    {
        switch (uniform(0, 2)) {
        case 0: return (10u << 24) | quint32(uniform(0, 255)) << 16 | quint32(uniform(0, 255)) << 8 | quint32(uniform(1, 254));
        case 1: return (172u << 24) | quint32(uniform(16, 31)) << 16 | quint32(uniform(0, 255)) << 8 | quint32(uniform(1, 254));
        default: return (192u << 24) | (168u << 16) | quint32(uniform(0, 255)) << 8 | quint32(uniform(1, 254));
        }
    }

    // A host that is neither the network nor the broadcast address of its /prefix.
    quint32 usableHost(int prefix)
    {
        for (;;) {
            const quint32 a = privateHost();
            const quint32 m = maskOf(prefix);
            if ((a & ~m) != 0 && (a & ~m) != ~m)
                return a;
        }
    }

    Question hostsPerPrefix()
    {
        const int p = uniform(16, 30);
        const long long hosts = (1LL << (32 - p)) - 2;
        return choice(qtype::kSingle, "B", 2,
                      QString("How many usable host addresses does an IPv4 subnet with the prefix /%1 provide?").arg(p),
                      QString::number(hosts),
                      {QString::number(hosts + 2), QString::number(hosts + 1), QString::number((hosts + 2) / 2 - 2),
                       QString::number((hosts + 2) * 2 - 2)},
                      QString("A /%1 leaves %2 host bits: 2^%2 - 2 = %3. The network and broadcast addresses cannot "
                              "be assigned to hosts.").arg(p).arg(32 - p).arg(hosts));
    }

    Question maskForPrefix()
    {
        const int p = uniform(9, 30);
        return choice(qtype::kSingle, "B", 2, QString("Which subnet mask corresponds to the prefix /%1?").arg(p), ip(maskOf(p)),
                      {ip(maskOf(p - 1)), ip(maskOf(p + 1)), ip(maskOf(p == 30 ? 28 : p + 2))},
                      QString("/%1 means %1 network bits set to 1: %2.").arg(p).arg(ip(maskOf(p))));
    }

    Question prefixForHosts()
    {
        const int bits = uniform(3, 12);
        const int lo = (1 << (bits - 1)) - 1, hi = (1 << bits) - 2;
        const int hosts = uniform(lo, hi);
        const int p = 32 - bits;
        return choice(qtype::kSingle, "I", 2,
                      QString("A subnet must hold %1 hosts. Which prefix length gives it enough addresses with the "
                              "least waste?").arg(hosts),
                      "/" + QString::number(p),
                      {"/" + QString::number(p + 1), "/" + QString::number(p - 1), "/" + QString::number(p + 2)},
                      QString("%1 host bits give 2^%1 - 2 = %2 usable addresses; %3 bits give only %4.")
                          .arg(bits).arg(hi).arg(bits - 1).arg(lo - 1));
    }

    Question networkAddress()
    {
        const int p = uniform(17, 30);
        const quint32 a = usableHost(p);
        const quint32 net = a & maskOf(p);
        const quint32 bcast = net | ~maskOf(p);
        return choice(qtype::kSingle, p >= 24 ? "I" : "E", 2,
                      QString("What is the network address of the host %1/%2?").arg(ip(a)).arg(p), ip(net),
                      {ip(a & maskOf(p - 1)) == ip(net) ? ip(a & maskOf(p - 2)) : ip(a & maskOf(p - 1)),
                       ip(a & maskOf(p + 1)) == ip(net) ? ip(net + 1) : ip(a & maskOf(p + 1)), ip(bcast), ip(net + 1)},
                      QString("AND the address with the mask %1: the network is %2 and its broadcast address %3.")
                          .arg(ip(maskOf(p)), ip(net), ip(bcast)));
    }

    Question broadcastAddress()
    {
        const int p = uniform(17, 30);
        const quint32 a = usableHost(p);
        const quint32 net = a & maskOf(p);
        const quint32 bcast = net | ~maskOf(p);
        return choice(qtype::kSingle, p >= 24 ? "I" : "E", 2,
                      QString("What is the broadcast address of the subnet that holds %1/%2?").arg(ip(a)).arg(p),
                      ip(bcast),
                      {ip(bcast - 1), ip(net), ip(a | ~maskOf(p + 1)) == ip(bcast) ? ip(bcast + 1) : ip(a | ~maskOf(p + 1)),
                       ip(a | ~maskOf(p - 1))},
                      QString("The subnet %1/%2 runs from %1 to %3; the last address is the broadcast address.")
                          .arg(ip(net)).arg(p).arg(ip(bcast)));
    }

    Question sameSubnet()
    {
        const int p = uniform(25, 29);
        const quint32 a = usableHost(p);
        const quint32 net = a & maskOf(p);
        const quint32 size = 1u << (32 - p);
        const quint32 bcast = net + size - 1;
        QStringList inside;
        while (inside.size() < 2) {
            const QString h = ip(net + quint32(uniform(1, int(size) - 2)));
            if (h != ip(a) && !inside.contains(h))
                inside << h;
        }
        Question q;
        q.where = "drill";
        q.type = qtype::kMultiple;
        q.level = "E";
        q.category = 2;
        q.text << QString("Which two addresses are usable hosts in the same subnet as %1/%2? (Choose two.)").arg(ip(a)).arg(p);
        q.options = {{inside[0], true}, {inside[1], true}, {ip(net), false}, {ip(bcast), false},
                     {ip(bcast + 1 + quint32(uniform(0, int(size) - 3))), false}};
        q.expl << QString("%1/%2 belongs to %3/%2, whose hosts run from %4 to %5. %3 is the network address and %6 the "
                          "broadcast address.").arg(ip(a)).arg(p).arg(ip(net), ip(net + 1), ip(bcast - 1), ip(bcast));
        return q;
    }

    Question wildcardMask()
    {
        const int p = uniform(16, 30);
        const quint32 a = usableHost(p);
        const quint32 net = a & maskOf(p);
        return choice(qtype::kSingle, "I", 6,
                      QString("Which wildcard mask makes an access list entry for %1 match every address of the "
                              "subnet %1/%2?").arg(ip(net)).arg(p),
                      ip(~maskOf(p)), {ip(maskOf(p)), ip(~maskOf(p + 1)), ip(~maskOf(p - 1))},
                      QString("The wildcard mask is the inverse of the subnet mask %1: 255.255.255.255 - %1 = %2.")
                          .arg(ip(maskOf(p)), ip(~maskOf(p))));
    }

    struct Service {
        const char* name;
        int port;
        const char* transport;
    };
    static const std::vector<Service>& services()
    {
        static const std::vector<Service> s = {
            {"FTP data", 20, "TCP"},  {"FTP control", 21, "TCP"},  {"SSH", 22, "TCP"},
            {"Telnet", 23, "TCP"},    {"SMTP", 25, "TCP"},         {"DNS", 53, "UDP and TCP"},
            {"DHCP server", 67, "UDP"}, {"DHCP client", 68, "UDP"}, {"TFTP", 69, "UDP"},
            {"HTTP", 80, "TCP"},      {"Kerberos", 88, "UDP and TCP"}, {"POP3", 110, "TCP"},
            {"NTP", 123, "UDP"},      {"IMAP", 143, "TCP"},        {"SNMP", 161, "UDP"},
            {"SNMP trap", 162, "UDP"}, {"BGP", 179, "TCP"},        {"LDAP", 389, "TCP"},
            {"HTTPS", 443, "TCP"},    {"SMB", 445, "TCP"},         {"Syslog", 514, "UDP"},
            {"LDAPS", 636, "TCP"},    {"IMAPS", 993, "TCP"},       {"POP3S", 995, "TCP"},
            {"RADIUS authentication", 1812, "UDP"}, {"Remote desktop (RDP)", 3389, "TCP"},
            {"SIP", 5060, "UDP and TCP"}};
        return s;
    }

    std::vector<int> otherServices(int except, int count)
    {
        std::vector<int> idx;
        for (int i = 0; i < int(services().size()); ++i)
            if (i != except)
                idx.push_back(i);
        shuffle(idx);
        idx.resize(size_t(count));
        return idx;
    }

    Question portOfService()
    {
        const int i = uniform(0, int(services().size()) - 1);
        const Service& s = services()[size_t(i)];
        QStringList wrong;
        for (int j : otherServices(i, 3))
            wrong << QString::number(services()[size_t(j)].port);
        return choice(qtype::kSingle, s.port < 1024 ? "B" : "I", 5, QString("Which port does %1 use by default?").arg(s.name),
                      QString::number(s.port), wrong,
                      QString("%1 uses %2 port %3.").arg(s.name, s.transport).arg(s.port));
    }

    Question serviceOfPort()
    {
        const int i = uniform(0, int(services().size()) - 1);
        const Service& s = services()[size_t(i)];
        QStringList wrong;
        for (int j : otherServices(i, 3))
            wrong << services()[size_t(j)].name;
        const QString transport = QString(s.transport).startsWith("UDP and") ? "UDP" : s.transport;
        return choice(qtype::kSingle, "I", 5, QString("Which service uses %1 port %2 by default?").arg(transport).arg(s.port),
                      s.name, wrong, {});
    }

    Question binaryToDecimal()
    {
        const int v = uniform(1, 254);
        return choice(qtype::kSingle, "B", 1, QString("What is the binary octet %1 in decimal?").arg(bits8(v)), QString::number(v),
                      {QString::number(v ^ 1), QString::number(v ^ 16), QString::number(v ^ 128), QString::number(v ^ 2)},
                      QString("Add the values of the bits that are 1 (128, 64, 32, 16, 8, 4, 2, 1): %1.").arg(v));
    }

    Question decimalToBinary()
    {
        const int v = uniform(1, 254);
        return choice(qtype::kSingle, "I", 1, QString("What is the decimal number %1 as a binary octet?").arg(v), bits8(v),
                      {bits8(v ^ 4), bits8(v ^ 64), bits8(v ^ 32), bits8(v ^ 8)},
                      QString("Subtract the bit values from the left while they fit: %1 = %2.").arg(v).arg(bits8(v)));
    }

    Question hexToDecimal()
    {
        const int v = uniform(16, 255);
        const QString hex = QString::number(v, 16).toUpper().rightJustified(2, '0');
        return choice(qtype::kSingle, "I", 1, QString("What is the hexadecimal value 0x%1 in decimal?").arg(hex), QString::number(v),
                      {QString::number(v ^ 16), QString::number(v ^ 1), QString::number((v % 16) * 16 + v / 16),
                       QString::number(v ^ 32)},
                      QString("0x%1 = %2 x 16 + %3 = %4.").arg(hex).arg(v / 16).arg(v % 16).arg(v));
    }

    std::mt19937 m_rng;
};

// How many drills of each kind the sample bank holds.
const int kSampleDrills[Drills::kKinds] = {14, 14, 14, 22, 20, 14, 12, 18, 12, 8, 6, 6};
constexpr quint32 kSampleSeed = 20240611;

// Drills of every kind, none repeating the text of another question.
void addDrills(Drills& drills, const int (&counts)[Drills::kKinds], std::vector<Question>& out, QSet<QString>& texts)
{
    for (int kind = 0; kind < Drills::kKinds; ++kind)
        for (int n = 0; n < counts[kind]; ++n)
            for (int attempt = 0;; ++attempt) {
                Question q = drills.make(kind);
                if (attempt > 1000)
                    fail("drill", "cannot find a new question of kind " + QString::number(kind));
                if (texts.contains(q.qname()) || q.options.size() < 4)
                    continue;
                texts.insert(q.qname());
                out.push_back(std::move(q));
                break;
            }
}

// Puts the picture-, text- and simulation-type questions at even distances between the choice
// questions, one type after the other, so that every block of 100 ids (one mock exam) holds a
// mix of types.
std::vector<Question> spread(std::vector<Question> choiceQs, std::vector<Question> others, Drills& drills)
{
    drills.shuffle(choiceQs);
    std::map<QString, std::vector<Question>> byType;
    for (Question& q : others)
        byType[q.type].push_back(std::move(q));
    std::vector<Question> rotated;
    for (bool any = true; any;) {
        any = false;
        for (const QString& t : kTypes)
            if (auto it = byType.find(t); it != byType.end() && !it->second.empty()) {
                rotated.push_back(std::move(it->second.front()));
                it->second.erase(it->second.begin());
                any = true;
            }
    }
    const size_t total = choiceQs.size() + rotated.size();
    std::vector<Question> out;
    out.reserve(total);
    size_t c = 0, o = 0;
    for (size_t pos = 0; pos < total; ++pos) {
        // The o-th of the others goes to position floor(o * total / count) + 1: one type after
        // the other, so each block of 100 starts a new round of the types.
        const bool other = o < rotated.size() && pos == o * total / rotated.size() + 1;
        if (other || c >= choiceQs.size())
            out.push_back(std::move(rotated[o++]));
        else
            out.push_back(std::move(choiceQs[c++]));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Writing the database.

class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw BankError(std::string("prepare failed: ") + sqlite3_errmsg(db) + " in " + sql);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void run(const std::vector<QVariant>& values)
    {
        for (int i = 0; i < int(values.size()); ++i) {
            const QVariant& v = values[size_t(i)];
            if (v.isNull()) {
                sqlite3_bind_null(m_stmt, i + 1);
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(m_stmt, i + 1, v.toLongLong());
            } else if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(m_stmt, i + 1, v.toDouble());
            } else {
                const QByteArray utf8 = v.toString().toUtf8();
                sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_DONE)
            throw BankError(std::string("insert failed: ") + sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw BankError("SQL failed: " + msg);
    }
}

QVariant twips(int pixels) { return double(pixels * kTwipsPerPixel); }
QVariant orNA(const QStringList& lines) { return lines.isEmpty() ? QVariant("NA") : QVariant(lines.join(kCrLf)); }

class Writer {
public:
    Writer(sqlite3* db, Drills& drills)
        : m_drills(drills),
          m_category(db, "INSERT INTO Categories (\"Index\", CatName) VALUES (?, ?)"),
          m_question(db, "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          m_answer(db, "INSERT INTO Answers (\"Index\", QId, Answer, CorrectAns) VALUES (?, ?, ?, ?)"),
          m_dragNDrop(db, "INSERT INTO DragNDrop (\"Index\", QId, Question, Answer, AnsSel, AnsRand) "
                          "VALUES (?, ?, ?, ?, 0, 0)"),
          m_dragText(db, "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, AnsSel) "
                         "VALUES (?, ?, ?, 1, ?, 0, 0)"),
          m_dragPicture(db, "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno, AnsRnd, "
                            "AnsSel) VALUES (?, ?, ?, 1, ?, 0, 0)"),
          m_coordinates(db, "INSERT INTO coordinates (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                            "VALUES (?, ?, 1, ?, ?, ?, ?)"),
          m_imagePath(db, "INSERT INTO Type1ImagePath (QID, ImgPathType1) VALUES (?, ?)"),
          m_fillText(db, "INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible, AnsSel) "
                         "VALUES (?, ?, ?, 1, NULL)"),
          m_fillPicture(db, "INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible, AnsSel) "
                            "VALUES (?, ?, ?, 1, NULL)"),
          m_coordinates1(db, "INSERT INTO Coordinates1 (Qid, CtlType, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                             "VALUES (?, ?, 1, ?, ?, ?, ?)"),
          m_imgCoord(db, "INSERT INTO ImgCoord (Qid, CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight, CtlPath) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          m_nodeQus(db, "INSERT INTO NodeQus (Qid, Nodeid, Parentnodeid, NodeName) VALUES (?, ?, ?, ?)"),
          m_nodeAns(db, "INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, ?, ?, ?)"),
          m_testlet(db, "INSERT INTO Testlet_Scmqus (Qid, ScenarioText, NoofQus, Exp_Path) VALUES (?, ?, ?, ?)"),
          m_testletSub(db, "INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid, score) VALUES (?, ?, ?, ?, 0)"),
          m_testletAns(db, "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns, AnsSel) "
                           "VALUES (?, ?, ?, ?, ?, 0)"),
          m_simlet(db, "INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, noofqus) VALUES (?, ?, ?, ?)"),
          m_simletSub(db, "INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype, Score) VALUES (?, ?, ?, ?, 0)"),
          m_simletAns(db, "INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns, AnsSel) "
                          "VALUES (?, ?, ?, ?, ?, 0)"),
          m_simCommand(db, "INSERT INTO Simulator_commands (\"Index\", QId, Command, CmdPmt, DevName, Response, ResPmt, "
                           "CmdVal1, CmdVal2, CmdVal3, CmdVal4, CmdTyped) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
          m_simConf(db, "INSERT INTO Simulator_Confpath (Qid, Exp_Conf, Simuqname, Simuresfilename) "
                        "VALUES (?, ?, ?, NULL)"),
          m_consoleCommand(db, "INSERT INTO SimCommands (\"Index\", QId, Command, Response, ResPmt, CmdPmt, DevName, "
                               "CmdTyped) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
          m_consoleValue(db, "INSERT INTO SimCmdValues (CmdInd, CmdVal) VALUES (?, ?)")
    {
    }

    void categories(const std::vector<Category>& cats)
    {
        for (const Category& c : cats)
            m_category.run({c.index, c.name});
    }

    // The fewest options the choice questions still to come can do with (their correct ones and
    // one wrong one each), so that option ids stay 16-bit.
    void setChoiceReserve(int fewestOptions) { m_reserve = fewestOptions; }
    static int fewestOptions(const Question& q)
    {
        return int(std::count_if(q.options.begin(), q.options.end(), [](const Option& o) { return o.correct; })) + 1;
    }

    void question(int qid, const Question& q)
    {
        if (qid > kMaxId)
            throw BankError("more questions than 16-bit question ids allow");
        m_question.run({qid, q.qname(), q.type, q.level, q.category, q.exhibit, orNA(q.expl)});
        const QString& t = q.type;
        if (t == qtype::kSingle || t == qtype::kMultiple)
            choice(qid, q);
        else if (t == qtype::kMatching)
            matching(qid, q);
        else if (t == qtype::kDragText)
            dragText(qid, q);
        else if (t == qtype::kDragPicture)
            dragPicture(qid, q);
        else if (t == qtype::kFillText)
            fillText(qid, q);
        else if (t == qtype::kFillPicture)
            fillPicture(qid, q);
        else if (t == qtype::kHotspot)
            hotspot(qid, q);
        else if (t == qtype::kTree)
            tree(qid, q);
        else if (t == qtype::kTestlet)
            testlet(qid, q);
        else if (t == qtype::kSimlet)
            simlet(qid, q);
        else if (t == qtype::kRouterSim)
            simulation(qid, q);
    }

    bool overBudget() const { return m_overBudget; }

private:
    // Stored option order is the order of an Exam Mode test: shuffled once here.
    std::vector<Option> shuffled(std::vector<Option> options)
    {
        m_drills.shuffle(options);
        return options;
    }

    void choice(int qid, const Question& q)
    {
        std::vector<Option> options = q.options;
        const int fewest = fewestOptions(q);
        // A fair share of the option ids left, so that a large bank trims its questions evenly
        // instead of leaving the last ones with two options.
        const double left = double(kMaxId - m_nextAnswer + 1);
        const int share = std::max(fewest, int(left * fewest / std::max(1, m_reserve) + 0.5));
        m_reserve -= fewest;
        // Keep every correct option and at least one wrong one; drop wrong ones while the
        // questions still to come would otherwise run out of option ids.
        while (int(options.size()) > share || m_nextAnswer + int(options.size()) - 1 + m_reserve > kMaxId) {
            auto wrong = std::find_if(options.rbegin(), options.rend(), [](const Option& o) { return !o.correct; });
            const auto wrongCount = std::count_if(options.begin(), options.end(), [](const Option& o) { return !o.correct; });
            if (wrong == options.rend() || wrongCount <= 1) {
                m_overBudget = m_overBudget || m_nextAnswer + int(options.size()) - 1 + m_reserve > kMaxId;
                break;
            }
            options.erase(std::next(wrong).base());
        }
        for (const Option& o : shuffled(options))
            m_answer.run({m_nextAnswer++, qid, o.text, o.correct ? 1 : 0});
    }

    void matching(int qid, const Question& q)
    {
        for (const auto& p : q.pairs)
            m_dragNDrop.run({m_nextPair++, qid, p.first, p.second});
    }

    // Rows 1..n belong to the blanks or targets in order (each is its own correct option);
    // the extra options follow without a target.
    void dragRows(Statement& st, int qid, const QStringList& answers, const QStringList& extras)
    {
        int n = 0;
        for (const QString& a : answers) {
            ++n;
            st.run({qid, n, a, n});
        }
        for (const QString& e : extras)
            st.run({qid, ++n, e, 0});
    }

    void dragText(int qid, const Question& q) { dragRows(m_dragText, qid, q.blanks(), q.extras); }

    void pictureRow(Statement& st, int qid, const Question& q, int left, int top)
    {
        st.run({qid, "PictureBox", double(top), double(left), twips(q.pictureSize.height()), twips(q.pictureSize.width())});
    }

    void dragPicture(int qid, const Question& q)
    {
        m_imagePath.run({qid, q.picture});
        pictureRow(m_coordinates, qid, q, 1080, 960);
        QStringList answers;
        for (const Target& t : q.targets) {
            m_coordinates.run({qid, "Label", twips(t.r.y), twips(t.r.x), twips(t.r.h), twips(t.r.w)});
            answers << t.answer;
        }
        dragRows(m_dragPicture, qid, answers, q.extras);
    }

    void fillText(int qid, const Question& q)
    {
        int n = 0;
        for (const QString& b : q.blanks())
            m_fillText.run({qid, ++n, b});
    }

    void fillPicture(int qid, const Question& q)
    {
        m_imagePath.run({qid, q.picture});
        pictureRow(m_coordinates1, qid, q, 480, 840);
        int n = 0;
        for (const Target& t : q.targets) {
            m_coordinates1.run({qid, "TextBox", twips(t.r.y), twips(t.r.x), twips(t.r.h), twips(t.r.w)});
            m_fillPicture.run({qid, ++n, t.answer});
        }
    }

    void hotspot(int qid, const Question& q)
    {
        m_imgCoord.run({qid, "PictureBox", 1320.0, 840.0, twips(q.pictureSize.width()), twips(q.pictureSize.height()),
                        q.picture});
        // The answer zone keeps its right and bottom edges where the picture keeps its size.
        const Rect& z = *q.zone;
        m_imgCoord.run({qid, "Image", twips(z.x), twips(z.y), twips(z.x + z.w), twips(z.y + z.h), "NA"});
    }

    void tree(int qid, const Question& q)
    {
        for (const TreeNode& n : q.nodes)
            m_nodeQus.run({qid, n.id, n.parent, n.name});
        // The list beside the tree shows the items in table order: shuffled, or it would give
        // the answer away.
        std::vector<TreeItem> items = q.items;
        m_drills.shuffle(items);
        int id = 0;
        for (const TreeItem& i : items)
            m_nodeAns.run({qid, ++id, i.text, i.node});
    }

    void subQuestions(int qid, const Question& q, Statement& sub, Statement& ans, bool testletOrder)
    {
        int subId = 0;
        for (const SubQuestion& s : q.subs) {
            ++subId;
            if (testletOrder)
                sub.run({subId, s.text, s.type, qid});
            else
                sub.run({qid, subId, s.text, s.type});
            int ansId = 0;
            for (const Option& o : shuffled(s.options))
                ans.run({qid, subId, ++ansId, o.text, o.correct ? 1 : 0});
        }
    }

    void testlet(int qid, const Question& q)
    {
        m_testlet.run({qid, q.scenario.join(kCrLf), int(q.subs.size()), q.picture.isEmpty() ? "NA" : q.picture});
        subQuestions(qid, q, m_testletSub, m_testletAns, true);
    }

    void simlet(int qid, const Question& q)
    {
        m_simlet.run({qid, q.scenario.join(kCrLf), orNA(q.conf), int(q.subs.size())});
        subQuestions(qid, q, m_simletSub, m_simletAns, false);
    }

    void simulation(int qid, const Question& q)
    {
        m_simConf.run({qid, orNA(q.conf), q.task.join(kCrLf)});
        QSet<QString> prompts;
        for (const Step& s : q.steps) {
            std::vector<QVariant> row{m_nextStep++, qid, s.command, s.prompt, s.device, s.response, s.promptAfter};
            for (int i = 0; i < 4; ++i)
                row.push_back(i < s.values.size() ? s.values[i] : QString("NA"));
            m_simCommand.run(row);
            // The console simulator expects the first command listed at a prompt, so it gets the
            // steps up to the first prompt that comes back.
            if (prompts.contains(s.prompt))
                continue;
            prompts.insert(s.prompt);
            const int index = m_nextConsole++;
            m_consoleCommand.run({index, qid, s.command, s.response, s.promptAfter, s.prompt, s.device});
            for (const QString& v : s.values)
                m_consoleValue.run({index, v});
        }
    }

    Drills& m_drills;
    int m_nextAnswer = 1, m_nextPair = 1, m_nextStep = 1, m_nextConsole = 1;
    int m_reserve = 0;
    bool m_overBudget = false;
    Statement m_category, m_question, m_answer, m_dragNDrop, m_dragText, m_dragPicture, m_coordinates,
        m_imagePath, m_fillText, m_fillPicture, m_coordinates1, m_imgCoord, m_nodeQus, m_nodeAns, m_testlet,
        m_testletSub, m_testletAns, m_simlet, m_simletSub, m_simletAns, m_simCommand, m_simConf, m_consoleCommand,
        m_consoleValue;
};

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw BankError(("cannot read " + path).toStdString());
    return QString::fromUtf8(f.readAll());
}

void writeDatabase(const QString& out, const QString& schemaPath, const Bank& bank,
                   const std::vector<Question>& ordered, Drills& drills)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(out.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw BankError("cannot create " + out.toStdString() + ": " + msg);
    }
    try {
        exec(db, readText(schemaPath));
        exec(db, "BEGIN");
        bool overBudget = false;
        {
            Writer w(db, drills);
            w.categories(bank.categories);
            int reserve = 0;
            for (const Question& q : ordered)
                if (q.type == qtype::kSingle || q.type == qtype::kMultiple)
                    reserve += Writer::fewestOptions(q);
            w.setChoiceReserve(reserve);
            int qid = 0;
            for (const Question& q : ordered)
                w.question(++qid, q);
            overBudget = w.overBudget();
        }
        // One mock exam per whole hundred; the mode window recounts at every load as well.
        const int exams = int(ordered.size()) / 100;
        exec(db, QString("UPDATE AdminConfig SET Exams = %1; UPDATE AdminDef SET ExamsDef = %1;").arg(exams));
        exec(db, "COMMIT");
        if (overBudget)
            std::fprintf(stderr, "makebank: warning: more options than 16-bit option ids allow\n");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

struct Options {
    QString out, schema, bankDir, picturesDir;
    bool sample = true;
    int questions = 0;
    quint32 seed = 1;
    bool force = false;
};

int usage()
{
    std::fprintf(stderr,
                 "usage: makebank --out <db file> [--sample] [--questions N] [--seed S] [--force]\n"
                 "                [--schema <schema.sql>] [--bank <folder>] [--pictures <folder>]\n");
    return 2;
}

std::optional<Options> parseArgs(const QStringList& args)
{
    Options o;
    const QString src = QStringLiteral(TRIVANE_SOURCE_DIR);
    o.schema = src + "/data/schema.sql";
    o.bankDir = src + "/data/bank";
    o.picturesDir = src + "/data/pictures";
    bool sampleGiven = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        std::optional<QString> v;
        if (a == "--sample") {
            sampleGiven = true;
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--out" && (v = next())) {
            o.out = *v;
        } else if (a == "--schema" && (v = next())) {
            o.schema = *v;
        } else if (a == "--bank" && (v = next())) {
            o.bankDir = *v;
        } else if (a == "--pictures" && (v = next())) {
            o.picturesDir = *v;
        } else if (a == "--questions" && (v = next())) {
            bool ok = false;
            o.questions = v->toInt(&ok);
            if (!ok || o.questions < 1 || o.questions > kMaxId)
                return std::nullopt;
            o.sample = false;
        } else if (a == "--seed" && (v = next())) {
            bool ok = false;
            o.seed = v->toUInt(&ok);
            if (!ok)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (o.out.isEmpty() || (sampleGiven && o.questions > 0))
        return std::nullopt;
    return o;
}

// A bank of n questions for benchmarks: per thousand, 700 single choice, 150 multiple choice
// and 15 of each other type, the others copied from the authored questions.
std::vector<Question> generated(const Bank& authored, int n, Drills& drills)
{
    std::map<QString, std::vector<const Question*>> byType;
    for (const Question& q : authored.questions)
        byType[q.type].push_back(&q);
    std::vector<Question> choiceQs, others;
    int otherCount = 0;
    for (const QString& t : kTypes) {
        if (t == qtype::kSingle || t == qtype::kMultiple)
            continue;
        const int count = (n * 15 + 500) / 1000;
        const auto& pool = byType[t];
        for (int i = 0; i < count && !pool.empty(); ++i)
            others.push_back(*pool[size_t(i) % pool.size()]);
        otherCount += count;
    }
    const int multiple = (n * 150 + 500) / 1000;
    const int single = n - otherCount - multiple;
    const auto& authoredS = byType[qtype::kSingle];
    const auto& authoredM = byType[qtype::kMultiple];
    for (int i = 0; i < single; ++i) {
        // Half drills, half copies of authored questions, for a realistic mix of text lengths.
        if (i % 2 == 0 || authoredS.empty()) {
            Question q = drills.make(drills.uniform(0, Drills::kKinds - 1));
            if (q.type == qtype::kMultiple)
                q = drills.make(0);
            choiceQs.push_back(std::move(q));
        } else {
            choiceQs.push_back(*authoredS[size_t(i / 2) % authoredS.size()]);
        }
    }
    for (int i = 0; i < multiple; ++i)
        choiceQs.push_back(i % 2 == 0 || authoredM.empty() ? drills.make(5) : *authoredM[size_t(i / 2) % authoredM.size()]);
    return spread(std::move(choiceQs), std::move(others), drills);
}

// The bank is written beside its place and moved there whole, so a failed run leaves no half
// bank; the folder is made when it does not exist yet.
void writeBank(const Options& o, const Bank& bank, const std::vector<Question>& ordered, Drills& drills)
{
    const QString folder = QFileInfo(o.out).absolutePath();
    if (!QDir().mkpath(folder))
        throw BankError(("cannot create the folder " + folder).toStdString());
    const QString tmp = o.out + ".part";
    QFile::remove(tmp);
    writeDatabase(tmp, o.schema, bank, ordered, drills);
    QFile::remove(o.out);
    if (!QFile::rename(tmp, o.out))
        throw BankError(("cannot move the bank to " + o.out).toStdString());
}

int run(const Options& o)
{
    if (QFileInfo::exists(o.out) && !o.force) {
        std::fprintf(stderr, "makebank: %s exists; use --force to replace it\n", qPrintable(o.out));
        return 1;
    }
    Bank bank;
    BankReader(o.picturesDir).readFolder(o.bankDir, bank);

    std::vector<Question> ordered;
    if (o.sample) {
        Drills drills(kSampleSeed);
        std::vector<Question> choiceQs, others;
        QSet<QString> texts;
        for (const Question& q : bank.questions) {
            texts.insert(q.qname());
            (q.type == qtype::kSingle || q.type == qtype::kMultiple ? choiceQs : others).push_back(q);
        }
        addDrills(drills, kSampleDrills, choiceQs, texts);
        ordered = spread(std::move(choiceQs), std::move(others), drills);
        writeBank(o, bank, ordered, drills);
    } else {
        Drills drills(o.seed);
        ordered = generated(bank, o.questions, drills);
        writeBank(o, bank, ordered, drills);
    }

    std::map<QString, int> perType;
    for (const Question& q : ordered)
        ++perType[q.type];
    std::printf("%s: %d questions in %d categories;", qPrintable(o.out), int(ordered.size()),
                int(bank.categories.size()));
    for (const QString& t : kTypes)
        std::printf(" %s %d", qPrintable(t), perType[t]);
    std::printf("\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<Options> options = parseArgs(app.arguments());
    if (!options)
        return usage();
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "makebank: %s\n", e.what());
        QFile::remove(options->out + ".part");
        return 1;
    }
}
