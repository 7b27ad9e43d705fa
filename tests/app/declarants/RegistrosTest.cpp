/*
 * Checks the presenter, declarant, declaration-list and totals singletons against a test database,
 * by calling them directly instead of through screens. A typical test sets public fields, calls a
 * validation or a save, then reloads with InicializaDatos or RellenarDeclaraciones and compares.
 * Because instancia() hands back the same object, values from an earlier step stay until something
 * resets them, so the tables set or reset their fields before each row. Validation failures are
 * compared as ordered lists of numeric codes, while windows and notices are observed through the
 * fixture's listas and avisos. Keys tie the steps together: a declaration needs its declarant's
 * key in CODDEC, and the totals need the declaration's key in cImprGrabar.
 */
#include "DeclarantesFixture.h"

namespace {

using Registros = DeclarantesFixture;

// Z is the correct check letter: 12345678 mod 23 is 14, which selects Z in the NIF letter table.
// 12345678A in the tables below therefore fails on its letter alone.
const QString nifValido = QStringLiteral("12345678Z");

TEST_F(Registros, EmptyPresenterLoadsDefaultsAndFailsInOrder)
{
    auto& p = cPresentador::instancia();
    p.InicializaDatos();
    EXPECT_EQ(p.CODPRES, 0);
    EXPECT_EQ(p.Siglas, QStringLiteral("CL"));
    EXPECT_EQ(p.CodProvin(), 48);
    EXPECT_EQ(p.CPost, 0);
    EXPECT_TRUE(p.nombre.isEmpty());
    // Codes and groups match by position, so 45 belongs to group 1 and code 7 to group 8. Code 4,
    // the missing province, is absent because the defaults already supply 48.
    EXPECT_EQ(Codigos(p.ErroresPresentador()), (std::vector<int>{45, 1, 3, 5, 6, 7}));
    EXPECT_EQ(Grupos(p.ErroresPresentador()), (std::vector<int>{1, 2, 4, 6, 7, 8}));
    EXPECT_FALSE(p.ValidarPresentador());
    // One entry in total: ValidarPresentador puts up the error list, while the two
    // ErroresPresentador calls before it only compute the failures.
    ASSERT_EQ(listas.size(), 1u);
}

TEST_F(Registros, PresenterValidationTable)
{
    struct Caso
    {
        const char* nombre;
        const char* nif;
        const char* razon;
        const char* domicilio;
        int provincia;
        int cpost;
        const char* municipio;
        // Expected codes in the order they are reported; an empty list means the row is valid.
        std::vector<int> codigos;
    };
    // The postal code is a number, so its province is what remains after dropping three digits:
    // 1001 stands for 01001 and agrees with province 1, while 20001 gives 20 and clashes with 48.
    // A postal code of 0 yields both 5 (none given) and 6 (wrong province).
    const Caso casos[] = {
        {"valid", "12345678Z", "ACME", "MAYOR", 48, 48001, "BILBAO", {}},
        {"blanks count as empty", "12345678Z", "  ", " ", 48, 48001, " ", {1, 3, 7}},
        {"postal code 0 with a province", "12345678Z", "ACME", "MAYOR", 48, 0, "BILBAO", {5, 6}},
        {"short postal code of province 1", "12345678Z", "ACME", "MAYOR", 1, 1001, "X", {}},
        {"postal code of another province", "12345678Z", "ACME", "MAYOR", 48, 20001, "X", {6}},
        {"bad NIF and no province", "12345678A", "ACME", "MAYOR", 0, 48001, "X", {45, 4, 6}},
    };
    auto& p = cPresentador::instancia();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The fields the checks depend on are assigned afresh for each row, as the singleton would
        // otherwise carry the previous row's values into this one.
        p.NIF = QLatin1String(c.nif);
        p.nombre = QLatin1String(c.razon);
        p.Siglas = QStringLiteral("CL");
        p.Domicilio = QLatin1String(c.domicilio);
        p.setCodProvin(c.provincia);
        p.CPost = c.cpost;
        p.Municipio = QLatin1String(c.municipio);
        EXPECT_EQ(Codigos(p.ErroresPresentador()), c.codigos);
    }
}

