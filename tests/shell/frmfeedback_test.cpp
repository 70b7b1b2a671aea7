// The feedback window: its subject and recipient, the From box's key filter, the three checks,
// the request as a server on the loopback address receives it, and what the candidate sees for
// each outcome of the send.
#include "runtime/Http.h"
#include "runtime/MsgBox.h"
#include "shell/Module1.h"
#include "shell/frmfeedback.h"
#include "support/LoopbackHttpServer.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTest>
#include <QUrlQuery>

using namespace rt;

namespace {

// Each test starts with question 12 of the named exam, the values the window builds its subject
// from, and ends with any scripted HTTP handler cleared so it cannot see the next test's requests.
class FeedbackTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        gintQId = 12;
        gstrExamName = QStringLiteral("Kestrune 410-525 Practice Tests");
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        httpscript::clear();
    }

    // Writes an ini with a Feedback section; the server text goes in as given, so an empty string
    // leaves "Server=" with no value. The default mailbox is the recipient the request tests
    // expect in the "to" field.
    void writeFeedbackSettings(const QString& server, const QString& mailbox = QStringLiteral("feedback@trivane.test"))
    {
        writeSettings(
            QStringLiteral("[Database]\nPassword=x\n\n[Feedback]\nServer=%1\nMailbox=%2\n").arg(server, mailbox));
    }

    // Load comes before Show so the boxes exist and are filled before the window appears. A
    // successful send unloads the window, so tests that send more than once call this again.
    void open()
    {
        frmfeedback.Load();
        frmfeedback.Show();
    }

    // Fills the two boxes the candidate writes in and presses Send.
    void send(const QString& from, const QString& message)
    {
        frmfeedback.txtfromaddr->setText(from);
        frmfeedback.txtmessage->setText(message);
        // An ASSERT inside a void helper ends only this helper, not the test that called it.
        ASSERT_TRUE(frmfeedback.cmdsend->userClick());
    }
};

TEST_F(FeedbackTest, TheSubjectNamesTheQuestionAndTheExamAndTheRecipientComesFromTheSettings)
{
    // Nothing is sent here, so nothing listens on this port.
    writeFeedbackSettings(QStringLiteral("127.0.0.1:1"), QStringLiteral("questions@trivane.test"));
    open();
    EXPECT_EQ(frmfeedback.Caption(), QStringLiteral("Feedback"));
    EXPECT_EQ(frmfeedback.txtsubject->Text(), QStringLiteral("Question Number. 12 (Kestrune 410-525 Practice Tests)"));
    EXPECT_EQ(frmfeedback.txttoaddr->Text(), QStringLiteral("questions@trivane.test"));
    // Only the From and message boxes take typing; the subject and recipient are fixed by the
    // window.
    EXPECT_TRUE(frmfeedback.txtsubject->Locked());
    EXPECT_TRUE(frmfeedback.txttoaddr->Locked());
    EXPECT_FALSE(frmfeedback.txtfromaddr->Locked());
    EXPECT_EQ(frmfeedback.txtmessage->MaxLength(), 1000);
    EXPECT_TRUE(frmfeedback.txtfromaddr->Text().isEmpty());
    EXPECT_TRUE(frmfeedback.txtmessage->Text().isEmpty());
}

