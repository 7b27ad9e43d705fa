/*
 * Moves a person's row of fixed slots between the caller's record and the database, for whichever
 * table and column names it is given. DefinirPersona joins those names to the rules common to such
 * tables; FilaPersona then uses the resulting columns to convert values and to write its SQL.
 * Records come in through DesdeRegistro and stored rows through Cargar, and GuardarPersona chooses
 * between insert and update by the key in slot 0. Slot order is the contract between the names,
 * the statements, the bound values and the record.
 */
#include "data/RegistroPersona.h"

#include "data/GuardarFila.h"
#include "data/cConexionDAO.h"
#include "platform/text/BasicStrings.h"

#include <QStringList>

namespace tesmarn {

using automation::Variant;

DefinicionPersona DefinirPersona(const std::array<const char*, kSlotsPersona>& nombres)
{
    // The fields of each entry below are the name, whether it is a number, the text rule applied
    // on writing, and whether loading trims it.
    constexpr ReglaTexto kSin = ReglaTexto::SinCambio;
    constexpr ReglaTexto kBlanco = ReglaTexto::BlancoSiVacio;
    constexpr ReglaTexto kComillas = ReglaTexto::BlancoSinComillas;
    // Key, NIF, name, street type, street, number, letter, stair, floor,
    // door, province, postal code, town, prefix, telephone, contact name,
    // contact prefix, contact telephone.
    DefinicionPersona columnas = {{
        {nullptr, true, kSin, false},
        {nullptr, false, kBlanco, true},
        {nullptr, false, kComillas, true},
        {nullptr, false, kBlanco, true},
        {nullptr, false, kComillas, true},
        {nullptr, true, kSin, false},
        {nullptr, false, kComillas, true},
        {nullptr, false, kComillas, true},
        {nullptr, false, kComillas, true},
        {nullptr, false, kComillas, true},
        {nullptr, true, kSin, false},
        {nullptr, true, kSin, false},
        {nullptr, false, kComillas, true},
        {nullptr, true, kSin, false},
        {nullptr, false, kSin, false},
        {nullptr, false, kComillas, false},
        {nullptr, true, kSin, false},
        {nullptr, false, kSin, false},
    }};
    // Names are matched by position alone, so a name out of place would take another column's type
    // and rule.
    for (std::size_t slot = 0; slot < columnas.size(); ++slot)
        columnas[slot].nombre = nombres[slot];
    return columnas;
}

FilaPersona::FilaPersona(const DefinicionPersona& columnas, const char* tabla)
    : m_columnas(columnas)
    , m_tabla(tabla)
{
    // Numbers start at 0, so a fresh row has key 0 and would be inserted by a save.
    for (int slot = 0; slot < kSlotsPersona; ++slot)
        m_valores[std::size_t(slot)] = m_columnas[std::size_t(slot)].numero ? Variant(qint32(0)) : Variant(QString());
}

void FilaPersona::Escribir(int slot, const Variant& valor)
{
    const ColumnaPersona& columna = m_columnas[std::size_t(slot)];
    Variant& destino = m_valores[std::size_t(slot)];
    // Tested before the numeric case, because the postal code is a numeric column too and would
    // otherwise keep all its digits: "28013" must become 13.
    if (slot == kSlotCodigoPostal)
        destino = Variant(text::Right(valor.toString(), 3)).toLong();
    else if (columna.numero)
        destino = valor.toLong();
    else
        destino = AplicarRegla(valor.toString(), columna.regla);
}

void FilaPersona::DesdeRegistro(const Variant& registro)
{
    std::array<Variant, kSlotsPersona> leidos;
    // Every slot is fetched first, counting from the record's lower bound, so a short record fails
    // before any conversion.
    for (int slot = 0; slot < kSlotsPersona; ++slot)
        leidos[std::size_t(slot)] = registro.at(registro.lbound() + slot);
    // Converted in a scratch row and copied over only when all slots have passed, so a failure
    // leaves this row unchanged.
    FilaPersona nueva(m_columnas, m_tabla);
    for (int slot = 0; slot < kSlotsPersona; ++slot)
        nueva.Escribir(slot, leidos[std::size_t(slot)]);
    m_valores = nueva.m_valores;
}

Variant FilaPersona::ARegistro() const
{
    Variant registro = Variant::array(0, kSlotsPersona - 1);
    for (int slot = 0; slot < kSlotsPersona; ++slot)
        registro.at(slot) = m_valores[std::size_t(slot)];
    // Replaces the number the loop put there with text of at most three digits; a code loaded
    // whole as 28013 leaves as "013".
    registro.at(kSlotCodigoPostal) = text::Right(QString::number(m_valores[kSlotCodigoPostal].toLong()), 3);
    return registro;
}

void FilaPersona::Cargar(const dao::Recordset& rs)
{
    for (int slot = 0; slot < kSlotsPersona; ++slot) {
        const ColumnaPersona& columna = m_columnas[std::size_t(slot)];
        // Read by position, so the query must select the columns in slot order, as SqlSeleccionar
        // does.
        const Variant& valor = rs.field(slot);
        Variant& destino = m_valores[std::size_t(slot)];
        if (columna.numero) {
            // A null becomes 0, and a number stored as text may have blanks around it.
            destino = valor.isNull() ? qint32(0) : Variant(valor.toString().trimmed()).toLong();
        } else {
            const QString texto = valor.isNull() ? QString() : valor.toString();
            // Trimming depends on the column: the two telephones and the contact name keep their
            // blanks as stored.
            destino = columna.recortar ? text::Trim(texto) : texto;
        }
    }
}

QString FilaPersona::SqlInsertar() const
{
    QStringList nombres;
    QStringList marcas;
    // Starts after the key, which the database assigns; ValoresSinClave skips the same slot to
    // stay in step.
    for (int slot = 1; slot < kSlotsPersona; ++slot) {
        nombres << QString::fromLatin1(m_columnas[std::size_t(slot)].nombre);
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromLatin1(m_tabla), nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

QString FilaPersona::SqlModificar() const
{
    QStringList asignaciones;
    for (int slot = 1; slot < kSlotsPersona; ++slot)
        asignaciones << QString::fromLatin1(m_columnas[std::size_t(slot)].nombre) + QStringLiteral(" = ?");
    // The key's placeholder comes last, so the saving code appends the key after the other values.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(QString::fromLatin1(m_tabla), asignaciones.join(QStringLiteral(", ")),
             QString::fromLatin1(m_columnas[0].nombre));
}

QString FilaPersona::SqlSeleccionar() const
{
    QStringList nombres;
    // Unlike the written lists, this one includes the key, which Cargar expects as field 0.
    for (const ColumnaPersona& columna : m_columnas)
        nombres << QString::fromLatin1(columna.nombre);
    return QStringLiteral("SELECT %1 FROM %2").arg(nombres.join(QStringLiteral(", ")), QString::fromLatin1(m_tabla));
}

QString FilaPersona::SqlBorrar() const
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
        .arg(QString::fromLatin1(m_tabla), QString::fromLatin1(m_columnas[0].nombre));
}

automation::Arguments FilaPersona::ValoresSinClave() const
{
    automation::Arguments valores;
    for (int slot = 1; slot < kSlotsPersona; ++slot)
        valores << m_valores[std::size_t(slot)];
    return valores;
}

qint32 FilaPersona::Insertar()
{
    Conexion().execute(SqlInsertar(), ValoresSinClave());
    // Read right after the insert, before another one on the same connection can replace it.
    return qint32(Conexion().BaseDatos().lastInsertId());
}

void FilaPersona::Borrar()
{
    Conexion().execute(SqlBorrar(), {Clave()});
}

qint32 GuardarPersona(FilaPersona& fila)
{
    // Does not put a new key into the row: after an insert fila still has key 0, and the caller
    // must take the key from the answer.
    return GuardarFila(fila);
}

} // namespace tesmarn