TEST_F(Registros, PresenterSaveLoadExportAndDelete)
{
    auto& p = cPresentador::instancia();
    p.InicializaDatos();
    p.NIF = nifValido;
    p.nombre = QStringLiteral("GESTORIA DORO");
    p.Domicilio = QStringLiteral("MAYOR");
    p.setCodProvin(8);
    p.CPost = 8018;
    p.Municipio = QStringLiteral("BARCELONA");
    p.Telefono = QStringLiteral("944000000");
    p.Modificado = true;
    p.GuardarPresentador();
    EXPECT_FALSE(p.Modificado);
    EXPECT_EQ(p.CODPRES, 0) << "saving a new presenter does not learn its key";

    // The same call that gave defaults on an empty database now finds the saved row, and this is
    // how the presenter obtains its key.
    p.InicializaDatos();
    EXPECT_GT(p.CODPRES, 0);
    EXPECT_EQ(p.CPost, 8018);
    EXPECT_EQ(p.CodProvin(), 8);
    EXPECT_EQ(p.nombre, QStringLiteral("GESTORIA DORO"));
    const Variant r = p.CargarPresParaExport();
    // The export splits the postal code in two padded parts: 8018 becomes province "08" and
    // remainder "018". Without the padding the leading zeros would be lost.
    EXPECT_EQ(r.at(10).toString(), QStringLiteral("08"));
    EXPECT_EQ(r.at(11).toString(), QStringLiteral("018"));

    // A presenter stored without postal code keeps none: no "48000".
    p.setCodProvin(48);
    p.CPost = 0;
    p.GuardarPresentador();
    p.InicializaDatos();
    EXPECT_EQ(p.CPost, 0);

    // Deleting clears the key but leaves the typed fields in memory; they go with the next
    // InicializaDatos, which no longer finds a row.
    p.EliminarPresentador();
    EXPECT_EQ(p.CODPRES, 0);
    EXPECT_EQ(p.NIF, nifValido);
    p.InicializaDatos();
    EXPECT_EQ(p.CODPRES, 0);
    EXPECT_TRUE(p.NIF.isEmpty());
}

TEST_F(Registros, DeclarantValidationTable)
{
    struct Caso
    {
        const char* nombre;
        // Changes a record that already has a valid NIF and a name, so the expected codes come
        // from this change alone.
        std::function<void(cDeclarante&)> preparar;
        std::vector<int> codigos;
    };
    // The address is optional until one of its fields is filled, and then the rest is demanded: a
    // lone phone brings 2, 4, 5 and 7. The street type CL, province 48 and the contact fields do
    // not count as a start.
    const Caso casos[] = {
        {"NIF and name only", [](cDeclarante&) {}, {}},
        {"street type CL and own province start nothing",
         [](cDeclarante& d) {
             d.Siglas = QStringLiteral("CL");
             d.setCodProvin(48);
         },
         {}},
        {"only a phone", [](cDeclarante& d) { d.Telefono = QStringLiteral("944000000"); }, {2, 4, 5, 7}},
        {"province without postal code",
         [](cDeclarante& d) {
             d.Siglas = QStringLiteral("CL");
             d.setCodProvin(20);
             d.Municipio = QStringLiteral("X");
         },
         {5, 6}},
        {"postal code 1234 with province 1",
         [](cDeclarante& d) {
             d.Siglas = QStringLiteral("CL");
             d.setCodProvin(1);
             // Stands for 01234: 1234 without its last three digits is 1, the province set above.
             d.CPost = 1234;
             d.Municipio = QStringLiteral("X");
         },
         {}},
        {"contact alone starts nothing",
         [](cDeclarante& d) {
             d.NombrePd = QStringLiteral("PEPE");
             d.PrefijoPd = 94;
             d.TelefonoPd = QStringLiteral("1234567");
         },
         {}},
        {"name erased to blanks", [](cDeclarante& d) { d.nombre = QStringLiteral("  "); }, {1}},
        {"invalid NIF", [](cDeclarante& d) { d.NIF = QStringLiteral("12345678A"); }, {0}},
    };
    auto& d = cDeclarante::instancia();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // With Modo 0 InicializaDatos blanks the record instead of loading one. Without this reset
        // the phone of one row would make the address compulsory in the contact-only row.
        d.Modo = 0;
        d.InicializaDatos();
        d.NIF = nifValido;
        d.nombre = QStringLiteral("ACME SL");
        c.preparar(d);
        bool repetido = false;
        Variant fallos;
        // The result must agree with the list: true exactly when no code was collected.
        EXPECT_EQ(d.ValidarDeclarante(true, repetido, &fallos), c.codigos.empty());
        EXPECT_EQ(Codigos(fallos), c.codigos);
    }
    EXPECT_TRUE(listas.empty()) << "hidden validation shows no window";
}

