#include "data/cTPresentador.h"

#include "data/cConexionDAO.h"

namespace tesmarn {

namespace {

constexpr ReglaTexto kSin = ReglaTexto::SinCambio;
constexpr ReglaTexto kBlanco = ReglaTexto::BlancoSiVacio;
constexpr ReglaTexto kComillas = ReglaTexto::BlancoSinComillas;

const DefinicionPersona kColumnas = {{
    {"codpres", true, kSin, false},
    {"dni_cif", false, kBlanco, true},
    {"nombre", false, kComillas, true},
    {"via", false, kBlanco, true},
    {"domicilio", false, kComillas, true},
    {"numero", true, kSin, false},
    {"letra", false, kComillas, true},
    {"escalera", false, kComillas, true},
    {"piso", false, kComillas, true},
    {"mano", false, kComillas, true},
    {"cod", true, kSin, false},
    {"codpostal", true, kSin, false},
    {"municipio", false, kComillas, true},
    {"prefijo", true, kSin, false},
    {"telefono", false, kSin, false},
    {"nombrep", false, kComillas, false},
    {"prefijop", true, kSin, false},
    {"telefonop", false, kSin, false},
}};

} // namespace

cTPresentador::cTPresentador()
    : m_fila(kColumnas, "TPresentador")
{
}

qint32 cTPresentador::Insertar()
{
    Conexion().execute(m_fila.SqlInsertar(), m_fila.ValoresSinClave());
    return qint32(Conexion().BaseDatos().lastInsertId());
}

bool cTPresentador::Borrar()
{
    Conexion().execute(m_fila.SqlBorrar(), {m_fila.Clave()});
    return true;
}

bool cTPresentador::Modificar()
{
    GuardarPersona(m_fila);
    return true;
}

bool cTPresentador::Seleccionar()
{
    dao::Recordset rs = Conexion().openRecordset(m_fila.SqlSeleccionar() + QStringLiteral(" ORDER BY codpres LIMIT 1"));
    if (rs.recordCount() == 0)
        return false;
    m_fila.Cargar(rs);
    return true;
}

qint32 cTPresentador::ExisteNif()
{
    const QString nif = m_fila.Leer(1).toString();
    if (nif.isEmpty())
        return 0;
    const automation::Variant clave = Conexion().BaseDatos().scalar(
        QStringLiteral("SELECT codpres FROM TPresentador WHERE dni_cif = ? ORDER BY codpres LIMIT 1"), {nif});
    return clave.isEmpty() ? 0 : clave.toLong();
}

} // namespace tesmarn
