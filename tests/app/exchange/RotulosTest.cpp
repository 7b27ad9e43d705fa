#include "support/Esperar.h"
#include "support/LineasSoporte.h"
#include "support/ShellmainLayout.h"
#include "support/Modales.h"
#include "support/TeclasDelPrograma.h"

#include "exchange/frmImpSoporte_347.h"
#include "kit/Globales.h"
#include "kit/Mnemonicos.h"
#include "kit/TablaCadenas.h"
#include "state/cImprGrabar.h"

#include <QAccessible>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace ulmora;

namespace {

// The button left after an import reads "CERRAR": it answers its own letter,
// is heard by that caption, not by the "Importar" it showed before, and
// closes the screen, by a click as by its letter, instead of importing again.
TEST(Rotulos, TheCaptionLeftAfterAnImportHasItsLetterAndItsName)
{
    ShellmainLayout layout;
    QDir().mkpath(RutaTelematica);
    cImprGrabar::instancia().TipoEnvio = 0;
    TeclasDelPrograma teclas;
    lineas::escribir(RutaTelematica + QStringLiteral("/347_Telematica.txt"),
                     {lineas::declarante(), lineas::declarado(1)});
    frmImpSoporte_347 f;
    f.show();
    ASSERT_TRUE(EsperarExpuesta(&f));
    ASSERT_TRUE(Esperar([&] { return f.cmdImportar->text().contains(u'&'); }));
    f.cmdImportar->click();
    const QString cerrar = TablaCadenas::instancia().texto(112).toUpper();
    ASSERT_TRUE(Esperar([&] { return General::Mnemonico(f.cmdImportar->text()).isLetter(); }));
    EXPECT_EQ(QString(f.cmdImportar->text()).remove(u'&'), cerrar);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.cmdImportar)->text(QAccessible::Name), cerrar);
    Modales modales; // a second run would ask about the repeated declaration
    f.activateWindow();
    QTest::keyClick(&f, Qt::Key(General::Mnemonico(f.cmdImportar->text()).toUpper().unicode()), Qt::AltModifier);
    EXPECT_TRUE(Esperar([&] { return !f.isVisible(); })) << "still open";
    EXPECT_TRUE(modales.ventanas.isEmpty()) << modales.ventanas.join(u'|').toStdString();
    f.close();
}

} // namespace
