#include "exchange/ctrSelFichero_347.h"
#include "exchange/frmImpDtes_347.h"
#include "exchange/frmImpOpeArr_347.h"
#include "exchange/frmImpSoporte_347.h"
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "state/cImprGrabar.h"
#include "exchange/frmEnvTelematico_347.h"
#include "exchange/frmSelFichero_347.h"
#include "state/ctrListaDecl_347.h"

#include "support/Modales.h"
#include "support/RecorridoTab.h"
#include "support/ShellmainLayout.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ulmora;

namespace {

class TecladoImportacion : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(RutaTelematica); }
    void TearDown() override
    {
        ctrSelFichero_347::FijarExplorador({});
        OffsetIdioma = 0;
    }
    ShellmainLayout layout;
};

// The three import screens, each as the user finds it.
struct Pantalla
{
    const char* nombre;
    std::function<frmImportacion*()> crear;
};

frmImpOpeArr_347* ConDeclaranteElegido()
{
    auto* f = new frmImpOpeArr_347;
    // The choice offers its buttons once it shows.
    f->show();
    f->ctrdatos->cmdUD->click();
    return f;
}

// Where Tab goes from the file control: the file control and the declarant
// choice count once each.
QStringList RecorridoTab(frmImportacion& f)
{
    return RecorridoTab(f, f.ctrSelFichero->cmdExplorar,
                        f.findChildren<QWidget*>(QStringLiteral("ctrdatos")) << f.ctrSelFichero);
}

// Tab walks each import screen as it reads, top to bottom and left to right:
// the file, what the screen asks besides, then its buttons.
TEST_F(TecladoImportacion, TabWalksEachImportScreenTopToBottom)
{
    layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (7, '87654321X', 'EMPRESA');"
               "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (7, 2015, 'E');");
    const struct
    {
        Pantalla pantalla;
        QStringList recorrido;
    } casos[] = {
        {{"declarants", [] { return new frmImpDtes_347; }}, {"ctrSelFichero", "cmdImportar", "cmdCerrar"}},
        {{"submission file", [] { return new frmImpSoporte_347; }},
         {"ctrSelFichero", "chkEstatal", "cmdImportar", "cmdCerrar"}},
        {{"parties and leases, nothing chosen", [] { return new frmImpOpeArr_347; }},
         {"ctrSelFichero", "ctrdatos", "cmdCerrar"}},
        {{"parties and leases, a declarant chosen", ConDeclaranteElegido},
         {"ctrSelFichero", "ctrdatos", "chkDeclarados", "chkArrendamientos", "cmdImportar", "cmdCerrar"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pantalla.nombre);
        std::unique_ptr<frmImportacion> f(c.pantalla.crear());
        EXPECT_EQ(RecorridoTab(*f).join(u' ').toStdString(), c.recorrido.join(u' ').toStdString());
    }
}

// The file dialog of the import screens names its file kinds in the
// program's language, the first (every file) chosen.
TEST_F(TecladoImportacion, TheFileDialogNamesItsFileKindsInTheProgramsLanguage)
{
    const Pantalla pantallas[] = {
        {"declarants", [] { return new frmImpDtes_347; }},
        {"submission file", [] { return new frmImpSoporte_347; }},
    };
    for (const int offset : {0, 10000}) {
        for (const Pantalla& p : pantallas) {
            SCOPED_TRACE(std::string(p.nombre) + (offset ? ", Basque" : ", Spanish"));
            OffsetIdioma = offset;
            std::unique_ptr<frmImportacion> f(p.crear());
            QStringList visto;
            Modales dialogos([&visto](QDialog& v) {
                if (auto* d = qobject_cast<QFileDialog*>(&v))
                    visto << d->nameFilters() << d->selectedNameFilter();
                v.reject();
            });
            const QString ruta = f->ctrSelFichero->RutaFichero();
            f->ctrSelFichero->cmdExplorar->click();
            const auto cadena = [offset](int id) { return TablaCadenas::instancia().texto(id + offset).trimmed(); };
            EXPECT_EQ(visto.join(u'|').toStdString(),
                      QStringList({cadena(590) + QStringLiteral(" (*)"), cadena(591) + QStringLiteral(" (*.dat *.txt)"),
                                   cadena(590) + QStringLiteral(" (*)")})
                          .join(u'|')
                          .toStdString());
            EXPECT_EQ(f->ctrSelFichero->RutaFichero(), ruta) << "a cancelled dialog leaves the path";
        }
    }
}

// The file control's own Tab stop, which hands the keyboard to its button,
// is named for a screen reader as that button, on every screen that has one
// and in both languages.
TEST_F(TecladoImportacion, TheFileControlsTabStopIsNamedAsItsButton)
{
    layout.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (7, '87654321X', 'EMPRESA');"
               "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (7, 2015, 'E');");
    const struct
    {
        const char* name;
        std::function<QWidget*()> crear;
    } casos[] = {
        {"declarants import", [] { return new frmImpDtes_347; }},
        {"submission import", [] { return new frmImpSoporte_347; }},
        {"parties and leases import", [] { return new frmImpOpeArr_347; }},
        {"telematic submission", [] { return new frmEnvTelematico_347; }},
        {"file choice", [] { return new frmSelFichero_347; }},
    };
    for (const int offset : {0, 10000}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.name) + (offset ? ", Basque" : ", Spanish"));
            OffsetIdioma = offset;
            std::unique_ptr<QWidget> f(c.crear());
            auto* control = f->findChild<ctrSelFichero_347*>();
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
            QAccessibleInterface* parada = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(parada, nullptr);
            const QString boton = QAccessible::queryAccessibleInterface(control->cmdExplorar)->text(QAccessible::Name);
            EXPECT_FALSE(boton.isEmpty());
            EXPECT_EQ(parada->text(QAccessible::Name), boton);
            EXPECT_TRUE(boton.startsWith(TablaCadenas::instancia().texto(186 + offset))) << boton.toStdString();
        }
    }
}

} // namespace
