/*
 * Covers the declarant records: what each slot stores and gives back, how saves are refused, how a
 * NIF is searched, how lists are ordered and what a deletion takes with it. Calls go by name to
 * the cDeclarante facade, and the outcome is read both through it and straight from the table,
 * since the stored and the loaded value can differ. Saving answers the row's key, while loading
 * hands the record back through an argument. The failure tests count the rows afterwards to show
 * that nothing changed.
 */
#include "support/StoreFixture.h"

using automation::Arguments;
using automation::Variant;

namespace {

class Declarante : public StoreFixture
{
protected:
    // The record comes back in the second argument, so the call needs a named argument list to
    // read it from afterwards; the call's own result is ignored.
    Variant Cargar(qint32 clave)
    {
        Arguments args{clave, Variant()};
        Fachada("cDeclarante").call(QStringLiteral("CargarDeclarante"), args);
        return args[1];
    }
    qint32 Guardar(const Variant& registro)
    {
        return Fachada("cDeclarante").call(QStringLiteral("GuardarDeclarante"), {registro}).toLong();
    }
};

// Two apostrophes and a whole SQL statement. Pasted into a query as it is, the first apostrophe
// would close the text early and the rest would be read as SQL.
const QString kInyeccion = QStringLiteral("O'BRIEN'; DROP TABLE TDeclarante;--");

TEST_F(Declarante, SavesAndLoadsEachSlotByItsRule)
{
    // Each case writes one slot and looks at it twice: stored is what the column holds, loaded is
    // what CargarDeclarante gives back.
    struct Case
    {
        const char* name;
        int slot;
        Variant value;
        const char* column;
        Variant stored;
        Variant loaded;
    };
    const QString largo(10000, QLatin1Char('X'));
    const QString acutes = QString::fromUtf8("O\u00B4BRIEN\u00B4; DROP TABLE TDeclarante;--");
    // Empty text depends on the slot: an empty name is stored as a blank and loads empty, an empty
    // contact name also loads as the blank, and an empty phone stays empty. Of the postal code
    // only the last three digits are kept, so "48001" is stored as the number 1 and loads as "1".
    // Apostrophes become acute accents in the name but stay as they are in the NIF.
    const Case cases[] = {
        {"empty name", 2, QString(), "nombred", QStringLiteral(" "), QString()},
        {"empty contact name", 15, QString(), "nombrepd", QStringLiteral(" "), QStringLiteral(" ")},
        {"empty phone", 14, QString(), "telefonod", QString(), QString()},
        {"apostrophe in name", 2, QStringLiteral("L'ARBRE"), "nombred", QString::fromUtf8("L\u00B4ARBRE"),
         QString::fromUtf8("L\u00B4ARBRE")},
        {"apostrophe in NIF kept", 1, QStringLiteral("12'3"), "dni_cifd", QStringLiteral("12'3"), QStringLiteral("12'3")},
        {"SQL text in name", 2, kInyeccion, "nombred", acutes, acutes},
        {"accents", 12, QString::fromUtf8("ÁNGELES ÑÚÑEZ"), "municipiod", QString::fromUtf8("ÁNGELES ÑÚÑEZ"),
         QString::fromUtf8("ÁNGELES ÑÚÑEZ")},
        {"10,000 characters", 4, largo, "domiciliod", largo, largo},
        {"name trimmed on load", 2, QStringLiteral("  ANA  "), "nombred", QStringLiteral("  ANA  "), QStringLiteral("ANA")},
        {"postal code ending 001", 11, QStringLiteral("48001"), "codpostald", qint32(1), QStringLiteral("1")},
        {"postal code ending 010", 11, QStringLiteral("48010"), "codpostald", qint32(10), QStringLiteral("10")},
        {"short postal code", 11, QStringLiteral("5"), "codpostald", qint32(5), QStringLiteral("5")},
        {"number from text", 5, QStringLiteral("12"), "numerod", qint32(12), qint32(12)},
    };
    // Numbers the generated NIFs with seven digits padded with zeros, so the first case saves
    // B0000001.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One declarant per NIF: each case saves its own.
        Variant registro = RegistroDeclarante(0, QStringLiteral("B%1").arg(++n, 7, 10, QLatin1Char('0')),
                                              QStringLiteral("NOMBRE"));
        // Set after the record is built, so in the case for slot 1 the tested NIF replaces the
        // generated one.
        registro.at(c.slot) = c.value;
        const qint32 clave = Guardar(registro);
        ASSERT_GT(clave, 0);
        // A column name cannot be bound as a parameter, so it is pasted into the query from the
        // fixed table above, while the key is bound.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT %1 FROM TDeclarante WHERE coddec = ?").arg(QLatin1String(c.column)),
                          {clave}),
                  c.stored);
        EXPECT_EQ(Cargar(clave).at(c.slot), c.loaded);
    }
    // The table must still exist after a name containing a DROP statement was saved.
    EXPECT_TRUE(Base().hasTable(QStringLiteral("TDeclarante")));
}

