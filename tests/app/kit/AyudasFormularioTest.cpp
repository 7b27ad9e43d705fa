/*
 * Exercises the helpers that turn values into what a form shows and back, that copy tagged text
 * boxes into a bound entity, and that style controls by name and move a list's selection. The
 * conversion, style and list tests stand alone. The Enlace tests share a fixture that binds a fake
 * presenter before each test and unbinds it afterwards. There a QLineEdit's text goes, by way of
 * its tag, to a property that the fake keeps in a map, while a counter tells whether the save
 * counted as a change.
 */
#include "kit/EntidadEnlazada.h"
#include "kit/GeneralConversion.h"
#include "kit/GeneralEnlace.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralListas.h"

#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"
#include "support/ShellkitApp.h"

#include <QLineEdit>
#include <QMap>
#include <gtest/gtest.h>

using namespace ulmora;

namespace {

using automation::Variant;

TEST(CB, ZeroAndBlankShowAsEmpty)
{
    struct Case { const char* name; Variant valor; Variant esperado; };
    const Case cases[] = {
        {"number zero", Variant(0.0), Variant(QString())},
        {"text 0", Variant("0"), Variant(QString())},
        {"text 0,00", Variant("0,00"), Variant(QString())},
        {"two blanks", Variant("  "), Variant(QString())},
        {"twelve", Variant(std::int32_t(12)), Variant(std::int32_t(12))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // CB can write to its argument, as the blank case below shows, so each row of the const
        // table is copied first.
        Variant v = c.valor;
        EXPECT_EQ(General::CB(v), c.esperado);
    }
    // The return value is only half of the result: the call also leaves the variable itself
    // reading as 0, where two blanks would be no number.
    Variant blancos("  ");
    General::CB(blancos);
    EXPECT_EQ(blancos.toLong(), 0);

    // Text that is no number fails with the type mismatch kept as its number and the procedure's
    // name put in front of the description.
    Variant texto("abc");
    try {
        General::CB(texto);
        FAIL() << "no error";
    } catch (const automation::Error& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("General.CB\r\n")));
        EXPECT_EQ(e.number(), automation::ErrorNumber::TypeMismatch);
    }
}

// The point groups thousands and the comma marks decimals, so "1.234,5" gives 1234.5. Text that
// cannot be read counts as 0, but Null is an error.
TEST(BC, SpanishNumbersAndZeroForTheRest)
{
    struct Case { const char* name; Variant valor; double esperado; };
    const Case cases[] = {
        {"empty", Variant(""), 0}, {"not a number", Variant("abc"), 0}, {"one blank", Variant(" "), 0},
        {"grouped with decimals", Variant("1.234,5"), 1234.5}, {"number", Variant(7.0), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(General::BC(c.valor), c.esperado);
    }
    EXPECT_THROW(General::BC(Variant::null()), automation::Error);
}

// Stands in for the presenter. A property nobody assigned reads as an empty string, so the tests
// ask the map with contains() to tell "not stored" from "stored empty".
struct EntidadFalsa : EntidadEnlazada
{
    QMap<QString, Variant> valores;
    // Tests set this back to 0 between saves to see what one save did.
    int marcas = 0;
    Variant Valor(const QString& p) const override { return valores.value(p, Variant(QString())); }
    void Asignar(const QString& p, const Variant& v) override { valores[p] = v; }
    void MarcarModificado() override { ++marcas; }
};

class Enlace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shellkitApp();
        // The binding keeps a pointer to a member of this fixture, which is why TearDown must
        // clear it before the fixture dies.
        General::EnlazarEntidad(General::EntidadPresentador, &presentador);
        // A numeric 0 to start from, so that an empty postal code box compares equal to the stored
        // value.
        presentador.valores[QStringLiteral("CPost")] = Variant(std::int32_t(0));
    }
    void TearDown() override { General::EnlazarEntidad(General::EntidadPresentador, nullptr); }

    // The form is the parent and deletes the box. Both the object name and the tag matter to the
    // save, so each test chooses them.
    QLineEdit* caja(const char* nombre, const char* etiqueta, const char* texto)
    {
        auto* c = new QLineEdit(QString::fromUtf8(texto), &formulario);
        c->setObjectName(QString::fromUtf8(nombre));
        ui::setTag(c, QString::fromUtf8(etiqueta));
        return c;
    }

    // Members are built in the order declared, and a QWidget needs a QApplication that already
    // exists.
    QApplication& app = shellkitApp(); // before the form
    EntidadFalsa presentador;
    QWidget formulario;
};

