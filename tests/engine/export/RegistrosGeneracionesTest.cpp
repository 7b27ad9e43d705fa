// What holds for the records of every generation: layout and length, text
// cut to its field, and values that cannot be encoded refused by name.
#include "DatosPrueba.h"
#include "engine/EscritoresEjercicio.h"
#include "support/LayoutChecker.h"

#include <gtest/gtest.h>

using automation::Variant;
using namespace datosprueba;
using tesmarn::DisenoDe;
using tesmarn::EscritorReg0;
using tesmarn::EscritorReg1;
using tesmarn::EscritorReg2;
using tesmarn::EscritorReg3;
using tesmarn::FormatoDeEjercicio;
using tesmarn::TipoRegistro;
using D = tesmarn::ranuras::Declarado;
using A = tesmarn::ranuras::Arrendamiento;

namespace {

// Runs the same checks on the four record kinds for five years, each year being a type so that the
// typed suite can instantiate the tests once for each. The writer is fetched by year through
// EscritorReg0 to EscritorReg3 and called with the default slots, changed where a case needs it.
// The line is then compared with the layout table of the same year, by column or by field name.
// Refusals are read from the description of the automation::Error that the writer raises.
template <int Anio>
struct Generacion
{
    static constexpr qint32 ejercicio = Anio;
};

template <class G>
class RegistrosDeCadaGeneracion : public ::testing::Test
{
protected:
    static constexpr qint32 ejercicio = G::ejercicio;
    const tesmarn::DisenoRegistro& diseno(TipoRegistro tipo) const { return DisenoDe(tipo, FormatoDeEjercicio(ejercicio)); }
    int longitud() const { return tesmarn::LongitudRegistro(FormatoDeEjercicio(ejercicio)); }

    // The presenter goes in as an array Variant with bounds 0 to 17, not as a vector, so the slots
    // are copied one by one under the same numbers.
    static Variant presentador()
    {
        const std::vector<Variant> p = declarante({{10, "48"}, {11, "005"}});
        Variant buffer = Variant::array(0, int(p.size()) - 1);
        for (std::size_t i = 0; i < p.size(); ++i)
            buffer.at(int(i)) = p[i];
        return buffer;
    }

    static tesmarn::GruposClave totales()
    {
        tesmarn::GruposClave t;
        t.Anotar("A", 2, 250000);
        t.Anotar("B", 1, 123456);
        return t;
    }

    // The description of the error the call raises, or a note that none came.
    template <class Llamada>
    static QString errorDe(Llamada llamada)
    {
        // Only automation::Error is caught; another exception type would escape and fail the test.
        // The text returned when nothing is raised contains none of the field names looked for, so
        // a missing refusal fails as well.
        try {
            llamada();
        } catch (const automation::Error& e) {
            return e.description();
        }
        return QStringLiteral("<no error>");
    }
};

using Generaciones = ::testing::Types<Generacion<1999>, Generacion<2006>, Generacion<2009>, Generacion<2012>,
                                      Generacion<2015>>;
TYPED_TEST_SUITE(RegistrosDeCadaGeneracion, Generaciones);

TYPED_TEST(RegistrosDeCadaGeneracion, EveryKindHasItsLayoutAndLength)
{
    // The base class depends on the template parameter, so its members have to be reached through
    // this.
    const qint32 e = this->ejercicio;
    const auto dte = declarante();
    // The order is that of the record types 0 to 3: the index k below is also the digit expected
    // in column 1, and tipos must follow the same order.
    const QString lineas[] = {
        EscritorReg0(e)(this->presentador(), 1, 3, e),
        EscritorReg1(e)(dte, this->totales(), "E", e),
        EscritorReg2(e)(e, declarado(), dte, "E"),
        EscritorReg3(e)(e, arrendamiento(), dte, "E"),
    };
    const TipoRegistro tipos[] = {TipoRegistro::Presentador, TipoRegistro::Declarante, TipoRegistro::Declarado,
                                  TipoRegistro::Arrendamiento};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(lineas[k].size(), this->longitud());
        EXPECT_TRUE(layoutcheck::matchesLayout(lineas[k], this->diseno(tipos[k])));
        EXPECT_EQ(columnas(lineas[k], 1, 1), QString::number(k));
        // Seven columns hold 347 and the four digits of the year, such as 3472015.
        EXPECT_EQ(columnas(lineas[k], 2, 8), QStringLiteral("347%1").arg(e));
    }
}