// The list gives the name back with its apostrophes, whereas loading the same record one by one
// returns the acute accents, as the slot test shows. Keys are listed as text.
TEST_F(Declarante, ListsTurnAcuteAccentsBackIntoApostrophes)
{
    const qint32 clave = NuevoDeclarante(QStringLiteral("A1"), kInyeccion);
    const Variant lista = Fachada("cDeclarante").call(QStringLiteral("ObtenerDeclarantes"));
    ASSERT_TRUE(lista.isArray());
    EXPECT_EQ(lista.at(0, 1), Variant(QString::number(clave)));
    EXPECT_EQ(lista.at(2, 1), Variant(kInyeccion));
}

TEST_F(Declarante, InsertAnswersTheNewKeyAndUpdateKeepsIt)
{
    const qint32 primero = NuevoDeclarante(QStringLiteral("A1"));
    const qint32 segundo = NuevoDeclarante(QStringLiteral("A2"));
    EXPECT_GT(segundo, primero);
    // Saving with an existing key rewrites that row and answers the same key; the count of 2 shows
    // that no third row was added.
    EXPECT_EQ(Guardar(RegistroDeclarante(primero, QStringLiteral("A1"), QStringLiteral("NUEVO"))), primero);
    EXPECT_EQ(Cargar(primero).at(2), Variant(QStringLiteral("NUEVO")));
    EXPECT_EQ(Filas("TDeclarante"), 2);
}

TEST_F(Declarante, BadSavesFailAndChangeNothing)
{
    const qint32 clave = NuevoDeclarante(QStringLiteral("A1"), QStringLiteral("ORIGINAL"));
    struct Case
    {
        const char* name;
        Variant registro;
        int error;
    };
    // This record and the next carry the key of the real row and a new name. If a save wrote some
    // columns before reaching the bad slot, the name would no longer be ORIGINAL.
    Variant textoEnNumero = RegistroDeclarante(clave, QStringLiteral("A1"), QStringLiteral("OTRO"));
    textoEnNumero.at(5) = QStringLiteral("abc");
    Variant postalMal = RegistroDeclarante(clave, QStringLiteral("A1"), QStringLiteral("OTRO"));
    postalMal.at(11) = QStringLiteral("48A0B");
    // Error numbers tell the failures apart: 3021 for a key without a row, 13 for a value of the
    // wrong kind and 9 for a record with too few slots. A negative key is treated as a missing
    // row, not as a new declarant.
    const Case cases[] = {
        {"key without a row", RegistroDeclarante(clave + 100, QStringLiteral("A1"), QStringLiteral("OTRO")), 3021},
        {"negative key", RegistroDeclarante(-5, QStringLiteral("A1"), QStringLiteral("OTRO")), 3021},
        {"text in a number slot", textoEnNumero, 13},
        {"postal code not a number", postalMal, 13},
        {"record too short", Registro({qint32(0), QStringLiteral("A9")}), 9},
        {"not an array", Variant(QStringLiteral("x")), 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Guardar(c.registro);
            ADD_FAILURE() << "no error";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), c.error) << e.description().toStdString();
        }
        // Checked after each case, so a damaged or added row is reported under the save that
        // caused it.
        EXPECT_EQ(Filas("TDeclarante"), 1);
        EXPECT_EQ(Cargar(clave).at(2), Variant(QStringLiteral("ORIGINAL")));
    }
}

