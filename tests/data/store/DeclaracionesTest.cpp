/*
 * Drives the declaration store the way a client does, calling members by name on the facade with
 * loosely typed values, and compares answers with rows the test has just saved. Rows come from the
 * fixture's helpers or from the facades for parties and leases, so a declarant must exist before
 * its declarations, and a declaration before its parties and leases. Results that matter on disk
 * are then counted straight from the tables through Filas and Escalar. Lists and totals come back
 * as two-dimensional arrays indexed by column first and row second, with columns from 0 and rows
 * from 1; the lists answer null when there is nothing to show.
 */
#include "support/StoreFixture.h"

using automation::Variant;

namespace {

class Declaraciones : public StoreFixture
{
protected:
    // Errors raised by the member pass through unchanged, so a test that expects success fails by
    // exception, and one that expects failure goes through ErrorDe or a try block.
    Variant Llamar(const char* member, std::initializer_list<Variant> args)
    {
        return Fachada("cDeclaraciones").call(QString::fromLatin1(member), args);
    }
    // Turns the outcome into text so that a prefix check can be written in one line. A call that
    // succeeds gives "no error", which starts with none of the expected labels, so the check fails
    // instead of passing silently.
    QString ErrorDe(const char* member, std::initializer_list<Variant> args)
    {
        try {
            Llamar(member, args);
        } catch (const automation::Error& e) {
            return e.description();
        }
        return QStringLiteral("no error");
    }
};

TEST_F(Declaraciones, ListsByYearWithTheirCountsKeepingTypes)
{
    const qint32 declarante = NuevoDeclarante(QStringLiteral("A1"));
    // A declarant without declarations gets null, not an array with zero rows, so callers have to
    // test for null before asking for bounds.
    EXPECT_TRUE(Llamar("ObtenerDeclaraciones", {declarante}).isNull());
    const qint32 d2005 = NuevaDeclaracion(declarante, 2005);
    // The years go in as 2005, 1999, 2008, so insertion order differs from year order. Row 1 must
    // then be 1999 and row 2 must be 2005, which a list in key order would not give.
    NuevaDeclaracion(declarante, 1999, QStringLiteral("P"));
    NuevaDeclaracion(declarante, 2008);
    // Three parties and one lease hang from 2005 alone. Row 2 must count 3 and 1 while the 2008
    // row counts 0, which shows that the counts are per declaration and that a declaration without
    // parties is still listed.
    for (int i = 0; i < 3; ++i)
        Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"),
                                   {RegistroDeclarado(0, d2005, QStringLiteral("N%1").arg(i), QStringLiteral("A"), 1)});
    Fachada("cArrendamiento").call(QStringLiteral("GuardarArrendamiento"),
                                   {RegistroArrendamiento(0, d2005, QStringLiteral("X"), QStringLiteral("R"), 1)});
    const Variant lista = Llamar("ObtenerDeclaraciones", {declarante});
    // The bounds are asserted fatally because the lines below index into the array; the upper
    // bound of 5 means six columns, 0 to 5.
    ASSERT_EQ(lista.ubound(1), 5);
    ASSERT_EQ(lista.ubound(2), 3);
    EXPECT_EQ(lista.at(1, 1), Variant(qint32(1999)));
    EXPECT_EQ(lista.at(2, 1), Variant(QStringLiteral("P")));
    EXPECT_EQ(lista.at(0, 2), Variant(d2005));
    EXPECT_EQ(lista.at(3, 2), Variant(qint32(3)));
    EXPECT_EQ(lista.at(4, 2), Variant(qint32(1)));
    EXPECT_EQ(lista.at(3, 3), Variant(qint32(0)));
    EXPECT_TRUE(lista.at(5, 1).isEmpty());
    EXPECT_EQ(Llamar("ObtenerTotalArrendamientos", {d2005}), Variant(qint32(1)));
}

