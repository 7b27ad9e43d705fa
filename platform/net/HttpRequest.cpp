#include "platform/net/HttpRequest.h"

#include "platform/text/Windows1252.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace net {

namespace {

// The body of a request sent once. The transport reads it through this
// device, which hands each byte out once and cannot be rewound after the
// first read: a transport that would send the request again on a new
// connection (it does when one closes before an answer) fails instead.
class OnceDevice final : public QIODevice
{
public:
    explicit OnceDevice(QByteArray data) : m_data(std::move(data))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_taken; }
    bool atEnd() const override { return m_taken >= m_data.size(); }
    bool reset() override { return m_taken == 0; }
    qint64 taken() const { return m_taken; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_data.size() - m_taken);
        if (n <= 0)
            return maxSize > 0 ? -1 : 0;
        std::memcpy(data, m_data.constData() + m_taken, size_t(n));
        m_taken += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_data;
    qint64 m_taken = 0;
};

} // namespace

struct HttpRequest::Private
{
    QNetworkAccessManager manager;
    QByteArray method;
    QUrl url;
    bool opened = false;
    HeaderList headers;
    std::chrono::milliseconds timeout{60000};
    std::chrono::milliseconds idleTimeout{0};
    RedirectRule redirectRule = RedirectRule::NoLessSafe;
    qint64 maximumSize = 0;
    QIODevice* device = nullptr;
    bool allowUserInput = false;
    bool sendOnce = false;
    std::function<void()> finishedHandler;

    // The exchange in progress.
    QPointer<QNetworkReply> reply;
    QPointer<OnceDevice> onceBody;
    // Some of the body went out (or was handed to the transport, for a
    // body sent once); the whole request went out.
    bool bodyBegun = false;
    bool requestOut = false;

    // The outcome.
    Failure failure = Failure::None;
    QString errorString;
    int status = 0;
    QByteArray statusText;
    HeaderList responseHeaders;
    QByteArray body;
    qint64 received = 0;
    QUrl finalUrl;

    void clearAnswer()
    {
        failure = Failure::None;
        errorString.clear();
        status = 0;
        statusText.clear();
        responseHeaders.clear();
        body.clear();
        received = 0;
        finalUrl = QUrl();
        bodyBegun = false;
        requestOut = false;
    }

    // Stops the exchange with a failure of our own; the first one stays.
    void stop(Failure why, const QString& text)
    {
        if (failure == Failure::None) {
            failure = why;
            errorString = text;
        }
        if (reply)
            reply->abort();
    }

    void readAvailable()
    {
        if (!reply || failure != Failure::None)
            return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (maximumSize > 0 && received > maximumSize) {
            stop(Failure::TooLarge, QStringLiteral("answer larger than %1 bytes").arg(maximumSize));
            return;
        }
        if (device) {
            if (device->write(chunk) != chunk.size())
                stop(Failure::Write, device->errorString());
        } else {
            body += chunk;
        }
    }

    // The outcome of the ended reply: what failed, or the answer's status
    // and headers (a failed exchange keeps no body).
    void settle(QNetworkReply* reply)
    {
        readAvailable();
        if (onceBody && onceBody->taken() > 0)
            bodyBegun = true;
        if (failure == Failure::None && reply->error() != QNetworkReply::NoError) {
            const auto error = reply->error();
            const bool answerBegun = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
            const int answerStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // A 307 or 308 on a body sent once: the transport ends it before
            // asking, as it cannot send the body again. A redirect not
            // followed, like those refused in send().
            const bool redirectNotFollowed =
                error == QNetworkReply::ContentReSendError && answerStatus >= 300 && answerStatus < 400;
            // Nothing reached the server unless the request went out; a
            // request sent once fails to be sent again only after it went out.
            Failure why = Failure::Connection;
            if (answerBegun)
                why = Failure::CutShort;
            else if (requestOut || bodyBegun || error == QNetworkReply::ContentReSendError)
                why = Failure::NoAnswer;
            if (error == QNetworkReply::SslHandshakeFailedError)
                why = Failure::Tls;
            // open() takes only http and https, so an unknown scheme can only
            // come from a redirect, which Qt refuses before asking us.
            else if (error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError
                     || error == QNetworkReply::ProtocolUnknownError || redirectNotFollowed)
                why = Failure::InsecureRedirect;
            else if (error == QNetworkReply::OperationCanceledError)
                why = Failure::Cancelled;
            // An error status (content and server error ranges) is still an
            // answer; a transport error after the status line is not.
            const int code = int(error);
            const bool serverAnswer = answerBegun && !redirectNotFollowed
                                      && ((code >= 201 && code <= 299) || (code >= 401 && code <= 499));
            if (!serverAnswer) {
                failure = why;
                if (redirectNotFollowed)
                    status = answerStatus;
                errorString = reply->errorString();
                if (why == Failure::NoAnswer)
                    errorString = QStringLiteral("connection closed without an answer (%1)").arg(errorString);
                else if (why == Failure::CutShort)
                    errorString = QStringLiteral("answer cut short (%1)").arg(errorString);
            }
        }
        if (failure == Failure::None) {
            status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
            responseHeaders = reply->rawHeaderPairs();
            finalUrl = reply->url();
        } else {
            body.clear();
        }
    }

