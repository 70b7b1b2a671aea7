#include "runtime/Http.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>

namespace rt {

namespace {

std::function<HttpResponse(const HttpRequest&)>& captureHandler()
{
    static std::function<HttpResponse(const HttpRequest&)> handler;
    return handler;
}

// The charset parameter of a Content-Type value, lower case; empty when it names none.
QByteArray charsetOf(const QByteArray& contentType)
{
    for (QByteArray part : contentType.split(';')) {
        part = part.trimmed();
        if (part.toLower().startsWith("charset=")) {
            QByteArray cs = part.mid(8).trimmed();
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

HttpResponse httpSend(const HttpRequest& request)
{
    if (captureHandler())
        return captureHandler()(request);

    HttpResponse response;
    if (!request.url.isValid() || request.url.host().isEmpty()) {
        response.errorText = QStringLiteral("The address '%1' is not a valid web address").arg(request.url.toString());
        return response;
    }

    QNetworkAccessManager manager;
    QNetworkRequest req(request.url);
    for (const auto& [name, value] : request.headers)
        req.setRawHeader(name, value);
    // An answer that sends the request elsewhere is reported as it is, not followed.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QPointer<QNetworkReply> reply = manager.sendCustomRequest(req, request.method, request.body);
    const qint64 cap = std::max<qint64>(0, request.maxAnswerBytes);
    // What the network layer holds for us stays bounded too: it stops reading from the server
    // until the body is taken from it.
    reply->setReadBufferSize(std::max<qint64>(cap + 1, 16 * 1024));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    bool capped = false;
    QByteArray body;
    // One byte past the cap is read to know that the answer goes on.
    auto take = [&] {
        if (reply && !capped)
            body += reply->read(cap + 1 - body.size());
        if (body.size() > cap) {
            capped = true;
            body.truncate((qsizetype)cap);
        }
    };
    auto stop = [&] {
        if (reply && !reply->isFinished())
            reply->abort();
        loop.quit();
    };
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // An answer that keeps coming fast can hold back the timer's turn: the clock is read here too.
        if (clock.elapsed() >= request.timeoutMs) {
            timedOut = true;
            stop();
            return;
        }
        take();
        if (capped)
            stop();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        stop();
    });
    if (!reply->isFinished()) {
        timer.start(std::max(1, request.timeoutMs));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();

    if (!reply) {
        response.errorText = QStringLiteral("The request was lost");
        return response;
    }
    if (!timedOut && !capped)
        take();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (timedOut) {
        response.errorText = QStringLiteral("The server did not answer in time");
    } else if (status.isValid()) {
        // An HTTP error status is still an answer: the caller decides what it means.
        response.answered = true;
        response.status = status.toInt();
        response.contentType = reply->rawHeader("Content-Type");
        response.body = body;
        response.truncated = capped;
    } else {
        response.errorText = reply->errorString();
    }
    // The reply goes with the manager.
    return response;
}

namespace httpscript {
void capture(std::function<HttpResponse(const HttpRequest&)> handler) { captureHandler() = std::move(handler); }
void clear() { captureHandler() = nullptr; }
}  // namespace httpscript

}  // namespace rt