TEST_F(Declaraciones, FindsTheDeclarationOfAYearAndItsCurrencyAndYear)
{
    const qint32 declarante = NuevoDeclarante(QStringLiteral("A1"));
    const qint32 d2009 = NuevaDeclaracion(declarante, 2009);
    struct Case
    {
        const char* name;
        const char* member;
        // The array behind each initializer list lives as long as the table, because the table is
        // filled by brace initialisation of an aggregate. A Case copied out of it would hold a
        // view whose values end with the table.
        std::initializer_list<Variant> args;
        Variant expected;
    };
    // A year without a declaration and a negative declarant both answer 0 rather than null or an
    // error. The key may come as text, and the year goes back as text although it was saved as a
    // number.
    const Case cases[] = {
        {"declaration of the year", "ObtenerDeclaracion", {declarante, qint32(2009)}, d2009},
        {"no declaration that year", "ObtenerDeclaracion", {declarante, qint32(2010)}, qint32(0)},
        {"negative declarant", "ObtenerDeclaracion", {qint32(-1), qint32(2009)}, qint32(0)},
        {"currency", "ObtenerMonedaDcion", {d2009}, QStringLiteral("E")},
        {"currency by text key", "ObtenerMonedaDcion", {QString::number(d2009)}, QStringLiteral("E")},
        {"year as text", "ObtenerEjercicioDcion", {d2009}, QStringLiteral("2009")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Llamar(c.member, c.args), c.expected);
    }
    // Only one declaration exists, so its key plus 10 has no row. Here the lookup fails instead of
    // answering 0. The label is compared literally, and this one begins with clDeclaraciones while
    // those below begin with cDeclaraciones.
    EXPECT_TRUE(ErrorDe("ObtenerEjercicioDcion", {d2009 + 10}).startsWith(QStringLiteral("clDeclaraciones.ObtenerEjercicioDcion ")));
    EXPECT_TRUE(ErrorDe("ObtenerMonedaDcion", {d2009 + 10}).startsWith(QStringLiteral("cDeclaraciones.ObtenerMonedaDcion ")));
    EXPECT_TRUE(ErrorDe("ObtenerMonedaDcion", {"x'; --"}).startsWith(QStringLiteral("cDeclaraciones.ObtenerMonedaDcion ")));
}