// The tag is matched whatever its case: "nompc" fills NombreP with "ANA". The box tagged NOMPDC
// and the one named with "lbl" leave nothing in the presenter, so the save marks it once.
TEST_F(Enlace, TaggedBoxesFillThePresenterInCapitals)
{
    caja("txtNombre", "nompc", "ana");
    caja("txtOtro", "NOMPDC", "declarante");
    caja("lblNombre", "NOMBRE", "no es caja");
    General::GuardarCamposFormulario(General::EntidadPresentador, &formulario);
    EXPECT_EQ(presentador.valores.value(QStringLiteral("NombreP")).toString(), QStringLiteral("ANA"));
    EXPECT_FALSE(presentador.valores.contains(QStringLiteral("NombrePd")));
    EXPECT_FALSE(presentador.valores.contains(QStringLiteral("nombre")));
    EXPECT_EQ(presentador.marcas, 1);

    // " Ana " differs from the stored "ANA" only in blanks and capitals, which is no change.
    presentador.marcas = 0;
    formulario.findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral(" Ana "));
    General::GuardarCamposFormulario(General::EntidadPresentador, &formulario);
    EXPECT_EQ(presentador.marcas, 0);
}

TEST_F(Enlace, EmptyNumberBoxStoresZeroAndIsNoChange)
{
    // The empty box is stored as 0, equal to the seeded value, so nothing is marked; 48001 then
    // differs and marks once.
    caja("cnCodPos", "CODPOS", "");
    General::GuardarCamposFormulario(General::EntidadPresentador, &formulario);
    EXPECT_EQ(presentador.valores.value(QStringLiteral("CPost")).toLong(), 0);
    EXPECT_EQ(presentador.marcas, 0);
    formulario.findChild<QLineEdit*>(QStringLiteral("cnCodPos"))->setText(QStringLiteral("48001"));
    General::GuardarCamposFormulario(General::EntidadPresentador, &formulario);
    EXPECT_EQ(presentador.valores.value(QStringLiteral("CPost")).toLong(), 48001);
    EXPECT_EQ(presentador.marcas, 1);
}

TEST(AplicarEstilo, ColoursByNamePrefix)
{
    struct Case { const char* name; bool back; bool fore; bool border; };
    const Case cases[] = {
        {"lblTitulo", false, true, false}, {"lblNombre", true, true, false}, {"cmdAceptar", true, false, false},
        {"shpMarco2_1", false, false, true}, {"txtNombre", false, false, false},
    };
    // A name without a style gives an empty result, hence the test of e before its colours.
    // "lblTitulo" takes a narrower rule than "lblNombre": a text colour but no background.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = General::EstiloPorNombre(QString::fromUtf8(c.name));
        EXPECT_EQ(e && e->BackColor, c.back);
        EXPECT_EQ(e && e->ForeColor, c.fore);
        EXPECT_EQ(e && e->BorderColor, c.border);
    }
    EXPECT_EQ(*General::EstiloPorNombre(QStringLiteral("SHPMARCO2_1"))->BorderColor, QColor(0, 128, 128));
    EXPECT_EQ(*General::EstiloPorNombre(QStringLiteral("lblTit"))->ForeColor, QColor(0, 64, 0));
}

TEST(SeleccionListas, HelpersAndCurrencyName)
{
    shellkitApp();
    ui::ListView lista;
    // Asking for row 3 is ignored while the list is empty, yet is an error once it has two rows.
    General::SeleccionarElemento(&lista, 3); // empty: nothing
    lista.addItem(QStringLiteral("a"), QStringLiteral("A"));
    lista.addItem(QStringLiteral("b"), QStringLiteral("B"));
    General::SeleccionarUltimo(&lista);
    EXPECT_EQ(lista.selectedItem()->text(0), QStringLiteral("B"));
    General::SeleccionarPrimero(&lista);
    EXPECT_EQ(lista.selectedItem()->text(0), QStringLiteral("A"));
    EXPECT_THROW(General::SeleccionarElemento(&lista, 3), automation::Error);
    EXPECT_EQ(General::ObtenerDesMoneda(QStringLiteral("e")), QStringLiteral("Euros"));
    EXPECT_EQ(General::ObtenerDesMoneda(QString()), QStringLiteral("Pesetas"));
}

} // namespace
