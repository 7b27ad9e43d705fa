/*
 * Exercises the shared lease record: its validation, amounts, storage, list, clearing, and the
 * plans that enable controls. The tests write fields straight into the singleton, call one of its
 * methods, then compare the record, its two buffers or the database rows with what is expected.
 * The record's codarr decides what a save does: 0 inserts and returns the new key, another value
 * updates that lease. Since the record outlives each test, the fixture resets it, and a test that
 * wants a clean record before a load clears it in a mode that allows clearing.
 */
#include "ArrendamientosFixture.h"
#include "support/PlanTexto.h"

#include "kit/Globales.h"
#include "kit/VentanaModal.h"
#include "kit/frmListaErrores_347.h"
#include "state/cArrendamiento.h"
#include "state/cDeclaracion.h"

#include <QDialog>

#include <functional>
#include <utility>
#include <vector>

using namespace ulmora;
using automation::Variant;
using C = cArrendamiento;

namespace {

// Gives the tests a reset lease record, a lease known to pass validation to spoil one field at a
// time, and the validation result in a form that compares directly.
class Arrendamiento : public ArrendamientosFixture
{
protected:
    void SetUp() override
    {
        // The base step sets ModoDeclaracion to 9, one of the modes in which
        // InicializarArrendamiento clears, and creates the declaration used below.
        ArrendamientosFixture::SetUp();
        a().InicializarArrendamiento();
        // Clearing leaves coddeclar, Modificado and the list buffer as they were, so values from
        // an earlier test are overwritten by hand.
        a().coddeclar = m_declaracion;
        a().Modificado = false;
        a().BufferArrendamiento = a().BufferArrendamientos = Variant();
    }
    // A test may install a presenter that captures its own locals by reference; it must not stay
    // installed once those locals are gone.
    void TearDown() override { General::FijarPresentadorModal({}); }

    static C& a() { return C::instancia(); }

    // A lease that passes every rule.
    static void Valido()
    {
        // Key 0 makes the next save an insert. The declaration is not set here, so a lease for
        // another one needs coddeclar written after this call.
        a().codarr = 0;
        a().AsignarTexto(C::paiso, QStringLiteral("0"));
        a().AsignarTexto(C::nifa, QStringLiteral("12345678Z"));
        a().AsignarTexto(C::razon, QStringLiteral("GARCIA LOPEZ, ANA"));
        a().prova = 48;
        a().provi = 20;
        a().AsignarTexto(C::viaa, QStringLiteral("CL"));
        a().AsignarTexto(C::domicilioa, QStringLiteral("MAYOR"));
        a().numeroa = 12;
        a().AsignarTexto(C::municipioa, QStringLiteral("BILBAO"));
        a().AsignarTexto(C::refcat, QStringLiteral("9872023VH5797S0001WX"));
        a().setImporte(1234.56);
    }

