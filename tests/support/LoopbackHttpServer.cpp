/*
 * Serves HTTP on the loopback address for tests. Each accepted socket gets its own byte buffer in
 * m_buffers. onReadyRead appends to that buffer until a whole request (head plus Content-Length
 * body) has arrived, records it in m_received and then answers it. The flags set beforehand choose
 * the answer: silent, raw bytes, an endless body, or one framed reply that closes the connection.
 */
#include "support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>

QByteArray LoopbackHttpServer::Received::header(const QByteArray& name) const
{
    // Scans in arrival order, so a header sent twice yields its first value.
    for (const auto& [n, v] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

LoopbackHttpServer::LoopbackHttpServer() : m_server(new QTcpServer(this))
{
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
        // Takes every pending connection, since one signal may stand for several.
        while (QTcpSocket* s = m_server->nextPendingConnection()) {
            m_buffers.insert(s, {});
            QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadyRead(s); });
            QObject::connect(s, &QTcpSocket::disconnected, this, [this, s] {
                // deleteLater is used because the socket is still emitting this signal when the
                // lambda runs.
                m_buffers.remove(s);
                s->deleteLater();
            });
        }
    });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

quint16 LoopbackHttpServer::port() const { return m_server->serverPort(); }

QString LoopbackHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void LoopbackHttpServer::setAnswer(int status, const QByteArray& body, const QByteArray& contentType)
{
    m_status = status;
    m_body = body;
    m_contentType = contentType;
}

quint16 LoopbackHttpServer::closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no free port on 127.0.0.1");
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LoopbackHttpServer::onReadyRead(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // The request head ends at the first blank line; until it has come, the bytes wait in the
    // buffer for the next readyRead.
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Received r;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // For example, "POST /Feedback.php HTTP/1.1" gives method POST and target /Feedback.php;
    // missing parts come out empty.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    r.method = requestLine.value(0);
    r.target = requestLine.value(1);
    qsizetype length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        r.headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        if (r.headers.back().first.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = r.headers.back().second.toLongLong();
    }
    // For example, a head ending at 100 with Content-Length 9 needs at least 100 + 4 + 9 = 113
    // bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return;  // the rest of the body is still on its way
    r.body = buffer.mid(headerEnd + 4, length);
    m_received.push_back(std::move(r));
    buffer.clear();
    // The request is already recorded here, so silent, raw and endless servers all show it in
    // received().
    if (m_silent)
        return;

    if (!m_raw.isEmpty()) {
        socket->write(m_raw);
        socket->disconnectFromHost();
        return;
    }
    const QByteArray reason = m_status >= 200 && m_status < 300 ? "OK" : "Error";
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(m_status) + " " + reason + "\r\n";
    answer += "Content-Type: " + m_contentType + "\r\n";
    if (m_endless) {
        // No length: the answer would end only when the connection closes, which it never does.
        socket->write(answer + "Connection: close\r\n\r\n");
        sendEndlessly(socket);
        return;
    }
    answer += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    answer += m_body;
    socket->write(answer);
    m_bodyBytesSent += m_body.size();
    socket->disconnectFromHost();
}

void LoopbackHttpServer::sendEndlessly(QTcpSocket* socket)
{
    // Writes one copy of the body, and does nothing once the socket is no longer connected.
    auto once = [this, socket] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->write(m_body);
        m_bodyBytesSent += m_body.size();
    };
    once();
    if (m_pauseMs > 0) {
        auto* timer = new QTimer(socket);
        // The timer is the socket's child, so it goes away with the socket's deferred deletion and
        // stops writing then.
        QObject::connect(timer, &QTimer::timeout, socket, once);
        timer->start(m_pauseMs);
    } else {
        // Without a pause, the next copy is queued only once the last one has been handed over
        // completely.
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, once] {
            if (socket->bytesToWrite() == 0)
                once();
        });
    }
}