TYPED_TEST(RegistrosDeCadaGeneracion, TextLongerThanItsFieldIsCut)
{
    const qint32 e = this->ejercicio;
    const QString largo = QStringLiteral("NOMBRE DE CUARENTA Y CINCO CARACTERES EXACTO");
    ASSERT_EQ(largo.size(), 44);
    // The added letter makes 45 characters, five more than the 40 columns that each of the three
    // name fields has.
    const QString nombre = largo + QStringLiteral("S");
    const auto dte = declarante({{2, nombre}});
    const QString r1 = EscritorReg1(e)(dte, {}, "E", e);
    const QString r2 = EscritorReg2(e)(e, declarado({{D::Razon, nombre}}), dte, "E");
    const QString r3 = EscritorReg3(e)(e, arrendamiento({{A::Razon, nombre}, {A::Refcat, QString(30, 'R')}}), dte, "E");
    EXPECT_EQ(columnas(r1, 20, 59), nombre.left(40));
    EXPECT_EQ(columnas(r2, 30, 69), nombre.left(40));
    EXPECT_EQ(columnas(r3, 29, 68), nombre.left(40));
    // The 30 letters are cut to 25. The field is looked up by name because the lease layout from
    // 2014 has it one column further right.
    EXPECT_EQ(layoutcheck::field(r3, this->diseno(TipoRegistro::Arrendamiento), "RefCat"), QString(25, 'R'));
    EXPECT_TRUE(layoutcheck::matchesLayout(r2, this->diseno(TipoRegistro::Declarado)));
}

TYPED_TEST(RegistrosDeCadaGeneracion, ValuesThatCannotBeEncodedAreRefusedByField)
{
    const qint32 e = this->ejercicio;
    const auto dte = declarante();
    // The amount field of the party record has one of two names, depending on the layout, and the
    // refusal must carry the one in use.
    const char* importe = this->diseno(TipoRegistro::Declarado).buscar("ImpOpe") ? "ImpOpe" : "Importe";
    struct Caso
    {
        const char* name;
        std::function<void()> llamada;
        QString campo;
    };
    // Each call is stored and not made here, so that its error is raised inside errorDe. The
    // captures by reference hold because the loop ends before the locals do.
    const Caso casos[] = {
        {"party name outside Windows-1252",
         [&] { EscritorReg2(e)(e, declarado({{D::Razon, QStringLiteral("CAFÉ → BAR")}}), dte, "E"); }, "Nombre"},
        {"line end inside a text", [&] { EscritorReg2(e)(e, declarado({{D::Nifo, "1234\r\n5"}}), dte, "E"); },
         "NIF"},
        {"party province not a number", [&] { EscritorReg2(e)(e, declarado({{D::Provo, "AB"}}), dte, "E"); },
         "Prov"},
        {"party province of three digits", [&] { EscritorReg2(e)(e, declarado({{D::Provo, Variant(100)}}), dte, "E"); },
         "Prov"},
        {"key outside A to G", [&] { EscritorReg2(e)(e, declarado({{D::Claveopo, "H"}}), dte, "E"); }, "ClaveOpe"},
        {"blank key", [&] { EscritorReg2(e)(e, declarado({{D::Claveopo, " "}}), dte, "E"); }, "ClaveOpe"},
        {"operation amount of sixteen digits",
         [&] { EscritorReg2(e)(e, declarado({{D::Importe, Variant(1e15)}}), dte, "E"); }, importe},
        {"declarant province not a number", [&] { EscritorReg1(e)(declarante({{10, "X"}}), {}, "E", e); },
         "CodProv"},
        {"count of ten digits",
         [&] {
             // Anotar accepts the ten digits; it is the writer that refuses them, as the count has
             // nine columns.
             tesmarn::GruposClave t;
             t.Anotar("C", 1234567890, 0);
             EscritorReg1(e)(dte, t, "E", e);
         },
         "NumC"},
        {"lease province not a number", [&] { EscritorReg3(e)(e, arrendamiento({{A::Provi, "BI"}}), dte, "E"); },
         "Prov"},
        {"house number of six digits",
         [&] { EscritorReg3(e)(e, arrendamiento({{A::Numeroa, Variant(123456)}}), dte, "E"); }, "Numero"},
        {"presenter phone prefix of four digits",
         [&] {
             // Slot 13 is changed in a copy of the presenter; 1234 does not fit the three columns
             // of the prefix.
             Variant p = this->presentador();
             p.at(13) = Variant(1234);
             EscritorReg0(e)(p, 1, 1, e);
         },
         "Prefijo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString descripcion = this->errorDe(c.llamada);
        EXPECT_TRUE(descripcion.contains(c.campo)) << descripcion.toStdString();
    }
}

TYPED_TEST(RegistrosDeCadaGeneracion, KeysAToEAreWrittenAsStored)
{
    // F and G are left out because the years before 2008 write them as B and A, so they would not
    // come back as stored.
    for (const char* clave : {"A", "B", "C", "D", "E"}) {
        SCOPED_TRACE(clave);
        const qint32 e = this->ejercicio;
        const QString r2 = EscritorReg2(e)(e, declarado({{D::Claveopo, clave}}), declarante(), "E");
        EXPECT_EQ(columnas(r2, 20, 20), QString::fromLatin1(clave));
    }
}

} // namespace