    // Turns the validation result into pairs in the order found: row 0 gives the first number and
    // row 1 the second, with one column per fault. An empty result gives an empty vector, so a
    // valid lease compares equal to {}.
    static std::vector<std::pair<int, int>> faltas()
    {
        std::vector<std::pair<int, int>> r;
        const Variant lista = a().ErroresValidacion();
        if (lista.isEmpty())
            return r;
        for (int i = lista.lbound(2); i <= lista.ubound(2); ++i)
            r.emplace_back(lista.at(0, i).toLong(), lista.at(1, i).toLong());
        return r;
    }
};

// Starts each case from the valid lease, applies one change and compares the whole list of faults,
// so an extra fault or a different order fails as much as a missing one.
TEST_F(Arrendamiento, SevenRulesInCheckingOrder)
{
    using F = std::vector<std::pair<int, int>>;
    struct Case
    {
        // Names the case in the trace when a comparison fails.
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and reach the record
        // through the static a().
        void (*cambio)();
        F esperadas;
    };
    // Both numbers of a pair matter: 4 comes with 2 for a blank street type and with 4 for a
    // missing premises province. The amount is judged after rounding and against zero, so 0.005
    // passes as 1 hundredth and -5 passes too.
    const Case cases[] = {
        {"valid lease", [] {}, {}},
        {"wrong NIF", [] { a().AsignarTexto(C::nifa, QStringLiteral("12345678A")); }, {{1, 0}}},
        {"NIF erased to a blank", [] { a().AsignarTexto(C::nifa, QString()); }, {{1, 0}}},
        {"name never typed", [] { a().AsignarTexto(C::razon, QString()); a().AsignarTexto(C::razon, QString()); }, {{2, 1}}},
        {"name typed and erased", [] { a().AsignarTexto(C::razon, QStringLiteral("   ")); }, {{2, 1}}},
        {"no lessee province", [] { a().prova = 0; }, {{3, 11}}},
        {"no street", [] { a().AsignarTexto(C::domicilioa, QString()); }, {{5, 16}}},
        {"no street type", [] { a().AsignarTexto(C::viaa, QStringLiteral("  ")); }, {{4, 2}}},
        {"no municipality", [] { a().AsignarTexto(C::municipioa, QString()); }, {{6, 7}}},
        {"zero amount", [] { a().setImporte(0); }, {{7, 13}}},
        {"half a hundredth rounds up to one", [] { a().setImporte(0.005); }, {}},
        {"negative amount passes", [] { a().setImporte(-5); }, {}},
        {"one hundredth passes", [] { a().setImporte(0.01); }, {}},
        {"country blank is resident", [] { a().AsignarTexto(C::paiso, QStringLiteral("  ")); a().prova = 0; }, {{3, 11}}},
        {"non-resident skips NIF and province",
         [] {
             // The country is compared as text, not as a number: "0" and blanks mean resident,
             // while "000" already counts as non-resident and lifts the NIF and lessee province
             // rules.
             a().AsignarTexto(C::paiso, QStringLiteral("000"));
             a().AsignarTexto(C::nifa, QString());
             a().prova = 0;
         },
         {}},
        {"non-resident by letters", [] { a().AsignarTexto(C::paiso, QStringLiteral("FR")); a().prova = 0; }, {}},
        {"no premises province: the file's import refuses it", [] { a().provi = 0; }, {{4, 4}}},
        {"number, refcat, staircase never checked",
         [] {
             a().numeroa = 0;
             a().AsignarTexto(C::refcat, QString());
             a().AsignarTexto(C::escaleraa, QString());
         },
         {}},
        {"every fault, street before street type in checking order",
         [] {
             // The premises province keeps its valid 20, so the pair {4, 4} is absent. The street,
             // {5, 16}, is reported ahead of its type, {4, 2}, which shows that the list is not
             // sorted by number.
             a().AsignarTexto(C::nifa, QStringLiteral("X"));
             a().AsignarTexto(C::razon, QStringLiteral(" "));
             a().prova = 0;
             a().AsignarTexto(C::domicilioa, QStringLiteral(" "));
             a().AsignarTexto(C::viaa, QStringLiteral(" "));
             a().AsignarTexto(C::municipioa, QStringLiteral(" "));
             a().setImporte(0);
         },
         {{1, 0}, {2, 1}, {3, 11}, {5, 16}, {4, 2}, {6, 7}, {7, 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the fields the previous case spoiled; without it the faults would pile up from
        // case to case.
        Valido();
        c.cambio();
        EXPECT_EQ(faltas(), c.esperadas);
    }
}

// Checks both outcomes of ValidarArrendamiento: true with no dialog for a valid lease, false with
// exactly one dialog for a faulty one. The presenter stands in for the modal display and counts
// its calls.
TEST_F(Arrendamiento, ValidationShowsTheErrorListOnlyOnFaults)
{
    int mostradas = 0;
    General::FijarPresentadorModal([&](QDialog& d) {
        ++mostradas;
        // The cast to a reference throws if the dialog is of another class, so an unexpected
        // window cannot pass as the error list.
        auto& ventana = dynamic_cast<frmListaErrores_347&>(d);
        // Two faults, the blank name and the zero amount, sit in columns 0 and 1, hence an upper
        // bound of 1.
        EXPECT_EQ(ventana.vBufferErrores.ubound(2), 1);
    });
    Valido();
    EXPECT_TRUE(a().ValidarArrendamiento());
    EXPECT_EQ(mostradas, 0);
    a().AsignarTexto(C::razon, QStringLiteral(" "));
    a().setImporte(0);
    EXPECT_FALSE(a().ValidarArrendamiento());
    EXPECT_EQ(mostradas, 1);
}

// Amounts go in as a double and are held as an integer count of hundredths. Halves move away from
// zero on both sides: 0.005 becomes 1 and -0.005 becomes -1, while 10.004 is 1000.4 hundredths and
// becomes 1000.
TEST_F(Arrendamiento, AmountsAreWholeHundredthsRoundedAwayFromZero)
{
    struct Case
    {
        const char* name;
        double valor;
        std::int64_t centimos;
    };
    const Case cases[] = {
        {"two decimals", 1234.56, 123456},
        {"half up", 0.005, 1},
        {"half down for negatives", -0.005, -1},
        {"third decimal", 10.004, 1000},
        {"largest the box takes", 9999999999999.99, 999999999999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a().setImporte(c.valor);
        EXPECT_EQ(a().ImporteCentimos(), c.centimos);
    }
    // The way back divides the hundredths again: 123456 reads as 1234.56.
    a().setImporte(1234.56);
    EXPECT_DOUBLE_EQ(a().importe(), 1234.56);
}

// Writing an empty text stores one blank, so a field written empty differs from a cleared one,
// which reads as an empty string. Text that has content keeps its outer blanks: " 2 " is not
// trimmed.
TEST_F(Arrendamiento, TextWritesHoldABlankForEmpty)
{
    a().AsignarTexto(C::pisoa, QString());
    EXPECT_EQ(a().Texto(C::pisoa), QStringLiteral(" "));
    a().AsignarTexto(C::pisoa, QStringLiteral(" 2 "));
    EXPECT_EQ(a().Texto(C::pisoa), QStringLiteral(" 2 "));
}

// Follows one lease through insert, load, update, listing and deletion, with a second lease added
// midway to show the two orders of reading. The steps build on each other, so the row counts and
// keys expected later depend on the earlier ones.
TEST_F(Arrendamiento, SaveLoadListAndDeleteThroughTheLibrary)
{
    Valido();
    // The percent sign and the apostrophe are characters that careless building of SQL text would
    // trip over.
    a().AsignarTexto(C::razon, QStringLiteral("ZOE 100% O'HARA"));
    a().AsignarTexto(C::escaleraa, QString());
    a().Modificado = true;
    // The record still holds key 0, so this inserts. The new key is returned but not written into
    // codarr, which is why the load below sets it first.
    const std::int32_t clave = a().GuardarArrendamiento();
    EXPECT_GT(clave, 0);
    EXPECT_FALSE(a().Modificado);
    EXPECT_EQ(a().codarr, 0) << "the caller writes the key";
    // The column holds hundredths, not euros: 1234.56 is stored as 123456.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT importe FROM TArrendamientos WHERE codarr = ?"), {clave}).toDouble(), 123456.0);

    // Mode 5 lets the record be cleared, so the values checked after the load can come from the
    // database and not from what was typed above.
    cDeclaracion::instancia().ModoDeclaracion = 5;
    a().InicializarArrendamiento();
    a().codarr = clave;
    a().CargarArrendamiento();
    ASSERT_TRUE(a().BufferArrendamiento.isArray());
    EXPECT_EQ(a().coddeclar, m_declaracion);
    EXPECT_EQ(a().prova, 48);
    EXPECT_EQ(a().provi, 20);
    EXPECT_EQ(a().numeroa, 12);
    EXPECT_EQ(a().ImporteCentimos(), 123456);
    EXPECT_EQ(a().Texto(C::nifa), QStringLiteral("12345678Z"));
    EXPECT_TRUE(a().Texto(C::razon).startsWith(QStringLiteral("ZOE 100% O")));
    // The staircase was written empty, is held as one blank and comes back as one blank.
    EXPECT_EQ(a().Texto(C::escaleraa), QStringLiteral(" "));
    EXPECT_EQ(a().Texto(C::viaa), QStringLiteral("CL"));

    // An update keeps the key, and the largest amount the box takes comes back whole.
    a().setImporteCentimos(999999999999999);
    // 999999999999999 lies below 2 to the power of 53, so it survives even where the amount is
    // handled as a double.
    EXPECT_EQ(a().GuardarArrendamiento(), clave);
    a().CargarArrendamiento();
    EXPECT_EQ(a().ImporteCentimos(), 999999999999999);
    a().setImporte(-5);
    EXPECT_EQ(a().GuardarArrendamiento(), clave);
    // Sets codarr back to 0, so the next save adds a second lease and does not overwrite the
    // first.
    Valido();
    a().AsignarTexto(C::razon, QStringLiteral("ABEL"));
    const std::int32_t segunda = a().GuardarArrendamiento();
    a().ObtenerArrendamientos(m_declaracion);
    ASSERT_TRUE(a().BufferArrendamientos.isArray());
    // Columns of this list start at 1, so the upper bound is the number of leases.
    EXPECT_EQ(a().BufferArrendamientos.ubound(2), 2);
    // The full list runs in key order: the older lease, now named ZOE, stays ahead of ABEL. Row 4
    // gives the amount as text in hundredths, so -5 shows as "-500".
    EXPECT_EQ(a().BufferArrendamientos.at(0, 1).toLong(), clave);
    EXPECT_EQ(a().BufferArrendamientos.at(4, 1).toString(), QStringLiteral("-500"));
    C::TramoArrendamientos tramo;
    // Reading in stretches goes by name, so ABEL comes first although its key is newer. The two
    // calls with 5 below have the same arguments yet give ZOE and then null, as the place reached
    // moves on between calls; their order cannot be changed.
    const Variant primero = a().ObtenerTodosLosArrTramo(m_declaracion, tramo, 1);
    ASSERT_TRUE(primero.isArray());
    EXPECT_EQ(primero.at(0, 1).toLong(), segunda) << "ordered by name";
    EXPECT_EQ(a().ObtenerTodosLosArrTramo(m_declaracion, tramo, 5).at(0, 1).toLong(), clave);
    EXPECT_TRUE(a().ObtenerTodosLosArrTramo(m_declaracion, tramo, 5).isNull());
    EXPECT_EQ(a().ContarArrendamientos(m_declaracion), 2);

    // A delete leaves nothing of the deleted lease in the record.
    a().codarr = segunda;
    a().CargarArrendamiento();
    a().EliminarArrendamiento();
    EXPECT_EQ(a().codarr, 0);
    EXPECT_EQ(a().Texto(C::razon), QString());
    EXPECT_EQ(a().ImporteCentimos(), 0);
    // The declaration outlives the deletion, so the record can take a new lease of the same
    // declaration.
    EXPECT_EQ(a().coddeclar, m_declaracion);
    EXPECT_EQ(Filas("TArrendamientos"), 1);

    // A declaration without leases gives a null buffer, not an array with no columns.
    a().ObtenerArrendamientos(m_declaracion + 100);
    EXPECT_TRUE(a().BufferArrendamientos.isNull());
}

// After each change to one lease, its row alone read again leaves the list
// as a whole read of it would be, cell for cell: added in key order (into no
// list too), replaced, taken out (down to no list), left alone for a lease
// of another declaration or a key no lease has; the lease held is left as
// it is. A failed read says where and leaves the list.
TEST_F(Arrendamiento, ARowReadAgainLeavesTheListAsAWholeReadWouldBe)
{
    // A second declaration in the same database, to show that a change to one of its leases does
    // not enter the list of the first.
    const qint32 otra = NuevaDeclaracion(NuevoDeclarante(QStringLiteral("87654321X")), 2015);
    std::vector<qint32> claves;
    // Inserts a lease under the given declaration and returns its key. Valido runs first because
    // it resets the key; coddeclar is put back afterwards so the record points at the main
    // declaration again.
    auto guardar = [&](const char* razon, double importe, qint32 declaracion) {
        Valido();
        a().coddeclar = declaracion;
        a().AsignarTexto(C::razon, QString::fromUtf8(razon));
        a().setImporte(importe);
        const qint32 clave = a().GuardarArrendamiento();
        a().coddeclar = m_declaracion;
        return clave;
    };
    // Loads before changing the name, so the save is an update of the stored lease and returns the
    // same key.
    auto editar = [&](qint32 clave, const char* razon) {
        a().codarr = clave;
        a().CargarArrendamiento();
        a().AsignarTexto(C::razon, QString::fromUtf8(razon));
        return a().GuardarArrendamiento();
    };
    auto eliminar = [&](qint32 clave) {
        a().codarr = clave;
        a().EliminarArrendamiento();
        return clave;
    };
    struct Paso
    {
        const char* name;
        // Runs when its step is reached, not when the table is built, so it can use keys that
        // earlier steps have added to claves.
        std::function<qint32()> cambio; // the key of the lease changed
        // Number of leases the main declaration has after the step.
        int filas;
    };
    // Each step adds one key to claves, repeated or not, so an index is the position of a step: 0
    // is O'HARA, 1 ABEL, 2 the lease of the other declaration, 3 the first key again after its
    // edit, and 4 LUIS. Inserting a step shifts the indexes used after it.
    const Paso pasos[] = {
        {"the first lease, into no list", [&] { return guardar("O'HARA", 12.5, m_declaracion); }, 1},
        {"a second lease, after it", [&] { return guardar("ABEL", -5, m_declaracion); }, 2},
        {"a lease of another declaration", [&] { return guardar("OTRA", 1, otra); }, 2},
        {"the first edited: its row in place", [&] { return editar(claves.at(0), "ZOE"); }, 2},
        {"a third lease", [&] { return guardar("LUIS", 3, m_declaracion); }, 3},
        {"the second deleted", [&] { return eliminar(claves.at(1)); }, 2},
        {"a key no lease has", [&] { return claves.at(2) + 100; }, 2},
        {"the first deleted", [&] { return eliminar(claves.at(0)); }, 1},
        {"the last deleted: no list", [&] { return eliminar(claves.at(4)); }, 0},
    };
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.name);
        const qint32 clave = paso.cambio();
        claves.push_back(clave);
        // Marks the record after the change and before the refresh, so the checks below notice if
        // reading the row touches the lease held.
        a().codarr = 77;
        a().AsignarTexto(C::razon, QStringLiteral("HELD"));
        a().RefrescarFilaArrendamientos(m_declaracion, clave);
        // The comparison list comes from a direct call to the library into a local. Using the
        // record's own ObtenerArrendamientos would replace the buffer under test and make the
        // comparison empty.
        const Variant entera =
            Fachada("cArrendamiento").call(QStringLiteral("ObtenerArrendamientos"), {Variant(m_declaracion)});
        EXPECT_EQ(a().BufferArrendamientos, entera);
        // No list counts as 0 rows, since a null result has no bounds to ask for.
        EXPECT_EQ(entera.isArray() ? entera.ubound(2) : 0, paso.filas);
        EXPECT_EQ(a().codarr, 77);
        EXPECT_EQ(a().Texto(C::razon), QStringLiteral("HELD"));
    }

    // Loads the other declaration's list, which holds one lease, so there is something to lose
    // when the read below fails.
    a().BufferArrendamientos = Fachada("cArrendamiento").call(QStringLiteral("ObtenerArrendamientos"), {Variant(otra)});
    const Variant antes = a().BufferArrendamientos;
    // The path is a global read by the library calls; the next test's SetUp points it at a working
    // database again.
    RutaMdbMod = m_bases.path(QStringLiteral("no-such.mdb"));
    try {
        a().RefrescarFilaArrendamientos(otra, claves.at(2));
        ADD_FAILURE() << "a missing database must fail";
    } catch (const automation::Error& e) {
        // The description opens with the class and method that failed, followed by a line break.
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("cArrendamiento.RefrescarFilaArrendamientos\r\n")))
            << e.description().toStdString();
    }
    EXPECT_EQ(a().BufferArrendamientos, antes);
}

// Covers two ways a load can bring nothing back: a key that no lease has, which gives a null
// buffer without an error, and a database that cannot be opened, which throws. In both the earlier
// lease's fields are gone while the requested key stays.
TEST_F(Arrendamiento, MissingOrFailedLoadLeavesNoOtherLeaseInTheRecord)
{
    Valido();
    const std::int32_t clave = a().GuardarArrendamiento();
    a().codarr = clave;
    a().CargarArrendamiento();

    // The record is full from the load above, so empty fields afterwards prove that the missing
    // lease cleared them.
    a().codarr = clave + 50;
    a().CargarArrendamiento();
    EXPECT_TRUE(a().BufferArrendamiento.isNull());
    EXPECT_EQ(a().codarr, clave + 50);
    EXPECT_EQ(a().Texto(C::nifa), QString());
    EXPECT_EQ(a().prova, 0);
    EXPECT_EQ(a().coddeclar, m_declaracion);

    // Fills the record again before the failing read; it is already empty after the missing key,
    // and the check on the name would prove nothing.
    a().codarr = clave;
    a().CargarArrendamiento();
    RutaMdbMod = m_bases.path(QStringLiteral("no-such.mdb"));
    try {
        a().CargarArrendamiento();
        ADD_FAILURE() << "a missing database must fail";
    } catch (const automation::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("cArrendamiento.CargarArrendamiento\r\n")))
            << e.description().toStdString();
    }
    EXPECT_EQ(a().Texto(C::razon), QString());
    EXPECT_EQ(a().codarr, clave);
}

