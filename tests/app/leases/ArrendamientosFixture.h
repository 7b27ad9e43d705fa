#pragma once

#include "kit/Globales.h"
#include "state/cDeclaracion.h"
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

    qint32 m_declaracion = 0;
};
