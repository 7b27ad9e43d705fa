#include "support/StoreFixture.h"

using automation::Variant;

namespace {

class FormaDeLosDatos : public StoreFixture
{
};

int numeroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const automation::Error& e) {
        return e.number();
    }
    return 0;
}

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
        EXPECT_EQ(numeroDe(c.guardar), c.numero);
        EXPECT_EQ(Filas("TDeclaraciones"), 2);
        EXPECT_EQ(Filas("tOperadores"), 1);
        EXPECT_EQ(Filas("TArrendamientos"), 0);
        EXPECT_EQ(Escalar(QStringLiteral("SELECT coddeclar || '/' || importe FROM tOperadores")),
                  Variant(QString::number(declaracion) + QStringLiteral("/5")));
    }
}