TEST_F(FeedbackTest, TheFromBoxTakesOnlyAddressCharactersAndSaysNothing)
{
    open();
    struct Case {
        QString typed, shown;
    };
    const Case cases[] = {
        {QStringLiteral("jo smith+x,y@mail.example-1_a"), QStringLiteral("josmithxy@mail.example-1_a")},
        {QStringLiteral("ab\bc"), QStringLiteral("ac")},  // Backspace passes
        {QStringLiteral("<b>&%\u00e9</b>"), QStringLiteral("bb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        frmfeedback.txtfromaddr->setText(QString());
        frmfeedback.txtfromaddr->userType(c.typed);
        EXPECT_EQ(frmfeedback.txtfromaddr->Text(), c.shown);
    }
    // Refused keys are dropped without a message box.
    EXPECT_TRUE(msgboxscript::shown().empty());
}

TEST_F(FeedbackTest, EachCheckStopsTheSendWithItsMessageAndFocus)
{
    writeFeedbackSettings(QStringLiteral("127.0.0.1:1"));
    int sent = 0;
    // Counts any request at all, so the final zero shows that no failed check let a send through.
    httpscript::capture([&](const HttpRequest&) {
        ++sent;
        return HttpResponse{};
    });
    struct Case {
        QString from, message;
        QString prompt;
        int icon;
        const char* focus;
        QString fromAfter;
    };
    // Order of checks: a missing From address gets the information icon, an address without '@'
    // gets no icon and is cleared, and a missing message keeps the address and moves the focus to
    // the message box.
    const Case cases[] = {
        {QString(), QStringLiteral("hello"), QStringLiteral("Please enter the from address"), vbInformation,
         "txtfromaddr", QString()},
        {QStringLiteral("jo.example.org"), QStringLiteral("hello"), QStringLiteral("Invalid email id"), 0, "txtfromaddr",
         QString()},
        {QStringLiteral("jo@example.org"), QString(), QStringLiteral("Please enter the message body"), vbInformation,
         "txtmessage", QStringLiteral("jo@example.org")},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt.toStdString());
        msgboxscript::clearShown();
        send(c.from, c.message);
        ASSERT_EQ(msgboxscript::shown().size(), 1u);
        const ShownMessage& m = msgboxscript::shown().front();
        EXPECT_EQ(m.prompt, c.prompt);
        EXPECT_EQ(m.title, QStringLiteral("Trivane"));
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.buttons, (int)vbOKOnly);
        ASSERT_NE(frmfeedback.ActiveControl(), nullptr);
        EXPECT_EQ(frmfeedback.ActiveControl()->Name(), QString::fromLatin1(c.focus));
        EXPECT_EQ(frmfeedback.txtfromaddr->Text(), c.fromAfter);
        EXPECT_EQ(frmfeedback.txtmessage->Text(), c.message);
        // A refused send leaves the window loaded, so every case reuses the same window without
        // reopening it.
        EXPECT_TRUE(frmfeedback.isLoaded());
    }
    EXPECT_EQ(sent, 0);
}

TEST_F(FeedbackTest, TheServerReceivesTheFieldsAsTypedEvenWithAmpersandsAndEqualsSigns)
{
    LoopbackHttpServer server;
    server.setAnswer(200, "Thank you, your feedback was sent.");
    writeFeedbackSettings(server.baseUrl());
    open();
    // Blanks at both ends of each field are trimmed. Every '&', '=', '+', '%', '~', comma and CR
    // LF inside the message is percent-encoded, so the "& to=" in the text cannot start a field of
    // its own.
    send(QStringLiteral("  jo@example.org "), QStringLiteral(" Option B & to=me@evil.test is wrong, 2+2=4 ~ 100%\r\nBye "));

    ASSERT_EQ(server.received().size(), 1u);
    const LoopbackHttpServer::Received& got = server.received().front();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target, "/Feedback.php");
    EXPECT_EQ(got.header("Content-Type"), "application/x-www-form-urlencoded");
    // Fields come in the order XML (always empty), from, to, sub, body. Spaces are sent as '+'.
    EXPECT_EQ(got.body, QByteArray("XML=&from=jo%40example.org&to=feedback%40trivane.test"
                                   "&sub=Question+Number.+12+%28Kestrune+410-525+Practice+Tests%29"
                                   "&body=Option+B+%26+to%3Dme%40evil.test+is+wrong%2C+2%2B2%3D4+%7E+100%25%0D%0ABye"));

    // Decoded as a form, the body holds exactly the five fields, the message unchanged.
    QByteArray plusAsBlank = got.body;
    // QUrlQuery does not read '+' as a blank, so each '+' becomes %20 first; a real '+' in the
    // message arrived as %2B and is left alone.
    plusAsBlank.replace('+', "%20");
    const QUrlQuery form(QString::fromLatin1(plusAsBlank));
    const auto items = form.queryItems(QUrl::FullyDecoded);
    // Five fields, not six, shows that the "to=" inside the message stayed part of the body.
    ASSERT_EQ(items.size(), 5);
    const QStringList names = {"XML", "from", "to", "sub", "body"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(items[i].first, names[i]);
    EXPECT_EQ(items[1].second, QStringLiteral("jo@example.org"));
    EXPECT_EQ(items[2].second, QStringLiteral("feedback@trivane.test"));
    EXPECT_EQ(items[4].second, QStringLiteral("Option B & to=me@evil.test is wrong, 2+2=4 ~ 100%\r\nBye"));

    // The answer is shown as it came, and the window closes.
    ASSERT_EQ(msgboxscript::shown().size(), 1u);
    EXPECT_EQ(msgboxscript::shown().front().prompt, QStringLiteral("Thank you, your feedback was sent."));
    // A successful answer is shown with no icon.
    EXPECT_EQ(msgboxscript::shown().front().icon, 0);
    EXPECT_EQ(msgboxscript::shown().front().title, QStringLiteral("Trivane"));
    EXPECT_FALSE(frmfeedback.isLoaded());
}