TEST_F(Registros, DuplicateNifIsAnExactMatchWithAnotherDeclarant)
{
    const qint32 uno = GuardarDeclarante(nifValido);
    const qint32 otro = GuardarDeclarante(QStringLiteral("00000000T"));
    struct Caso
    {
        const char* nombre;
        // Key of the declarant being edited, 0 for a new one. A stored row with this same key is
        // not a duplicate, which is why the declarant itself passes.
        qint32 clave;
        const char* nif;
        bool repetido;
    };
    const Caso casos[] = {
        {"same NIF, new", 0, "12345678Z", true},
        {"same NIF with blanks, new", 0, " 12345678Z ", true},
        {"beginning of a stored NIF", 0, "12345678", false},
        {"empty NIF", 0, "", false},
        {"the declarant itself", uno, "12345678Z", false},
        {"edited to another's NIF", otro, "12345678Z", true},
    };
    auto& d = cDeclarante::instancia();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        d.CODDEC = c.clave;
        d.NIF = QLatin1String(c.nif);
        bool repetido = false;
        Variant fallos;
        // The return value is ignored because a row such as the empty NIF can fail for other
        // reasons; just the flag and code 8 matter here.
        d.ValidarDeclarante(true, repetido, &fallos);
        EXPECT_EQ(repetido, c.repetido);
        const auto codigos = Codigos(fallos);
        EXPECT_EQ(std::count(codigos.begin(), codigos.end(), 8), c.repetido ? 1 : 0);
    }
}

TEST_F(Registros, DeclarantSaveLoadAndDelete)
{
    auto& d = cDeclarante::instancia();
    // The surrounding blanks are deliberate: the NIF is expected back without them after the
    // reload.
    d.NIF = QStringLiteral(" 12345678Z ");
    d.nombre = QStringLiteral("OHARA SL");
    d.Siglas = QStringLiteral("AV");
    d.setCodProvin(1);
    d.CPost = 1234;
    d.Municipio = QStringLiteral("VITORIA");
    d.Modificado = true;
    const qint32 clave = d.GuardarDeclarante();
    EXPECT_GT(clave, 0);
    // Saving returns the new key but does not keep it in the object, so the caller has to assign
    // CODDEC before loading or saving again.
    EXPECT_EQ(d.CODDEC, 0);
    EXPECT_FALSE(d.Modificado);

    d.CODDEC = clave;
    // Modo 1 makes InicializaDatos load the row whose key is in CODDEC.
    d.Modo = 1;
    d.InicializaDatos();
    EXPECT_EQ(d.NIF, QStringLiteral("12345678Z"));
    EXPECT_EQ(d.nombre, QStringLiteral("OHARA SL"));
    EXPECT_EQ(d.CodProvin(), 1);
    EXPECT_EQ(d.CPost, 1234);

    // No postal code stored: it loads as none, not as "01000".
    d.CPost = 0;
    // CODDEC is set now, so this overwrites the stored row. The null list after the single
    // deletion below confirms that no second row was added.
    d.GuardarDeclarante();
    d.InicializaDatos();
    EXPECT_EQ(d.CPost, 0);

    d.ObtenerDeclarantes();
    ASSERT_TRUE(d.vBufferDeclarantes.isArray());
    // Gives the declarant a declaration with one declared party, so that the deletion has
    // dependent rows to take along.
    const qint32 declaracion = GuardarDeclaracion(clave, 2015);
    GuardarDeclarado(declaracion, QStringLiteral("B95000000"));
    d.EliminarDeclarante();
    EXPECT_EQ(d.CODDEC, 0);
    EXPECT_EQ(d.nombre, QStringLiteral("OHARA SL"));
    d.ObtenerDeclarantes();
    // An empty result is a null Variant, not an array without rows, so callers must test for it
    // before indexing.
    EXPECT_TRUE(d.vBufferDeclarantes.isNull());
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM tOperadores"), "0");
}

