#include "data/FilaTabla.h"

#include "data/GuardarFila.h"
#include "data/Importes.h"
#include "data/cConexionDAO.h"

#include <QStringList>

namespace tesmarn {

using automation::Variant;

FilaTabla::FilaTabla(std::span<const ColumnaTabla> columnas, const char* tabla)
    : m_columnas(columnas)
    , m_tabla(tabla)
{
    for (const ColumnaTabla& columna : m_columnas) {
        switch (columna.tipo) {
        case TipoColumna::Entero: m_valores.emplace_back(qint32(0)); break;
        case TipoColumna::Importe: m_valores.emplace_back(0.0); break;
        case TipoColumna::Texto: m_valores.emplace_back(QString()); break;
        }
    }
}

void FilaTabla::Escribir(int columna, const Variant& valor)
{
    const ColumnaTabla& definicion = m_columnas[std::size_t(columna)];
    Variant& destino = m_valores[std::size_t(columna)];
    switch (definicion.tipo) {
    case TipoColumna::Entero: destino = valor.toLong(); break;
    case TipoColumna::Importe: destino = RedondearImporte(valor.toDouble()); break;
    case TipoColumna::Texto: destino = AplicarRegla(valor.toString(), definicion.regla); break;
    }
}

void FilaTabla::DesdeRegistro(const Variant& registro)
{
    FilaTabla nueva(m_columnas, m_tabla);
    for (int i = 0; i < Columnas(); ++i)
        nueva.Escribir(i, registro.at(registro.lbound() + i));
    m_valores = std::move(nueva.m_valores);
}

QString FilaTabla::SqlInsertar() const
{
    QStringList nombres;
    QStringList marcas;
    for (std::size_t i = 1; i < m_columnas.size(); ++i) {
        nombres << QString::fromLatin1(m_columnas[i].nombre);
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromLatin1(m_tabla), nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

QString FilaTabla::SqlModificar() const
{
    QStringList asignaciones;
    for (std::size_t i = 1; i < m_columnas.size(); ++i)
        asignaciones << QString::fromLatin1(m_columnas[i].nombre) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(QString::fromLatin1(m_tabla), asignaciones.join(QStringLiteral(", ")),
             QString::fromLatin1(m_columnas[0].nombre));
}

automation::Arguments FilaTabla::ValoresSinClave() const
{
    automation::Arguments valores;
    for (std::size_t i = 1; i < m_valores.size(); ++i)
        valores << m_valores[i];
    return valores;
}

qint32 FilaTabla::Insertar()
{
    Conexion().execute(SqlInsertar(), ValoresSinClave());
    return qint32(Conexion().BaseDatos().lastInsertId());
}

qint32 FilaTabla::Guardar()
{
    return GuardarFila(*this);
}

} // namespace tesmarn
