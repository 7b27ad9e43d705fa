/*
 * Checks how the parties of a declaration are saved, loaded, listed whole or in parts, counted,
 * matched against duplicates and deleted, all through calls by name on the cDeclarado facade. Each
 * test starts with two declarations of the same year under different declarants; rows go to the
 * first, and the second shows that an answer does not mix declarations. A record is an array
 * addressed by slot, and saving one with key 0 inserts while another key updates. Some tests write
 * to the table directly to create states the facade would not store itself, then read them back
 * through it.
 */
#include "data/ColumnasDeclarado.h"
#include "data/ColumnasListaCompleta.h"
#include "support/StoreFixture.h"

#include <vector>

using automation::Variant;

namespace {

class Declarado : public StoreFixture
{
protected:
    // The base setup comes first, since the helpers below store rows. Both declarations are for
    // 2015, so only the declaration key can keep their parties apart.
    void SetUp() override
    {
        StoreFixture::SetUp();
        m_declaracion = NuevaDeclaracion(NuevoDeclarante(QStringLiteral("A1")), 2015);
        m_otra = NuevaDeclaracion(NuevoDeclarante(QStringLiteral("B2")), 2015);
    }
    // Answers the key of the stored row, new or updated, which later calls use to load, exclude or
    // delete it. Errors pass through to the caller.
    qint32 Guardar(const Variant& registro)
    {
        return Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"), {registro}).toLong();
    }
    // The member takes eleven arguments by position. The fourth to sixth and the last two are
    // fixed as empty text, and the declaration key travels as text, so the tests vary only what
    // they compare.
    bool Coincide(qint32 declaracion, const QString& nif, const QString& clave, qint32 propia, qint32 ejercicio = 0,
                  const QString& caja = QString())
    {
        return Fachada("cDeclarado")
            .call(QStringLiteral("DeclaradosCoincidentes"),
                  {QString::number(declaracion), nif, clave, "", "", "", propia, ejercicio, caja, "", ""})
            .toBool();
    }

    qint32 m_declaracion = 0;
    qint32 m_otra = 0;
};

TEST_F(Declarado, SavesLoadsAndListsBySlot)
{
    Variant registro = RegistroDeclarado(0, m_declaracion, QStringLiteral("N1"), QStringLiteral("A"), 1234.5);
    // The record saved here and the one loaded below are numbered differently. The name goes in at
    // slot 5 and comes back at 4, the quarter goes from 13 to 12 and the cash year from 21 to 20.
    registro.at(5) = QStringLiteral("O'BRIEN'; DROP TABLE tOperadores;--");
    registro.at(13) = 10.0;
    registro.at(21) = QStringLiteral("2014");
    const qint32 clave = Guardar(registro);
    ASSERT_GT(clave, 0);

    const Variant cargado = Fachada("cDeclarado").call(QStringLiteral("CargarDeclarado"), {clave});
    ASSERT_EQ(cargado.ubound(), 27);
    struct Case
    {
        const char* name;
        int slot;
        Variant expected;
    };
    // The amount 1234.5 must come back as "1235"; rounding halves to the even neighbour would give
    // 1234. An empty flag returns as one blank while an empty country stays empty, so the two text
    // slots follow different rules.
    const Case cases[] = {
        {"declaration", 0, QString::number(m_declaracion)},
        {"empty country stays empty", 2, QString()},
        {"NIF", 3, QStringLiteral("N1")},
        {"name with its apostrophes", 4, QStringLiteral("O'BRIEN'; DROP TABLE tOperadores;--")},
        {"amount rounded to whole hundredths", 6, QStringLiteral("1235")},
        {"empty flag stored as a blank", 9, QStringLiteral(" ")},
        {"first quarter", 12, QStringLiteral("10")},
        {"cash year", 20, QStringLiteral("2014")},
        {"slot 27 empty", 27, Variant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cargado.at(c.slot), c.expected);
    }
    // In the table the apostrophes are held as acute accents, although loading gave them back as
    // apostrophes. Reading the column directly is what shows the conversion. No key is needed
    // because this is the only row.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT razon FROM tOperadores")),
              Variant(QString::fromUtf8("O\u00B4BRIEN\u00B4; DROP TABLE tOperadores;--")));

