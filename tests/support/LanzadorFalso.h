#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// While it lives, the desktop's launcher (xdg-open) found on PATH is a
// script that notes each target it is given and ends with `estado` after
// `segundos` (as xdg-open ends with 3 where no program takes the file).
class LanzadorFalso
{
public:
    explicit LanzadorFalso(int estado, double segundos = 0) : m_path(qgetenv("PATH"))
    {
        QFile guion(m_carpeta.filePath(QStringLiteral("xdg-open")));
        const QByteArray texto = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/abiertos\"\n"
                                 + (segundos > 0 ? "sleep " + QByteArray::number(segundos) + "\n" : QByteArray())
                                 + "printf x >> \"$(dirname \"$0\")/terminados\"\nexit " + QByteArray::number(estado)
                                 + "\n";
        m_listo = m_carpeta.isValid() && guion.open(QIODevice::WriteOnly) && guion.write(texto) == texto.size();
        guion.close();
        m_listo = m_listo && guion.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_carpeta.path()) + ':' + m_path);
    }
    ~LanzadorFalso() { qputenv("PATH", m_path); }
    LanzadorFalso(const LanzadorFalso&) = delete;
    LanzadorFalso& operator=(const LanzadorFalso&) = delete;

    bool listo() const { return m_listo; }

    // The targets it was given, in order.
    QStringList abiertos() const
    {
        QFile f(m_carpeta.filePath(QStringLiteral("abiertos")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // How many runs have come to their end.
    int terminados() const
    {
        QFile f(m_carpeta.filePath(QStringLiteral("terminados")));
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().size()) : 0;
    }

private:
    QTemporaryDir m_carpeta;
    QByteArray m_path;
    bool m_listo = false;
};