TEST_F(Declaraciones, MaxEjerMonPicksTheLatestQualifyingYear)
{
    EXPECT_TRUE(Llamar("MaxEjerMon", {false}).isNull());
    const qint32 declarante = NuevoDeclarante(QStringLiteral("A1"));
    NuevaDeclaracion(declarante, 2001);
    struct Case
    {
        const char* name;
        bool soloEuros;
        // An empty value sets no lower limit. It is not compared as a plain year: with 1999 given,
        // 2001 is left out and 2004 is accepted.
        Variant minimo;
        const char* ejercicio;
        const char* moneda;
    };
    const Case onlyEarly[] = {
        {"only 2001, euros", true, Variant(), "2001", "E"},
        {"only 2001, from 2002", true, Variant(std::int16_t(1999)), nullptr, nullptr},
    };
    for (const Case& c : onlyEarly) {
        SCOPED_TRACE(c.name);
        const Variant r = Llamar("MaxEjerMon", {c.soloEuros, c.minimo});
        // A null ejercicio marks a case whose answer must be null, and the jump keeps the code
        // from indexing into something that is not an array.
        if (!c.ejercicio) {
            EXPECT_TRUE(r.isNull());
            continue;
        }
        EXPECT_EQ(r.at(0, 1), Variant(QString::fromLatin1(c.ejercicio)));
    }
    NuevaDeclaracion(declarante, 2004);
    // The newest year is deliberately in the other currency. Asking for any currency must give
    // 2005 with P, and asking for euros must step back to 2004, so the filter has to apply before
    // the maximum is taken.
    NuevaDeclaracion(declarante, 2005, QStringLiteral("P"));
    const Case cases[] = {
        {"every currency", false, Variant(), "2005", "P"},
        {"euros", true, Variant(), "2004", "E"},
        {"euros from 2002", true, Variant(std::int16_t(1999)), "2004", "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant r = Llamar("MaxEjerMon", {c.soloEuros, c.minimo});
        ASSERT_TRUE(r.isArray());
        EXPECT_EQ(r.at(0, 1), Variant(QString::fromLatin1(c.ejercicio)));
        EXPECT_EQ(r.at(1, 1), Variant(QString::fromLatin1(c.moneda)));
    }
}

TEST_F(Declaraciones, TotalsPerKeyOfOneOrSeveralDeclarants)
{
    const qint32 uno = NuevoDeclarante(QStringLiteral("A1"));
    const qint32 otro = NuevoDeclarante(QStringLiteral("B2"));
    const qint32 sinDeclaracion = NuevoDeclarante(QStringLiteral("C3"));
    const qint32 d1 = NuevaDeclaracion(uno, 2015);
    const qint32 d2 = NuevaDeclaracion(otro, 2015);
    // The second declarant also has a 2016 declaration, whose 99999 below would swell the 2015
    // totals if the year were ignored.
    const qint32 dOtroAno = NuevaDeclaracion(otro, 2016);
    EXPECT_TRUE(Llamar("ObtenerTotalDeclarados", {d1}).isNull());
    auto guardar = [&](qint32 declaracion, const char* clave, double importe) {
        Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"),
                                   {RegistroDeclarado(0, declaracion, QStringLiteral("N"), QString::fromLatin1(clave), importe)});
    };
    guardar(d1, "A", 100);
    guardar(d1, "A", 250);
    guardar(d1, "C", -30);
    guardar(d2, "A", 1000);
    guardar(dOtroAno, "A", 99999);

    // Looks a key up by value because the order of the total rows is not part of the test. It
    // joins sum and count, so 100 and 250 under A read as "350/2", and a key without parties reads
    // as "none".
    auto fila = [](const Variant& totales, const QString& clave) -> QString {
        for (int r = 1; r <= totales.ubound(2); ++r) {
            if (totales.at(0, r).toString() == clave)
                return totales.at(1, r).toString() + QLatin1Char('/') + totales.at(2, r).toString();
        }
        return QStringLiteral("none");
    };
    const Variant una = Llamar("ObtenerTotalDeclarados", {d1});
    ASSERT_EQ(una.ubound(2), 2);
    EXPECT_EQ(fila(una, QStringLiteral("A")), QStringLiteral("350/2"));
    EXPECT_EQ(fila(una, QStringLiteral("C")), QStringLiteral("-30/1"));
    EXPECT_EQ(fila(una, QStringLiteral("B")), QStringLiteral("none"));

    // One declarant is listed twice and one has no declaration. Key A must give 100 + 250 + 1000 =
    // 1350 from 3 parties; counting the repeated declarant twice would give 2350 from 4.
    const Variant varias = Llamar("ObtenerTotalDeclaradosVarDtes",
                                  {Registro({uno, otro, otro, sinDeclaracion}), qint32(2015)});
    EXPECT_EQ(fila(varias, QStringLiteral("A")), QStringLiteral("1350/3"));
    EXPECT_TRUE(Llamar("ObtenerTotalDeclaradosVarDtes", {Registro({sinDeclaracion}), qint32(2015)}).isNull());
    // An array with bounds 0 to -1 holds no declarants at all. That is an error, unlike a list of
    // declarants without declarations, which answers null.
    EXPECT_TRUE(ErrorDe("ObtenerTotalDeclaradosVarDtes", {Variant::array(0, -1), qint32(2015)})
                    .startsWith(QStringLiteral("cDeclaraciones.ObtenerTotalDeclaradosVarDtes ")));
}

