// Synchronous HTTP: form encoding, a real request to a server of the test's own on the
// loopback address, the outcomes a caller must tell apart, and the capture that sends nothing.
#include "runtime/Http.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace rt;

namespace {

// Builds a form-encoded POST with a 10-second limit; tests that need a shorter limit or a
// different answer bound change fields on the returned copy before sending it.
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
    // Removes any capture installed with httpscript::capture, so a test that fails before clearing
    // its own cannot keep later tests from sending for real.
    void TearDown() override { httpscript::clear(); }
};

// Letters, digits and "-._*" pass through, a space becomes "+", and '&', '=', '@', '%', '+', CR
// and LF become upper-case %XX escapes, so no value can end its field or start a new one; "é" goes
// as its two UTF-8 bytes, C3 A9, and an empty value encodes to nothing.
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
    // "me@x" encodes to "me%40x" and "a&b=c" to "a%26b%3Dc", so the server must see exactly the
    // body checked below, with the empty XML field kept as "XML=".
    const QByteArray body = "XML=&from=" + formEncode(QStringLiteral("me@x")) + "&body=" + formEncode(QStringLiteral("a&b=c"));

    const HttpResponse r = httpSend(postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), body));

    // ASSERT rather than EXPECT, so front() below never runs on an empty list.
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
    // With a charset the body is decoded in it, so byte E9 under ISO-8859-1 becomes "é"; with no
    // charset the UTF-8 bytes still decode as UTF-8; HTML text comes back as it was sent.
    const Case cases[] = {
        {"caf\xc3\xa9", "text/plain; charset=utf-8", QStringLiteral("caf\u00e9")},
        {"caf\xc3\xa9", "text/plain", QStringLiteral("caf\u00e9")},
        {"caf\xe9", "text/plain; charset=ISO-8859-1", QStringLiteral("caf\u00e9")},
        {"<b>bold</b>", "text/html", QStringLiteral("<b>bold</b>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType.toStdString());
        // One server serves every case, and each setAnswer replaces the previous answer before the
        // next request.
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
    // A 500 has answered true and succeeded() false, and the server's text is still readable, so a
    // caller can show the server's own reason.
    const HttpResponse r = httpSend(postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "a=1"));
    EXPECT_TRUE(r.answered);
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.text(), QStringLiteral("mail server unavailable"));
}

TEST_F(HttpTest, NoServerAndNoAddressGiveNoAnswerAndSayWhy)
{
    // A loopback port with no server, an empty URL and an unparseable one must all give answered
    // false, status 0 and a non-empty errorText.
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
    // One received request shows that the connection and the send worked, so the failure is the
    // silence alone and not a refused connection.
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
    // With cap 1000, sizes 999 and 1000 come back whole and untruncated; only 1001 and 5 MiB are
    // cut to their first 1000 bytes.
    for (const Case c : {Case{cap - 1, false}, Case{cap, false}, Case{cap + 1, true}, Case{5 * 1024 * 1024, true}}) {
        SCOPED_TRACE(c.size);
        QByteArray answer(c.size, 'a');
        // A digit every 7 bytes (0 at i=0, 7 at i=7, 4 at i=14) makes a shifted or repeated slice
        // differ from answer.left(cap), which a run of 'a' alone would not.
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
    // The server repeats its 16 KiB answer body without end, so the body's end never comes and
    // only the bound can stop the read.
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
    // The body is exactly the bound, not a whole number of the server's 16 KiB pieces, and
    // bodyBytesSent above the bound shows the server offered more than was kept.
    EXPECT_EQ(r.body, QByteArray(bound, 'x'));
    EXPECT_GT(server.bodyBytesSent(), bound);
    // Long before the time allowed (10 s here): the answer's end is not waited for.
    EXPECT_LT(took, 5000);
}

TEST_F(HttpTest, AnAnswerThatTricklesOnForeverEndsAtTheTimeLimit)
{
    LoopbackHttpServer server;
    // Bytes of the body keep arriving but never enough to reach the bound, so only the 1000 ms
    // limit set below can end the request.
    server.setEndless(true, 20);
    server.setAnswer(200, "x");
    HttpRequest req = postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "a=1");
    req.timeoutMs = 1000;
    QElapsedTimer clock;
    clock.start();
    const HttpResponse r = httpSend(req);
    const qint64 took = clock.elapsed();

    // Unlike a cut at the bound, running out of time is no answer at all: status and body are
    // dropped, even though more than one body byte was sent.
    EXPECT_FALSE(r.answered);
    EXPECT_EQ(r.errorText, QStringLiteral("The server did not answer in time"));
    EXPECT_TRUE(r.body.isEmpty());
    EXPECT_GT(server.bodyBytesSent(), 1);
    // The timer may run a little early, never long late.
    EXPECT_GE(took, 900);
    EXPECT_LT(took, 2500);
}

