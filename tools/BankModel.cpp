// The question model of makebank: see BankModel.h.
#include "BankModel.h"

#include <QRegularExpression>

namespace makebank {

namespace {

// What every blank of a DT or F1 question is replaced with in the stored QName.
const QString kBlank = QStringLiteral("***************");

const QRegularExpression& blankPattern()
{
    // Matches one brace pair with no brace inside and captures its text, so "Use {ping} now"
    // yields "ping"; it is built once and shared by qname() and blanks().
    static const QRegularExpression re(QStringLiteral("\\{([^{}]*)\\}"));
    return re;
}

}  // namespace

[[noreturn]] void fail(const QString& where, const QString& what)
{
    throw BankError((where + ": " + what).toStdString());
}

QString Question::qname() const
{
    // Testlets and simlets store their scenario as QName, router sims their task, so their q:
    // lines are not used here.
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

}  // namespace makebank
