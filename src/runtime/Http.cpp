/*
 * Sends one HTTP/1.1 request over a plain or TLS socket and reads the answer on the caller's
 * thread, inside a local event loop that lets no user input through. httpSend first hands the
 * request to the capture when one is set; otherwise it checks the address and runs an Exchange.
 * The Exchange writes the request once connected (or encrypted), then passes socket data through
 * take into readHead and readBody, and every path ends in finish or fail, which set m_done and
 * quit the loop. The response is filled in place, and a failure discards any partial answer.
 */
#include "runtime/Http.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSslSocket>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace rt {

namespace {

std::function<HttpResponse(const HttpRequest&)>& captureHandler()
{
    // A function-local static holds the capture; an empty function means no capture is set.
    static std::function<HttpResponse(const HttpRequest&)> handler;
    return handler;
}

// The charset parameter of a Content-Type value, lower case; empty when it names none.
QByteArray charsetOf(const QByteArray& contentType)
{
    // Example: "text/html; Charset=\"ISO-8859-1\"" gives "iso-8859-1"; the prefix match ignores
    // case and mid(8) skips the eight characters of "charset=".
    for (QByteArray part : contentType.split(';')) {
        part = part.trimmed();
        if (part.toLower().startsWith("charset=")) {
            QByteArray cs = part.mid(8).trimmed();
            // The size check keeps a lone quote from being stripped to a negative length.
            if (cs.size() >= 2 && cs.startsWith('"') && cs.endsWith('"'))
                cs = cs.mid(1, cs.size() - 2);
            return cs.toLower();
        }
    }
    return {};
}

}  // namespace

QString HttpResponse::text() const
{
    const QByteArray cs = charsetOf(contentType);
    // A charset QStringDecoder does not know falls through to UTF-8, as does no charset at all.
    if (!cs.isEmpty() && cs != "utf-8" && cs != "utf8") {
        QStringDecoder decoder(cs.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

QByteArray formEncode(const QString& value)
{
    QByteArray out;
    const QByteArray utf8 = value.toUtf8();
    out.reserve(utf8.size());
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : utf8) {
        // Going through unsigned char keeps bytes from 0x80 up positive, so c >> 4 is always
        // 0..15; "é" (UTF-8 C3 A9) becomes "%C3%A9".
        const auto c = (unsigned char)ch;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
            c == '.' || c == '_') {
            out.append((char)c);
        } else if (c == ' ') {
            out.append('+');
        } else {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 0xF]);
        }
    }
    return out;
}

namespace {

// One exchange on a socket of our own, on the caller's thread: closing it ends everything at
// once, and the socket never holds more than one piece of the answer that we have not taken.
// (A request handed to a separate network thread goes on reading there after it is cancelled,
// and taking that thread down waits for it.)
class Exchange {
public:
    Exchange(const HttpRequest& request, HttpResponse& response) : m_request(request), m_response(response)
    {
        // A negative limit counts as 0, so any non-empty body is then cut at once and marked
        // truncated.
        m_cap = std::max<qint64>(0, request.maxAnswerBytes);
    }