    // The short list has six columns and the full one 29, so the same field sits at different
    // positions. In the full list the cash year is at 21, its slot in the saved record.
    const Variant corta = Fachada("cDeclarado").call(QStringLiteral("ObtenerDeclarados"), {m_declaracion});
    ASSERT_EQ(corta.ubound(1), 5);
    EXPECT_EQ(corta.at(4, 1), Variant(QStringLiteral("1235")));
    const Variant completa = Fachada("cDeclarado").call(QStringLiteral("ObtenerDeclaradosOpe"), {m_declaracion});
    ASSERT_EQ(completa.ubound(1), 28);
    EXPECT_EQ(completa.at(21, 1), Variant(QStringLiteral("2014")));
    EXPECT_EQ(Fachada("cDeclarado").call(QStringLiteral("ObtenerDeclaradosSinValoresEnCamposNuevos2014"), {m_declaracion}),
              completa);
}

// The parts of a declaration's parties, asked for from key to key, hold each
// of its parties once, in the whole list's order and columns, and none of
// another declaration; the count is that of the declaration's own.
TEST_F(Declarado, PartsByKeyCoverEveryPartyOnceInOrder)
{
    for (int i = 0; i < 5; ++i) {
        Guardar(RegistroDeclarado(0, m_declaracion, QStringLiteral("N%1").arg(i), QStringLiteral("A"), 10 + i));
        // Parties of the other declaration are saved in between, at 0, 2 and 4. The keys of this
        // declaration therefore have gaps, and a part that counted on consecutive keys would come
        // out short or mixed.
        if (i % 2 == 0)
            Guardar(RegistroDeclarado(0, m_otra, QStringLiteral("M%1").arg(i), QStringLiteral("B"), 1));
    }
    const Variant completa = Fachada("cDeclarado").call(QStringLiteral("ObtenerDeclaradosOpe"), {m_declaracion});
    ASSERT_EQ(completa.ubound(2), 5);

    // Rows 1 to N of each list hold the parties.
    std::vector<int> tamanos;
    // The comparison helper moves this forward by the rows it has checked. It starts at 1 and must
    // end at 6, one past the fifth party.
    int fila = 1;
    Variant desde(qint32(0));
    // Four rounds are enough: parts of 2, 2 and 1 rows, then an answer that is no array. The limit
    // of 10 stops a listing that fails to advance from looping for ever.
    for (int vuelta = 0; vuelta < 10; ++vuelta) {
        // The arguments need a named object because the call writes the last key it read back into
        // the second one, and the next round starts from there.
        automation::Arguments args{Variant(m_declaracion), desde, Variant(qint32(2))};
        const Variant tramo = Fachada("cDeclarado").call(QStringLiteral("ObtenerDeclaradosOpeTramo"), args);
        if (!tramo.isArray())
            break;
        tamanos.push_back(tramo.ubound(2));
        // A fatal assertion inside a helper only leaves the helper, so this wrapper is needed to
        // stop the test as well.
        ASSERT_NO_FATAL_FAILURE(CompararTramo(tramo, completa, fila));
        constexpr int codope = tesmarn::PosicionEn(tesmarn::kListaCompletaDeclarado, "codope");
        EXPECT_EQ(args[1].toLong(), tramo.at(codope, tramo.ubound(2)).toLong());
        desde = args[1];
    }
    EXPECT_EQ(tamanos, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(fila, completa.ubound(2) + 1);

    struct Caso
    {
        qint32 declaracion;
        qint32 partes;
    };
    // A key without a declaration counts 0 instead of failing.
    for (const Caso& c : {Caso{m_declaracion, 5}, Caso{m_otra, 3}, Caso{qint32(-4), 0}}) {
        SCOPED_TRACE(c.declaracion);
        EXPECT_EQ(Fachada("cDeclarado").call(QStringLiteral("ContarDeclarados"), {c.declaracion}).toLong(), c.partes);
    }
}

TEST_F(Declarado, MissingKeysAnswerNullOrFailWithoutChanges)
{
    const qint32 clave = Guardar(RegistroDeclarado(0, m_declaracion, QStringLiteral("N1"), QStringLiteral("A"), 1));
    EXPECT_TRUE(Fachada("cDeclarado").call(QStringLiteral("CargarDeclarado"), {clave + 1}).isNull());
    EXPECT_TRUE(Fachada("cDeclarado").call(QStringLiteral("ObtenerDeclarados"), {m_otra}).isNull());
    EXPECT_TRUE(Fachada("cDeclarado").call(QStringLiteral("ObtenerDeclaradosOpe"), {qint32(-4)}).isNull());
    Fachada("cDeclarado").call(QStringLiteral("EliminarDeclarado"), {clave + 1});
    // A key that is not zero asks for an update, so without a row it must fail with 3021. The
    // negative key shows that values below zero do not count as new.
    for (qint32 mala : {clave + 1, qint32(-1)}) {
        SCOPED_TRACE(mala);
        try {
            Guardar(RegistroDeclarado(mala, m_declaracion, QStringLiteral("N9"), QStringLiteral("B"), 9));
            ADD_FAILURE() << "no error";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), 3021);
        }
    }
    // This record stops after two slots. It must be refused before anything is written, which the
    // row count of 1 below confirms.
    Variant corto = Registro({qint32(0), m_declaracion});
    EXPECT_THROW(Guardar(corto), automation::Error);
    EXPECT_EQ(Filas("tOperadores"), 1);
    // The same call with the key of an existing row updates it and answers that key.
    EXPECT_EQ(Guardar(RegistroDeclarado(clave, m_declaracion, QStringLiteral("N2"), QStringLiteral("B"), 5)), clave);
    Fachada("cDeclarado").call(QStringLiteral("EliminarDeclarado"), {clave});
    EXPECT_EQ(Filas("tOperadores"), 0);
}

