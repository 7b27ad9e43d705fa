/*
 * Downloads from a local fake server into a temporary folder and checks three things: the file on
 * disk, the failure reported and the request that arrived. The tests on files put an old version
 * in place first, so that a failed download can be seen to leave it alone. Each test creates the
 * application object before its server and has its own server and folder.
 */
#include "platform/net/Download.h"

#include "support/DiscoLleno.h"
#include "support/EsperaMaxima.h"
#include "support/FakeHttpServer.h"
#include "support/ShellkitApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// A file that cannot be opened gives a marker text, which keeps a lost file apart from an empty
// one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(Download, WritesTheWholeAnswerOrLeavesTheOldFile)
{
    shellkitApp();
    FakeHttpServer server;
    server.serve("/version.ini", QByteArray("[informacion]\r\ncurrentversion=1.2.3\r\n"));
    // Above the limit of 65536 bytes set below, so this answer is refused for its size.
    server.serve("/big", QByteArray(70000, 'x'));
    FakeHttpServer::Response slow;
    slow.held = true; // never answered: the time-out ends the download
    server.serve("/slow", slow);
    QTemporaryDir dir;

    // The last field is what the file holds after the call: the new text on success, "old" after
    // any failure.
    struct Case { const char* name; QString url; net::Failure failure; QByteArray afterwards; };
    const Case cases[] = {
        {"downloaded", server.url("/version.ini?Programa=347"), net::Failure::None,
         "[informacion]\r\ncurrentversion=1.2.3\r\n"},
        {"not found", server.url("/missing"), net::Failure::HttpStatus, "old"},
        {"too large", server.url("/big"), net::Failure::TooLarge, "old"},
        {"too slow", server.url("/slow"), net::Failure::Timeout, "old"},
        {"no address", QString(), net::Failure::InvalidAddress, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("version.ini"));
        // The folder is shared by the cases, and the first one leaves the downloaded text behind.
        QFile::remove(path);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        // Closing writes the buffered text out, so the old file is complete before the download
        // starts.
        old.close();

        net::DownloadOptions options;
        // Short only where the answer never comes: a busy machine may take
        // longer over one that does.
        options.timeout = c.failure == net::Failure::Timeout ? 300ms : std::chrono::milliseconds(kEsperaMaxima);
        options.maximumSize = 65536;
        const net::DownloadResult result = net::downloadToFile(c.url, path, options);
        // Compared by name so that a mismatch prints words.
        EXPECT_EQ(net::failureName(result.failure), net::failureName(c.failure));
        EXPECT_EQ(contents(path), c.afterwards);
        // The target has to be the one file listed, so a partial download left beside it under
        // another name would show up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("version.ini")});
    }
}

// A disk that fills up is a failed write, also when the whole answer waited
// in the file's buffer until the end: the earlier file stays as it was.
TEST(Download, AFullDiskLeavesTheOldFile)
{
    shellkitApp();
    FakeHttpServer server;
    server.serve("/version.ini", QByteArray(4000, 'x'));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("version.ini"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    // Declared outside the block because it is checked after the limit object is gone.
    net::DownloadResult result;
    {
        const DiscoLleno lleno(1000);
        // Without the limit in place the download could succeed and the checks below would mean
        // nothing.
        ASSERT_TRUE(lleno.puesto());
        result = net::downloadToFile(server.url("/version.ini"), path, {});
    }
    EXPECT_EQ(net::failureName(result.failure), net::failureName(net::Failure::Write));
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("version.ini")});
}

// Headers of the caller's go out once each, in place of the transport's
// defaults of the same name.
TEST(Download, SendsTheCallersHeadersInPlaceOfTheDefaults)
{
    shellkitApp();
    FakeHttpServer server;
    server.serve("/version.ini", QByteArray("x"));
    QTemporaryDir dir;
    net::DownloadOptions options;
    options.headers = {{"Accept-Language", "eu"}, {"User-Agent", "prueba/1.0"}};
    ASSERT_TRUE(net::downloadToFile(server.url("/version.ini"), dir.filePath(QStringLiteral("v.ini")), options).ok());
    // Has to stop the test when it fails, since the next line takes the first request of the list.
    ASSERT_EQ(server.requests().size(), 1);
    const FakeHttpServer::Request& r = server.requests().first();
    for (const auto& [name, value] : options.headers) {
        // The name is captured through an initialiser because C++17 does not let a lambda capture
        // a structured binding directly.
        const auto times = std::count_if(r.headers.begin(), r.headers.end(), [&header = name](const auto& h) {
            return h.first.compare(header, Qt::CaseInsensitive) == 0;
        });
        // A default sent beside the caller's header would make this 2, which looking up the value
        // alone might not reveal.
        EXPECT_EQ(times, 1) << name.constData();
        EXPECT_EQ(r.header(name), value) << name.constData();
    }
}

} // namespace