// A key other than 0 means update, and an update that finds no row throws. It does not fall back
// to an insert, as the final count of 0 rows shows, and the changes stay marked as unsaved.
TEST_F(Arrendamiento, SavingToADeletedKeyFailsAndKeepsModified)
{
    Valido();
    a().codarr = a().GuardarArrendamiento();
    // Deletes through the library directly, so the record keeps its key and fields; its own
    // EliminarArrendamiento would reset codarr to 0 and turn the save into an insert.
    Fachada("cArrendamiento").call(QStringLiteral("EliminarArrendamiento"), {a().codarr});
    a().Modificado = true;
    EXPECT_THROW(a().GuardarArrendamiento(), automation::Error);
    EXPECT_TRUE(a().Modificado);
    EXPECT_EQ(Filas("TArrendamientos"), 0);
}

// Another copy changes the lease between this copy's load and its save.
TEST_F(Arrendamiento, ASaveOverAnotherCopysChangeStoresNothingAndLoadsTheStoredLease)
{
    // The load fixes what this copy believes is stored; the direct UPDATE below then changes the
    // name and NIF but not the amount.
    Valido();
    const std::int32_t clave = a().GuardarArrendamiento();
    a().codarr = clave;
    a().CargarArrendamiento();
    a().setImporte(99.0);
    a().Modificado = true;
    OtraCopia(QStringLiteral("UPDATE TArrendamientos SET razon = 'OTRA COPIA', nifa = '00000000T' WHERE codarr = %1")
                  .arg(clave));

    // A return of 0 tells the caller that the save was refused, without an exception. The record
    // then holds the other copy's lease, and the 99.0 typed here is dropped in favour of the
    // stored 123456.
    EXPECT_EQ(a().GuardarArrendamiento(), 0) << "nothing stored";
    EXPECT_EQ(Escalar(QStringLiteral("SELECT importe FROM TArrendamientos")).toDouble(), 123456.0);
    EXPECT_EQ(a().codarr, clave);
    EXPECT_EQ(a().Texto(C::razon).trimmed(), QStringLiteral("OTRA COPIA")) << "the stored lease is loaded";
    EXPECT_EQ(a().ImporteCentimos(), 123456);
    EXPECT_FALSE(a().Modificado);

    // Changed again and saved: over the stored lease, and a save after a
    // save stores too.
    a().setImporte(99.0);
    // The refused save has loaded the stored lease, so this one is compared with current values
    // and goes through. The second save succeeds only if the first also renewed what the record
    // compares against.
    EXPECT_EQ(a().GuardarArrendamiento(), clave);
    a().setImporte(98.0);
    EXPECT_EQ(a().GuardarArrendamiento(), clave);
    // The other copy's name and NIF survive next to this copy's last amount: 98.0 is stored as
    // 9800.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT razon || nifa || importe FROM TArrendamientos")).toString(),
              QStringLiteral("OTRA COPIA00000000T9800"));
}

