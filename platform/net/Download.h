#pragma once

#include "platform/net/Failure.h"
#include "platform/net/HttpRequest.h"

#include <QString>

#include <chrono>

namespace net {

struct DownloadOptions
{
    std::chrono::milliseconds timeout{60000};
    qint64 maximumSize = 0; // bytes; 0 for no limit
    RedirectRule redirectRule = RedirectRule::NoLessSafe;
    // Sent with the request, each in place of a default of the same name.
    HeaderList headers;
};

struct DownloadResult
{
    Failure failure = Failure::None;
    int status = 0;
    QString errorString;
    bool ok() const { return failure == Failure::None; }
};

// Fetches url with GET into the file at path. The file is written under a
// temporary name and put in place only when the whole answer arrived with a
// 2xx status, so a failed download never leaves a partial file, and an
// existing link at path is replaced, not followed.
DownloadResult downloadToFile(const QString& url, const QString& path,
                              const DownloadOptions& options = {});

} // namespace net
