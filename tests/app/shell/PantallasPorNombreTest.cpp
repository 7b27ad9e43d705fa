#include "support/Esperar.h"
#include "support/Modales.h"
#include "support/ShellmainLayout.h"

#include "kit/Pantallas.h"
#include "kit/cGeneral.h"
#include "shell/MDI347.h"
#include "shell/cActOnline.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarado.h"
#include "state/cArrendamiento.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"
#include "state/cPresentador.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace ulmora;

namespace {

// Every screen of the kit's list is registered by its area once the main
// window has registered the areas: a screen named anywhere in the program
// can be shown.
TEST(PantallasPorNombre, EveryListedScreenIsRegisteredByItsArea)
{
    ShellmainLayout l;
    cGeneral::instancia().setIDI(QStringLiteral("C"));
    // Other tests of this program may have registered screens already.
    for (int i = 0; i < NumPantallas; ++i) {
        General::RegistrarPantalla(NombrePantalla(i), {});
        EXPECT_FALSE(General::HayPantalla(NombrePantalla(i))) << i << " before the areas register";
    }
    auto ventana = std::make_unique<MDI347>();
    for (int i = 0; i < NumPantallas; ++i)
        EXPECT_TRUE(General::HayPantalla(NombrePantalla(i))) << i;
}

// The control that has the keyboard, when it is one inside `pantalla` (a
// scroll area holding the screen's boxes is none); else where the keyboard is.
QString ControlDentro(const QWidget* pantalla)
{
    QWidget* f = QApplication::focusWidget();
    if (f && pantalla->isAncestorOf(f) && !qobject_cast<QScrollArea*>(f))
        return f->objectName();
    return QStringLiteral("(outside: ") + (f ? f->objectName() : QStringLiteral("none")) + QLatin1Char(')');
}

// Every screen opens with the keyboard on a control inside it: Esc and its
// Alt letters answer at once, without a click first.
TEST(PantallasPorNombre, EveryScreenOpensWithTheKeyboardOnAControlInside)
{
    ShellmainLayout l;
    QStandardPaths::setTestModeEnabled(true);
    l.sql("INSERT INTO TDeclarante (coddec, dni_cifd, nombred) VALUES (1, '12345678Z', 'UNO');"
          "INSERT INTO TDeclaraciones (coddecla, coddecr, ejercicio, moneda) VALUES (1, 1, 2015, 'E')");
    cGeneral::instancia().setIDI(QStringLiteral("C"));
    cActOnline::instancia().ActOnline = 0; // not a first start: no language window
    cPresentador::instancia();
    auto ventana = std::make_unique<MDI347>();
    ventana->show();
    ventana->activateWindow();
    ASSERT_TRUE(EsperarActiva(ventana.get()));
    for (int i = 0; i < NumPantallas; ++i) {
        SCOPED_TRACE(i);
        // The open declaration, as the declarations screen leaves it.
        cDeclarante::instancia().CODDEC = 1;
        cDeclarante::instancia().NIF = QStringLiteral("12345678Z");
        auto& lista = cListaDeclaraciones::instancia();
        lista.CodDecla = 1;
        lista.Ejercicio = 2015;
        lista.Moneda = QStringLiteral("E");
        cGeneral::instancia().AbrirDeclaracion(lista.Ejercicio, lista.Moneda);

        // A screen that opens modally is looked at once it is up; message
        // boxes on the way are answered.
        QString control;
        Modales modales([&control](QDialog& v) {
            if (qobject_cast<frmMsgBox_347*>(&v))
                return Modales::Aceptar(v);
            Modales::Mostrada([&control](QDialog& w) {
                EXPECT_TRUE(Esperar([&w] { return w.isActiveWindow() && !ControlDentro(&w).startsWith(u'('); }));
                control = w.objectName() + QLatin1Char('/') + ControlDentro(&w);
                w.reject();
            })(v);
        });
        const QList<QMdiSubWindow*> antes = ventana->area()->subWindowList();
        ASSERT_TRUE(General::MostrarPantalla(NombrePantalla(i)));
        for (QMdiSubWindow* marco : ventana->area()->subWindowList()) {
            if (antes.contains(marco))
                continue;
            QWidget* pantalla = marco->widget();
            EXPECT_TRUE(Esperar([pantalla] { return !ControlDentro(pantalla).startsWith(u'('); }));
            control = pantalla->objectName() + QLatin1Char('/') + ControlDentro(pantalla);
        }
        EXPECT_FALSE(control.isEmpty()) << "no screen opened";
        EXPECT_FALSE(control.contains(u'(')) << control.toStdString();

        // Closed without a question left open.
        modales.sinPlan = Modales::Aceptar;
        for (QMdiSubWindow* marco : ventana->area()->subWindowList())
            marco->close();
        ASSERT_TRUE(Esperar([&ventana] { return ventana->area()->subWindowList().isEmpty(); }));
        ventana->activateWindow();
    }
}

} // namespace