// Clearing depends on ModoDeclaracion: 5, 7 and 9 empty the lease fields, while 1, 3 and 6 leave
// them. In all six cases the declaration, the modified flag and the list buffer stay.
TEST_F(Arrendamiento, ClearsOnlyInModesFiveSevenAndNine)
{
    struct Case
    {
        int modo;
        bool limpia;
    };
    const Case cases[] = {{1, false}, {3, false}, {6, false}, {5, true}, {7, true}, {9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modo);
        Valido();
        // Valido leaves the key at 0, which would look cleared in the modes that must not clear; 7
        // makes the difference visible.
        a().codarr = 7;
        a().Modificado = true;
        a().BufferArrendamientos = Variant(QStringLiteral("x"));
        cDeclaracion::instancia().ModoDeclaracion = c.modo;
        a().InicializarArrendamiento();
        // Comparing the two booleans checks both directions: cleared where limpia is true,
        // untouched where it is false.
        EXPECT_EQ(a().codarr == 0, c.limpia);
        EXPECT_EQ(a().Texto(C::razon).isEmpty(), c.limpia);
        EXPECT_EQ(a().numeroa == 0, c.limpia);
        EXPECT_EQ(a().ImporteCentimos() == 0, c.limpia);
        EXPECT_EQ(a().coddeclar, m_declaracion);
        EXPECT_TRUE(a().Modificado);
        EXPECT_FALSE(a().BufferArrendamientos.isNull());
    }
}

