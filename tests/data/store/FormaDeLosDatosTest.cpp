/*
 * Tries to store data that would break the tables, and checks both the error number and the rows
 * left behind. One test aims at declarations that are missing or would repeat a year, the other at
 * amounts with too many digits. Both run a table of cases through the store objects and read the
 * tables after each try, so a save that failed half way would show.
 */
#include "support/NumeroDeError.h"
#include "support/StoreFixture.h"

#include <limits>

using automation::Variant;

namespace {

class FormaDeLosDatos : public StoreFixture
{
};

} // namespace

TEST_F(FormaDeLosDatos, SavesThatWouldBreakTheDataAreRefusedChangingNothing)
{
    const qint32 declarante = NuevoDeclarante(QStringLiteral("B12345674"));
    const qint32 declaracion = NuevaDeclaracion(declarante, 2015);
    NuevaDeclaracion(declarante, 2016);
    const qint32 parte = Fachada("cDeclarado")
                             .call(QStringLiteral("GuardarDeclarado"),
                                   {RegistroDeclarado(0, declaracion, QStringLiteral("N1"), QStringLiteral("A"), 5)})
                             .toLong();
    // One declaration more than this was made, both with low keys in a new database, so a key 100
    // higher belongs to none.
    const qint32 sinDeclaracion = declaracion + 100;

    struct Caso
    {
        const char* name;
        std::function<void()> guardar;
        int numero;
    };
    const Caso casos[] = {
        {"party of a missing declaration",
         [&] {
             Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"),
                                        {RegistroDeclarado(0, sinDeclaracion, QStringLiteral("N2"), QStringLiteral("A"), 5)});
         },
         3021},
        {"party moved to a missing declaration",
         [&] {
             // The key is that of the stored party, so this is an update. The amount 7 differs
             // from the stored 5, so a partial write would be seen as well.
             Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"),
                                        {RegistroDeclarado(parte, sinDeclaracion, QStringLiteral("N1"), QStringLiteral("A"), 7)});
         },
         3021},
        {"lease of a missing declaration",
         [&] {
             Fachada("cArrendamiento").call(QStringLiteral("GuardarArrendamiento"),
                                            {RegistroArrendamiento(0, sinDeclaracion, QStringLiteral("L1"),
                                                                   QStringLiteral("R"), 5)});
         },
         3021},
        {"copy onto a year the declarant has",
         [&] {
             // The copy goes from 2015 to 2016, and the declarant already has a declaration of
             // 2016 from the setup.
             Fachada("cDeclaraciones").call(QStringLiteral("DuplicarDeclaracion"),
                                            {qint32(2015), qint32(2016), "E", declaracion});
         },
         3022},
        {"second declaration of a year",
         [&] {
             Fachada("cDeclaraciones").call(QStringLiteral("GuardarDeclaracion"), {qint32(2015), "E", declarante});
         },
         3022},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numeroDeError(c.guardar), c.numero);
        EXPECT_EQ(Filas("TDeclaraciones"), 2);
        EXPECT_EQ(Filas("tOperadores"), 1);
        EXPECT_EQ(Filas("TArrendamientos"), 0);
        // Key and amount are read as one text: with declaration 1 the row must still read "1/5". A
        // move to the missing declaration or the amount 7 would change it.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT coddeclar || '/' || importe FROM tOperadores")),
                  Variant(QString::number(declaracion) + QStringLiteral("/5")));
    }
}

TEST_F(FormaDeLosDatos, AmountsBeyondThirteenWholeDigitsAreRefused)
{
    const qint32 declaracion = NuevaDeclaracion(NuevoDeclarante(QStringLiteral("B12345674")), 2015);
    struct Caso
    {
        const char* name;
        double importe; // hundredths
        int numero;
    };
    // 999999999999999 hundredths are 9999999999999.99, thirteen whole digits. One hundredth more
    // is 10000000000000.00, which has fourteen. A double holds both exactly, so the limit is
    // tested to the hundredth.
    const Caso casos[] = {
        {"largest", 999999999999999.0, 0},
        {"largest negative", -999999999999999.0, 0},
        {"one hundredth more", 1e15, 6},
        {"negative beyond", -1e15, 6},
        {"1e300", 1e300, 6},
        {"infinity", std::numeric_limits<double>::infinity(), 6},
    };
    qint64 guardados = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        QString descripcion;
        // Both saves run under one try: the first to throw ends the lambda with its number, and 0
        // means that both were stored.
        const int numero = [&] {
            try {
                Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"),
                                           {RegistroDeclarado(0, declaracion, QStringLiteral("N1"), QStringLiteral("A"),
                                                              c.importe)});
                Fachada("cArrendamiento").call(QStringLiteral("GuardarArrendamiento"),
                                               {RegistroArrendamiento(0, declaracion, QStringLiteral("L1"),
                                                                      QStringLiteral("R"), c.importe)});
            } catch (const automation::Error& e) {
                descripcion = e.description();
                return e.number();
            }
            return 0;
        }();
        EXPECT_EQ(numero, c.numero);
        // A refusal has to name the field, so that the user can tell which value was too large.
        if (c.numero == 0)
            ++guardados;
        else
            EXPECT_TRUE(descripcion.contains(QLatin1String("importe"))) << descripcion.toStdString();
        // Key 0 inserts a new row, so each accepted amount adds one party and one lease. After the
        // two accepted cases both counts stay at 2.
        EXPECT_EQ(Filas("tOperadores"), guardados);
        EXPECT_EQ(Filas("TArrendamientos"), guardados);
    }
    // The largest amount comes back to the last hundredth, so storing it loses no digits.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT max(importe) FROM tOperadores")).toDouble(), 999999999999999.0);
}
