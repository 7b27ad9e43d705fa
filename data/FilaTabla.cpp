/*
 * Carries one table row between the caller's record and the database, driven by the table's column
 * definition. A record enters through DesdeRegistro, which applies the write rules, and is stored
 * by Guardar or GuardarLeido; a recordset enters through Cargar under the load rules, and
 * ARegistro hands the row out. The SQL comes from the same definition, so column order ties
 * together the statements, the values bound to them and the record slots. Column 0 is the key
 * throughout, and a key of 0 means a row not yet stored.
 */
#include "data/FilaTabla.h"

#include "data/ErroresAlmacen.h"
#include "data/Importes.h"
#include "data/cConexionDAO.h"
#include "platform/text/BasicStrings.h"

#include <QStringList>

#include <unordered_map>

namespace tesmarn {

using automation::Variant;

namespace {

struct Sentencias
{
    QString insertar;
    QString modificar;
    QString seleccionar;
    QString borrar;
};

// The statements of a table, written once from its definition.
const Sentencias& SentenciasDe(const char* tabla, std::span<const ColumnaTabla> columnas)
{
    // Keyed by the address of the column array, so a definition must stay alive and unchanged, and
    // two tables may not share one. Each thread has its own map and needs no lock; references
    // handed out survive later insertions, as the map does not move its elements.
    thread_local std::unordered_map<const ColumnaTabla*, Sentencias> escritas;
    auto encontrada = escritas.find(columnas.data());
    if (encontrada != escritas.end())
        return encontrada->second;
    const QString nombreTabla = QString::fromLatin1(tabla);
    const QString clave = QString::fromLatin1(columnas[0].nombre);
    QStringList todas;
    QStringList nombres;
    QStringList marcas;
    QStringList asignaciones;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
        const QString nombre = QString::fromLatin1(columnas[i].nombre);
        todas << nombre;
        // The key is read by the SELECT but left out of the written columns, because an insert
        // gets its key from the database.
        if (i == 0)
            continue;
        nombres << nombre;
        marcas << QStringLiteral("?");
        asignaciones << nombre + QStringLiteral(" = ?");
    }
    const QString coma = QStringLiteral(", ");
    Sentencias s{
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(nombreTabla, nombres.join(coma), marcas.join(coma)),
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(nombreTabla, asignaciones.join(coma), clave),
        QStringLiteral("SELECT %1 FROM %2").arg(todas.join(coma), nombreTabla),
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(nombreTabla, clave),
    };
    return escritas.emplace(columnas.data(), std::move(s)).first->second;
}

Variant ValorInicial(TipoColumna tipo)
{
    switch (tipo) {
    case TipoColumna::Importe: return Variant(0.0);
    case TipoColumna::Texto: return Variant(QString());
    case TipoColumna::Entero:
    case TipoColumna::CodigoPostal: break;
    }
    return Variant(qint32(0));
}

// Two records alike slot by slot: the same value, or a number or a text that
// reads the same (a record handed back may carry a slot in another type).
bool MismoRegistro(const Variant& a, const Variant& b)
{
    // Records of different shape, or a value that is not a one-dimensional array, count as
    // different.
    if (!a.isArray() || !b.isArray() || a.dimensions() != 1 || b.dimensions() != 1 || a.lbound() != b.lbound()
        || a.ubound() != b.ubound())
        return false;
    for (int i = a.lbound(); i <= a.ubound(); ++i) {
        const Variant& x = a.at(i);
        const Variant& y = b.at(i);
        if (x == y)
            continue;
        const auto escalar = [](const Variant& v) { return !v.isEmpty() && !v.isNull() && !v.isArray(); };
        // A number 5 and a text "5" match here. An empty, null or array slot gets no such second
        // chance, so an empty slot does not pass for an empty text.
        if (!escalar(x) || !escalar(y) || x.toString() != y.toString())
            return false;
    }
    return true;
}

} // namespace

