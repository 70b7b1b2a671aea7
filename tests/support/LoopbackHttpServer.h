#pragma once
// A small HTTP server for tests, on 127.0.0.1 only and a port the system picks: it records
// every request it receives and answers each with the status and body set for it. It serves
// from the test's own event loop, so a request sent synchronously (with a local event loop)
// is answered while the sender waits.
//
//   LoopbackHttpServer server;
//   server.setAnswer(200, "Thank you");
//   ... send to server.baseUrl() + "/Feedback.php" ...
//   server.received().front().body
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <utility>
#include <vector>

class QTcpServer;
class QTcpSocket;

class LoopbackHttpServer : public QObject {
public:
    struct Received {
        QByteArray method;
        QByteArray target;  // the path (and query) of the request line
        std::vector<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The first header of that name (case-insensitive); empty when there is none.
        QByteArray header(const QByteArray& name) const;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    void setAnswer(int status, const QByteArray& body, const QByteArray& contentType = "text/plain; charset=utf-8");
    // Answers with these bytes exactly, status line and headers included, and closes the
    // connection (empty: the status and body set above, framed by a length).
    void setRawAnswer(const QByteArray& raw) { m_raw = raw; }
    // A silent server records the request but never answers it.
    void setSilent(bool silent) { m_silent = silent; }
    // An endless server answers with the status and headers and then sends the body over and
    // over without ever ending the answer: again each time the last copy has gone out, or, with a
    // pause, once per pause.
    void setEndless(bool endless, int pauseMs = 0)
    {
        m_endless = endless;
        m_pauseMs = pauseMs;
    }
    // Bytes of answer bodies written so far.
    qint64 bodyBytesSent() const { return m_bodyBytesSent; }
    const std::vector<Received>& received() const { return m_received; }

    // A port on the loopback address where nothing listens (a server that is down).
    static quint16 closedPort();

private:
    void onReadyRead(QTcpSocket* socket);

    QTcpServer* m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    std::vector<Received> m_received;
    void sendEndlessly(QTcpSocket* socket);

    bool m_silent = false;
    QByteArray m_raw;
    bool m_endless = false;
    int m_pauseMs = 0;
    qint64 m_bodyBytesSent = 0;
    int m_status = 200;
    QByteArray m_body = "OK";
    QByteArray m_contentType = "text/plain; charset=utf-8";
};
