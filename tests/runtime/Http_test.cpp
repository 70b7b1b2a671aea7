// Synchronous HTTP: form encoding, a real request to a server of the test's own on the
// loopback address, the outcomes a caller must tell apart, and the capture that sends nothing.
#include "runtime/Http.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace rt;

namespace {

HttpRequest postTo(const QString& url, const QByteArray& body)
{
    HttpRequest r;
    r.method = "POST";
    r.url = QUrl(url);
    r.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    r.body = body;
    r.timeoutMs = 10000;
    return r;
}

class HttpTest : public ::testing::Test {
protected:
    void TearDown() override { httpscript::clear(); }
};

TEST(FormEncodeTest, ValuesCannotStartOrChangeAField)
{
    struct Case {
        QString value;
        QByteArray encoded;
    };
    const Case cases[] = {
        {QString(), ""},
        {QStringLiteral("Az09-._*"), "Az09-._*"},
        {QStringLiteral("two words"), "two+words"},
        {QStringLiteral("a&to=x@y"), "a%26to%3Dx%40y"},
        {QStringLiteral("100%+1"), "100%25%2B1"},
        {QStringLiteral("line\r\nnext"), "line%0D%0Anext"},
        {QStringLiteral("caf\u00e9"), "caf%C3%A9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(formEncode(c.value), c.encoded);
    }
}

TEST_F(HttpTest, APostReachesTheServerAsSentAndItsAnswerComesBack)
{
    LoopbackHttpServer server;
    server.setAnswer(200, "Thank you for your feedback");
    const QByteArray body = "XML=&from=" + formEncode(QStringLiteral("me@x")) + "&body=" + formEncode(QStringLiteral("a&b=c"));

    const HttpResponse r = httpSend(postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), body));

    ASSERT_EQ(server.received().size(), 1u);
    const LoopbackHttpServer::Received& got = server.received().front();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target, "/Feedback.php");
    EXPECT_EQ(got.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got.body, "XML=&from=me%40x&body=a%26b%3Dc");
    EXPECT_TRUE(r.answered);
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text(), QStringLiteral("Thank you for your feedback"));
}

TEST_F(HttpTest, TheAnswerIsReadInTheCharacterSetItNames)
{
    LoopbackHttpServer server;
    struct Case {
        QByteArray body, contentType;
        QString text;
    };
    const Case cases[] = {
        {"caf\xc3\xa9", "text/plain; charset=utf-8", QStringLiteral("caf\u00e9")},
        {"caf\xc3\xa9", "text/plain", QStringLiteral("caf\u00e9")},
        {"caf\xe9", "text/plain; charset=ISO-8859-1", QStringLiteral("caf\u00e9")},
        {"<b>bold</b>", "text/html", QStringLiteral("<b>bold</b>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType.toStdString());
        server.setAnswer(200, c.body, c.contentType);
        const HttpResponse r = httpSend(postTo(server.baseUrl() + QStringLiteral("/x"), "a=1"));
        ASSERT_TRUE(r.succeeded()) << r.errorText.toStdString();
        EXPECT_EQ(r.text(), c.text);
    }
}

TEST_F(HttpTest, AnErrorStatusIsAnAnswerButNoSuccess)
{
    LoopbackHttpServer server;
    server.setAnswer(500, "mail server unavailable");
    const HttpResponse r = httpSend(postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "a=1"));
    EXPECT_TRUE(r.answered);
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.text(), QStringLiteral("mail server unavailable"));
}

TEST_F(HttpTest, NoServerAndNoAddressGiveNoAnswerAndSayWhy)
{
    const QString addresses[] = {
        QStringLiteral("http://127.0.0.1:%1/Feedback.php").arg(LoopbackHttpServer::closedPort()),
        QString(),
        QStringLiteral("not an address"),
    };
    for (const QString& url : addresses) {
        SCOPED_TRACE(url.toStdString());
        const HttpResponse r = httpSend(postTo(url, "a=1"));
        EXPECT_FALSE(r.answered);
        EXPECT_FALSE(r.succeeded());
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.errorText.isEmpty());
    }
}

