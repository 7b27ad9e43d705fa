#pragma once

#include <QString>
#include <QTemporaryDir>

// A private copy of the build's fresh Tablas/ for one test: the working
// database and the catalogue, never the build's own files.
class TempTablas
{
public:
    TempTablas();

    QString mod() const { return m_dir.filePath(QStringLiteral("347Mod.mdb")); }
    QString lec() const { return m_dir.filePath(QStringLiteral("347Lec.mdb")); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