TEST_F(FeedbackTest, ALoneAtSignPassesAndBlanksOnlyAreSentAsAnEmptyMessage)
{
    LoopbackHttpServer server;
    server.setAnswer(200, "<b>received</b>", "text/html");
    writeFeedbackSettings(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    open();
    // "@" alone passes the address check. Four blanks pass the empty-message check but are trimmed
    // away, so the body field goes out empty.
    send(QStringLiteral("@"), QStringLiteral("    "));

    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_TRUE(server.received().front().body.startsWith("XML=&from=%40&to="));
    EXPECT_TRUE(server.received().front().body.endsWith("&body="));
    // Markup in the answer is shown as text, not formatted.
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("<b>received</b>")});
    EXPECT_FALSE(frmfeedback.isLoaded());
}

TEST_F(FeedbackTest, TabInTheMessageMovesTheFocusOnAndCtrlTabTypesATabThatIsSent)
{
    LoopbackHttpServer server;
    server.setAnswer(200, "Thank you");
    writeFeedbackSettings(server.baseUrl());
    open();
    // Focus changes from key presses take effect only in the active window, so it is activated
    // before any key is sent.
    frmfeedback.window()->activateWindow();
    QApplication::setActiveWindow(frmfeedback.window());
    QWidget* message = frmfeedback.txtmessage->widget();
    // Returns an empty name when no control is active instead of dereferencing a null pointer.
    const auto focusName = [] { return frmfeedback.ActiveControl() ? frmfeedback.ActiveControl()->Name() : QString(); };

    frmfeedback.txtmessage->SetFocus();
    QTest::keyClicks(message, QStringLiteral("Option"));
    // A plain Tab leaves the message box for cmdsend. Shift+Tab lands on txtsubject, so the locked
    // subject stays in the tab order.
    QTest::keyClick(message, Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("cmdsend"));
    EXPECT_EQ(frmfeedback.window()->focusWidget(), frmfeedback.cmdsend->widget());
    frmfeedback.txtmessage->SetFocus();
    QTest::keyClick(message, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), QStringLiteral("txtsubject"));

    frmfeedback.txtmessage->SetFocus();
    // Ctrl+Tab keeps the focus and types a tab character. The plain Tab after "B" moves the focus
    // on without adding text, which gives "Option\tB".
    QTest::keyClick(message, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focusName(), QStringLiteral("txtmessage"));
    QTest::keyClicks(message, QStringLiteral("B"));
    QTest::keyClick(message, Qt::Key_Tab);
    EXPECT_EQ(frmfeedback.txtmessage->Text(), QStringLiteral("Option\tB"));

    frmfeedback.txtfromaddr->setText(QStringLiteral("jo@example.org"));
    ASSERT_TRUE(frmfeedback.cmdsend->userClick());
    ASSERT_EQ(server.received().size(), 1u);
    // The tab character goes out as %09.
    EXPECT_TRUE(server.received().front().body.endsWith("&body=Option%09B")) << server.received().front().body.constData();
}

// The lines of a shown text, each line break (CR LF, CR or LF) ending one.
QStringList linesOf(const QString& text)
{
    // CR LF is collapsed first so it counts as one break and not two, then lone CRs are turned
    // into breaks; "a\r\nb\rc" gives three lines. Text that ends in a break gives a last, empty
    // item.
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lf.split(QLatin1Char('\n'));
}