TEST_F(Registros, NewAndCopiedYearsFollowTheLayoutLimits)
{
    auto& d = cDeclarante::instancia();
    d.CODDEC = GuardarDeclarante(nifValido);
    struct Caso
    {
        const char* nombre;
        int desde; // 0: a new declaration
        int hacia;
        const char* moneda;
        std::vector<int> codigos;
    };
    // Years 1996 to 2017 are accepted, both ends included. Year 0 fails twice, as missing (9) and
    // as out of range (10). For copies the pair of years decides: 2010 to 2013 passes, 2010 to
    // 2014 gives 64 and 2014 to 2009 gives 62.
    const Caso casos[] = {
        {"first year", 0, 1996, "E", {}},
        {"last year", 0, 2017, "E", {}},
        {"before the range", 0, 1995, "E", {10}},
        {"after the range", 0, 2018, "E", {10}},
        {"no year", 0, 0, "E", {9, 10}},
        {"blank currency", 0, 2005, " ", {18}},
        {"year already declared", 0, 2010, "E", {15}},
        {"2010 to 2014", 2010, 2014, "E", {64}},
        {"2010 to 2013", 2010, 2013, "E", {}},
        {"2014 to 2009", 2014, 2009, "E", {62}},
        {"2013 to 2015", 2013, 2015, "E", {}},
        {"onto its own year", 2012, 2012, "E", {15}},
    };
    // These two years must be stored before the list is filled, as the rows expecting code 15 rely
    // on them.
    for (int ejercicio : {2010, 2012})
        GuardarDeclaracion(d.CODDEC, ejercicio);
    auto& l = cListaDeclaraciones::instancia();
    l.RellenarDeclaraciones();
    ASSERT_TRUE(l.BufferDeclaraciones.isArray());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        l.Ejercicio = c.hacia;
        l.Moneda = QLatin1String(c.moneda);
        // The key is the same for all rows, and years 2013 and 2014 have no stored declaration, so
        // these outcomes rest on the years.
        cListaDeclaraciones::Origen origen{1, c.desde};
        Variant fallos;
        EXPECT_EQ(l.ValidarNuevaDeclaracion(true, c.desde ? &origen : nullptr, &fallos), c.codigos.empty());
        EXPECT_EQ(Codigos(fallos), c.codigos);
    }
    EXPECT_TRUE(listas.empty());
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Registros, CopyWarnsOnlyWhenAnOlderLayoutCannotCarryThe2014Fields)
{
    auto& d = cDeclarante::instancia();
    d.CODDEC = GuardarDeclarante(nifValido);
    const qint32 con = GuardarDeclaracion(d.CODDEC, 2014);
    const qint32 sin = GuardarDeclaracion(d.CODDEC, 2015);
    GuardarDeclarado(con, QStringLiteral("B95000000"), true);
    GuardarDeclarado(sin, QStringLiteral("B95000000"), false);
    struct Caso
    {
        const char* nombre;
        qint32 origen;
        int desde;
        int hacia;
        bool aviso;
    };
    const Caso casos[] = {
        {"2014 fields to 2012", con, 2014, 2012, true},
        {"2014 fields to 2016", con, 2014, 2016, false},
        {"no 2014 fields to 2012", sin, 2015, 2012, false},
    };
    auto& l = cListaDeclaraciones::instancia();
    // The list buffer lives in the singleton and may hold years from earlier use; this test starts
    // with none listed.
    l.BufferDeclaraciones = Variant::null();
    l.Moneda = QStringLiteral("E");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Notices accumulate, so they are emptied to let the count below refer to this row alone.
        avisos.clear();
        l.Ejercicio = c.hacia;
        cListaDeclaraciones::Origen origen{c.origen, c.desde};
        // The notice is a warning and not a failure: validation still returns true, and the notice
        // appears even though error windows are suppressed.
        EXPECT_TRUE(l.ValidarNuevaDeclaracion(true, &origen));
        ASSERT_EQ(avisos.size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_TRUE(avisos.front().startsWith(QStringLiteral("Algun/os declarados")));
            // Titled and named as the program's other notices.
            EXPECT_EQ(modales->titulos.back().toStdString(), "ulmora");
        }
    }
}

