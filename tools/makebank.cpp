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
//
// The question model is BankModel, the reading of the authored bank BankReader, the drills
// Drills and the writing of the database BankWriter; this file reads the options and puts the
// questions in the order the bank stores them.
#include "BankModel.h"
#include "BankReader.h"
#include "BankWriter.h"
#include "Drills.h"
#include "presenters/QuestionTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#ifndef TRIVANE_SOURCE_DIR
#define TRIVANE_SOURCE_DIR "."
#endif

using namespace makebank;

namespace {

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
    readAuthoredBank(o.picturesDir, o.bankDir, bank);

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