// Needs no fixture, as the plan is worked out from the tick alone. The two expected texts mirror
// each other: the marks the country controls carry for a resident are those of the province
// picture, province code and NIF for a non-resident, and the reverse.
TEST(PlanResidenciaArrendamiento, TheNoResidenteTickOpensEitherTheCountryOrTheNifAndProvince)
{
    const std::vector<const char*> controles = {"picPais", "txtPais", "picProvinciaa", "txtCodProva",
                                                "txtNomProva", "txtNif"};
    struct Caso
    {
        const char* name;
        bool noResidente;
        const char* plan;
    };
    const Caso casos[] = {
        {"resident", false, "picPais=C.. txtPais=CG. picProvinciaa=A.. txtCodProva=AW. txtNomProva=.W. txtNif=AW."},
        {"non-resident", true, "picPais=A.. txtPais=AW. picProvinciaa=C.. txtCodProva=CG. txtNomProva=.G. txtNif=CG."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanComoTexto(C::PlanResidencia(c.noResidente), controles), c.plan);
    }
}

// Ticking non-resident blanks the NIF and sets the lessee province to 0; unticking blanks the
// country. A blank country counts as resident in validation, so the record agrees with the tick.
TEST_F(Arrendamiento, TheResidenceTickClearsWhatTheOtherSideHeld)
{
    Valido();
    a().AplicarResidencia(true);
    EXPECT_EQ(a().Texto(C::nifa), QStringLiteral(" "));
    EXPECT_EQ(a().prova, 0);
    a().AsignarTexto(C::paiso, QStringLiteral("250"));
    a().AplicarResidencia(false);
    EXPECT_EQ(a().Texto(C::paiso), QStringLiteral(" ")) << "no country, as the import stores it";
}

