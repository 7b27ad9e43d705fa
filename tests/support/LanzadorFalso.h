#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// While it lives, the desktop's launcher (xdg-open) found on PATH is a
// script that notes each target it is given and ends with `estado` after
// `segundos` (as xdg-open ends with 3 where no program takes the file);
// `retenido`, it ends only once the test lets it go (soltar()), so that what
// the program does while a launcher runs is seen whatever the machine's pace.
class LanzadorFalso
{
public:
    explicit LanzadorFalso(int estado, double segundos = 0, bool retenido = false) : m_path(qgetenv("PATH"))
    {
        QFile guion(m_carpeta.filePath(QStringLiteral("xdg-open")));
        const QByteArray texto = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/abiertos\"\n"
                                 + (retenido ? "while [ -d \"$(dirname \"$0\")\" ] && [ ! -e \"$(dirname \"$0\")/suelto\" ]; "
                                               "do sleep 0.02; done\n"
                                             : QByteArray())
                                 + (segundos > 0 ? "sleep " + QByteArray::number(segundos) + "\n" : QByteArray())
                                 + "printf x >> \"$(dirname \"$0\")/terminados\"\nexit " + QByteArray::number(estado)
                                 + "\n";
        m_listo = m_carpeta.isValid() && guion.open(QIODevice::WriteOnly) && guion.write(texto) == texto.size();
        guion.close();
        m_listo = m_listo && guion.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_carpeta.path()) + ':' + m_path);
    }
    // A run still held ends with it: its folder goes.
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

    // Lets a held launcher end.
    bool soltar() const
    {
        QFile f(m_carpeta.filePath(QStringLiteral("suelto")));
        return f.open(QIODevice::WriteOnly);
    }

    // The runs of this launcher the program holds: it starts each as a
    // process of the application's, and lets go of it once it has heard how
    // the run ended and told what became of the opening.
    QList<QPointer<QProcess>> enCurso() const
    {
        QList<QPointer<QProcess>> procesos;
        const QString programa = m_carpeta.filePath(QStringLiteral("xdg-open"));
        for (QProcess* p : QCoreApplication::instance()->findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
            if (QFileInfo(p->program()) == QFileInfo(programa))
                procesos << p;
        return procesos;
    }

    // Every run begun has ended, and the program has heard it and done what
    // it does then: the moment after which nothing more comes of them.
    bool oido() const { return terminados() == abiertos().size() && enCurso().isEmpty(); }

private:
    QTemporaryDir m_carpeta;
    QByteArray m_path;
    bool m_listo = false;
};
