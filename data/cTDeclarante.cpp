#include "data/cTDeclarante.h"

#include "data/CargarBuffer.h"
#include "data/ErroresAlmacen.h"
#include "data/Fachada.h"

namespace tesmarn {

namespace {

constexpr ReglaTexto kSin = ReglaTexto::SinCambio;
constexpr ReglaTexto kBlanco = ReglaTexto::BlancoSiVacio;
constexpr ReglaTexto kComillas = ReglaTexto::BlancoSinComillas;

const DefinicionPersona kColumnas = {{
    {"coddec", true, kSin, false},
    {"dni_cifd", false, kBlanco, true},
    {"nombred", false, kComillas, true},
    {"viad", false, kBlanco, true},
    {"domiciliod", false, kComillas, true},
    {"numerod", true, kSin, false},
    {"letrad", false, kComillas, true},
    {"escalerad", false, kComillas, true},
    {"pisod", false, kComillas, true},
    {"manod", false, kComillas, true},
    {"cod", true, kSin, false},
    {"codpostald", true, kSin, false},
    {"municipiod", false, kComillas, true},
    {"prefijod", true, kSin, false},
    {"telefonod", false, kSin, false},
    {"nombrepd", false, kComillas, false},
    {"prefijopd", true, kSin, false},
    {"telefonopd", false, kSin, false},
}};

} // namespace

cTDeclarante::cTDeclarante()
    : m_fila(kColumnas, "TDeclarante")
{
}

qint32 cTDeclarante::Insertar()
{
    Conexion().execute(m_fila.SqlInsertar(), m_fila.ValoresSinClave());
    return qint32(Conexion().BaseDatos().lastInsertId());
}

bool cTDeclarante::Borrar()
{
    Conexion().execute(m_fila.SqlBorrar(), {m_fila.Clave()});
    return true;
}

bool cTDeclarante::Modificar()
{
    GuardarPersona(m_fila);
    return true;
}

bool cTDeclarante::Seleccionar()
{
    const qint32 clave = m_fila.Clave();
    if (clave <= 0)
        return false;
    dao::Recordset rs = Conexion().openRecordset(m_fila.SqlSeleccionar() + QStringLiteral(" WHERE coddec = ?"), {clave});
    if (rs.recordCount() == 0)
        throw RegistroInexistente("TDeclarante", clave);
    m_fila.Cargar(rs);
    return true;
}

qint32 cTDeclarante::MaxDeclarante()
{
    return Conexion().BaseDatos().scalar(QStringLiteral("SELECT coalesce(max(coddec), 0) FROM TDeclarante")).toLong();
}

automation::Variant cTDeclarante::ObtenerDeclarantes()
{
    return ConEtiqueta("cTDeclarante.ObtenerDeclarantes ", [&] {
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT coddec, dni_cifd, nombred FROM TDeclarante ORDER BY dni_cifd, coddec"));
        return CargarBuffer(rs, FormaTabla);
    });
}

automation::Variant cTDeclarante::ObtenerUltimosDeclarantes()
{
    return ConEtiqueta("cTDeclarante.ObtenerUltimosDeclarantes ", [&] {
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT coddec, dni_cifd, nombred FROM TDeclarante ORDER BY coddec DESC LIMIT 4"));
        return CargarBuffer(rs, FormaTabla);
    });
}

qint32 cTDeclarante::ExisteNif()
{
    const QString nif = m_fila.Leer(1).toString();
    if (nif.isEmpty())
        return 0;
    // A literal prefix: imported NIFs may hold '%', '_' or '*'. The range
    // lets the NIF index narrow the search; substr makes the match exact.
    const automation::Variant clave = Conexion().BaseDatos().scalar(
        QStringLiteral("SELECT coddec FROM TDeclarante"
                       " WHERE dni_cifd >= ?1 AND dni_cifd < ?1 || char(1114111)"
                       " AND substr(dni_cifd, 1, length(?1)) = ?1 COLLATE NOCASE"
                       " ORDER BY coddec LIMIT 1"),
        {nif});
    return clave.isEmpty() ? 0 : clave.toLong();
}

} // namespace tesmarn
