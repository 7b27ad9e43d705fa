#pragma once

#include "kit/Globales.h"
#include "kit/cGeneral.h"
#include "state/cArrendamiento.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"
#include "support/ShellkitApp.h"
#include "support/StoreFixture.h"

// A fresh working database holding one declarant (12345678Z) with its 2015
// declaration, the program pointed at it and the declaration being edited,
// as the lease screen finds it.
class ArrendamientosFixture : public StoreFixture
{
protected:
    void SetUp() override
    {
        shellkitApp();
        StoreFixture::SetUp();
        ulmora::RutaMdbMod = m_bases.mod();
        ulmora::RutaMdbLec = m_bases.lec();
        m_declaracion = NuevaDeclaracion(NuevoDeclarante(QStringLiteral("12345678Z")), 2015);
        ulmora::cDeclaracion::instancia().ModoDeclaracion = 9;
    }

    // The shared objects as the declarations screen leaves them for the lease
    // screen: the declaration open in euros, no lease yet, Spanish texts.
    void PrepararPantalla()
    {
        using namespace ulmora;
        OffsetIdioma = 0;
        auto& lista = cListaDeclaraciones::instancia();
        lista.CodDecla = m_declaracion;
        lista.Ejercicio = 2015;
        lista.Moneda = QStringLiteral("E");
        lista.NoArrendamientos = 0;
        cDeclarante::instancia().NIF = QStringLiteral("12345678Z");
        cGeneral::instancia().AbrirDeclaracion(lista.Ejercicio, lista.Moneda);
        cArrendamiento::instancia().codarr = 0;
        cArrendamiento::instancia().InicializarArrendamiento();
    }

    qint32 m_declaracion = 0;
};
