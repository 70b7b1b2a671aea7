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
    // A silent server records the request but never answers it.
    void setSilent(bool silent) { m_silent = silent; }
    const std::vector<Received>& received() const { return m_received; }

    // A port on the loopback address where nothing listens (a server that is down).
    static quint16 closedPort();

private:
    void onReadyRead(QTcpSocket* socket);

    QTcpServer* m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    std::vector<Received> m_received;
    bool m_silent = false;
    int m_status = 200;
    QByteArray m_body = "OK";
    QByteArray m_contentType = "text/plain; charset=utf-8";
};