FilaTabla::FilaTabla(const char* tabla, std::span<const ColumnaTabla> columnas)
    : m_columnas(columnas)
    , m_tabla(tabla)
{
    m_valores.reserve(m_columnas.size());
    for (const ColumnaTabla& columna : m_columnas)
        m_valores.push_back(ValorInicial(columna.tipo));
}

void FilaTabla::Escribir(int columna, const Variant& valor)
{
    const ColumnaTabla& definicion = m_columnas[std::size_t(columna)];
    Variant& destino = m_valores[std::size_t(columna)];
    switch (definicion.tipo) {
    case TipoColumna::Entero: destino = valor.toLong(); break;
    // Raises overflow for an amount out of range, before the column is changed.
    case TipoColumna::Importe: destino = ImporteGuardable(valor.toDouble(), definicion.nombre); break;
    case TipoColumna::Texto: destino = AplicarRegla(valor.toString(), definicion.regla); break;
    // Only the last three characters are kept, as a number: "28013" becomes 13.
    case TipoColumna::CodigoPostal: destino = Variant(text::Right(valor.toString(), 3)).toLong(); break;
    }
}

void FilaTabla::DesdeRegistro(const Variant& registro)
{
    std::vector<Variant> leidos;
    leidos.reserve(m_valores.size());
    // Slots are counted from the record's own lower bound, so a record starting at 1 works as well
    // as one starting at 0.
    for (int i = 0; i < Columnas(); ++i)
        leidos.push_back(registro.at(registro.lbound() + i));
    // The rules run on a scratch row; if a conversion throws at a late column, this row still
    // holds all its old values.
    FilaTabla nueva(m_tabla, m_columnas);
    for (int i = 0; i < Columnas(); ++i)
        nueva.Escribir(i, leidos[std::size_t(i)]);
    m_valores = std::move(nueva.m_valores);
}

Variant FilaTabla::ARegistro() const
{
    Variant registro = Variant::array(0, Columnas() - 1);
    for (int i = 0; i < Columnas(); ++i) {
        const Variant& valor = m_valores[std::size_t(i)];
        // Cargar keeps a stored code whole, so the cut is needed here too: a loaded 28013 leaves
        // as "013".
        registro.at(i) = m_columnas[std::size_t(i)].tipo == TipoColumna::CodigoPostal
                             ? Variant(text::Right(QString::number(valor.toLong()), 3))
                             : valor;
    }
    return registro;
}

void FilaTabla::Cargar(const dao::Recordset& rs)
{
    // Fields are taken by position, so the recordset must list the columns in definition order.
    // The write rules are not applied: an amount is neither rounded nor checked against the
    // maximum.
    for (int i = 0; i < Columnas(); ++i) {
        const ColumnaTabla& columna = m_columnas[std::size_t(i)];
        const Variant& valor = rs.field(i);
        Variant& destino = m_valores[std::size_t(i)];
        switch (columna.tipo) {
        case TipoColumna::Entero:
        case TipoColumna::CodigoPostal:
            // Going through trimmed text lets a number stored as padded text be read too.
            destino = valor.isNull() ? qint32(0) : Variant(valor.toString().trimmed()).toLong();
            break;
        case TipoColumna::Importe:
            destino = valor.isNull() ? 0.0 : valor.toDouble();
            break;
        case TipoColumna::Texto: {
            const QString texto = valor.isNull() ? QString() : valor.toString();
            destino = columna.recortar ? text::Trim(texto) : texto;
            break;
        }
        }
    }
}

QString FilaTabla::SqlInsertar() const
{
    return SentenciasDe(m_tabla, m_columnas).insertar;
}

QString FilaTabla::SqlModificar() const
{
    return SentenciasDe(m_tabla, m_columnas).modificar;
}

QString FilaTabla::SqlSeleccionar() const
{
    return SentenciasDe(m_tabla, m_columnas).seleccionar;
}

QString FilaTabla::SqlBorrar() const
{
    return SentenciasDe(m_tabla, m_columnas).borrar;
}

