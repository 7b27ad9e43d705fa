#include "support/TempDatabases.h"

#include "platform/dao/Connection.h"

#include <QDir>
#include <QFile>

TempDatabases::TempDatabases()
{
    if (!m_dir.isValid())
        return;
    const QDir tablas(QStringLiteral(ULMORA_BUILD_DIR "/Tablas"));
    const QStringList files = tablas.entryList({QStringLiteral("*.mdb")}, QDir::Files);
    m_valid = !files.isEmpty();
    for (const QString& name : files)
        m_valid = QFile::copy(tablas.filePath(name), folder() + name) && m_valid;
}

TempDatabases::~TempDatabases()
{
    // Cached handles would keep the removed files open.
    dao::closeCachedHandles();
}

QString TempDatabases::folder() const
{
    return m_dir.path() + QLatin1Char('/');
}