TEST_F(Declarante, LoadingKeyZeroGivesAnEmptyRecordAndAMissingKeyFails)
{
    // Key 0 gives a blank record of 18 slots for a new declarant. Number slots hold 0 and text
    // slots are empty, but the postal code is the text "0", in line with its being loaded as text.
    const Variant vacio = Cargar(0);
    ASSERT_EQ(vacio.ubound(), 17);
    EXPECT_EQ(vacio.at(0), Variant(qint32(0)));
    EXPECT_EQ(vacio.at(2), Variant(QString()));
    EXPECT_EQ(vacio.at(10), Variant(qint32(0)));
    EXPECT_EQ(vacio.at(11), Variant(QStringLiteral("0")));
    // The two keys behave differently. A positive key without a row fails with 3021, while a
    // negative one loads a record that carries the key it was asked for.
    for (qint32 clave : {12345, -1}) {
        SCOPED_TRACE(clave);
        if (clave < 0) {
            EXPECT_EQ(Cargar(clave).at(0), Variant(clave));
            continue;
        }
        try {
            Cargar(clave);
            ADD_FAILURE() << "no error";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), 3021);
        }
    }
}

// Answers the key of the declarant whose NIF begins with the text searched for, ignoring case, or
// 0. The match goes one way: "12345678" finds "12345678Z", but "12345678ZZ" does not.
TEST_F(Declarante, NifRepetidoMatchesTheLiteralPrefix)
{
    const qint32 nif = NuevoDeclarante(QStringLiteral("12345678Z"));
    // A NIF containing both LIKE wildcards. As patterns, "%" would match any NIF and "A_" would
    // match this one, yet both must answer 0, while "A%" finds it by its literal start.
    const qint32 porcentaje = NuevoDeclarante(QStringLiteral("A%B_C"));
    // Saved with an empty NIF so that an empty search has a row of its own to find. Without a
    // special rule, empty text would be a prefix of every NIF.
    const qint32 blanco = NuevoDeclarante(QString());
    struct Case
    {
        const char* name;
        QString buscado;
        qint32 esperado;
    };
    const Case cases[] = {
        {"whole NIF", QStringLiteral("12345678Z"), nif},
        {"first eight", QStringLiteral("12345678"), nif},
        {"lower case", QStringLiteral("12345678z"), nif},
        {"no match", QStringLiteral("9"), 0},
        {"percent is literal", QStringLiteral("A%"), porcentaje},
        {"percent is no wildcard", QStringLiteral("%"), 0},
        {"underscore is no wildcard", QStringLiteral("A_"), 0},
        {"quote and SQL", QStringLiteral("' OR '1'='1"), 0},
        {"empty looks for a blank", QString(), blanco},
        {"longer than the NIF", QStringLiteral("12345678ZZ"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fachada("cDeclarante").call(QStringLiteral("NifRepetido"), {c.buscado}).toLong(), c.esperado);
    }
}

TEST_F(Declarante, ListsAreOrderedAndNullWhenEmpty)
{
    EXPECT_TRUE(Fachada("cDeclarante").call(QStringLiteral("ObtenerDeclarantes")).isNull());
    EXPECT_TRUE(Fachada("cDeclarante").call(QStringLiteral("ObtenerUltimosDeclarantes")).isNull());
    // Keeps the keys in order of insertion, E5, A1, C3, B2, D4, which differs from the NIF order
    // that the full list must follow.
    QList<qint32> claves;
    for (const char* nif : {"E5", "A1", "C3", "B2", "D4"})
        claves << NuevoDeclarante(QString::fromLatin1(nif));
    const Variant todos = Fachada("cDeclarante").call(QStringLiteral("ObtenerDeclarantes"));
    ASSERT_EQ(todos.ubound(2), 5);
    EXPECT_EQ(todos.ubound(1), 3);
    EXPECT_EQ(todos.at(1, 1), Variant(QStringLiteral("A1")));
    EXPECT_EQ(todos.at(1, 5), Variant(QStringLiteral("E5")));
    EXPECT_TRUE(todos.at(3, 1).isEmpty());
    // The latest list stops at four rows, newest first: row 1 is D4, row 4 is A1, and E5, saved
    // first, drops out.
    const Variant ultimos = Fachada("cDeclarante").call(QStringLiteral("ObtenerUltimosDeclarantes"));
    ASSERT_EQ(ultimos.ubound(2), 4);
    EXPECT_EQ(ultimos.at(0, 1), Variant(QString::number(claves[4])));
    EXPECT_EQ(ultimos.at(0, 4), Variant(QString::number(claves[1])));
}

TEST_F(Declarante, DeletingWithDeclarationsTakesTheirPartiesAndLeases)
{
    const qint32 uno = NuevoDeclarante(QStringLiteral("A1"));
    const qint32 otro = NuevoDeclarante(QStringLiteral("B2"));
    // Both declarants get a declaration, a party and a lease, so a count of 1 in each table after
    // the deletion means that only one family of rows was removed.
    for (qint32 declarante : {uno, otro}) {
        const qint32 declaracion = NuevaDeclaracion(declarante, 2015);
        Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"),
                                   {RegistroDeclarado(0, declaracion, QStringLiteral("X1"), QStringLiteral("A"), 100)});
        Fachada("cArrendamiento").call(QStringLiteral("GuardarArrendamiento"),
                                       {RegistroArrendamiento(0, declaracion, QStringLiteral("X1"), QStringLiteral("R"), 5)});
    }
    // The second argument, true, is what extends the deletion to the declarations and to their
    // parties and leases.
    Fachada("cDeclarante").call(QStringLiteral("EliminarDeclarante"), {uno, true});
    EXPECT_EQ(Filas("TDeclarante"), 1);
    EXPECT_EQ(Filas("TDeclaraciones"), 1);
    EXPECT_EQ(Filas("tOperadores"), 1);
    EXPECT_EQ(Filas("TArrendamientos"), 1);

    // Without the second argument only the row goes; a missing key is no error.
    Fachada("cDeclarante").call(QStringLiteral("EliminarDeclarante"), {otro});
    Fachada("cDeclarante").call(QStringLiteral("EliminarDeclarante"), {qint32(999)});
    EXPECT_EQ(Filas("TDeclarante"), 0);
    // The other declarant's declaration outlives it, because the second argument was left out.
    EXPECT_EQ(Filas("TDeclaraciones"), 1);
}

