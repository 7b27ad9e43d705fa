#include "platform/net/HttpRequest.h"

#include "support/Esperar.h"
#include "support/FakeHttpServer.h"
#include "support/ShellkitApp.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class HttpRequestTest : public ::testing::Test
{
protected:
    // The application first: the server's sockets need its event loop.
    QApplication& app = shellkitApp();
    FakeHttpServer server;
};

TEST_F(HttpRequestTest, GetGivesStatusHeadersAndBody)
{
    FakeHttpServer::Response response;
    response.status = 200;
    response.reason = "OK";
    response.headers = {{"X-Uno", "1"}, {"Content-Type", "text/plain"}};
    response.body = "hola\r\nmundo";
    server.serve("/a", response);

    net::HttpRequest request;
    ASSERT_TRUE(request.open("GET", server.url("/a?x=1")));
    ASSERT_TRUE(request.send()) << request.errorString().toStdString();
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.statusText(), "OK");
    EXPECT_EQ(request.responseHeader("x-uno"), "1");
    EXPECT_EQ(request.responseBody(), "hola\r\nmundo");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].target, "/a?x=1");
}

TEST_F(HttpRequestTest, ResponseTextFollowsTheCharset)
{
    struct Case { const char* name; QByteArray contentType; QByteArray body; QString text; };
    const Case cases[] = {
        {"no charset is UTF-8", "text/plain", "Versi\xC3\xB3n", QStringLiteral("Versión")},
        {"latin-1", "text/plain; charset=ISO-8859-1", "Versi\xF3n", QStringLiteral("Versión")},
        {"windows-1252 euro", "text/xml;charset=\"windows-1252\"", "\x80 ok", QStringLiteral("€ ok")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer::Response response;
        response.headers = {{"Content-Type", c.contentType}};
        response.body = c.body;
        server.serve("/t", response);
        net::HttpRequest request;
        ASSERT_TRUE(request.open("GET", server.url("/t")));
        ASSERT_TRUE(request.send());
        EXPECT_EQ(request.responseText(), c.text);
    }
}

// The service reads the headers as they were set, and the length in bytes
// of a body sent one byte per character.
TEST_F(HttpRequestTest, PostSendsHeadersInOrderAndTheLengthInBytes)
{
    server.serve("/servlet", QByteArray("OK"));
    const auto body = net::latin1Bytes(QStringLiteral("nombre=PE\u00D1A&importe=7\u00BA"));
    ASSERT_TRUE(body.has_value());

    net::HttpRequest request;
    ASSERT_TRUE(request.open("POST", server.url("/servlet")));
    request.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setRequestHeader("Content-Length", "9999");
    request.setRequestHeader("Connection", "Keep-Alive");
    request.setRequestHeader("Cache-Control", "no-cache");
    request.setRequestHeader("content-type", "multipart/form-data;charset=ISO-8859-1;boundary=B");
    ASSERT_TRUE(request.send(*body));

    ASSERT_EQ(server.requests().size(), 1);
    const auto& received = server.requests()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, *body);
    // The transport puts Host first; ours follow, in the order set.
    auto headers = received.headers;
    if (!headers.isEmpty() && headers[0].first == "Host")
        headers.removeFirst();
    const FakeHttpServer::Headers expected = {
        {"Content-Type", "multipart/form-data;charset=ISO-8859-1;boundary=B"},
        {"Content-Length", QByteArray::number(body->size())},
        {"Connection", "Keep-Alive"},
        {"Cache-Control", "no-cache"},
    };
    EXPECT_EQ(headers.mid(0, 4), expected);
    EXPECT_EQ(request.responseText(), QStringLiteral("OK"));
}

TEST_F(HttpRequestTest, ErrorStatusIsAnAnswer)
{
    net::HttpRequest request;
    ASSERT_TRUE(request.open("GET", server.url("/nowhere")));
    ASSERT_TRUE(request.send());
    EXPECT_EQ(request.status(), 404);
    EXPECT_EQ(request.responseBody(), "not found");
}

