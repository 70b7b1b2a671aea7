#include "shell/frmfeedback.h"

#include "runtime/Http.h"
#include "runtime/MsgBox.h"
#include "runtime/Settings.h"
#include "shell/Module1.h"

#include <algorithm>

using namespace rt;

FrmFeedback frmfeedback;

namespace {

// The whole exchange blocks the window; a server that does not answer, or never stops
// answering, must not hold it for ever.
constexpr int kSendTimeoutMs = 30000;
// A mailbox's acknowledgement is a line or a short page; no more of an answer is read.
constexpr qint64 kMaxAnswerBytes = 64 * 1024;

const QString kSendError = QStringLiteral("Error while sending or please check your internet connection");

// Leading and trailing blanks go; other white space (tabs, line breaks) stays.
QString trimBlanks(const QString& s)
{
    qsizetype first = 0, last = s.size();
    while (first < last && s.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && s.at(last - 1) == QLatin1Char(' '))
        --last;
    return s.mid(first, last - first);
}

QString feedbackSetting(const QString& key)
{
    const Settings settings(Module1::programFolder() + QLatin1Char('/') + Module1::settingsFileName());
    return settings.value(QStringLiteral("Feedback"), key, QString()).trimmed();
}

}  // namespace

FrmFeedback::FrmFeedback() : Form(QStringLiteral("frmfeedback")) {}

void FrmFeedback::createControls()
{
    setCaption(QStringLiteral("Feedback"));
    setDesignClientSize(8445, 5250);
    setBorderStyle(vbFixedSingle);
    setControlBox(false, false);
    setStartUpCentered(true);
    const double pt = 11.25;

    auto* l1 = design(Label1, "Label1", nullptr, 120, 120, 735, 255);
    l1->setFont(faces::BookAntiqua, pt);
    l1->setCaption(QStringLiteral("From"));
    auto* from = design(txtfromaddr, "txtfromaddr", nullptr, 1080, 120, 7095, 420);
    from->setFont(faces::BookAntiqua, pt);
    from->setAccessibleLabel(QStringLiteral("From"));
    from->KeyPress = [this](int& k) { txtfromaddr_KeyPress(k); };

    auto* l2 = design(Label2, "Label2", nullptr, 120, 600, 735, 375);
    l2->setFont(faces::BookAntiqua, pt);
    l2->setCaption(QStringLiteral("To"));
    auto* to = design(txttoaddr, "txttoaddr", nullptr, 1080, 600, 7095, 420);
    to->setFont(faces::BookAntiqua, pt);
    to->setLocked(true);
    to->setAccessibleLabel(QStringLiteral("To"));

    auto* l3 = design(Label3, "Label3", nullptr, 120, 1080, 855, 375);
    l3->setFont(faces::BookAntiqua, pt);
    l3->setCaption(QStringLiteral("Subject"));
    auto* subject = design(txtsubject, "txtsubject", nullptr, 1080, 1080, 7095, 420);
    subject->setFont(faces::BookAntiqua, pt);
    subject->setLocked(true);
    subject->setAccessibleLabel(QStringLiteral("Subject"));

    auto* message = design(txtmessage, "txtmessage", nullptr, 0, 1800, 8175, 2535, true);
    message->setFont(faces::BookAntiqua, pt);
    message->setMaxLength(1000);
    message->setAccessibleLabel(QStringLiteral("Message"));

    auto* send = design(cmdsend, "cmdsend", nullptr, 6960, 4560, 1215, 375);
    send->setFont(faces::BookAntiqua, pt);
    send->setCaption(QStringLiteral("&Send"));
    send->Click = [this] { cmdsend_Click(); };
}

void FrmFeedback::Form_Load()
{
    txtsubject->setText(QStringLiteral("Question Number. ") + QString::number(gintQId) + QStringLiteral(" (") +
                        gstrExamName + QStringLiteral(")"));
    txttoaddr->setText(mailboxSetting());
}

