#pragma once

#include "support/Modales.h"
#include "support/ShellmainLayout.h"
#include "support/StoreFixture.h"

#include "kit/Automatizacion.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "kit/frmListaErrores_347.h"
#include "kit/frmMsgBox_347.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cListaDeclaraciones.h"
#include "state/cPresentador.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ulmora;
using automation::Variant;

// A program layout with fresh databases, the shared objects reset, and every
// modal window (error list, notices) recorded and closed instead of shown,
// unless the test planned its answer.
class DeclarantesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout = std::make_unique<ShellmainLayout>();
        cGeneral::instancia().setIDI(QStringLiteral("C"));
        auto& d = cDeclarante::instancia();
        d.Modo = 0;
        d.InicializaDatos();
        d.AbrirBorrar = 0;
        d.Procedencia = 0;
        auto& l = cListaDeclaraciones::instancia();
        l.CodDecla = 0;
        l.Ejercicio = 0;
        l.Moneda.clear();
        l.Modo = 1;
        l.Procedencia = 0;
        l.BufferDeclaraciones = Variant::null();
        modales = std::make_unique<Modales>([this](QDialog& ventana) {
            if (auto* lista = qobject_cast<frmListaErrores_347*>(&ventana))
                listas.push_back(lista->vBufferErrores);
            else if (auto* caja = qobject_cast<frmMsgBox_347*>(&ventana))
                avisos.push_back(caja->txtMensaje->toPlainText());
            else
                otras.push_back(ventana.objectName());
        });
    }
    void TearDown() override
    {
        modales.reset();
        layout.reset();
    }

    // The codes (row 1) or the display groups (row 0) of a fault list, in order.
    static std::vector<int> Codigos(const Variant& fallos) { return FilaDeFallos(fallos, 1); }
    static std::vector<int> Grupos(const Variant& fallos) { return FilaDeFallos(fallos, 0); }
    static std::vector<int> FilaDeFallos(const Variant& fallos, int fila)
    {
        std::vector<int> valores;
        if (fallos.isArray())
            for (int i = 0; i <= fallos.ubound(2); ++i)
                valores.push_back(fallos.at(fila, i).toLong());
        return valores;
    }

    qint32 GuardarDeclarante(const QString& nif, const QString& nombre = QStringLiteral("NOMBRE"))
    {
        auto o = CrearObjetoBiblioteca(QStringLiteral("cDeclarante"), RutasPeticion::Mod);
        return o.call(QStringLiteral("GuardarDeclarante"), {RegistroDeclarante(0, nif, nombre)}).toLong();
    }
    qint32 GuardarDeclaracion(qint32 declarante, qint32 ejercicio, const QString& moneda = QStringLiteral("E"))
    {
        auto o = CrearObjetoBiblioteca(QStringLiteral("cDeclaraciones"), RutasPeticion::Mod);
        return o.call(QStringLiteral("GuardarDeclaracion"), {ejercicio, moneda, declarante}).toLong();
    }
    // A declared party; `conCampos2014` fills the cash-criterion flag.
    void GuardarDeclarado(qint32 declaracion, const QString& nif, bool conCampos2014 = false)
    {
        Variant r = RegistroDeclarado(0, declaracion, nif, QStringLiteral("B"), 100000.0);
        if (conCampos2014)
            r.at(24) = QStringLiteral("X");
        auto o = CrearObjetoBiblioteca(QStringLiteral("cDeclarado"), RutasPeticion::Mod);
        automation::Arguments a{r};
        o.call(QStringLiteral("GuardarDeclarado"), a);
    }

    std::unique_ptr<ShellmainLayout> layout;
    // Windows without a planned answer are recorded below and not shown.
    std::unique_ptr<Modales> modales;
    std::vector<Variant> listas;
    std::vector<QString> avisos;
    std::vector<QString> otras; // any other window shown modally (an error report)
};