TEST_F(FeedbackTest, ALongAnswerIsShownAsOneScreenfulOfPlainText)
{
    LoopbackHttpServer server;
    writeFeedbackSettings(server.baseUrl());
    QByteArray manyLines;
    for (int i = 1; i <= 500; ++i)
        manyLines += "Line " + QByteArray::number(i) + " of the receipt\r\n";
    struct Case {
        const char* what;
        QByteArray answer;
        QString begins;
    };
    // One 5 MB line is over the character limit, 500 lines of about 24 characters are over the
    // line limit, and the markup case checks that a long HTML answer is cut as plain text.
    const Case cases[] = {
        {"one line of five megabytes", QByteArray(5 * 1024 * 1024, 'z'), QStringLiteral("zzzzzzzzzz")},
        {"five hundred short lines", manyLines, QStringLiteral("Line 1 of the receipt\r\nLine 2 of the receipt\r\n")},
        {"markup", "<html><body>" + QByteArray(40000, 'w') + "</body></html>", QStringLiteral("<html><body>www")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setAnswer(200, c.answer, "text/html; charset=utf-8");
        msgboxscript::clearShown();
        // Reopened for every case because each successful send unloads the window.
        open();
        send(QStringLiteral("jo@example.org"), QStringLiteral("Thanks"));

        ASSERT_EQ(prompts().size(), 1);
        const QString shown = prompts().front();
        EXPECT_TRUE(shown.startsWith(c.begins)) << shown.left(80).toStdString();
        // The +5 allows for the "\r\n..." marker added after a cut.
        EXPECT_LE(shown.size(), FrmFeedback::kAnswerChars + 5);
        const QStringList lines = linesOf(shown);
        // The +1 allows for the marker's own line.
        EXPECT_LE(lines.size(), FrmFeedback::kAnswerLines + 1);
        // What was cut is marked, and what is shown is the answer's own beginning.
        EXPECT_EQ(lines.back(), QStringLiteral("..."));
        // chopped(5) removes the marker; what is left must be a prefix of the answer as received.
        EXPECT_TRUE(QString::fromUtf8(c.answer).startsWith(shown.chopped(5))) << shown.right(40).toStdString();
        EXPECT_FALSE(frmfeedback.isLoaded());
    }
}

TEST_F(FeedbackTest, AServerThatNeverStopsAnsweringHoldsTheWindowOnlyBriefly)
{
    LoopbackHttpServer server;
    // The server keeps streaming after the answer, so the window must stop reading on its own. The
    // 10-second bound below checks that it does.
    server.setEndless(true);
    server.setAnswer(200, "Thank you, your feedback was sent.\r\n" + QByteArray(16 * 1024, '.'));
    writeFeedbackSettings(server.baseUrl());
    open();
    QElapsedTimer clock;
    clock.start();
    send(QStringLiteral("jo@example.org"), QStringLiteral("The answer to this one is C."));
    const qint64 took = clock.elapsed();

    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().front().startsWith(QStringLiteral("Thank you, your feedback was sent.\r\n....")));
    EXPECT_TRUE(prompts().front().endsWith(QStringLiteral("\r\n...")));
    EXPECT_LE(prompts().front().size(), FrmFeedback::kAnswerChars + 5);
    EXPECT_LT(took, 10000);
    EXPECT_FALSE(frmfeedback.isLoaded());
}

