// Reading the authored bank: see BankReader.h.
#include "BankReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <utility>
#include <vector>

namespace makebank {

namespace {

// ---------------------------------------------------------------------------------------------
// Reading the authored bank.

class BankReader {
public:
    // picturesDir is the folder that authored "pictures/..." paths are resolved against.
    BankReader(QString picturesDir) : m_picturesDir(std::move(picturesDir)) {}

    // Every file is read before any question is validated, so a category declared in a later file
    // still satisfies a question in an earlier one; files are read in name order and all land in
    // the one Bank.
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
    // A logical line, numbered by its first physical line so that messages point at the line that
    // started it.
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
        // A continuation joins only a line that was kept: after a blank or # line, an indented
        // line starts a new logical line, and lines.back() is reached only once something was
        // pushed.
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
                // The continuation is trimmed and joined with one blank, so "q: one" followed by "
                // two" becomes "q: one two".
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
        // "conf:   ip route" gives "  ip route", while "q:text" gives "text".
        QString v = line.mid(colon + 1);
        if (v.startsWith(' '))
            v.remove(0, 1);
        return v;
    }

    QSize pictureSize(const QString& where, const QString& path)
    {
        // Only paths under pictures/ without ".." pass, and the prefix is swapped for the pictures
        // folder, so "pictures/net.png" opens picturesDir + "/net.png".
        if (!path.startsWith("pictures/") || path.contains(".."))
            fail(where, "picture path must lie in pictures/: " + path);
        const QString file = m_picturesDir + "/" + path.mid(QStringLiteral("pictures/").size());
        QImageReader reader(file);
        // An invalid size means the image could not be read; the valid size is what rectangles are
        // later checked against.
        const QSize size = reader.size();
        if (!size.isValid())
            fail(where, "cannot read picture " + file);
        return size;
    }

