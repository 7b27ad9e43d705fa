#pragma once

#include "platform/automation/DispatchObject.h"
#include "platform/dao/Database.h"

#include <QList>
#include <QPair>

namespace tesmarn {

// Brings a working database of an earlier release up to the current columns
// of tOperadores and TArrendamientos, in place, keeping its rows. Each step
// runs in its own transaction: a failed step leaves no marker column and is
// tried again at the next start. The safety copy of a run whose step failed
// stays, and serves the later runs while the same steps keep failing.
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
    // The safety copy and the copies set aside beside it, as name patterns.
    static QStringList NombresPropios()
    {
        return {NombreCopia(), QStringLiteral("CopSeg347Mod-*.mdb")};
    }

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

    // True when the safety copy left by an earlier run is of this very file
    // (both carry the same mark, written at the first try) before the steps
    // still to be made, each of them missing from it too: what a run whose
    // steps failed left, not a copy of another file or another state.
    bool SirveLaCopia() const;
    // Writes one new mark into the copy just made and the working file.
    void Marcar();
    // The mark of the file at `ruta`, or an empty text.
    static QString MarcaDe(const QString& ruta);
    Copia CopiaSeguridad();
    void BorrarCopiaSeguridad();
    void Abrir();
    void Cerrar();
    bool EnEuskera();
    QString RutaCopia() const;

    dao::Database m_db;
    bool m_copiaHecha = false; // the copy is this run's: made by it, or one that serves it
    QList<QPair<QString, QString>> m_pendientes; // table and marker of each step still to be made
};

} // namespace tesmarn