    bool redirectAllowed(const QUrl& from, const QUrl& to) const
    {
        if (redirectRule == RedirectRule::None)
            return false;
        const QString target = to.scheme().toLower();
        if (target == QLatin1String("https"))
            return isWebAddress(to, true);
        if (target != QLatin1String("http") || redirectRule == RedirectRule::HttpsOnly)
            return false;
        return from.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
            && isWebAddress(to, false);
    }
};

HttpRequest::HttpRequest() : d(std::make_unique<Private>()) {}

HttpRequest::~HttpRequest()
{
    if (d->reply)
        d->reply->abort();
}

bool HttpRequest::open(const QByteArray& method, const QString& url)
{
    d->clearAnswer();
    d->headers.clear();
    d->method = method.toUpper();
    d->url = QUrl(url, QUrl::StrictMode);
    d->opened = isWebAddress(d->url, false) && !d->method.isEmpty();
    if (!d->opened) {
        d->failure = Failure::InvalidAddress;
        d->errorString = QStringLiteral("not a web address: %1").arg(url);
    }
    return d->opened;
}

void HttpRequest::setRequestHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& header : d->headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    d->headers.append({name, value});
}

void HttpRequest::setTimeout(std::chrono::milliseconds timeout) { d->timeout = timeout; }
void HttpRequest::setIdleTimeout(std::chrono::milliseconds timeout) { d->idleTimeout = timeout; }
void HttpRequest::setRedirectRule(RedirectRule rule) { d->redirectRule = rule; }
void HttpRequest::setMaximumResponseSize(qint64 bytes) { d->maximumSize = bytes; }
void HttpRequest::setResponseDevice(QIODevice* device) { d->device = device; }
void HttpRequest::setAllowUserInput(bool allow) { d->allowUserInput = allow; }
void HttpRequest::setSendOnce(bool once) { d->sendOnce = once; }
void HttpRequest::setFinishedHandler(std::function<void()> handler) { d->finishedHandler = std::move(handler); }