// One party is saved normally and one is inserted by SQL with empty flags, because saving through
// the facade turns an empty flag into a blank. Both forms have to count as equal when duplicates
// are looked for.
TEST_F(Declarado, DuplicateTestComparesNifKeyFlagsAndCashYear)
{
    const qint32 guardado =
        Guardar(RegistroDeclarado(0, m_declaracion, QStringLiteral("N1"), QStringLiteral("A"), 100));
    // A copied row: flags as empty text where a saved row holds a blank.
    Base().execute(QStringLiteral("INSERT INTO tOperadores (coddeclar, nifo, claveopo, importe, claverep, opeseg, opearr,"
                                  " ejerimpmet, siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, operegposadu)"
                                  " VALUES (?, 'C1', 'B', 5, ' ', ' ', ' ', 0, '', '', '', '', '')"),
                   {m_declaracion});
    struct Case
    {
        const char* name;
        qint32 declaracion;
        QString nif;
        QString clave;
        // The key of the party being edited, which is left out of the search so that it does not
        // match itself; 0 stands for a party not yet stored.
        qint32 propia;
        qint32 ejercicio;
        QString caja;
        bool expected;
    };
    // Blanks around the NIF are ignored, yet the rest must match whole: "N" does not find "N1".
    // The quoted text must be compared as plain text, since spliced into the query it would match
    // every row.
    const Case cases[] = {
        {"new party with the same data", m_declaracion, "N1", "A", 0, 0, "", true},
        {"NIF with blanks around", m_declaracion, "  N1 ", "A", 0, 0, "", true},
        {"itself", m_declaracion, "N1", "A", guardado, 0, "", false},
        {"another key", m_declaracion, "N1", "B", 0, 0, "", false},
        {"another cash year", m_declaracion, "N1", "A", 0, 2014, "", false},
        {"another declaration", m_otra, "N1", "A", 0, 0, "", false},
        {"cash flag set", m_declaracion, "N1", "A", 0, 0, "X", false},
        {"blank flag equals the copy's empty text", m_declaracion, "C1", "B", 0, 0, " ", true},
        {"empty flag equals the copy's empty text", m_declaracion, "C1", "B", 0, 0, "", true},
        {"quote in the NIF", m_declaracion, "N1' OR '1'='1", "A", 0, 0, "", false},
        {"prefix of the NIF is no match", m_declaracion, "N", "A", 0, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Coincide(c.declaracion, c.nif, c.clave, c.propia, c.ejercicio, c.caja), c.expected);
    }
    EXPECT_FALSE(Coincide(0, "N1", "A", 0));
    // A declaration key that is no number raises error 13, whereas key 0 above simply finds
    // nothing.
    try {
        Fachada("cDeclarado").call(QStringLiteral("DeclaradosCoincidentes"),
                                   {"abc", "N1", "A", "", "", "", qint32(0), qint32(0), "", "", ""});
        ADD_FAILURE() << "no error";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("cdeclarado.DeclaradosCoincidentes ")));
    }
}

