#include "DeclaradosFixture.h"

#include "kit/Globales.h"
#include "kit/InformarError.h"
#include "kit/TablaCadenas.h"
#include "parties/frmDeclarados_347.h"

#include "support/DiscoLleno.h"

#include "platform/automation/AutomationError.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ulmora;

namespace {

class GuardarSinEspacio : public DeclaradosFixture
{
protected:
};

// A save the disk refuses (files kept from growing, as on a full disk) says
// in the program's language that the changes were not saved in the data file
// and why, not the engine's English text behind the error report; the party
// stays as stored and the screen stays in its editing.
TEST_F(GuardarSinEspacio, SaysWhatWasNotSavedAndWhyInTheProgramsLanguage)
{
    PartidaValida(QStringLiteral("11111111H"), QStringLiteral("GUARDADA"));
    const qint32 clave = Guardar();
    for (const int offset : {0, 10000}) {
        SCOPED_TRACE(offset);
        OffsetIdioma = offset;
        auto pantalla = std::make_unique<frmDeclarados_347>();
        pantalla->show();
        pantalla->cmdEditar->click();
        cDeclarado::instancia().setTexto(cDeclarado::Texto::razon, QStringLiteral("CAMBIADA"));
        modales->mensajes.clear();
        modales->titulos.clear();
        modales->ventanas.clear();
        {
            DiscoLleno lleno(4096);
            ASSERT_TRUE(lleno.puesto());
            pantalla->cmdGuardar->click();
        }
        const TablaCadenas& t = TablaCadenas::instancia();
        ASSERT_EQ(modales->mensajes.size(), 1) << modales->ventanas.join(u' ').toStdString();
        const QString& m = modales->mensajes.at(0);
        EXPECT_TRUE(m.startsWith(t.texto(520 + offset).replace(QStringLiteral("%1"),
                                                               QDir::toNativeSeparators(RutaMdbMod))))
            << m.toStdString();
        // Past the limit the system answers "file too large", which SQLite
        // tells as a failed write; a full disk is the next test's.
        EXPECT_TRUE(m.contains(t.texto(427 + offset).replace(QStringLiteral("%1"), QString())))
            << m.toStdString();
        EXPECT_EQ(modales->titulos.value(0), t.texto(521 + offset));
        EXPECT_FALSE(modales->ventanas.contains(QStringLiteral("frmGestErrores_347")));
        EXPECT_EQ(Escalar(QStringLiteral("SELECT razon FROM tOperadores WHERE codope = ?"), {clave}).toString(),
                  QStringLiteral("GUARDADA"));
        EXPECT_EQ(cDeclaracion::instancia().ModoDeclaracion, 2) << "still editing";
        cDeclarado::instancia().Modificado = false;
    }
    OffsetIdioma = 0;
}

// Every save of the screens reaches the same boundary: the disk's reasons
// are told for each, never the error report.
TEST_F(GuardarSinEspacio, EverySaveIsToldTheSameWay)
{
    struct Caso
    {
        const char* name;
        std::function<void()> guardar;
    };
    const Caso casos[] = {
        {"party", [this] {
             PartidaValida();
             Guardar();
         }},
        {"declaration", [this] {
             cDeclarante::instancia().CODDEC = declarante;
             auto& l = cListaDeclaraciones::instancia();
             l.Ejercicio = 2016;
             l.Moneda = QStringLiteral("E");
             l.GuardarDeclaracion();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        modales->mensajes.clear();
        modales->ventanas.clear();
        {
            DiscoLleno lleno(4096);
            ASSERT_TRUE(lleno.puesto());
            EXPECT_FALSE(General::Protegido(QStringLiteral("pantalla"), QStringLiteral("cmdGuardar_Click"), c.guardar));
        }
        ASSERT_EQ(modales->mensajes.size(), 1) << modales->ventanas.join(u' ').toStdString();
        EXPECT_TRUE(modales->mensajes.at(0).contains(QDir::toNativeSeparators(RutaMdbMod)));
        EXPECT_FALSE(modales->ventanas.contains(QStringLiteral("frmGestErrores_347")));
    }
}

// What the engine says of a failed write, told by its reason in the
// program's language; any other error keeps the error report.
TEST_F(GuardarSinEspacio, TheReasonIsToldInTheProgramsLanguage)
{
    struct Caso
    {
        const char* name;
        int numero;
        const char* descripcion;
        int motivo; // string row of the reason; 0: the error report
    };
    const Caso casos[] = {
        {"full disk", 3000, "cDeclarados.GuardarDeclarado\r\ndatabase or disk is full", 424},
        {"read-only file", 3260, "Cannot update; database is read-only: attempt to write a readonly database.", 426},
        {"failed write", 3000, "disk I/O error", 427},
        {"a key stored twice", 3022, "The changes were not made: UNIQUE constraint failed.", 0},
        {"a full disk writing another file", 75, "No space left on device", 0},
    };
    for (const int offset : {0, 10000}) {
        OffsetIdioma = offset;
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(offset));
            modales->mensajes.clear();
            modales->ventanas.clear();
            General::Protegido(QStringLiteral("pantalla"), QStringLiteral("cmdGuardar_Click"), [&] {
                throw automation::Error(c.numero, QStringLiteral("DAO.Database"), QString::fromUtf8(c.descripcion));
            });
            EXPECT_EQ(modales->ventanas.contains(QStringLiteral("frmGestErrores_347")), c.motivo == 0);
            if (c.motivo == 0)
                continue;
            const TablaCadenas& t = TablaCadenas::instancia();
            ASSERT_EQ(modales->mensajes.size(), 1);
            EXPECT_TRUE(modales->mensajes.at(0).startsWith(t.texto(520 + offset).section(u'\n', 0, 0)));
            EXPECT_TRUE(modales->mensajes.at(0).contains(t.texto(c.motivo + offset).section(u'%', 0, 0)))
                << modales->mensajes.at(0).toStdString();
        }
    }
    OffsetIdioma = 0;
}

} // namespace
