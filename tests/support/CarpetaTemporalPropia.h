#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// While it lives, the user's temporary folder is one of the test's own,
// removed with it: the error logs that the failures a test provokes write
// stay out of the real one.
class CarpetaTemporalPropia
{
public:
    CarpetaTemporalPropia() : m_habia(qEnvironmentVariableIsSet("TMPDIR")), m_antes(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_carpeta.path()));
    }
    ~CarpetaTemporalPropia()
    {
        if (m_habia)
            qputenv("TMPDIR", m_antes);
        else
            qunsetenv("TMPDIR");
    }
    CarpetaTemporalPropia(const CarpetaTemporalPropia&) = delete;
    CarpetaTemporalPropia& operator=(const CarpetaTemporalPropia&) = delete;

private:
    bool m_habia;
    QByteArray m_antes;
    QTemporaryDir m_carpeta;
};