    void run()
    {
        const QUrl& url = m_request.url;
        const QString scheme = url.scheme().toLower();
        const bool secure = scheme == QLatin1String("https");
        if (scheme != QLatin1String("http") && !secure) {
            m_response.errorText = QStringLiteral("The address '%1' is not a web address").arg(url.toString());
            return;
        }
        if (secure && !QSslSocket::supportsSsl()) {
            m_response.errorText = QStringLiteral("Secure connections are not available on this system");
            return;
        }
        m_clock.start();
        QSslSocket* tls = secure ? new QSslSocket : nullptr;
        m_socket.reset(tls ? tls : new QTcpSocket);
        // The socket buffers at most one piece, so a fast server is held back until take reads it.
        m_socket->setReadBufferSize(kPiece);
        // url.port returns the given default only when the address names no port.
        const quint16 port = (quint16)url.port(secure ? 443 : 80);

        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        // Using m_loop as the context object ties every connection to the lifetime of this
        // Exchange.
        QObject::connect(&timer, &QTimer::timeout, &m_loop, [this] { fail(kTooLate); });
        QObject::connect(m_socket.get(), &QAbstractSocket::readyRead, &m_loop, [this] { take(); });
        QObject::connect(m_socket.get(), &QAbstractSocket::disconnected, &m_loop, [this] { closedByServer(); });
        QObject::connect(m_socket.get(), &QAbstractSocket::errorOccurred, &m_loop,
                         [this](QAbstractSocket::SocketError e) {
                             if (e == QAbstractSocket::RemoteHostClosedError)
                                 closedByServer();
                             else
                                 fail(m_socket->errorString());
                         });
        if (tls) {
            QObject::connect(tls, &QSslSocket::encrypted, &m_loop, [this] { sendRequest(); });
            tls->connectToHostEncrypted(url.host(), port);
        } else {
            QObject::connect(m_socket.get(), &QAbstractSocket::connected, &m_loop, [this] { sendRequest(); });
            m_socket->connectToHost(url.host(), port);
        }
        // Connecting can already fail synchronously and call fail; the loop is then not entered at
        // all.
        if (!m_done) {
            // A zero or negative timeout still arms the timer, at one millisecond.
            timer.start(std::max(1, m_request.timeoutMs));
            m_loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        timer.stop();
        // Handlers are cut loose before abort, so its disconnect and error signals cannot reach
        // fail or closedByServer.
        m_socket->disconnect();
        m_socket->abort();
    }

private:
    // What the socket may hold for us, and the most an answer's head may take.
    static constexpr qint64 kPiece = 16 * 1024;
    static inline const QString kTooLate = QStringLiteral("The server did not answer in time");
    static inline const QString kNotUnderstood = QStringLiteral("The server's answer was not understood");
    static constexpr qsizetype kMaxHead = 64 * 1024;

    enum class Body { UntilClose, Length, Chunked };
    enum class Chunk { Size, Data, DataEnd, Trailer };

    void sendRequest()
    {
        const QUrl& url = m_request.url;
        QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (url.hasQuery())
            target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
        // An IPv6 host is bracketed, and the port is added only when the address names one.
        if (host.contains(':'))
            host = '[' + host + ']';
        if (url.port() != -1)
            host += ':' + QByteArray::number(url.port());
        QByteArray head = m_request.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
        for (const auto& [name, value] : m_request.headers) {
            const QByteArray lower = name.toLower();
            // These four headers are always written by the code itself below; the caller's copies
            // are dropped so none appears twice.
            if (lower == "host" || lower == "content-length" || lower == "connection" || lower == "transfer-encoding")
                continue;
            head += name + ": " + value + "\r\n";
        }
        // Connection: close lets the server end the body by closing, which the UntilClose case
        // relies on.
        head += "Content-Length: " + QByteArray::number(m_request.body.size()) + "\r\nConnection: close\r\n\r\n";
        m_socket->write(head + m_request.body);
    }

    // Reads what the socket holds, a piece at a time, as far as the answer needs it.
    void take()
    {
        while (!m_done && m_socket->bytesAvailable() > 0) {
            // An answer that keeps coming fast can hold back the timer's turn.
            if (m_clock.elapsed() >= m_request.timeoutMs) {
                fail(kTooLate);
                return;
            }
            m_in += m_socket->read(kPiece);
            if (!m_headRead)
                readHead();
            if (m_headRead && !m_done)
                readBody();
        }
    }

    void readHead()
    {
        // Until the blank line arrives nothing is parsed; more than kMaxHead bytes without one
        // fails the exchange.
        const qsizetype end = m_in.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_in.size() > kMaxHead)
                fail(kNotUnderstood);
            return;
        }
        const QList<QByteArray> lines = m_in.left(end).split('\n');
        m_in.remove(0, end + 4);
        const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
        bool ok = false;
        // "HTTP/1.1 200 OK" splits into three fields; the second must be a number from 100 to 999.
        const int status = statusLine.value(1).toInt(&ok);
        if (!statusLine.value(0).startsWith("HTTP/") || !ok || status < 100 || status > 999) {
            fail(kNotUnderstood);
            return;
        }
        // A 1xx head is dropped and the next one is looked for in what remains; if it has not come
        // yet, a later take finds it.
        if (status >= 100 && status < 200) {
            // An interim answer; the real one follows.
            readHead();
            return;
        }
        m_response.status = status;
        m_headRead = true;
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            // The first Content-Type wins; chunked overrides any Content-Length, and a
            // Content-Length after chunked is ignored.
            if (name == "content-type" && m_response.contentType.isEmpty()) {
                m_response.contentType = value;
            } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
                m_body = Body::Chunked;
            } else if (name == "content-length" && m_body != Body::Chunked) {
                m_body = Body::Length;
                m_left = value.toLongLong(&ok);
                if (!ok || m_left < 0) {
                    fail(kNotUnderstood);
                    return;
                }
            }
        }
        // These answers have no body, so the exchange ends as soon as the head is read.
        if (status == 204 || status == 304 || (m_body == Body::Length && m_left == 0))
            finish();
    }

    void readBody()
    {
        // Without a length or chunking, everything is kept until the server closes.
        switch (m_body) {
        case Body::UntilClose:
            keep(m_in);
            m_in.clear();
            return;
        case Body::Length: {
            // Bytes past the declared length stay in m_in and are never kept.
            const qint64 n = std::min<qint64>(m_left, m_in.size());
            keep(m_in.left((qsizetype)n));
            m_in.remove(0, (qsizetype)n);
            m_left -= n;
            if (!m_done && m_left == 0)
                finish();
            return;
        }
        case Body::Chunked:
            readChunks();
            return;
        }
    }

    // Example: "5\r\nhello\r\n0\r\n\r\n": Size reads 5, Data keeps "hello", DataEnd consumes the
    // empty line after it, Size reads 0 and moves to Trailer, and the blank line ends the answer;
    // non-empty trailer lines are skipped.
    void readChunks()
    {
        while (!m_done) {
            if (m_chunk == Chunk::Data) {
                const qint64 n = std::min<qint64>(m_left, m_in.size());
                keep(m_in.left((qsizetype)n));
                m_in.remove(0, (qsizetype)n);
                m_left -= n;
                if (m_left > 0 || m_done)
                    return;
                m_chunk = Chunk::DataEnd;
                continue;
            }
            const qsizetype eol = m_in.indexOf("\r\n");
            if (eol < 0) {
                if (m_in.size() > kMaxHead)
                    fail(kNotUnderstood);
                return;
            }
            const QByteArray line = m_in.left(eol);
            m_in.remove(0, eol + 2);
            if (m_chunk == Chunk::DataEnd) {
                m_chunk = Chunk::Size;
            } else if (m_chunk == Chunk::Size) {
                bool ok = false;
                // Chunk extensions after ";" are dropped and the size is read as hexadecimal.
                m_left = line.split(';').value(0).trimmed().toLongLong(&ok, 16);
                if (!ok || m_left < 0) {
                    fail(kNotUnderstood);
                    return;
                }
                m_chunk = m_left == 0 ? Chunk::Trailer : Chunk::Data;
            } else if (line.isEmpty()) {
                finish();
            }
        }
    }

    // The answer's body up to the cap; one byte past it says the answer goes on, and ends it.
    void keep(const QByteArray& bytes)
    {
        // At most cap + 1 bytes are ever held: with cap 10, body 8 and 5 new bytes, 3 are taken,
        // 11 exceeds 10, so the body is cut to 10, marked truncated and finished.
        m_response.body += bytes.left((qsizetype)std::min<qint64>(bytes.size(), m_cap + 1 - m_response.body.size()));
        if (m_response.body.size() > m_cap) {
            m_response.body.truncate((qsizetype)m_cap);
            m_response.truncated = true;
            finish();
        }
    }

    // Bytes can still be buffered when the close arrives, so they are read before judging the
    // outcome.
    void closedByServer()
    {
        if (m_done)
            return;
        take();
        if (m_done)
            return;
        // Only an answer without length or chunking ends normally by the connection closing.
        if (m_headRead && m_body == Body::UntilClose)
            finish();
        else
            fail(m_headRead ? QStringLiteral("The connection closed before the answer was complete")
                            : QStringLiteral("The connection closed without an answer"));
    }

    void finish()
    {
        m_done = true;
        m_response.answered = true;
        m_loop.quit();
    }

    void fail(const QString& why)
    {
        // The first outcome stands; a later timeout or socket error after finish changes nothing.
        if (m_done)
            return;
        // A partial answer is no answer.
        m_done = true;
        // Status, headers and body gathered so far are wiped, leaving answered false.
        m_response = HttpResponse{};
        m_response.errorText = why;
        m_loop.quit();
    }

    // Both references outlive the Exchange, which exists only as a temporary inside httpSend.
    const HttpRequest& m_request;
    HttpResponse& m_response;
    qint64 m_cap = 0;
    std::unique_ptr<QTcpSocket> m_socket;
    QEventLoop m_loop;
    QElapsedTimer m_clock;
    QByteArray m_in;
    bool m_headRead = false;
    bool m_done = false;
    Body m_body = Body::UntilClose;
    Chunk m_chunk = Chunk::Size;
    qint64 m_left = 0;
};

}  // namespace

// The capture is consulted before any address check, so it sees invalid addresses too.
HttpResponse httpSend(const HttpRequest& request)
{
    if (captureHandler())
        return captureHandler()(request);

    HttpResponse response;
    // An address without a host, such as "http:", is refused before any socket is made.
    if (!request.url.isValid() || request.url.host().isEmpty()) {
        response.errorText = QStringLiteral("The address '%1' is not a valid web address").arg(request.url.toString());
        return response;
    }
    Exchange(request, response).run();
    return response;
}

namespace httpscript {
// The handler replaces any earlier capture; clear empties it so requests go out for real.
void capture(std::function<HttpResponse(const HttpRequest&)> handler) { captureHandler() = std::move(handler); }
void clear() { captureHandler() = nullptr; }
}  // namespace httpscript

}  // namespace rt