TEST_F(Declaraciones, DeletingADeclarationTakesItsPartiesAndLeasesOnly)
{
    const qint32 declarante = NuevoDeclarante(QStringLiteral("A1"));
    const qint32 borrar = NuevaDeclaracion(declarante, 2015);
    const qint32 queda = NuevaDeclaracion(declarante, 2016);
    // Both declarations get one party and one lease, so a count of 1 afterwards means that exactly
    // one of each was removed.
    for (qint32 d : {borrar, queda}) {
        Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"),
                                   {RegistroDeclarado(0, d, QStringLiteral("N"), QStringLiteral("A"), 1)});
        Fachada("cArrendamiento").call(QStringLiteral("GuardarArrendamiento"),
                                       {RegistroArrendamiento(0, d, QStringLiteral("X"), QStringLiteral("R"), 1)});
    }
    Llamar("EliminarDeclaracion", {borrar});
    // Deleting a key without a row must pass quietly; an exception here would fail the test.
    Llamar("EliminarDeclaracion", {qint32(987654)});
    EXPECT_EQ(Filas("TDeclaraciones"), 1);
    // The count by key shows that the surviving party belongs to the declaration that was kept,
    // which the bare table count below cannot tell.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT count(*) FROM tOperadores WHERE coddeclar = ?"), {queda}), Variant(qint32(1)));
    EXPECT_EQ(Filas("tOperadores"), 1);
    EXPECT_EQ(Filas("TArrendamientos"), 1);

    // A failure part way undoes the whole deletion.
    Base().execute(QStringLiteral("CREATE TRIGGER bloqueo BEFORE DELETE ON TDeclaraciones BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_THROW(Llamar("EliminarDeclaracion", {queda}), automation::Error);
    // The party and the lease must still be there whichever table the deletion reached before the
    // trigger aborted it.
    EXPECT_EQ(Filas("tOperadores"), 1);
    EXPECT_EQ(Filas("TArrendamientos"), 1);
}

TEST_F(Declaraciones, CountsBeyond16BitsListNormally)
{
    const qint32 declarante = NuevoDeclarante(QStringLiteral("A1"));
    const qint32 d = NuevaDeclaracion(declarante, 2015);
    // One recursive statement writes the 40000 parties, as saving them singly would take 40000
    // calls. The number lies above 32767, the largest signed 16-bit value, so a count narrowed to
    // that size would come out wrong.
    Base().execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)"
                                  " INSERT INTO tOperadores (coddeclar, nifo, claveopo, importe, siglaspaisintra, nifpaisintra,"
                                  " opeivacaja, opeinvsujpas, operegposadu) SELECT ?, 'N' || i, 'A', 1, ' ', ' ', ' ', ' ', ' ' FROM n"),
                   {d});
    const Variant lista = Llamar("ObtenerDeclaraciones", {declarante});
    EXPECT_EQ(lista.at(3, 1), Variant(qint32(40000)));
    // The totals give the count as text, whereas the declaration list above gives it as a number.
    EXPECT_EQ(Llamar("ObtenerTotalDeclarados", {d}).at(2, 1), Variant(QStringLiteral("40000")));
    Fachada("cDeclarante").call(QStringLiteral("EliminarDeclarante"), {declarante, true});
    EXPECT_EQ(Filas("tOperadores"), 0);
}

} // namespace

namespace {

// The keys are one with no row, zero and a negative one. Each save must raise 3021 and leave the
// table empty, so no declaration is stored without its declarant.
TEST_F(Declaraciones, ADeclarationForNoStoredDeclarantIsRefused)
{
    const qint32 declarante = NuevoDeclarante(QStringLiteral("A1"));
    struct Case
    {
        const char* name;
        qint32 declarante;
    };
    const Case cases[] = {
        {"key without a row", declarante + 50},
        {"no key", 0},
        {"negative key", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Llamar("GuardarDeclaracion", {qint32(2015), QStringLiteral("E"), c.declarante});
            ADD_FAILURE() << "stored";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), 3021);
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("cDeclaraciones.GuardarDeclaracion ")));
        }
        // Counted inside the loop so that a stray row is reported under the case that left it.
        EXPECT_EQ(Filas("TDeclaraciones"), 0);
    }
    // The declarant's own declaration is stored as before.
    EXPECT_GT(Llamar("GuardarDeclaracion", {qint32(2015), QStringLiteral("E"), declarante}).toLong(), 0);
}

} // namespace
