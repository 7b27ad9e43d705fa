/*
 * Accepts loopback connections, gathers each one's bytes until a whole request is there, records
 * it and answers it by path. Data flows from onConnection() to onData(), which cuts requests out
 * of a buffer per socket, and on to answer(), which picks a response and builds a closure that
 * writes it now, after a delay, or when release() is called. Everything hangs on Qt signals and
 * timers, so the event loop must run for a client to be served. Answers have to be set before the
 * request arrives, since they are looked up at that moment.
 */
#include "support/FakeHttpServer.h"

#include <algorithm>
#include <utility>

#include <QFile>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

// For the target "/a?b=1" this gives "/a" and query() gives "b=1". With no question mark the whole
// target is the path and the query is empty.
QByteArray FakeHttpServer::Request::path() const
{
    const int at = target.indexOf('?');
    return at < 0 ? target : target.left(at);
}

QByteArray FakeHttpServer::Request::query() const
{
    const int at = target.indexOf('?');
    return at < 0 ? QByteArray() : target.mid(at + 1);
}

QByteArray FakeHttpServer::Request::header(const QByteArray& name) const
{
    // The first header of that name wins. An absent one gives an empty value, which onData() reads
    // as a Content-Length of 0.
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(ULMORA_SOURCE_DIR "/tests/fixtures/net/") + QLatin1String(name));
    // The failure is recorded without stopping the test, and the caller then gets empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return file.readAll();
}

} // namespace

FakeHttpServer::FakeHttpServer() : m_server(std::make_unique<QTcpServer>()) { listen(); }

FakeHttpServer::FakeHttpServer(Tls) : m_tls(true)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(testCertificate());
    configuration.setPrivateKey(QSslKey(fixture("loopback-test.key"), QSsl::Rsa));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // the client needs no certificate
    server->setSslConfiguration(configuration);
    // Kept through the base class pointer, so that listening, accepting and closing are the same
    // code with and without TLS.
    m_server = std::move(server);
    listen();
}

FakeHttpServer::~FakeHttpServer() = default;

QSslCertificate FakeHttpServer::testCertificate() { return QSslCertificate(fixture("loopback-test.crt")); }

void FakeHttpServer::listen()
{
    // Port 0 lets the system pick a free one, so servers can run side by side. The number is known
    // only from here on, through port() and url().
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        ADD_FAILURE() << "fake server cannot listen: " << m_server->errorString().toStdString();
    // A TLS server queues a connection only once its handshake is done.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &FakeHttpServer::onConnection);
}

quint16 FakeHttpServer::port() const { return m_server->serverPort(); }

QString FakeHttpServer::url(const QString& pathAndQuery) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port())
        .arg(pathAndQuery);
}

// The path is compared byte for byte with the request's path without its query, so it must be
// given without one. A second call for the same path replaces the first answer.
void FakeHttpServer::serve(const QByteArray& path, const Response& response) { m_responses[path] = response; }

void FakeHttpServer::serve(const QByteArray& path, const QByteArray& body)
{
    Response response;
    response.body = body;
    serve(path, response);
}

void FakeHttpServer::redirect(const QByteArray& path, const QString& location, int status)
{
    Response response;
    response.status = status;
    response.reason = "Found";
    response.headers.append({"Location", location.toUtf8()});
    serve(path, response);
}

void FakeHttpServer::serveNext(const QByteArray& path, const Response& response)
{
    m_queued[path].append(response);
}

void FakeHttpServer::stop() { m_server->close(); }

void FakeHttpServer::onConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Moved from the listening server to this object, so that the connection's lifetime does
        // not depend on m_server.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        // Bytes that came in before readyRead was connected would raise no signal of their own,
        // and the request would wait for ever.
        if (socket->bytesAvailable() > 0)
            onData(socket);
    }
}

void FakeHttpServer::onData(QTcpSocket* socket)
{
    QByteArray& buffer = m_pending[socket];
    buffer += socket->readAll();
    // One read may bring part of a request or several at once. An incomplete one stays in the
    // buffer for the next readyRead.
    for (;;) {
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            const int colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        length = request.header("Content-Length").toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With end at 50 and a length of 10, nothing is
        // taken until 64 bytes are there.
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        m_requests.append(request);
        answer(socket, request);
    }
}

void FakeHttpServer::answer(QTcpSocket* socket, const Request& request)
{
    Response response;
    // Queued answers are used up first: with one queued and one standing, the first request gets
    // the queued one and later requests the standing one.
    if (QList<Response>& queued = m_queued[request.path()]; !queued.isEmpty()) {
        response = queued.takeFirst();
    } else if (auto it = m_responses.constFind(request.path()); it != m_responses.constEnd()) {
        response = *it;
    } else {
        response.status = 404;
        response.reason = "Not Found";
        response.body = "not found";
    }
    QByteArray text = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    for (const auto& [name, value] : std::as_const(response.headers))
        text += name + ": " + value + "\r\n";
    // Counted from the whole body even when cutAfter will shorten it, which is how the client can
    // tell that the answer was cut.
    text += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    text += "Connection: close\r\n\r\n";

    QPointer<QTcpSocket> target(socket);
    const int pieces = std::max(1, response.pieces);
    const QByteArray body = response.body;
    const int gap = response.pieceGapMs;
    const bool noAnswer = response.noAnswer;
    const qsizetype cutAfter = response.cutAfter;
    // Captures copies, because it may run long after answer() has returned. The socket may be gone
    // by then, in which case the guarded pointer is null and nothing is written.
    auto send = [target, text, body, pieces, gap, noAnswer, cutAfter] {
        if (!target || target->state() != QAbstractSocket::ConnectedState)
            return;
        if (noAnswer) {
            target->disconnectFromHost();
            return;
        }
        // Checked before the pieces, so a cut answer goes out in one write. A value of 0 sends the
        // headers alone.
        if (cutAfter >= 0) {
            target->write(text + body.left(cutAfter));
            target->disconnectFromHost();
            return;
        }
        if (pieces == 1) {
            target->write(text + body);
            target->disconnectFromHost();
            return;
        }
        target->write(text);
        // Rounded up so that the pieces cover the body: 10 bytes in 4 pieces gives a size of 3,
        // sent as 3, 3, 3 and 1. When the body runs out early the remaining pieces are empty, but
        // the last one still closes the connection.
        const qsizetype size = (body.size() + pieces - 1) / pieces;
        for (int i = 0; i < pieces; ++i) {
            const QByteArray piece = body.mid(i * size, size);
            const bool last = i == pieces - 1;
            QTimer::singleShot((i + 1) * gap, target, [target, piece, last] {
                if (!target || target->state() != QAbstractSocket::ConnectedState)
                    return;
                target->write(piece);
                if (last)
                    target->disconnectFromHost();
            });
        }
    };
    // Holding wins over delayMs: a held answer goes out as soon as it is released.
    if (response.held)
        m_held.append(send);
    else if (response.delayMs > 0)
        QTimer::singleShot(response.delayMs, socket, send);
    else
        send();
}

void FakeHttpServer::release()
{
    // The list is emptied before the answers are sent, so a second call does not send them again.
    for (const auto& send : std::exchange(m_held, {}))
        send();
}
