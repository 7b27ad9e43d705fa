// What the printing tests share: a fresh working database that the program's
// requests use, and the printing as at start-up (no printer chosen, no PDF
// written); a test answers the program's message boxes with
// `Modales respuesta(Modales::Aceptar)`.
#pragma once

#include "kit/Globales.h"
#include "state/ImprimirGeneral.h"

#include "support/Modales.h"
#include "support/ShellkitApp.h"
#include "support/StoreFixture.h"

#include <memory>

class PrintingFixture : public StoreFixture
{
protected:
    void SetUp() override
    {
        shellkitApp();
        StoreFixture::SetUp();
        ulmora::RutaMdbMod = m_bases.mod();
        ulmora::RutaMdbLec = m_bases.lec();
        ulmora::RutaTelematica = m_bases.folder().chopped(1);
        ulmora::OffsetIdioma = 0;
        ulmora::ImprimirGeneral::OlvidarImpresora();
        ulmora::ImprimirGeneral::FijarFabricaSuperficie({});
    }
    void TearDown() override { ulmora::OffsetIdioma = 0; }

    // A declarant with a declaration of that year and currency; its key.
    qint32 ConDeclaracion(const QString& nif, const QString& nombre, qint32 ejercicio = 2002,
                          const QString& moneda = QStringLiteral("E"))
    {
        const qint32 dte = NuevoDeclarante(nif, nombre);
        NuevaDeclaracion(dte, ejercicio, moneda);
        return dte;
    }
};
