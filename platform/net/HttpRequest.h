#pragma once

#include "platform/net/Failure.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace net {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Which redirects are followed. Never from https:// to http://, whatever
// the rule.
enum class RedirectRule {
    NoLessSafe, // http -> http or https, https -> https
    HttpsOnly,  // only to https:// addresses
    None,       // none: a request that must reach only the address it names
};

// A synchronous HTTP exchange in the steps its callers take: open, set
// headers, send, then read status and answer. send() waits in a
// local event loop until the answer is complete, a time-out passes or
// cancel() is called. TLS certificates are always checked; there is no way
// to ignore a TLS error.
class HttpRequest
{
public:
    HttpRequest();
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Starts a new exchange: forgets the headers and the last answer.
    // False (failure InvalidAddress) unless url is an absolute http:// or
    // https:// address with a host.
    bool open(const QByteArray& method, const QString& url);

    // Headers go out in the order they were first set, before anything the
    // transport adds; setting a name again (any case) replaces its value in
    // place. Content-Length, when set, is sent with the body's size in bytes.
    void setRequestHeader(const QByteArray& name, const QByteArray& value);

    // Limit for the whole exchange, redirects included; 0 for none. Default
    // 60 seconds.
    void setTimeout(std::chrono::milliseconds timeout);
    // Limit for silence: the exchange ends when no byte was sent or
    // received for this long, however long it has lasted; 0 for none (the
    // default). A large upload on a slow line goes on while data flows.
    void setIdleTimeout(std::chrono::milliseconds timeout);
    void setRedirectRule(RedirectRule rule);
    // Largest answer body accepted; 0 for no limit (the default).
    void setMaximumResponseSize(qint64 bytes);
    // The answer body is written there as it arrives instead of being kept.
    void setResponseDevice(QIODevice* device);
    // For a request that must not be repeated (it changes something on the
    // server): its body goes out at most once per send(), whatever the
    // transport would do when a connection closes before an answer; such a
    // close is the failure NoAnswer. Off by default.
    void setSendOnce(bool once);
    // Whether mouse and keys are handled while send() waits (so that a
    // cancel button can be pressed). Off by default: the wait blocks input.
    void setAllowUserInput(bool allow);
    // Runs once the exchange has ended and its outcome is settled (failure,
    // status and answer read as after send()). send() may return only later:
    // a window opened while it waits holds it until that window closes.
    void setFinishedHandler(std::function<void()> handler);

    // Sends the request with body (bytes as given) and waits. True when an
    // answer arrived, whatever its status; false with failure() otherwise.
    bool send(const QByteArray& body = {});
    // Ends a running send() with the failure Cancelled. False when there
    // was nothing left to stop: no send() running, or its answer had already
    // come whole (it stays as it came).
    bool cancel();

    Failure failure() const;
    QString errorString() const;
    // Whether any of the body had gone to the transport when send() ended:
    // a request stopped or cut off after that may have reached the server.
    bool bodyBegun() const;

    // The answer's status; after a refused redirect, the status of the
    // answer that asked for it; 0 when nothing answered.
    int status() const;
    QByteArray statusText() const;
    QByteArray responseHeader(const QByteArray& name) const;
    HeaderList responseHeaders() const;
    QByteArray responseBody() const;
    // The body decoded by the charset of its Content-Type (UTF-8 when none).
    QString responseText() const;
    // The address that answered, after the redirects followed.
    QUrl finalUrl() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The charset named by a Content-Type value, in lower case and unquoted;
// empty when it names none.
QByteArray charsetOf(const QByteArray& contentType);

// bytes in the one-byte charset named (lower case) by one of its usual names,
// ISO-8859-1 or windows-1252; nothing for any other charset.
std::optional<QString> decodeSingleByte(const QByteArray& bytes, const QByteArray& charset);

// text as ISO-8859-1, one byte per character; nothing when a character lies
// outside it (rather than a silent "?").
std::optional<QByteArray> latin1Bytes(const QString& text);

// True for an absolute address of the scheme, with a host, that parses
// without errors.
bool isWebAddress(const QUrl& url, bool httpsOnly);

} // namespace net
