#pragma once

#include <QString>
#include <QTemporaryDir>

// Fresh copies of the build's Tablas/*.mdb in a temporary folder, removed
// with the object. Tests never touch build/Tablas itself.
class TempDatabases
{
public:
    TempDatabases();
    ~TempDatabases();

    bool isValid() const { return m_valid; }
    QString folder() const; // ends with '/'
    QString mod() const { return folder() + QStringLiteral("347Mod.mdb"); }
    QString lec() const { return folder() + QStringLiteral("347Lec.mdb"); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
