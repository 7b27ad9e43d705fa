/*
 * Checks how an errno value or an error text becomes one sentence for the user, in Spanish or
 * Basque according to the global OffsetIdioma. A table pairs the inputs with both sentences, and
 * its rows run first with the offset at 0 and then at 10000. The stricter lookup, which answers an
 * empty string for a text it does not know, is checked after the table.
 */
#include "kit/Globales.h"
#include "kit/MotivoSistema.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <sqlite3.h>

#include <cerrno>

using namespace ulmora;

namespace {

class MotivoSistema : public ::testing::Test
{
protected:
    // OffsetIdioma is global and outlives the test, so it goes back to 0 here even when a body
    // ends early; otherwise later tests would run in Basque.
    void TearDown() override { OffsetIdioma = 0; }
};

// The system's refusal, known by its errno value or by the text the file
// error or the database carries, in the program's language.
TEST_F(MotivoSistema, TellsTheSystemsReasonInTheProgramsLanguage)
{
    struct Caso
    {
        const char* name;
        QString texto;
        // 0 means no code is given, so the text alone must decide; the rows with a code leave the
        // text empty instead.
        int codigo;
        QString castellano;
        QString euskera;
    };
    const QString lleno = QString::fromUtf8("No queda espacio libre en el disco.");
    const QString beteta = QStringLiteral("Ez dago leku librerik diskoan.");
    const Caso casos[] = {
        {"full disk by code", QString(), ENOSPC, lleno, beteta},
        {"quota by code", QString(), EDQUOT, lleno, beteta},
        {"full disk by a file error's text", qt_error_string(ENOSPC), 0, lleno, beteta},
        {"full disk by the database's text", QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)), 0, lleno, beteta},
        {"permission", QString(), EACCES, QStringLiteral("No tiene permiso sobre el archivo o la carpeta."),
         QStringLiteral("Ez duzu baimenik fitxategiaren edo karpetaren gainean.")},
        {"read-only disk", QStringLiteral("/x/y: ") + qt_error_string(EROFS), 0,
         QStringLiteral("El disco o la carpeta es de solo lectura."),
         QStringLiteral("Diskoa edo karpeta irakurtzeko soilik da.")},
        {"missing file by a file error's text", QStringLiteral("/x/y: ") + qt_error_string(ENOENT), 0,
         QStringLiteral("El fichero o la carpeta no existe."),
         QStringLiteral("Fitxategia edo karpeta ez da existitzen.")},
        {"missing file by code", QString(), ENOENT, QStringLiteral("El fichero o la carpeta no existe."),
         QStringLiteral("Fitxategia edo karpeta ez da existitzen.")},
        {"anything else: the system's own text", QString(), EIO,
         QStringLiteral("Error del sistema: ") + qt_error_string(EIO),
         QStringLiteral("Sistemaren errorea: ") + qt_error_string(EIO)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = 0;
        EXPECT_EQ(General::MotivoSistema(c.texto, c.codigo), c.castellano);
        OffsetIdioma = 10000;
        // The General:: qualifier is needed, since inside this body the plain name means the
        // fixture class.
        EXPECT_EQ(General::MotivoSistema(c.texto, c.codigo), c.euskera);
    }
    // A library error that names no such reason adds nothing.
    OffsetIdioma = 0;
    EXPECT_EQ(General::MotivoSistemaReconocido(QStringLiteral("3022: clave duplicada")), QString());
    // The SQLite wording is recognised behind a prefix, so it need not be the whole message.
    EXPECT_EQ(General::MotivoSistemaReconocido(QStringLiteral("Tesmarn: database or disk is full")),
              QStringLiteral("No queda espacio libre en el disco."));
}

} // namespace
