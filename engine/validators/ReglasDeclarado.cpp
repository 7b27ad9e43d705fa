#include "engine/validators/ReglasDeclarado.h"

#include "platform/text/BasicStrings.h"

namespace tesmarn::Importacion {

using text::Trim;
using text::UCase;

void ReglaClaveRepresentante(const QString& valor, ListaErroresImportacion& lista)
{
    const QString v = Trim(valor);
    if (!v.isEmpty() && UCase(v) != QLatin1String("R"))
        lista.Agregar(34, v);
}

void PruebaDuplicado(EstadoValidacion& e, DatosCoincidencia d)
{
    if (e.lista.Cantidad() > 1 || e.t(FilaProv) == QLatin1String("99"))
        return;
    d.declaracion = e.p.declaracion;
    d.nif = Trim(e.t(FilaNifDeclarado));
    d.claveOpe = e.t(FilaClaveOpe);
    d.opeArr = e.t(FilaClaveArr);
    d.opeSeg = e.t(FilaClaveSeg);
    d.claveRep = e.t(FilaClaveRep);
    if (e.servicios.DeclaradosCoincidentes(d))
        e.lista.Agregar(30, QString());
}

void ReglasImportes(const ImportesDeclarado& i, qint64 ejercicio, ListaErroresImportacion& lista,
                    bool sumasExigidas, qint64 devengadoCaja)
{
    qint64 sumaOperaciones = 0;
    qint64 sumaTransmisiones = 0;
    for (int t = 0; t < 4; ++t) {
        sumaOperaciones += i.trimestreOperaciones[t];
        sumaTransmisiones += i.trimestreTransmisiones[t];
    }
    if (sumasExigidas && sumaOperaciones != i.totalOperaciones)
        lista.Agregar(53, QString());
    if (sumasExigidas && sumaTransmisiones != i.totalTransmisiones)
        lista.Agregar(54, QString());
    if ((i.metalico > 0 && i.ejercicioMetalico == 0) || (i.metalico == 0 && i.ejercicioMetalico > 0))
        lista.Agregar(52, QString());
    if (i.totalOperaciones == 0 && i.metalico == 0 && devengadoCaja == 0)
        lista.Agregar(55, QString());
    if (i.ejercicioMetalico > 0 && (i.ejercicioMetalico < 1900 || i.ejercicioMetalico > ejercicio))
        lista.Agregar(51, automation::Variant(qint32(qMin<qint64>(i.ejercicioMetalico, 2147483647))));
}

} // namespace tesmarn::Importacion