// The plan depends on four things: whether a list is loaded, whether the lease is modified, and
// which of the two sibling screens exist. Each expected text has one mark per command, in the
// order given beside comandos. With no list, the last mark follows the modified flag; with a list
// it is a dot, so the save button is not touched.
TEST_F(Arrendamiento, CommandsFollowTheListTheChangeAndTheSiblingScreens)
{
    struct Caso
    {
        const char* name;
        bool hayFilas;
        bool modificado;
        bool hayDeclarados;
        bool hayDeclaraciones;
        const char* comandos; // crear editar eliminar cancelar declarados cerrar guardar
    };
    const Caso casos[] = {
        {"empty list, nothing changed", false, false, true, true, "1001110"},
        {"empty list, changed", false, true, true, true, "1001111"},
        {"leases listed: saving left alone", true, true, true, true, "111111."},
        {"no party screen", true, false, false, true, "111101."},
        {"no declarations screen", false, false, true, false, "1001100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // One column numbered from 1, the shape of a list with a single lease; its cells stay
        // unset because the plan is asked only whether there is a list.
        a().BufferArrendamientos = c.hayFilas ? Variant::array(0, 4, 1, 1) : Variant::null();
        a().Modificado = c.modificado;
        EXPECT_EQ(ComandosComoTexto(a().PlanDeComandos(c.hayDeclarados, c.hayDeclaraciones)), c.comandos);
    }
}

// Writes a different value into each field, reads the columns by name with plain SQL, then clears
// the record and loads the lease back. The direct read is needed because two columns swapped in
// both the save and the load would cancel out and pass a round trip.
TEST_F(Arrendamiento, EveryFieldIsStoredInTheColumnOfItsNameAndLoadsBack)
{
    const std::pair<const char*, C::Campo> textos[] = {
        {"paiso", C::paiso},          {"nifa", C::nifa},   {"razon", C::razon},
        {"municipioa", C::municipioa}, {"refcat", C::refcat}, {"viaa", C::viaa},
        {"domicilioa", C::domicilioa}, {"escaleraa", C::escaleraa}, {"pisoa", C::pisoa},
        {"puertaa", C::puertaa},
    };
    // A value of its own in every field, so a field in a neighbour's column shows.
    int n = 0;
    // The counter runs on through the fields: the texts get T1 to T10, prova 11, provi 12, numeroa
    // 13 and the amount 14 hundredths.
    for (const auto& [columna, campo] : textos)
        a().AsignarTexto(campo, QStringLiteral("T%1").arg(++n));
    a().prova = ++n;
    a().provi = ++n;
    a().numeroa = ++n;
    a().setImporteCentimos(++n);
    a().codarr = 0;
    const std::int32_t clave = a().GuardarArrendamiento();

    // Column names cannot be bound as parameters, so the name goes into the SQL text, from the
    // fixed table above, while the key is bound.
    auto columna = [&](const char* nombre) {
        return Escalar(QStringLiteral("SELECT %1 FROM TArrendamientos WHERE codarr = ?").arg(QLatin1String(nombre)),
                       {Variant(clave)});
    };
    for (const auto& [nombre, campo] : textos)
        EXPECT_EQ(columna(nombre).toString(), a().Texto(campo)) << nombre;
    EXPECT_EQ(columna("prova").toLong(), a().prova);
    EXPECT_EQ(columna("provi").toLong(), a().provi);
    EXPECT_EQ(columna("numeroa").toLong(), a().numeroa);
    EXPECT_EQ(columna("importe").toDouble(), double(a().ImporteCentimos()));
    EXPECT_EQ(columna("coddeclar").toLong(), m_declaracion);

    // Copies the values out before the record is cleared, as the checks after the load need
    // something independent to compare with.
    std::vector<QString> guardados;
    for (const auto& [nombre, campo] : textos)
        guardados.push_back(a().Texto(campo));
    const std::int32_t prova = a().prova, provi = a().provi, numeroa = a().numeroa;
    const std::int64_t importe = a().ImporteCentimos();
    // Mode 5 allows the clearing; in a mode that does not, the old values would stay and the
    // checks could pass without a working load.
    cDeclaracion::instancia().ModoDeclaracion = 5;
    a().InicializarArrendamiento();
    a().codarr = clave;
    a().CargarArrendamiento();
    for (std::size_t i = 0; i < std::size(textos); ++i)
        EXPECT_EQ(a().Texto(textos[i].second), guardados[i]) << textos[i].first;
    EXPECT_EQ(a().prova, prova);
    EXPECT_EQ(a().provi, provi);
    EXPECT_EQ(a().numeroa, numeroa);
    EXPECT_EQ(a().ImporteCentimos(), importe);
    EXPECT_EQ(a().coddeclar, m_declaracion);
}

} // namespace