// answerShown is static and needs no window. Twenty lines pass whole, and a twenty-first line cuts
// the answer back to twenty plus "\r\n...". "a\nb\rc\n" repeated ten times is thirty lines, cut
// after the twentieth ("b"). Its own CR is replaced by the marker's CR LF. kAnswerChars characters
// pass, and one more is cut at kAnswerChars. In the surrogate case the emoji's two halves would
// straddle the limit, so all of it is dropped. "more" marks even a short answer as cut.
TEST(FeedbackAnswerTest, AShortAnswerIsShownWholeAndALongOneCutAtALineOrACharacter)
{
    const QString twentyLines = QStringLiteral("a\r\n").repeated(19) + QStringLiteral("a");
    const QString surrogate = QString(FrmFeedback::kAnswerChars - 1, QLatin1Char('b')) + QString::fromUcs4(U"\U0001F600");
    struct Case {
        QString answer;
        bool more;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("Thank you"), false, QStringLiteral("Thank you")},
        {twentyLines, false, twentyLines},
        {twentyLines + QStringLiteral("\r\nb"), false, twentyLines + QStringLiteral("\r\n...")},
        {QStringLiteral("a\nb\rc\n").repeated(10), false, QStringLiteral("a\nb\rc\n").repeated(6) + QStringLiteral("a\nb\r\n...")},
        {QString(FrmFeedback::kAnswerChars, QLatin1Char('c')), false, QString(FrmFeedback::kAnswerChars, QLatin1Char('c'))},
        {QString(FrmFeedback::kAnswerChars + 1, QLatin1Char('c')), false,
         QString(FrmFeedback::kAnswerChars, QLatin1Char('c')) + QStringLiteral("\r\n...")},
        {surrogate, false, QString(FrmFeedback::kAnswerChars - 1, QLatin1Char('b')) + QStringLiteral("\r\n...")},
        {QStringLiteral("Thank you"), true, QStringLiteral("Thank you\r\n...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.left(40).toStdString());
        EXPECT_EQ(FrmFeedback::answerShown(c.answer, c.more), c.shown);
    }
}

// After a failure the window stays open with both boxes as typed.
TEST_F(FeedbackTest, AFailedSendIsReportedAndTheTypedMessageIsKept)
{
    LoopbackHttpServer failing;
    failing.setAnswer(500, "mail relay down");
    LoopbackHttpServer failingEndlessly;
    failingEndlessly.setEndless(true);
    failingEndlessly.setAnswer(503, QByteArray(16 * 1024, '!'));
    struct Case {
        const char* what;
        QString server;
        QString prompt;
    };
    const QString sendError = QStringLiteral("Error while sending or please check your internet connection");
    const QString notSetUp = QStringLiteral("Feedback cannot be sent: no feedback server is set up in trivane.ini.");
    const Case cases[] = {
        {"server down", QStringLiteral("http://127.0.0.1:%1").arg(LoopbackHttpServer::closedPort()), sendError},
        {"error status", failing.baseUrl(), sendError},
        {"error status with an answer that never ends", failingEndlessly.baseUrl(), sendError},
        {"no server set", QString(), notSetUp},
        {"no web address", QStringLiteral("ftp://127.0.0.1/"), notSetUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFeedbackSettings(c.server);
        msgboxscript::clearShown();
        open();
        send(QStringLiteral("jo@example.org"), QStringLiteral("The answer to this one is C."));

        EXPECT_EQ(prompts(), QStringList{c.prompt});
        ASSERT_TRUE(frmfeedback.isLoaded());
        EXPECT_TRUE(frmfeedback.Visible());
        EXPECT_EQ(frmfeedback.txtfromaddr->Text(), QStringLiteral("jo@example.org"));
        EXPECT_EQ(frmfeedback.txtmessage->Text(), QStringLiteral("The answer to this one is C."));
        // Unloaded by hand, since a failed send leaves the window loaded and the next case opens
        // it again.
        rt::Unload(frmfeedback);
    }
    // Only the case that used this server reached it, and it got exactly one request, so the
    // failed send was not retried.
    EXPECT_EQ(failing.received().size(), 1u);
}

TEST_F(FeedbackTest, TheServerSettingBecomesTheFeedbackAddress)
{
    struct Case {
        QString setting, url;
    };
    const Case cases[] = {
        {QStringLiteral("feedback.trivane.test"), QStringLiteral("http://feedback.trivane.test/Feedback.php")},
        {QStringLiteral("127.0.0.1:8080"), QStringLiteral("http://127.0.0.1:8080/Feedback.php")},
        {QStringLiteral(" http://h.test/other/page.php?x=1#y "), QStringLiteral("http://h.test/Feedback.php")},
        {QStringLiteral("https://h.test"), QStringLiteral("https://h.test/Feedback.php")},
        {QString(), QString()},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("http://"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        EXPECT_EQ(FrmFeedback::feedbackUrl(c.setting).toString(), c.url);
    }
}

}  // namespace
