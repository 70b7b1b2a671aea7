#pragma once
// One HTTP request at a time, synchronous from the caller's view: the call returns when the
// server has answered, the connection failed or the time allowed ran out. While it waits, the
// program's own network and timer events go on, but no key or click reaches a window, so the
// window that sent the request cannot be used twice meanwhile.
//
// Tests either put a capture in front (nothing is sent; the capture sees the request and gives
// the answer), or send for real to a server of their own on the loopback address.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <utility>
#include <vector>

namespace rt {

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The whole exchange, from connecting to the last byte of the answer read, ends within this.
    int timeoutMs = 30000;
    // No more of the answer's body is read than this; a longer answer ends the exchange once
    // this much has come, and the rest is never read.
    qint64 maxAnswerBytes = 64 * 1024;
};

struct HttpResponse {
    // False when no answer came: the server could not be reached, the connection broke, or the
    // time ran out. errorText then says which.
    bool answered = false;
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    // The answer went on past maxAnswerBytes: body holds its beginning only.
    bool truncated = false;
    QString errorText;

    // An answer with a 2xx status.
    bool succeeded() const { return answered && status >= 200 && status < 300; }
    // The body as text, in the character set the answer names (UTF-8 when it names none).
    QString text() const;
};

// Sends the request and waits for its outcome. Never throws for a network failure; the
// outcome is in the response.
HttpResponse httpSend(const HttpRequest& request);

// A value encoded for an application/x-www-form-urlencoded body: letters, digits and "*-._"
// stay, a blank becomes "+", everything else (UTF-8 bytes) becomes %XX. So "&", "=", "+" and
// "%" in a value can never start another field or change one.
QByteArray formEncode(const QString& value);

namespace httpscript {
// While a capture is set, httpSend sends nothing: it hands the request to the capture and
// returns its answer.
void capture(std::function<HttpResponse(const HttpRequest&)> handler);
void clear();
}  // namespace httpscript

}  // namespace rt