TEST_F(Registros, CreateCopyAndDeleteDeclarations)
{
    auto& d = cDeclarante::instancia();
    d.CODDEC = GuardarDeclarante(nifValido);
    auto& l = cListaDeclaraciones::instancia();
    l.Ejercicio = 2013;
    l.Moneda = QStringLiteral("E");
    l.GuardarDeclaracion();
    // Unlike the declarant, the list object keeps the key of what it has just saved in CodDecla.
    const qint32 original = l.CodDecla;
    EXPECT_GT(original, 0);
    GuardarDeclarado(original, QStringLiteral("B95000000"));

    l.Ejercicio = 2014;
    // The argument is the source year; the target year is taken from Ejercicio, and CodDecla then
    // moves on to the copy.
    l.DuplicarDeclaracion(2013);
    EXPECT_NE(l.CodDecla, original);
    l.RellenarDeclaraciones();
    ASSERT_TRUE(l.BufferDeclaraciones.isArray());
    // Rows run along the second dimension from 1, so an upper bound of 2 means two declarations;
    // the first dimension selects the column, with the year in column 1.
    ASSERT_EQ(l.BufferDeclaraciones.ubound(2), 2);
    EXPECT_EQ(l.BufferDeclaraciones.at(1, 2).toLong(), 2014);
    EXPECT_EQ(l.BufferDeclaraciones.at(3, 2).toLong(), 1);

    // Removes the declaration in CodDecla, here the copy, and leaves the 2013 original in place.
    l.EliminarDeclaracion();
    EXPECT_EQ(l.CodDecla, 0);
    l.RellenarDeclaraciones();
    EXPECT_EQ(l.BufferDeclaraciones.ubound(2), 1);

    // Another copy of the program deleted the declarant: nothing is stored
    // for it, and the error says so.
    CrearObjetoBiblioteca(QStringLiteral("cDeclarante"), RutasPeticion::Mod)
        .call(QStringLiteral("EliminarDeclarante"), {Variant(d.CODDEC), Variant(true)});
    l.Ejercicio = 2016;
    EXPECT_THROW(l.GuardarDeclaracion(), automation::Error);
    // Zero covers two things: the 2013 declaration went with its declarant, and the refused save
    // left no row behind.
    EXPECT_EQ(layout->valor(RutaMdbMod, "SELECT count(*) FROM TDeclaraciones"), "0");

    // A failure names the member in front of the library's description.
    RutaMdbMod = layout->tablas + QStringLiteral("missing/347Mod.mdb");
    try {
        l.RellenarDeclaraciones();
        FAIL() << "no error";
    } catch (const automation::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("cListaDeclaraciones.RellenarDeclaraciones")));
    }
}

TEST_F(Registros, TotalsAndLatestYear)
{
    auto& c = cDeclaracion::instancia();
    EXPECT_TRUE(c.MaxEjerMon(false, 0).isNull());
    const qint32 declarante = GuardarDeclarante(nifValido);
    const qint32 pesetas = GuardarDeclaracion(declarante, 2000, QStringLiteral("P"));
    // With true the peseta declaration is passed over, so nothing is found; with false the same
    // row is returned.
    EXPECT_TRUE(c.MaxEjerMon(true, 0).isNull());
    const Variant max = c.MaxEjerMon(false, 0);
    ASSERT_TRUE(max.isArray());
    EXPECT_EQ(max.at(0, 1).toLong(), 2000);
    EXPECT_EQ(max.at(1, 1).toString().trimmed(), QStringLiteral("P"));

    const qint32 euros = GuardarDeclaracion(declarante, 2015);
    GuardarDeclarado(euros, QStringLiteral("B95000000"));
    GuardarDeclarado(euros, QStringLiteral("A48000000"));
    EXPECT_EQ(c.ObtenerDeclaracion(declarante, 2015), euros);
    // A year without a declaration gives key 0 instead of an error.
    EXPECT_EQ(c.ObtenerDeclaracion(declarante, 2016), 0);

    // The totals take their declaration from this shared object and not from an argument, so it
    // must be set before each count.
    cImprGrabar::instancia().CodDecla = euros;
    c.ObtenerTotalDeclarados();
    EXPECT_EQ(c.NoTotalDeclarados, 2);
    EXPECT_EQ(c.ObtenerTotalArrendamientos(), 0);
    cImprGrabar::instancia().CodDecla = pesetas;
    c.ObtenerTotalDeclarados();
    // Counting a declaration without declared parties has to clear the earlier result; otherwise
    // the 2 from the euro declaration would remain.
    EXPECT_TRUE(c.BufferTotalDeclarados.isNull());
    EXPECT_EQ(c.NoTotalDeclarados, 0);
}

} // namespace
