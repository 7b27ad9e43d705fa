#include "support/TempTablas.h"

#include <QFile>

#include <gtest/gtest.h>

TempTablas::TempTablas()
{
    for (const char* name : {"347Mod.mdb", "347Lec.mdb"}) {
        const QString source = QStringLiteral(ULMORA_BUILD_DIR "/Tablas/") + QLatin1String(name);
        const QString target = m_dir.filePath(QLatin1String(name));
        if (!QFile::copy(source, target))
            ADD_FAILURE() << "cannot copy " << source.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}