TEST_F(HttpTest, TheAnswerIsReadWhateverFramingItComesIn)
{
    LoopbackHttpServer server;
    struct Case {
        const char* what;
        QByteArray raw;
        bool answered;
        int status;
        QByteArray body;
    };
    // Chunk sizes are hex and the ";x=1" extension is ignored; a 100 Continue is skipped for the
    // 201 after it; a 302 is returned, not followed; a body shorter than its Content-Length,
    // chunks cut off (0x50 = 80 bytes promised, 5 sent) and a non-HTTP reply count as no answer.
    const Case cases[] = {
        {"a length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", true, 200, "hello"},
        {"no length: up to the close", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nto the end", true, 200,
         "to the end"},
        {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n7;x=1\r\n, world\r\n0\r\n\r\n",
         true, 200, "hello, world"},
        {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
         true, 201, "ok"},
        {"a move elsewhere, not followed", "HTTP/1.1 302 Found\r\nLocation: http://elsewhere.test/\r\nContent-Length: 0\r\n\r\n",
         true, 302, ""},
        {"fewer bytes than the length", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort", false, 0, ""},
        {"chunks cut off", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n50\r\nshort", false, 0, ""},
        {"no HTTP at all", "220 mail.example.test ESMTP ready\r\n\r\n", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setRawAnswer(c.raw);
        const HttpResponse r = httpSend(postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "a=1"));
        EXPECT_EQ(r.answered, c.answered) << r.errorText.toStdString();
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_FALSE(r.truncated);
        // errorText is empty exactly when the request was answered, whatever the framing.
        EXPECT_EQ(r.errorText.isEmpty(), c.answered);
    }
    // Each request went as one POST with its length.
    ASSERT_EQ(server.received().size(), std::size(cases));
    // "a=1" is three bytes, and Host carries the loopback address with the server's port.
    EXPECT_EQ(server.received().front().header("Content-Length"), "3");
    EXPECT_EQ(server.received().front().header("Host"), QStringLiteral("127.0.0.1:%1").arg(server.port()).toLatin1());
}

// A server on a thread of its own that answers and then sends without end, as fast as the
// connection takes it, until the client goes: unlike a server on the test's own thread, it keeps
// sending while the request waits, as a real one does.
class FloodServer {
public:
    // Binding port 0 (sin_port zero from a{}) lets the system choose a free port, which
    // getsockname reads back; the thread starts only after m_port is set, and any failing step
    // throws before it exists.
    FloodServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_listen < 0 || ::bind(m_listen, (sockaddr*)&a, sizeof a) != 0 || ::listen(m_listen, 4) != 0 ||
            ::getsockname(m_listen, (sockaddr*)&a, &len) != 0)
            throw std::runtime_error("the flood server cannot listen on 127.0.0.1");
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // m_stop is set before the listening socket is shut down and closed, so the accept that then
    // fails ends serve() instead of waiting for another client, and join can return.
    ~FloodServer()
    {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/Feedback.php").arg(m_port); }
    // Connections ended so far, and the body bytes the last one took before the client went.
    int served() const { return m_served; }
    qint64 lastSent() const { return m_lastSent; }

private:
    // Serves one connection at a time: it reads the request, sends a head with no length and
    // "Connection: close" so the body runs until the close, then floods 64 KiB pieces until the
    // client goes, m_stop is set or 60 idle seconds pass.
    void serve()
    {
        const std::string chunk(64 * 1024, 'f');
        while (!m_stop) {
            const int c = ::accept(m_listen, nullptr, nullptr);
            if (c < 0)
                return;
            // The request: its head, then as many bytes as its length says.
            std::string in;
            char buf[4096];
            for (;;) {
                const size_t end = in.find("\r\n\r\n");
                const size_t at = in.find("Content-Length: ");
                // The request is complete once the head's blank line and Content-Length bytes
                // after it are in: with the head ending at index 60 and a length of 3, 67 bytes
                // are needed; only this exact spelling of the header is found.
                if (end != std::string::npos && at != std::string::npos &&
                    in.size() >= end + 4 + std::stoul(in.substr(at + 16)))
                    break;
                pollfd p{c, POLLIN, 0};
                // A 5-second wait with no data, an error or the client closing all end the read,
                // and the answer is sent anyway.
                const ssize_t n = ::poll(&p, 1, 5000) == 1 ? ::recv(c, buf, sizeof buf, 0) : -1;
                if (n <= 0)
                    break;
                in.append(buf, (size_t)n);
            }
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
            qint64 sent = 0;
            // MSG_NOSIGNAL makes a send to a closed connection fail with an error instead of
            // raising SIGPIPE, which would end the test process.
            if (::send(c, head.data(), head.size(), MSG_NOSIGNAL) > 0) {
                // Never more than a minute, whatever the client does.
                for (int rounds = 0; !m_stop && rounds < 60; ) {
                    pollfd p{c, POLLOUT, 0};
                    // Only a 1-second poll that finds no room counts as a round, so a client that
                    // stops reading but keeps the connection open ends the flood after 60 such
                    // polls.
                    if (::poll(&p, 1, 1000) == 0) {
                        ++rounds;
                        continue;
                    }
                    // MSG_DONTWAIT lets send take part of a piece or fail with EAGAIN rather than
                    // block; EAGAIN goes back to poll, and any other failure or a zero return
                    // means the client is gone.
                    const ssize_t n = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    if (n < 0 && errno == EAGAIN)
                        continue;
                    if (n <= 0)
                        break;
                    sent += n;
                }
            }
            ::close(c);
            // m_lastSent is stored before m_served is raised, so a test thread that sees served
            // reach its round reads this connection's count.
            m_lastSent = sent;
            ++m_served;
        }
    }

    int m_listen = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    // These three are atomic because the test thread reads or sets them while serve() runs on its
    // own thread.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_served{0};
    std::atomic<qint64> m_lastSent{0};
};

// The answer is cut at its bound and the connection closed there and then: the send does not
// wait for the server, and what the server goes on sending is not read.
TEST_F(HttpTest, AServerThatFloodsIsLeftAtTheBoundAtOnce)
{
    FloodServer server;
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        HttpRequest req = postTo(server.url(), "a=1");
        // The bound is exactly one of the server's 64 KiB pieces of 'f', so the whole body is
        // known.
        req.maxAnswerBytes = 64 * 1024;
        QElapsedTimer clock;
        clock.start();
        const HttpResponse r = httpSend(req);
        const qint64 took = clock.elapsed();
        ASSERT_TRUE(r.answered) << r.errorText.toStdString();
        EXPECT_TRUE(r.truncated);
        EXPECT_EQ(r.body, QByteArray(64 * 1024, 'f'));
        EXPECT_LT(took, 1000);
        // The server sees the connection end; what it got rid of is what the system's buffers
        // take, not the hundreds of megabytes a client that goes on reading takes.
        QElapsedTimer wait;
        wait.start();
        // m_served rises only after the server has closed the connection, so the test waits up to
        // 10 s for it before reading lastSent.
        while (server.served() < round && wait.elapsed() < 10000)
            QThread::msleep(5);
        ASSERT_EQ(server.served(), round);
        EXPECT_LT(server.lastSent(), 32LL * 1024 * 1024);
    }
}

TEST_F(HttpTest, ACaptureSeesTheRequestAndNothingIsSent)
{
    LoopbackHttpServer server;
    std::vector<HttpRequest> seen;
    // While a capture is set, httpSend hands the request to this function and returns its
    // response, and the server gets nothing.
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

    // After clear() requests go out again, and a single received request with body "x=2" shows
    // that the captured "x=1" never reached the server.
    httpscript::clear();
    httpSend(postTo(server.baseUrl() + QStringLiteral("/Feedback.php"), "x=2"));
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received().front().body, "x=2");
}

}  // namespace