TEST_F(HttpRequestTest, FailuresEndTheExchange)
{
    FakeHttpServer::Response slow;
    slow.body = "late";
    slow.held = true; // never answered: the time-out ends the exchange
    server.serve("/slow", slow);
    server.serve("/big", QByteArray(5000, 'x'));

    struct Case { const char* name; QString url; std::chrono::milliseconds timeout; qint64 maximum; net::Failure failure; };
    FakeHttpServer down;
    down.stop();
    const Case cases[] = {
        {"server down", down.url("/a"), 5000ms, 0, net::Failure::Connection},
        {"slow server past the time-out", server.url("/slow"), 200ms, 0, net::Failure::Timeout},
        {"answer larger than allowed", server.url("/big"), 5000ms, 4096, net::Failure::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::HttpRequest request;
        ASSERT_TRUE(request.open("GET", c.url));
        request.setTimeout(c.timeout);
        request.setMaximumResponseSize(c.maximum);
        EXPECT_FALSE(request.send());
        EXPECT_EQ(net::failureName(request.failure()), net::failureName(c.failure));
        EXPECT_EQ(request.status(), 0);
        EXPECT_TRUE(request.responseBody().isEmpty());
    }
}

// The silence limit counts from the last byte, not from the start: an
// answer that keeps flowing may last longer than the limit.
TEST_F(HttpRequestTest, SilenceLimitEndsOnlyASilentExchange)
{
    FakeHttpServer::Response flowing;
    flowing.body = "0123456789abcdef";
    flowing.pieces = 8;
    flowing.pieceGapMs = 100;
    server.serve("/flowing", flowing);
    FakeHttpServer::Response silent;
    silent.body = "late";
    silent.held = true; // never answered: the silence limit ends it
    server.serve("/silent", silent);

    struct Case { const char* name; QByteArray path; bool ok; QByteArray body; };
    const Case cases[] = {
        {"answer flowing for longer than the limit", "/flowing", true, "0123456789abcdef"},
        {"server silent past the limit", "/silent", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::HttpRequest request;
        ASSERT_TRUE(request.open("GET", server.url(QString::fromLatin1(c.path))));
        request.setTimeout(0ms);
        request.setIdleTimeout(450ms);
        EXPECT_EQ(request.send(), c.ok) << request.errorString().toStdString();
        EXPECT_EQ(request.responseBody(), c.body);
        if (!c.ok) {
            EXPECT_EQ(request.failure(), net::Failure::Timeout);
        }
    }
}

// A window opened while send() waits (a question to the user) keeps the
// wait open after the answer has come whole. Left open past either limit,
// it ends nothing: the answer stays as it came, and the handler is told
// when it came, not when the window closed.
TEST_F(HttpRequestTest, AnAnswerThatCameWholeOutlastsAWindowLeftOpen)
{
    server.serve("/at-once", "whole answer");
    struct Case { const char* name; bool silence; };
    const Case cases[] = {{"past the silence limit", true}, {"past the limit of the whole exchange", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto limit = 300ms;
        net::HttpRequest request;
        ASSERT_TRUE(request.open("GET", server.url("/at-once")));
        request.setTimeout(c.silence ? 0ms : limit);
        request.setIdleTimeout(c.silence ? limit : 0ms);
        request.setAllowUserInput(true);
        int told = 0;
        QByteArray toldBody;
        request.setFinishedHandler([&] {
            ++told;
            toldBody = request.responseBody();
        });
        bool cameWhileOpen = false;
        QTimer::singleShot(0, [&] {
            // The window's own wait: the answer comes in it, and it stays
            // open well past the limit.
            cameWhileOpen = Esperar([&] { return told > 0; });
            QTest::qWait(int(3 * limit.count()));
        });
        EXPECT_TRUE(request.send()) << request.errorString().toStdString();
        EXPECT_TRUE(cameWhileOpen);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(request.failure(), net::Failure::None);
        EXPECT_EQ(request.status(), 200);
        EXPECT_EQ(request.responseBody(), "whole answer");
        EXPECT_EQ(toldBody, "whole answer");
        EXPECT_FALSE(request.cancel());
    }
}

TEST_F(HttpRequestTest, CancelEndsARunningSend)
{
    FakeHttpServer::Response slow;
    slow.held = true; // never answered: the cancel ends it
    server.serve("/slow", slow);
    net::HttpRequest request;
    ASSERT_TRUE(request.open("GET", server.url("/slow")));
    // Cancelled once the server has the request: the send runs by then.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(Esperar([&] { return server.requests().size() == 1; }));
        request.cancel();
    });
    EXPECT_FALSE(request.send());
    EXPECT_EQ(request.failure(), net::Failure::Cancelled);
}

TEST_F(HttpRequestTest, RedirectsFollowTheRule)
{
    server.serve("/final", QByteArray("here"));
    server.redirect("/to-http", server.url("/final"));
    server.redirect("/to-ftp", QStringLiteral("ftp://127.0.0.1/final"));

    struct Case { const char* name; QByteArray path; net::RedirectRule rule; bool followed; };
    const Case cases[] = {
        {"http to http when no less safe", "/to-http", net::RedirectRule::NoLessSafe, true},
        {"http to http refused when https only", "/to-http", net::RedirectRule::HttpsOnly, false},
        {"to another scheme refused", "/to-ftp", net::RedirectRule::NoLessSafe, false},
        {"none followed when the rule says none", "/to-http", net::RedirectRule::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::HttpRequest request;
        ASSERT_TRUE(request.open("GET", server.url(QString::fromLatin1(c.path))));
        request.setRedirectRule(c.rule);
        EXPECT_EQ(request.send(), c.followed);
        if (c.followed) {
            EXPECT_EQ(request.responseBody(), "here");
            EXPECT_EQ(request.finalUrl(), QUrl(server.url("/final")));
        } else {
            EXPECT_EQ(request.failure(), net::Failure::InsecureRedirect);
        }
    }
    // A refused redirect keeps the status that asked for it, so the caller
    // can say what the server answered.
    net::HttpRequest refused;
    ASSERT_TRUE(refused.open("GET", server.url("/to-http")));
    refused.setRedirectRule(net::RedirectRule::HttpsOnly);
    EXPECT_FALSE(refused.send());
    EXPECT_EQ(refused.status(), 302);
}

// A 307 or 308 asks for the same body again elsewhere; a body sent once
// cannot go out again, so the redirect is not followed: a failure that keeps
// its status, and says the body had gone out.
TEST_F(HttpRequestTest, ARedirectThatWouldSendABodySentOnceAgainIsNotFollowed)
{
    server.serve("/final", QByteArray("here"));
    for (int status : {307, 308}) {
        SCOPED_TRACE(status);
        server.redirect("/again", server.url("/final"), status);
        const qsizetype before = server.requests().size();
        net::HttpRequest request;
        ASSERT_TRUE(request.open("POST", server.url("/again")));
        request.setSendOnce(true);
        EXPECT_FALSE(request.send("declaration"));
        EXPECT_EQ(net::failureName(request.failure()), net::failureName(net::Failure::InsecureRedirect));
        EXPECT_EQ(request.status(), status);
        EXPECT_TRUE(request.bodyBegun());
        ASSERT_EQ(server.requests().size() - before, 1);
        EXPECT_EQ(server.requests().last().path(), "/again");
    }
}

TEST_F(HttpRequestTest, OnlyWebAddressesOpen)
{
    const char* addresses[] = {"", "relative/path", "ftp://host/file", "http://", "file:///etc/passwd",
                               "javascript:alert(1)", "https://exa mple.com/"};
    for (const char* address : addresses) {
        SCOPED_TRACE(address);
        net::HttpRequest request;
        EXPECT_FALSE(request.open("GET", QString::fromLatin1(address)));
        EXPECT_EQ(request.failure(), net::Failure::InvalidAddress);
        EXPECT_FALSE(request.send());
    }
}

TEST(Latin1Bytes, OneBytePerCharacterOrNothing)
{
    EXPECT_EQ(net::latin1Bytes(QStringLiteral("\u00D1\u00BA a")), QByteArray("\xD1\xBA a"));
    EXPECT_FALSE(net::latin1Bytes(QStringLiteral("5 \u20AC")).has_value());
}

} // namespace
