#pragma once

#include <QString>

namespace dao {

// Opens, creating it if need be, a small file kept beside a database only to
// hold locks on. One left by another user who shares the folder is opened
// for reading, which is enough to lock it. The descriptor, or -1.
int openSideFile(const QString& path);

} // namespace dao