TEST_F(HttpTest, AServerThatNeverAnswersEndsInTheTimeAllowed)
{
    LoopbackHttpServer server;
    server.setSilent(true);
    HttpRequest req = postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "a=1");
    // Only the time limit can end this request, however long it is; a short one keeps the test
    // quick, yet long enough for the request to reach the server on a busy machine.
    req.timeoutMs = 1000;
    const HttpResponse r = httpSend(req);
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_FALSE(r.answered);
    EXPECT_EQ(r.errorText, QStringLiteral("The server did not answer in time"));
}

TEST_F(HttpTest, OnlyTheBeginningOfALongAnswerIsRead)
{
    LoopbackHttpServer server;
    const qint64 cap = 1000;
    struct Case {
        qsizetype size;
        bool truncated;
    };
    for (const Case c : {Case{cap - 1, false}, Case{cap, false}, Case{cap + 1, true}, Case{5 * 1024 * 1024, true}}) {
        SCOPED_TRACE(c.size);
        QByteArray answer(c.size, 'a');
        for (qsizetype i = 0; i < answer.size(); i += 7)
            answer[i] = char('0' + i % 10);
        server.setAnswer(200, answer);
        HttpRequest req = postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "a=1");
        req.maxAnswerBytes = cap;
        const HttpResponse r = httpSend(req);
        ASSERT_TRUE(r.succeeded()) << r.errorText.toStdString();
        EXPECT_EQ(r.body, answer.left(cap));
        EXPECT_EQ(r.truncated, c.truncated);
    }
}

TEST_F(HttpTest, AnAnswerThatNeverEndsStopsAtItsBoundAndKeepsNoMore)
{
    LoopbackHttpServer server;
    server.setEndless(true);
    server.setAnswer(200, QByteArray(16 * 1024, 'x'));
    // The bound a request has unless its sender sets another: tens of kilobytes.
    const qint64 bound = HttpRequest{}.maxAnswerBytes;
    EXPECT_GE(bound, 10 * 1024);
    EXPECT_LE(bound, 100 * 1024);
    QElapsedTimer clock;
    clock.start();
    const HttpResponse r = httpSend(postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "a=1"));
    const qint64 took = clock.elapsed();

    ASSERT_TRUE(r.answered) << r.errorText.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(r.body, QByteArray(bound, 'x'));
    EXPECT_GT(server.bodyBytesSent(), bound);
    // Long before the time allowed (10 s here): the answer's end is not waited for.
    EXPECT_LT(took, 5000);
}

TEST_F(HttpTest, AnAnswerThatTricklesOnForeverEndsAtTheTimeLimit)
{
    LoopbackHttpServer server;
    server.setEndless(true, 20);
    server.setAnswer(200, "x");
    HttpRequest req = postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "a=1");
    req.timeoutMs = 1000;
    QElapsedTimer clock;
    clock.start();
    const HttpResponse r = httpSend(req);
    const qint64 took = clock.elapsed();

    EXPECT_FALSE(r.answered);
    EXPECT_EQ(r.errorText, QStringLiteral("The server did not answer in time"));
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_GT(server.bodyBytesSent(), 1);
    // The timer may run a little early, never long late.
    EXPECT_GE(took, 900);
    EXPECT_LT(took, 2500);
}

TEST_F(HttpTest, ACaptureSeesTheRequestAndNothingIsSent)
{
    LoopbackHttpServer server;
    std::vector<HttpRequest> seen;
    httpscript::capture([&](const HttpRequest& req) {
        seen.push_back(req);
        HttpResponse r;
        r.answered = true;
        r.status = 201;
        r.body = "captured";
        return r;
    });
    const HttpResponse r = httpSend(postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "x=1"));

    EXPECT_TRUE(server.received().empty());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].url.path(), QStringLiteral("/Feedback.php"));
    EXPECT_EQ(seen[0].body, "x=1");
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.text(), QStringLiteral("captured"));

    httpscript::clear();
    httpSend(postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "x=2"));
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received().front().body, "x=2");
}

}  // namespace
