/*
 * Gives each test a known starting state in the program's shared objects and puts much of it back
 * afterwards. SetUp points the global database paths at the fixture's own files, installs the
 * modal handler and opens a 2015 declaration. A test then typically fills the shared party with
 * PartidaValida and stores it with Guardar, or calls Abrir again for another year. Because the
 * screens and these helpers work on the same singletons, whatever one step leaves there is seen by
 * the next.
 */
#pragma once

#include "kit/Globales.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmListaErrores_347.h"
#include "state/cArrendamiento.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"
#include "support/Modales.h"
#include "support/ShellkitApp.h"
#include "support/StoreFixture.h"

#include <QDialog>

#include <memory>
#include <utility>
#include <vector>

// A fresh working database with one declarant and one declaration of
// `Ejercicio` as the open declaration; the shared objects set as the
// declarations screen leaves them. Modal windows the test planned no answer
// for are left unshown, and the error lists kept.
class DeclaradosFixture : public StoreFixture
{
protected:
    void SetUp() override
    {
        // The base runs first because the paths below are taken from m_bases, and Abrir comes last
        // because it creates its records once those paths are set.
        StoreFixture::SetUp();
        shellkitApp();
        using namespace ulmora;
        RutaMdbMod = m_bases.mod();
        RutaMdbLec = m_bases.lec();
        OffsetIdioma = 0;
        cGeneral::instancia().ObtenerDescripciones();
        // Only windows that cast to the error list leave a copy of their buffer in `errores`;
        // other types pass through without a trace there.
        modales = std::make_unique<Modales>([this](QDialog& ventana) {
            if (auto* lista = qobject_cast<frmListaErrores_347*>(&ventana))
                errores.push_back(lista->vBufferErrores);
        });
        Abrir(2015);
    }

    void TearDown() override
    {
        using namespace ulmora;
        frmContenedorLista_347::Descargar();
        // The handler captures `this`, so it is dropped here while the fixture and `errores` still
        // exist.
        modales.reset();
        cDeclaracion::instancia().ModoDeclaracion = 8;
        cDeclarado::instancia().InicializarDeclarado();
        cDeclaracion::instancia().ModoDeclaracion = 0;
        cDeclarado::instancia().Modificado = false;
        cDeclarado::instancia().BufferDeclarados = automation::Variant();
        cArrendamiento::instancia().Modificado = false;
        cDeclarante::instancia().NIF.clear();
    }

    // A declaration of `ejercicio` becomes the open one.
    void Abrir(qint32 ejercicio, const QString& nifDeclarante = QStringLiteral("12345678Z"))
    {
        using namespace ulmora;
        // The declarant is created once: after SetUp, another Abrir adds a declaration to the same
        // `declarante`.
        if (declarante == 0)
            declarante = NuevoDeclarante(nifDeclarante);
        declaracion = NuevaDeclaracion(declarante, ejercicio);
        auto& lista = cListaDeclaraciones::instancia();
        lista.CodDecla = declaracion;
        lista.Ejercicio = ejercicio;
        lista.Moneda = QStringLiteral("E");
        lista.NoArrendamientos = 0;
        cGeneral::instancia().AbrirDeclaracion(ejercicio, lista.Moneda);
        cDeclarante::instancia().NIF = nifDeclarante;
        cDeclarante::instancia().nombre = QStringLiteral("DECLARANTE");
        cDeclaracion::instancia().ModoDeclaracion = 4;
        auto& d = cDeclarado::instancia();
        d.InicializarDeclarado();
        // Set after InicializarDeclarado, so the reset cannot overwrite it.
        d.coddeclar = declaracion;
        cDeclaracion::instancia().ModoDeclaracion = 0;
    }

    // A valid resident party of key "A" with an annual amount.
    void PartidaValida(const QString& nif = QStringLiteral("11111111H"), const QString& nombre = QStringLiteral("PARTY"))
    {
        using namespace ulmora;
        using T = cDeclarado::Texto;
        // Fills only the shared object; nothing is stored until Guardar.
        auto& d = cDeclarado::instancia();
        d.setTexto(T::nifo, nif);
        d.setTexto(T::razon, nombre);
        d.setTexto(T::claveopo, QStringLiteral("A"));
        d.setProvo(48);
        d.NoRes.clear();
        d.setImporte(cDeclarado::Importe::importe, 100.0);
        d.setImporte(cDeclarado::Importe::impopeT1, 100.0);
    }

    qint32 Guardar()
    {
        // The key is taken before `codope` is zeroed, so the caller must keep the returned value
        // to find the party again.
        auto& d = ulmora::cDeclarado::instancia();
        const qint32 clave = d.GuardarDeclarado();
        d.codope = 0;
        return clave;
    }

    qint32 declarante = 0;
    qint32 declaracion = 0;
    std::unique_ptr<Modales> modales;
    std::vector<automation::Variant> errores;
};

// The (group, code) pairs of a fault list.
inline std::vector<std::pair<int, int>> Faltas(const automation::Variant& lista)
{
    // Each column is one fault, with group in row 0 and code in row 1. An empty first cell means
    // no faults. The upper bound is inclusive, so a bound of 2 yields three pairs.
    std::vector<std::pair<int, int>> r;
    if (lista.at(0, 0).isEmpty())
        return r;
    for (int i = 0; i <= lista.ubound(2); ++i)
        r.emplace_back(lista.at(0, i).toLong(), lista.at(1, i).toLong());
    return r;
}
