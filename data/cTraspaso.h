#pragma once

#include "platform/automation/DispatchObject.h"
#include "platform/dao/Database.h"

namespace tesmarn {

// Brings a working database of an earlier release up to the current columns
// of tOperadores and TArrendamientos, in place, keeping its rows. Each step
// runs in its own transaction: a failed step leaves no marker column and is
// tried again at the next start.
class cTraspaso : public automation::DispatchObject<cTraspaso>
{
public:
    static const std::vector<automation::Member<cTraspaso>>& members();

    QString mdbmod;
    QString mdbPath; // folder of the working database, ending in a separator
    QString mdblec;

    // True when the program must not go on: the safety copy could not be
    // taken. A file that is not a working database raises an error and is
    // left untouched.
    bool Traspaso();

    static QString NombreCopia() { return QStringLiteral("CopSeg347Mod.mdb"); }

private:
    enum class Copia { Fallida, Hecha, YaExistia };
    enum class Resultado { Hecho, Omitido, Fallido, SinCopia };

    Resultado Paso(const QString& tabla, const char* marcador, void (cTraspaso::*cambios)());
    void AgregarCamposImpMet();
    void AgregarCamposEjerImpMet();
    void AgregarCamposPaisIntra();
    void AgregarCamposProvi();
    void CorregirProvArrendamientos();
    // Unique NIFs of declarants and one declaration per declarant and year.
    void CrearIndicesUnicos();
    // The indexes that lists and drafts read through.
    void CrearIndicesLectura();
    void ReconstruirPaiso(const QString& tabla);

    Copia CopiaSeguridad();
    void BorrarCopiaSeguridad();
    void Abrir();
    void Cerrar();
    bool EnEuskera();
    QString RutaCopia() const;

    dao::Database m_db;
    bool m_copiaHecha = false;
};

} // namespace tesmarn