void FrmFeedback::txtfromaddr_KeyPress(int& keyAscii)
{
    static const QString allowed =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.@-_");
    if (keyAscii == 8 || keyAscii == 9 || keyAscii == 13)
        return;
    if (keyAscii <= 0 || keyAscii > 0xFFFF || !allowed.contains(QChar(keyAscii)))
        keyAscii = 0;
}

QString FrmFeedback::serverSetting() { return feedbackSetting(QStringLiteral("Server")); }
QString FrmFeedback::mailboxSetting() { return feedbackSetting(QStringLiteral("Mailbox")); }

QUrl FrmFeedback::feedbackUrl(const QString& serverSetting)
{
    QString text = serverSetting.trimmed();
    if (text.isEmpty())
        return {};
    if (!text.contains(QStringLiteral("://")))
        text = QStringLiteral("http://") + text;
    QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    url.setPath(QStringLiteral("/Feedback.php"));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QByteArray FrmFeedback::feedbackBody(const QString& from, const QString& to, const QString& subject,
                                     const QString& message)
{
    // Each value is form-encoded, so an "&" or "=" a candidate types arrives as typed and can
    // neither add a field nor override one.
    return QByteArray("XML=") + "&from=" + formEncode(trimBlanks(from)) + "&to=" + formEncode(trimBlanks(to)) +
           "&sub=" + formEncode(trimBlanks(subject)) + "&body=" + formEncode(trimBlanks(message));
}

QString FrmFeedback::answerShown(const QString& answer, bool more)
{
    qsizetype end = std::min<qsizetype>(answer.size(), kAnswerChars);
    int lines = 1;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = answer.at(i);
        const bool crAlone = c == QLatin1Char('\r') && (i + 1 == answer.size() || answer.at(i + 1) != QLatin1Char('\n'));
        const bool lineEnds = c == QLatin1Char('\n') || crAlone;
        if (lineEnds && ++lines > kAnswerLines) {
            end = c == QLatin1Char('\n') && i > 0 && answer.at(i - 1) == QLatin1Char('\r') ? i - 1 : i;
            break;
        }
    }
    if (end == answer.size() && !more)
        return answer;
    QString shown = answer.left(end);
    // A character made of two code units is shown whole or not at all.
    if (!shown.isEmpty() && shown.back().isHighSurrogate())
        shown.chop(1);
    return shown + QStringLiteral("\r\n...");
}

void FrmFeedback::cmdsend_Click()
{
    try {
        if (txtfromaddr->Text().isEmpty()) {
            MsgBox(QStringLiteral("Please enter the from address"), vbOKOnly | vbInformation);
            txtfromaddr->SetFocus();
            return;
        }
        if (!txtfromaddr->Text().contains(QLatin1Char('@'))) {
            MsgBox(QStringLiteral("Invalid email id"), vbOKOnly);
            txtfromaddr->setText(QString());
            txtfromaddr->SetFocus();
            return;
        }
        if (txtmessage->Text().isEmpty()) {
            MsgBox(QStringLiteral("Please enter the message body"), vbOKOnly | vbInformation);
            txtmessage->SetFocus();
            return;
        }

        const QUrl url = feedbackUrl(serverSetting());
        if (url.isEmpty()) {
            // Nowhere to send to: say so, and keep what the candidate wrote.
            MsgBox(QStringLiteral("Feedback cannot be sent: no feedback server is set up in ") +
                       Module1::settingsFileName() + QStringLiteral("."),
                   vbOKOnly | vbExclamation);
            return;
        }

        HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        request.body = feedbackBody(txtfromaddr->Text(), txttoaddr->Text(), txtsubject->Text(), txtmessage->Text());
        request.timeoutMs = kSendTimeoutMs;
        request.maxAnswerBytes = kMaxAnswerBytes;
        const HttpResponse response = httpSend(request);
        if (!response.succeeded()) {
            // The message stays in the window, so the candidate can try again.
            MsgBox(kSendError, vbOKOnly);
            return;
        }
        MsgBox(answerShown(response.text(), response.truncated), vbOKOnly);
        rt::Unload(*this);
    } catch (const RtError&) {
        MsgBox(kSendError, vbOKOnly);
    }
}