automation::Arguments FilaTabla::ValoresSinClave() const
{
    automation::Arguments valores;
    valores.reserve(qsizetype(m_valores.size()));
    // Same order as the placeholders of the INSERT and the UPDATE, both of which skip column 0.
    for (std::size_t i = 1; i < m_valores.size(); ++i)
        valores << m_valores[i];
    return valores;
}

qint32 FilaTabla::Insertar()
{
    Conexion().execute(SqlInsertar(), ValoresSinClave());
    // Must follow the insert directly, since another insert on this connection would replace the
    // key.
    return qint32(Conexion().BaseDatos().lastInsertId());
}

void FilaTabla::ComprobarDeclaracion() const
{
    // Parties and leases belong to a declaration: a row pointing at none
    // could never be listed, exported or deleted with it.
    for (std::size_t i = 0; i < m_columnas.size(); ++i) {
        // Compares the characters, not the pointers. A table without this column runs no query at
        // all.
        if (std::string_view(m_columnas[i].nombre) != "coddeclar")
            continue;
        const qint64 declaracion = m_valores[i].toLong();
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT 1 FROM TDeclaraciones WHERE coddecla = ?"), {m_valores[i]});
        if (rs.recordCount() == 0)
            throw RegistroInexistente("TDeclaraciones", declaracion);
    }
}

qint32 FilaTabla::Guardar()
{
    // Comes before both the insert and the update, so a row with an unknown declaration is never
    // written.
    ComprobarDeclaracion();
    const qint32 clave = Clave();
    if (clave == 0)
        return Insertar();
    if (clave > 0) {
        cConexionDAO& conexion = Conexion();
        automation::Arguments valores = ValoresSinClave();
        // The key goes last because the WHERE placeholder follows those of the SET list.
        valores << clave;
        conexion.execute(SqlModificar(), valores);
        // No changed row means the key matches none; control then falls to the throw below, where
        // a negative key arrives directly.
        if (conexion.BaseDatos().changes() > 0)
            return clave;
    }
    throw RegistroInexistente(m_tabla, clave);
}

qint32 FilaTabla::GuardarLeido(Variant* leido, const std::function<Variant()>& releer)
{
    if (!ConLectura(leido))
        return Guardar();
    // The comparison, the write and the read back hold the database
    // together, so no other copy's save falls between them.
    dao::Transaction transaccion(Conexion().BaseDatos());
    // A new row, or a Null in place of the record, has nothing to compare and goes straight to the
    // save.
    if (Clave() > 0 && leido->isArray()) {
        const Variant ahora = releer();
        // If the row is gone there is no record to compare, and Guardar below raises the
        // no-current-record error instead.
        if (ahora.isArray() && !MismoRegistro(ahora, *leido))
            throw RegistroCambiado(m_tabla, Clave());
    }
    const qint32 clave = Guardar();
    // After an insert this row still holds key 0; the new key must be in place before releer looks
    // the row up.
    Escribir(0, clave);
    // Held aside until the commit has passed, so a failed save leaves the caller's record as it
    // was.
    Variant guardado = releer();
    transaccion.commit();
    *leido = std::move(guardado);
    return clave;
}

Variant FilaTabla::RegistroGuardado() const
{
    dao::Recordset rs = Conexion().openRecordset(
        SqlSeleccionar() + QStringLiteral(" WHERE %1 = ?").arg(QString::fromLatin1(m_columnas[0].nombre)), {Clave()});
    if (rs.recordCount() == 0)
        return Variant();
    // Loaded into a separate row, so the values waiting in this one are not overwritten.
    FilaTabla guardada(m_tabla, m_columnas);
    guardada.Cargar(rs);
    return guardada.ARegistro();
}

void FilaTabla::Borrar()
{
    // The number of deleted rows is not looked at, so a key without a row is not reported here.
    Conexion().execute(SqlBorrar(), {Clave()});
}

} // namespace tesmarn
