/*
 * Answers the validators' questions about NIFs, catalogue names and stored parties by passing them
 * to other objects. The NIF checks go to an automation component, the names to cDatosGenerales and
 * the duplicate test to cDeclarado. Each call creates its own helper, so the only state kept
 * between calls is the two texts given to the constructor.
 */
#include "engine/validators/ServiciosBiblioteca.h"

#include "data/Fachada.h"
#include "data/cDatosGenerales.h"
#include "data/cDeclarado.h"
#include "platform/automation/CreateObject.h"

namespace tesmarn {

using automation::Arguments;
using automation::Variant;

namespace {

// Both NIF checks share this route: two arguments in a fixed order, with the answer converted to a
// boolean.
bool preguntarAlComponente(const char* miembro, const QString& primero, const Variant& segundo)
{
    automation::Object miscelaneos = automation::CreateObject(QStringLiteral("Drellwick.cMiscelaneos"));
    Arguments args{Variant(primero), segundo};
    return miscelaneos.call(QString::fromLatin1(miembro), args).toBool();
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
    // The helper starts without its source, so it has to be set before the lookup; the other two
    // name lookups do the same.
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
    cDeclarado declarado;
    // This query takes both sources, unlike the name lookups, which set only mdblec.
    declarado.mdbmod = m_mdbmod;
    declarado.mdblec = m_mdblec;
    // Key 0: every stored party of the declaration counts.
    return declarado.DeclaradosCoincidentes(QString::number(d.declaracion), d.nif, d.claveOpe, d.opeArr, d.opeSeg,
                                            d.claveRep, 0, d.ejerimp, d.opeIvaCaja, d.opeInvSujPas,
                                            d.opeRegPosAdu);
}

} // namespace tesmarn