TEST_F(Declarante, AFailedDeletionLeavesEverythingInPlace)
{
    const qint32 declarante = NuevoDeclarante(QStringLiteral("A1"));
    const qint32 declaracion = NuevaDeclaracion(declarante, 2015);
    Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"),
                               {RegistroDeclarado(0, declaracion, QStringLiteral("X1"), QStringLiteral("A"), 100)});
    // The trigger blocks only the declarant's own row. Deletions already made in the other tables
    // must be undone for their counts to stay at 1.
    Base().execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE DELETE ON TDeclarante BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    try {
        Fachada("cDeclarante").call(QStringLiteral("EliminarDeclarante"), {declarante, true});
        ADD_FAILURE() << "no error";
    } catch (const automation::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("cDeclarante.EliminarDeclarante "))) << e.description().toStdString();
    }
    EXPECT_EQ(Filas("TDeclarante"), 1);
    EXPECT_EQ(Filas("TDeclaraciones"), 1);
    EXPECT_EQ(Filas("tOperadores"), 1);
}

TEST_F(Declarante, AMissingDatabaseFailsWithTheMemberLabel)
{
    // Creates the object directly instead of through the fixture's facade helper, because the test
    // needs to choose the database path itself.
    automation::Object declarante = automation::CreateObject(QStringLiteral("Tesmarn.cDeclarante"));
    // Setting the path stands outside the try block, so the missing file is expected to surface at
    // the first call that needs the database and not here. The folder is joined to the file name
    // as it comes.
    declarante.put(QStringLiteral("mdbmod"), m_bases.folder() + QStringLiteral("nada.mdb"));
    try {
        declarante.call(QStringLiteral("ObtenerDeclarantes"));
        ADD_FAILURE() << "no error";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), 3024);
        // Even a failure to find the database must carry the label of the member that was called.
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("cDeclarante.ObtenerDeclarantes "))) << e.description().toStdString();
    }
}

} // namespace