bool HttpRequest::send(const QByteArray& body)
{
    if (!d->opened)
        return false;
    d->clearAnswer();

    QNetworkRequest request(d->url);
    // Redirects are checked one by one below; TLS errors are never ignored.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    for (const auto& [name, value] : std::as_const(d->headers)) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            request.setRawHeader(name, QByteArray::number(body.size()));
        else
            request.setRawHeader(name, value);
    }

    QNetworkReply* reply = nullptr;
    if (d->sendOnce && !body.isEmpty()) {
        // Read straight from the device, not from a copy the transport
        // could rewind; that needs the length up front. HTTP/1.1 only, the
        // transport whose re-sending this was made against.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        if (!request.header(QNetworkRequest::ContentLengthHeader).isValid())
            request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        auto* device = new OnceDevice(body);
        reply = d->manager.sendCustomRequest(request, d->method, device);
        // The reply reads it until it is gone.
        device->setParent(reply);
        d->onceBody = device;
    } else if (d->method == "GET" && body.isEmpty()) {
        reply = d->manager.get(request);
    } else if (d->method == "HEAD" && body.isEmpty()) {
        reply = d->manager.head(request);
    } else {
        reply = d->manager.sendCustomRequest(request, d->method, body);
    }
    d->reply = reply;

    QEventLoop loop;
    // The outcome is settled the moment the reply ends, not when the wait
    // returns: a window opened meanwhile (a question to the user) keeps the
    // wait open after that, and neither limit may end an answer that came.
    bool concluded = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [this, &concluded] {
        if (!concluded)
            d->stop(Failure::Timeout, QStringLiteral("no complete answer within %1 ms").arg(d->timeout.count()));
    });
    // Every byte that goes out or comes in starts the silence limit again.
    QTimer silence;
    silence.setSingleShot(true);
    QObject::connect(&silence, &QTimer::timeout, &loop, [this, &concluded] {
        if (!concluded)
            d->stop(Failure::Timeout,
                    QStringLiteral("no byte sent or received for %1 ms").arg(d->idleTimeout.count()));
    });
    const auto alive = [this, &silence, &concluded] {
        if (d->idleTimeout.count() > 0 && !concluded)
            silence.start(d->idleTimeout);
    };
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [this, alive](qint64 sent) {
        alive();
        if (sent > 0)
            d->bodyBegun = true;
    });
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, [this, &body] {
        d->requestOut = true;
        d->bodyBegun = d->bodyBegun || !body.isEmpty();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, alive);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, alive);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [this, alive] {
        alive();
        d->readAvailable();
    });
    // reply->url() already names the target when this is asked, so the
    // address we are coming from is kept here.
    QUrl current = d->url;
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [this, reply, &current](const QUrl& to) {
        if (d->redirectAllowed(current, to)) {
            current = to;
            emit reply->redirectAllowed();
        } else {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (d->failure == Failure::None)
                d->status = status;
            d->stop(Failure::InsecureRedirect, QStringLiteral("redirect refused: %1").arg(to.toString()));
        }
    });
    const auto conclude = [this, reply, &loop, &deadline, &silence, &concluded] {
        if (concluded)
            return;
        concluded = true;
        deadline.stop();
        silence.stop();
        d->settle(reply);
        loop.quit();
        if (d->finishedHandler)
            d->finishedHandler();
    };
    QObject::connect(reply, &QNetworkReply::finished, &loop, conclude);

    if (d->timeout.count() > 0)
        deadline.start(d->timeout);
    alive();
    if (!reply->isFinished())
        loop.exec(d->allowUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    conclude();

    reply->deleteLater();
    d->reply = nullptr;
    d->onceBody = nullptr;
    return d->failure == Failure::None;
}

bool HttpRequest::cancel()
{
    if (!d->reply || d->reply->isFinished())
        return false;
    d->stop(Failure::Cancelled, QStringLiteral("cancelled"));
    return true;
}

Failure HttpRequest::failure() const { return d->failure; }
QString HttpRequest::errorString() const { return d->errorString; }
bool HttpRequest::bodyBegun() const { return d->bodyBegun; }
int HttpRequest::status() const { return d->status; }
QByteArray HttpRequest::statusText() const { return d->statusText; }
HeaderList HttpRequest::responseHeaders() const { return d->responseHeaders; }
QByteArray HttpRequest::responseBody() const { return d->body; }
QUrl HttpRequest::finalUrl() const { return d->finalUrl; }

QByteArray HttpRequest::responseHeader(const QByteArray& name) const
{
    for (const auto& header : d->responseHeaders) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

QByteArray charsetOf(const QByteArray& contentType)
{
    const QByteArray type = contentType.toLower();
    const int at = type.indexOf("charset=");
    if (at < 0)
        return {};
    QByteArray charset = type.mid(at + 8);
    const int end = charset.indexOf(';');
    if (end >= 0)
        charset.truncate(end);
    charset = charset.trimmed();
    if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
        charset = charset.mid(1, charset.size() - 2);
    return charset;
}

std::optional<QString> decodeSingleByte(const QByteArray& bytes, const QByteArray& charset)
{
    if (charset == "iso-8859-1" || charset == "latin1" || charset == "iso8859-1")
        return QString::fromLatin1(bytes);
    if (charset == "windows-1252" || charset == "cp1252")
        return text::decodeWindows1252(bytes);
    return std::nullopt;
}

QString HttpRequest::responseText() const
{
    if (std::optional<QString> decoded = decodeSingleByte(d->body, charsetOf(responseHeader("Content-Type"))))
        return *decoded;
    return QString::fromUtf8(d->body);
}

std::optional<QByteArray> latin1Bytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
        bytes.append(static_cast<char>(c.unicode()));
    }
    return bytes;
}

bool isWebAddress(const QUrl& url, bool httpsOnly)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (!httpsOnly && scheme == QLatin1String("http"));
}

} // namespace net
