#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <memory>

class QSslCertificate;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for network tests. It answers from
// the event loop of the test's thread, so a client waiting in a local event
// loop on the same thread is served. Every request is recorded as received.
class FakeHttpServer : public QObject
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Response
    {
        int status = 200;
        QByteArray reason = "OK";
        Headers headers;
        QByteArray body;
        int delayMs = 0; // wait before answering
        // The body goes out in this many pieces, pieceGapMs apart (1: whole).
        int pieces = 1;
        int pieceGapMs = 0;
        // After delayMs, the connection is closed without a byte of answer.
        bool noAnswer = false;
        // The status line, the headers (with the whole body's length) and
        // only this many bytes of the body, then the connection is closed;
        // negative: the whole body.
        qsizetype cutAfter = -1;
        // Answered only once the test calls release(): a request held for
        // as long as the test needs, whatever the machine's pace.
        bool held = false;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query, as on the request line
        Headers headers;   // in the order received
        QByteArray body;

        QByteArray path() const;
        QByteArray query() const;
        QByteArray header(const QByteArray& name) const;
    };

    FakeHttpServer();
    // Speaks TLS with the test certificate of tests/fixtures/net (issued to
    // 127.0.0.1, trusted by nobody unless a test trusts it).
    struct Tls {};
    explicit FakeHttpServer(Tls);
    ~FakeHttpServer() override;

    static QSslCertificate testCertificate();

    quint16 port() const;
    // "http[s]://127.0.0.1:<port>" followed by pathAndQuery.
    QString url(const QString& pathAndQuery) const;

    // The answer for a path (the query is not looked at). Unknown paths get 404.
    void serve(const QByteArray& path, const Response& response);
    void serve(const QByteArray& path, const QByteArray& body);
    void redirect(const QByteArray& path, const QString& location, int status = 302);
    // The answer for the next request on a path, before its standing answer
    // (what serve() set); several are used in the order queued.
    void serveNext(const QByteArray& path, const Response& response);

    const QList<Request>& requests() const { return m_requests; }

    // Stops listening: later connections are refused.
    void stop();
    // Answers the requests held so far (see Response::held).
    void release();

private:
    void onConnection();
    void onData(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Request& request);

    void listen();

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QHash<QByteArray, Response> m_responses;
    QHash<QByteArray, QList<Response>> m_queued;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<Request> m_requests;
    QList<std::function<void()>> m_held;
};
