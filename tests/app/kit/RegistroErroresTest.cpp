/*
 * Checks the error report from its file name and its bytes to its place on disk. The tests share
 * one sample report with a fixed moment, so its file name is known beforehand and a test can write
 * it twice or plant a link under it. They pin down that text inside a report cannot imitate its
 * frame, that links are not followed, and that the path is answered even when nothing could be
 * saved.
 */
#include "kit/RegistroErrores.h"

#include "platform/text/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ulmora;

namespace {

// The fixed moment makes the name predictable, and its single-digit minute and second, 5 and 9,
// show up any missing zero padding.
RegistroErrores::Informe informe(const QString& descripcion)
{
    RegistroErrores::Informe i;
    i.formulario = QStringLiteral("frmDeclarante_347");
    i.evento = QStringLiteral("frmDeclarante_347.cmdGuardar_Click");
    i.descripcion = descripcion;
    i.ejecutable = QStringLiteral("ulmora");
    i.maquina = QStringLiteral("equipo");
    i.momento = QDateTime(QDate(2005, 12, 31), QTime(14, 5, 9));
    return i;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
// open the failure is recorded and the result is empty.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(RegistroErrores, NameCarriesTheMomentOfTheReport)
{
    // The year keeps two digits, and the time takes dashes for colons: 14:05:09 becomes 14-05-09.
    EXPECT_EQ(RegistroErrores::NombreFichero(QDateTime(QDate(2005, 12, 31), QTime(14, 5, 9))),
              QStringLiteral("Error05-12-31 14-05-09.log"));
}

TEST(RegistroErrores, ContentIsWindows1252WithCrLfLines)
{
    // The description mixes CRLF with a bare LF, and both must come out as CRLF.
    const QByteArray datos = RegistroErrores::Contenido(informe(QStringLiteral("frmDeclarante_347.Guardar\r\nGeneral.CB\nTipo no válido")));
    const QString raya(58, u'_');
    const QString esperado = QStringLiteral("Error generado el 31/12/05 14:05:09 por el\r\n"
                                            "ejecutable ulmora\r\n"
                                            "en la máquina equipo\r\n")
        + raya + QStringLiteral("\r\n\r\n"
                                "  Formulario           frmDeclarante_347\r\n"
                                "  Evento                  frmDeclarante_347.cmdGuardar_Click\r\n"
                                "  Descripción       \r\n\r\n"
                                "frmDeclarante_347.Guardar\r\nGeneral.CB\r\nTipo no válido\r\n")
        + raya + QStringLiteral("\r\n\r\n\r\n");
    EXPECT_EQ(datos, text::encodeWindows1252(esperado));
    // Checked against a literal byte, independently of the encoder used above: á must be the
    // single byte E1, where UTF-8 would give two.
    EXPECT_TRUE(datos.contains("m\xE1quina")); // one byte per accented letter
}

// A description cannot add lines that pass for another report's frame.
TEST(RegistroErrores, DescriptionCannotForgeAnotherReport)
{
    const QString raya(58, u'_');
    // Imitates a whole frame: the 58-character rule, a header line and a field line, divided by
    // LF, CRLF and a lone CR, with an escape sequence at the end.
    const QString falsa = QStringLiteral("fallo\n") + raya + QStringLiteral("\r\n\r\nError generado el 01/01/05 00:00:00 por el\n"
                                                                       "ejecutable otro\r  Formulario           frmX\x1b[2J");
    RegistroErrores::Informe i = informe(falsa);
    i.evento = QStringLiteral("uno\r\nError generado el");
    const QString texto = text::decodeWindows1252(RegistroErrores::Contenido(i));
    const QStringList lineas = texto.split(QStringLiteral("\r\n"));
    // The two exact rules are the report's own, above and below the description; the copied one
    // must no longer equal a rule.
    EXPECT_EQ(lineas.count(raya), 2);
    EXPECT_EQ(lineas.filter(QRegularExpression(QStringLiteral("^Error generado el"))).size(), 1);
    EXPECT_EQ(lineas.filter(QRegularExpression(QStringLiteral("^  Formulario"))).size(), 1);
    // An imitated header is kept for the reader, but its "> " prefix stops it from starting a line
    // as the real one does.
    EXPECT_TRUE(lineas.contains(QStringLiteral("> Error generado el 01/01/05 00:00:00 por el")));
    // The event is a one-line field, so its CRLF collapses into a single space.
    EXPECT_TRUE(lineas.contains(QStringLiteral("  Evento                  uno Error generado el")));
    EXPECT_FALSE(texto.contains(QChar(0x1b)));
}

TEST(RegistroErrores, SaysWhetherTheReportWasSaved)
{
    QTemporaryDir carpeta;
    bool guardado = false;
    // The flag starts false, so true can only come from this call; the failing folder below must
    // then set it back.
    RegistroErrores::Escribir(carpeta.path() + u'/', informe(QStringLiteral("x")), &guardado);
    EXPECT_TRUE(guardado);
    RegistroErrores::Escribir(QStringLiteral("/no/such/folder/"), informe(QStringLiteral("x")), &guardado);
    EXPECT_FALSE(guardado);
    // A link in the file's place is left alone and nothing is saved.
    const QString dir = carpeta.path() + u'/';
    // The first call left a real file under this name, and QFile::link does not replace an
    // existing one.
    QFile::remove(dir + QStringLiteral("Error05-12-31 14-05-09.log"));
    ASSERT_TRUE(QFile::link(dir + QStringLiteral("otro"), dir + QStringLiteral("Error05-12-31 14-05-09.log")));
    RegistroErrores::Escribir(dir, informe(QStringLiteral("x")), &guardado);
    EXPECT_FALSE(guardado);
}

TEST(RegistroErrores, SameSecondReplacesTheEarlierReport)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString dir = carpeta.path() + u'/';
    // Both reports carry the same second and hence the same name, so the later one takes the file
    // over instead of being appended.
    const QString primera = RegistroErrores::Escribir(dir, informe(QStringLiteral("primero")));
    const QString segunda = RegistroErrores::Escribir(dir, informe(QStringLiteral("segundo")));
    EXPECT_EQ(primera, segunda);
    EXPECT_EQ(primera, dir + QStringLiteral("Error05-12-31 14-05-09.log"));
    EXPECT_TRUE(leer(segunda).contains("segundo"));
    EXPECT_FALSE(leer(segunda).contains("primero"));
    // Masking leaves only the read bits of group and others, and neither may be set.
    EXPECT_EQ(QFile::permissions(segunda) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST(RegistroErrores, NeverWritesThroughALink)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString dir = carpeta.path() + u'/';
    const QString victima = dir + QStringLiteral("victima.txt");
    {
        // The inner scope closes the file, so its text is on disk before the link is made and read
        // back.
        QFile f(victima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    ASSERT_TRUE(QFile::link(victima, dir + QStringLiteral("Error05-12-31 14-05-09.log")));
    const QString ruta = RegistroErrores::Escribir(dir, informe(QStringLiteral("x")));
    // The answered path is the usual one although nothing was written, so it does not prove that a
    // report exists; the link itself must also survive.
    EXPECT_EQ(ruta, dir + QStringLiteral("Error05-12-31 14-05-09.log"));
    EXPECT_EQ(leer(victima), QByteArray("intacto"));
    EXPECT_TRUE(QFileInfo(ruta).isSymLink());
}

TEST(RegistroErrores, NoFolderWritesInTheCurrentOne)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // The current folder belongs to the whole process. The checks before it is restored are
    // EXPECT, so a failing one still reaches that line, and the restore comes before the temporary
    // folder is removed.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(carpeta.path());
    const QString ruta = RegistroErrores::Escribir(QString(), informe(QStringLiteral("x")));
    EXPECT_EQ(ruta, QStringLiteral("Error05-12-31 14-05-09.log"));
    EXPECT_TRUE(QFile::exists(carpeta.path() + u'/' + ruta));
    QDir::setCurrent(antes);
}

TEST(RegistroErrores, UnwritableFolderStillAnswersThePath)
{
    const QString ruta = RegistroErrores::Escribir(QStringLiteral("/no/such/folder/"), informe(QStringLiteral("x")));
    EXPECT_EQ(ruta, QStringLiteral("/no/such/folder/Error05-12-31 14-05-09.log"));
}

} // namespace
