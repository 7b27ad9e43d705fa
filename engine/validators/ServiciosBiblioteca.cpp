#include "engine/validators/ServiciosBiblioteca.h"

#include "data/Fachada.h"
#include "data/cDatosGenerales.h"
#include "platform/automation/CreateObject.h"

namespace tesmarn {

using automation::Arguments;
using automation::Variant;

namespace {

bool preguntarAlComponente(const char* miembro, const QString& primero, const Variant& segundo)
{
    automation::Object miscelaneos = automation::CreateObject(QStringLiteral("Drellwick.cMiscelaneos"));
    Arguments args{Variant(primero), segundo};
    return miscelaneos.call(QString::fromLatin1(miembro), args).toBool();
}

// The store keeps an empty text as one blank.
QString comoSeGuarda(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

} // namespace

ServiciosBiblioteca::ServiciosBiblioteca(QString mdblec, QString mdbmod)
    : m_mdblec(std::move(mdblec)), m_mdbmod(std::move(mdbmod))
{
}

bool ServiciosBiblioteca::ValidaNifCif(const QString& nif, bool sinLetra)
{
    return preguntarAlComponente("ValidaNifCif", nif, Variant(sinLetra));
}

bool ServiciosBiblioteca::ValidarForeignNIf(const QString& nif, const QString& pais)
{
    return preguntarAlComponente("ValidarForeignNIf", nif, Variant(pais));
}

QString ServiciosBiblioteca::ObtenerNombreProvincia(const QString& codigo)
{
    cDatosGenerales datos;
    datos.mdblec = m_mdblec;
    return datos.ObtenerNombreProvincia(codigo, 0);
}

QString ServiciosBiblioteca::ObtenerDescriVia(const QString& codigo)
{
    cDatosGenerales datos;
    datos.mdblec = m_mdblec;
    return datos.ObtenerDescriVia(codigo, 0);
}

QString ServiciosBiblioteca::ObtenerDesPais(qint32 codigo)
{
    cDatosGenerales datos;
    datos.mdblec = m_mdblec;
    return datos.ObtenerDesPais(codigo, 0);
}

bool ServiciosBiblioteca::DeclaradosCoincidentes(const DatosCoincidencia& d)
{
    Peticion peticion(bd347mod, m_mdbmod);
    dao::Recordset rs = Conexion().openRecordset(
        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM tOperadores WHERE coddeclar = ? AND ejerimpmet = ? "
                       "AND nifo = ? AND claveopo = ? AND opearr = ? AND opeseg = ? AND claverep = ? "
                       "AND opeivacaja = ? AND opeinvsujpas = ? AND operegposadu = ? LIMIT 1)"),
        {Variant(d.declaracion), Variant(d.ejercicioMetalico), Variant(comoSeGuarda(d.nif)),
         Variant(comoSeGuarda(d.claveOpe)), Variant(comoSeGuarda(d.opeArr)), Variant(comoSeGuarda(d.opeSeg)),
         Variant(comoSeGuarda(d.claveRep)), Variant(comoSeGuarda(d.opeIvaCaja)),
         Variant(comoSeGuarda(d.opeInvSujPas)), Variant(comoSeGuarda(d.opeRegPosAdu))});
    const bool hay = rs.field(0).toLong() > 0;
    peticion.Cerrar();
    return hay;
}

} // namespace tesmarn