    static Rect parseRect(const QString& where, const QString& s)
    {
        // Extra blanks between the numbers are skipped; negative x or y pass here and are rejected
        // later by requireInside.
        const QStringList parts = s.split(' ', Qt::SkipEmptyParts);
        bool ok[4] = {false, false, false, false};
        if (parts.size() != 4)
            fail(where, "expected x y w h: " + s);
        Rect r{parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2]), parts[3].toInt(&ok[3])};
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || r.w <= 0 || r.h <= 0)
            fail(where, "expected x y w h: " + s);
        return r;
    }

    // q points at the question now being filled and options at the list that + and - lines feed;
    // both are null at the start of each file, so keys before the first header fail.
    void readFile(const QString& path, Bank& bank)
    {
        const QString name = QFileInfo(path).fileName();
        Question* q = nullptr;
        std::vector<Option>* options = nullptr;  // where + and - lines go
        for (const Line& line : logicalLines(path)) {
            const QString where = name + ":" + QString::number(line.number);
            const QString& t = line.text;
            if (t.startsWith('[')) {
                // "[S B 3]" loses its first and last characters and splits into type, level and
                // category.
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
                // q is taken again after push_back because the vector may move earlier elements;
                // options go back to the main list for the new question.
                bank.questions.push_back(std::move(nq));
                q = &bank.questions.back();
                options = &q->options;
                continue;
            }
            // The sign needs a blank after it; the option is correct only for '+'.
            if (t.startsWith("+ ") || t.startsWith("- ")) {
                if (!options)
                    fail(where, "option outside a question");
                options->push_back({t.mid(2).trimmed(), t.startsWith('+')});
                continue;
            }
            const int colon = t.indexOf(':');
            // Rejects a line without a colon as well as one whose key is empty.
            if (colon <= 0)
                fail(where, "expected key: value");
            const QString key = t.left(colon);
            const QString v = value(t, colon);
            // Category lines may come anywhere, even before the first question: "category: 3 |
            // Routing" adds index 3 named "Routing"; a name containing '|' fails.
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
                // An exhibit is only checked to be a readable picture; its size is not kept.
                pictureSize(where, v.trimmed());
                q->exhibit = v.trimmed();
            } else if (key == "pair") {
                // Split at the first "=>", so the right side may itself contain "=>".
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
                // A later zone: replaces an earlier one.
                q->zone = parseRect(where, v.trimmed());
            } else if (key == "root" || key == "node") {
                // "1 | LAN" makes root 1 with parent 0; "5 | 1 | Hosts" makes node 5 under parent
                // 1. A node: line with parent 0 is later treated as a root.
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
                // std::max keeps left() on a valid length when there is no arrow; the missing
                // arrow is reported just below.
                const int node = v.left(std::max(arrow, 0)).trimmed().toInt(&ok);
                if (arrow < 0 || !ok)
                    fail(where, "expected item: node id => text");
                q->items.push_back({node, v.mid(arrow + 2).trimmed()});
            } else if (key == "scenario") {
                // Scenario and conf lines are not trimmed, so the indentation after the first
                // blank is kept.
                q->scenario << v;
            } else if (key == "sub") {
                const int bar = v.indexOf('|');
                // A sub: line sends the following + and - lines into this sub-question until the
                // next sub: or header; there is no way back to the main option list.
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
                // A literal \n in the response becomes CRLF, so "up\nready" is stored as two
                // lines.
                Step s{parts[0].trimmed(), parts[1].trimmed(), parts[2].trimmed(), parts[3].trimmed(),
                       parts[4].trimmed().replace("\\n", kCrLf), {}};
                q->steps.push_back(s);
            } else if (key == "vals") {
                // vals: lines belong to the latest step, and several of them append in order.
                if (q->steps.empty())
                    fail(where, "vals: before any step");
                for (const QString& part : v.split('|'))
                    q->steps.back().values << part.trimmed();
            } else {
                fail(where, "unknown key " + key);
            }
        }
    }

    // Texts are compared exactly and case-sensitively; the first empty or repeated text fails.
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
        // For example, an M question with three options all marked + passes the count of correct
        // options but fails "needs a wrong option".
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
        // The rectangle must lie wholly inside: on a 200x100 picture, "150 0 60 10" reaches 210
        // and fails.
        if (r.x < 0 || r.y < 0 || r.x + r.w > size.width() || r.y + r.h > size.height())
            fail(where, "rectangle lies outside the picture");
    }

    void validate(const Question& q, const Bank& bank) const
    {
        const QString& w = q.where;
        // The category may be declared in any file of the folder.
        if (std::none_of(bank.categories.begin(), bank.categories.end(),
                         [&](const Category& c) { return c.index == q.category; }))
            fail(w, "unknown category " + QString::number(q.category));
        const bool needsText = q.type != qtype::kTestlet && q.type != qtype::kSimlet && q.type != qtype::kRouterSim;
        if (needsText && q.text.isEmpty())
            fail(w, "question text (q:) missing");
        // qname() has already replaced well-formed blanks in DT and F1, so a brace left over is
        // either in another type (including TL, SML and SIM scenario or task text) or unbalanced,
        // as in "{a{b}", where only "{b}" is replaced.
        if (q.qname().contains('{') || q.qname().contains('}'))
            fail(w, "braces mark blanks only in DT and F1 questions");
        if (q.type == qtype::kSingle || q.type == qtype::kMultiple) {
            validateOptions(w, q.type, q.options);
        } else if (q.type == qtype::kMatching) {
            // Only the right-hand items must be distinct; left-hand items may repeat.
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
            // Answers and extras together form the option list: three blanks plus ten extras make
            // thirteen and fail.
            const QStringList all = answers + q.extras;
            if (all.size() > 12)
                fail(w, "at most twelve options");
            requireDistinct(w, all, "option");
        } else if (q.type == qtype::kFillText) {
            // Unlike DT, an F1 line with a blank must end exactly with '}', with no period after
            // it.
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
            // Root ids and second-level ids are kept in separate sets, so a node may reuse a
            // root's id; a node must follow its root in the file.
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
                // Items may hang only under second-level nodes, never directly under a root.
                if (!seconds.contains(i.node))
                    fail(w, "item under an unknown node");
                texts << i.text;
            }
            requireDistinct(w, texts, "item");
        } else if (q.type == qtype::kTestlet || q.type == qtype::kSimlet) {
            if (q.scenario.isEmpty())
                fail(w, "scenario: missing");
            // Each of the one to four sub-questions is checked like an S or M question.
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
                // For example, "ping <ip> source" fails because a plain word follows a
                // placeholder.
                for (int i = 0; i + 1 < words.size(); ++i)
                    if (words[i].startsWith('<') && !words[i + 1].startsWith('<'))
                        fail(w, "placeholders must end the command");
            }
        }
    }

    // Folder that picture paths are resolved in; set once by the constructor.
    QString m_picturesDir;
};

}  // namespace

// Appends to bank and throws BankError at the first fault, by which point bank may already hold
// what was read before it.
void readAuthoredBank(const QString& picturesDir, const QString& dir, Bank& bank)
{
    BankReader(picturesDir).readFolder(dir, bank);
}

}  // namespace makebank
