#pragma once

// A PDF file of a print run that the system refuses to write: the ways it
// refuses, and what must hold after it, an earlier file of the same name
// standing as it was and nothing left beside it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct RechazoPdf
{
    const char* name;
    int offset;       // the program's language
    bool soloLectura; // a folder the user may not write; else a full disk
};

// Each refusal in both languages.
inline constexpr RechazoPdf kRechazosPdf[] = {
    {"full disk, Spanish", 0, false},
    {"full disk, Basque", 10000, false},
    {"read-only folder, Spanish", 0, true},
    {"read-only folder, Basque", 10000, true},
};

// The whole file at `ruta`; empty when it cannot be read.
inline QByteArray ContenidoFichero(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `pdf` still holds `antes`, and its folder holds no other file.
inline void QuedaSoloElAnterior(const QString& pdf, const QByteArray& antes)
{
    EXPECT_EQ(ContenidoFichero(pdf), antes);
    const QFileInfo fichero(pdf);
    EXPECT_EQ(fichero.dir().entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{fichero.fileName()});
}
