/*
 * Sends requests to a local TLS server, first with its certificate unknown, then with it added to
 * the process-wide default configuration. Redirects then lead back to that server or down to a
 * plain one, and the requests each server recorded show how far an exchange got.
 */
#include "platform/net/HttpRequest.h"

#include "support/FakeHttpServer.h"
#include "support/ShellkitApp.h"

#include <QSslCertificate>
#include <QSslConfiguration>

#include <gtest/gtest.h>

namespace {

class TlsTest : public ::testing::Test
{
protected:
    // Declared before the servers, since members are built in order and the servers' sockets need
    // its event loop.
    QApplication& app = shellkitApp();
    FakeHttpServer secure{FakeHttpServer::Tls{}};
    FakeHttpServer plain;
};

TEST_F(TlsTest, UntrustedCertificateIsRefused)
{
    secure.serve("/a", QByteArray("secret"));
    net::HttpRequest request;
    ASSERT_TRUE(request.open("GET", secure.url("/a")));
    EXPECT_FALSE(request.send());
    EXPECT_EQ(request.failure(), net::Failure::Tls);
    // The handshake fails before any HTTP is sent, so the server records nothing.
    EXPECT_TRUE(secure.requests().isEmpty());
}

// With the test certificate trusted for this process only, the exchange
// works, and a redirect from it to plain http is still refused.
TEST_F(TlsTest, TrustedServerAnswersButNeverRedirectsToHttp)
{
    QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(FakeHttpServer::testCertificate());
    // No request is handed this configuration directly; it reaches them as the default, so it must
    // be set before the loop sends.
    QSslConfiguration::setDefaultConfiguration(trusting);

    plain.serve("/final", QByteArray("plain"));
    secure.serve("/a", QByteArray("secure"));
    secure.redirect("/down", plain.url("/final"));
    secure.redirect("/up", secure.url("/a"));

    struct Case { const char* name; QByteArray path; net::RedirectRule rule; bool ok; QByteArray body; };
    const Case cases[] = {
        {"direct", "/a", net::RedirectRule::NoLessSafe, true, "secure"},
        {"https to https", "/up", net::RedirectRule::HttpsOnly, true, "secure"},
        {"https to http, no less safe", "/down", net::RedirectRule::NoLessSafe, false, ""},
        {"https to http, https only", "/down", net::RedirectRule::HttpsOnly, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::HttpRequest request;
        ASSERT_TRUE(request.open("GET", secure.url(QString::fromLatin1(c.path))));
        request.setRedirectRule(c.rule);
        EXPECT_EQ(request.send(), c.ok) << request.errorString().toStdString();
        EXPECT_EQ(request.responseBody(), c.body);
        if (!c.ok) {
            EXPECT_EQ(request.failure(), net::Failure::InsecureRedirect);
        }
    }
    // Both "/down" cases point here: an empty list shows the redirect was stopped before contact,
    // not its answer discarded afterwards.
    EXPECT_TRUE(plain.requests().isEmpty());
    QSslConfiguration::setDefaultConfiguration(saved);
}

} // namespace