TEST_F(Declarado, SeImportanTodosLooksAtTheFieldsOf2014)
{
    struct Case
    {
        const char* name;
        int slot;
        Variant value;
        bool expected;
    };
    const Case cases[] = {
        {"only blanks", 24, QStringLiteral(" "), true},
        {"cash flag", 24, QStringLiteral("X"), false},
        {"EU country", 22, QStringLiteral("FR"), false},
        {"cash amount", 27, 150.0, false},
        {"EU VAT number alone", 23, QStringLiteral("FR123"), true},
    };
    // Without parties the answer is true, so each false below comes from the one party that the
    // case adds.
    EXPECT_TRUE(Fachada("cDeclarado").call(QStringLiteral("SeImportanTodos"), {m_declaracion}).toBool());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variant registro = RegistroDeclarado(0, m_declaracion, QStringLiteral("N1"), QStringLiteral("A"), 1);
        registro.at(c.slot) = c.value;
        const qint32 clave = Guardar(registro);
        EXPECT_EQ(Fachada("cDeclarado").call(QStringLiteral("SeImportanTodos"), {m_declaracion}).toBool(), c.expected);
        EXPECT_TRUE(Fachada("cDeclarado").call(QStringLiteral("SeImportanTodos"), {m_otra}).toBool());
        // The party has to go before the next case; left in place, one with a cash flag would keep
        // the answer false for those after it.
        Fachada("cDeclarado").call(QStringLiteral("EliminarDeclarado"), {clave});
    }
    // A key beyond 16 bits is taken as it is.
    EXPECT_TRUE(Fachada("cDeclarado").call(QStringLiteral("SeImportanTodos"), {qint32(70000)}).toBool());
}

// Each cell of the list is its own row's: a NIF another program stored as a
// blob is listed as its text, and the empty and the missing NIF after it are
// listed empty.
TEST_F(Declarado, TheListShowsEachRowsOwnNifAfterABlob)
{
    struct Caso
    {
        // Pasted into the statement as an SQL expression, since the cases need blob and NULL
        // literals; the key is still bound.
        const char* valor; // SQL
        const char* listado;
    };
    // The order matters: empty, missing and shorter values follow a blob, so text left over from
    // the row before would show. X'4142' is the bytes of "AB" and X'20' is one blank.
    const Caso casos[] = {{"X'4142'", "AB"}, {"''", ""},   {"NULL", ""},     {"X'4142'", "AB"},
                          {"'AB'", "AB"},    {"X'4142'", "AB"}, {"'  '", "  "}, {"X'20'", " "}, {"''", ""}};
    std::vector<QString> esperados;
    for (const Caso& c : casos) {
        const qint32 clave =
            Guardar(RegistroDeclarado(0, m_declaracion, QStringLiteral("N1"), QStringLiteral("A"), 1));
        Base().execute(QStringLiteral("UPDATE tOperadores SET nifo = %1 WHERE codope = ?").arg(QLatin1String(c.valor)),
                       {clave});
        esperados.push_back(QString::fromLatin1(c.listado));
    }
    const Variant lista = Fachada("cDeclarado").call(QStringLiteral("ObtenerDeclarados"), {m_declaracion});
    ASSERT_EQ(lista.ubound(2), int(std::size(casos)));
    std::vector<QString> listados;
    // The column is found by name in the list's own definition, so the test survives a change in
    // column order.
    for (int fila = 1; fila <= lista.ubound(2); ++fila)
        listados.push_back(lista.at(tesmarn::PosicionEn(tesmarn::kListaDeclarados, "nifo"), fila).toString());
    EXPECT_EQ(listados, esperados);
}

// Renaming a column makes the list query fail. The message must carry the outer label first and
// the inner one after it, so both levels add their name as the error passes.
TEST_F(Declarado, ListErrorsCarryBothLabels)
{
    Base().execute(QStringLiteral("ALTER TABLE tOperadores RENAME COLUMN razon TO razon_vieja"));
    try {
        Fachada("cDeclarado").call(QStringLiteral("ObtenerDeclarados"), {m_declaracion});
        ADD_FAILURE() << "no error";
    } catch (const automation::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("cdeclarado.ObtenerDeclarados cTDeclarados.ObtenerDeclarados ")))
            << e.description().toStdString();
    }
}

} // namespace
