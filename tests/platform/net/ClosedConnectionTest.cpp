#include "platform/net/HttpRequest.h"

#include "support/Esperar.h"
#include "support/FakeHttpServer.h"
#include "support/ShellkitApp.h"

#include <QSslConfiguration>
#include <QTimer>

#include <string>

#include <gtest/gtest.h>

namespace {

std::string name(net::Failure failure) { return net::failureName(failure).toStdString(); }

// Connections the server ends before its answer is whole, over TLS as the
// authority's service speaks, with the test certificate trusted for this
// process only.
class ClosedConnection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(FakeHttpServer::testCertificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(saved); }

    QApplication& app = shellkitApp();
    QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    FakeHttpServer server{FakeHttpServer::Tls{}};
    // Large enough to go out in many pieces.
    const QByteArray upload = QByteArray(256 * 1024, 'u');
};

// The server reads the whole upload and closes without answering; a second
// upload would be accepted. A request sent once reaches it once and fails;
// an ordinary one may be sent again by the transport.
TEST_F(ClosedConnection, ARequestSentOnceReachesTheServerOnce)
{
    FakeHttpServer::Response closes;
    closes.noAnswer = true;
    struct Case { const char* name; int delayMs; bool once; bool ok; int uploads; net::Failure failure; };
    const Case cases[] = {
        {"closed at once", 0, true, false, 1, net::Failure::NoAnswer},
        {"closed after a while", 300, true, false, 1, net::Failure::NoAnswer},
        {"answered", -1, true, true, 1, net::Failure::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve("/upload", QByteArray("accepted"));
        if (c.delayMs >= 0) {
            closes.delayMs = c.delayMs;
            server.serveNext("/upload", closes);
        }
        const qsizetype before = server.requests().size();
        net::HttpRequest request;
        ASSERT_TRUE(request.open("POST", server.url("/upload")));
        request.setRequestHeader("Content-Type", "application/octet-stream");
        request.setSendOnce(c.once);
        EXPECT_EQ(request.send(upload), c.ok) << request.errorString().toStdString();
        EXPECT_EQ(name(request.failure()), name(c.failure));
        EXPECT_EQ(server.requests().size() - before, c.uploads);
        EXPECT_EQ(server.requests().last().body.size(), upload.size());
        EXPECT_TRUE(request.bodyBegun());
        EXPECT_EQ(request.responseBody(), c.ok ? QByteArray("accepted") : QByteArray());
    }
}

// The status line came, then half the announced body and a close: the
// server was reached and its answer cannot be read, which is no failed
// connection.
TEST_F(ClosedConnection, AnAnswerCutShortIsNotAFailedConnection)
{
    FakeHttpServer::Response half;
    half.body = QByteArray(4000, 'a');
    half.cutAfter = 2000;
    struct Case { const char* name; QByteArray method; bool once; };
    const Case cases[] = {
        {"GET", "GET", false},
        {"POST", "POST", false},
        {"POST sent once", "POST", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve("/half", half);
        net::HttpRequest request;
        ASSERT_TRUE(request.open(c.method, server.url("/half")));
        request.setSendOnce(c.once);
        EXPECT_FALSE(request.send(c.method == "POST" ? upload : QByteArray()));
        EXPECT_EQ(name(request.failure()), name(net::Failure::CutShort));
        EXPECT_TRUE(request.responseBody().isEmpty());
    }
    // A server that cannot be reached at all is still a failed connection.
    FakeHttpServer down{FakeHttpServer::Tls{}};
    down.stop();
    net::HttpRequest request;
    ASSERT_TRUE(request.open("POST", down.url("/half")));
    request.setSendOnce(true);
    EXPECT_FALSE(request.send(upload));
    EXPECT_EQ(name(request.failure()), name(net::Failure::Connection));
    EXPECT_FALSE(request.bodyBegun());
}

// A request stopped while its answer is awaited says that its body had gone.
TEST_F(ClosedConnection, ACancelledUploadSaysItsBodyHadGone)
{
    FakeHttpServer::Response held;
    held.held = true; // never answered: the cancel ends it
    server.serve("/held", held);
    net::HttpRequest request;
    ASSERT_TRUE(request.open("POST", server.url("/held")));
    request.setSendOnce(true);
    request.setAllowUserInput(true);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(Esperar([&] { return server.requests().size() == 1; }));
        request.cancel();
    });
    EXPECT_FALSE(request.send(upload));
    EXPECT_EQ(request.failure(), net::Failure::Cancelled);
    EXPECT_TRUE(request.bodyBegun());
}

} // namespace
