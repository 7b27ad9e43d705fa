/*
 * Streams the body of an HTTP answer into a QSaveFile as it arrives, then folds address, exchange,
 * status and disk errors into one DownloadResult.
 */
#include "platform/net/Download.h"

#include <QSaveFile>

namespace net {

DownloadResult downloadToFile(const QString& url, const QString& path, const DownloadOptions& options)
{
    DownloadResult result;
    HttpRequest request;
    if (!request.open("GET", url)) {
        result.failure = request.failure();
        result.errorString = request.errorString();
        return result;
    }
    // Opened before anything is sent, so a path that cannot be written fails without network
    // traffic.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.failure = Failure::Write;
        result.errorString = file.errorString();
        return result;
    }
    request.setTimeout(options.timeout);
    request.setMaximumResponseSize(options.maximumSize);
    request.setRedirectRule(options.redirectRule);
    for (const auto& [name, value] : options.headers)
        request.setRequestHeader(name, value);
    request.setResponseDevice(&file);

    const bool answered = request.send();
    // Read before the outcome is checked: a refused redirect makes send() return false yet keeps
    // its status, such as 302.
    result.status = request.status();
    if (!answered) {
        result.failure = request.failure();
        result.errorString = request.errorString();
    } else if (result.status < 200 || result.status > 299) {
        // send() is true for a 404 too, and its error page is already in the temporary file;
        // setting a failure makes cancelWriting() below discard it.
        result.failure = Failure::HttpStatus;
        result.errorString = QStringLiteral("status %1").arg(result.status);
    } else if (!file.flush() || !file.commit()) {
        // commit() alone answers true when writing out its buffer fails,
        // which would put a cut file in place of the earlier one.
        result.failure = Failure::Write;
        result.errorString = file.errorString();
        return result;
    }
    if (!result.ok())
        file.cancelWriting();
    return result;
}

} // namespace net
