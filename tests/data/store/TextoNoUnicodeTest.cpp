/*
 * Passes text holding half of a surrogate pair into the library by three routes: a slot of a
 * record, a property and a plain argument. Each must be refused as a type mismatch whose
 * description says where the text was.
 */
#include "support/StoreFixture.h"

using automation::Variant;

namespace {

class TextoNoUnicode : public StoreFixture
{
};

// 0xD800 is a high surrogate and a space follows it instead of a low one, so the string has no
// valid UTF-8 form.
const QString kSurrogadoSuelto = QStringLiteral("ACME ") + QChar(0xD800) + QStringLiteral(" SL");

// Gives the error number, or 0 when nothing is thrown. The description is written only on an
// error.
int numeroDe(const std::function<void()>& f, QString* descripcion)
{
    try {
        f();
    } catch (const automation::Error& e) {
        *descripcion = e.description();
        return e.number();
    }
    return 0;
}

} // namespace

TEST_F(TextoNoUnicode, IsRefusedAtTheLibrarysDoorNamingWhereItCame)
{
    struct Caso
    {
        const char* name;
        std::function<void()> llamada;
        const char* donde;
    };
    // The "(2)" in the first expected text is the slot of the record that holds the name, counted
    // from 0.
    const Caso casos[] = {
        {"a slot of a saved record",
         [&] {
             Fachada("cDeclarante").call(QStringLiteral("GuardarDeclarante"),
                                         {RegistroDeclarante(0, QStringLiteral("12345678Z"), kSurrogadoSuelto)});
         },
         "argument 1 of GuardarDeclarante (2)"},
        {"a property",
         [&] { Fachada("cDeclarante").put(QStringLiteral("mdbmod"), kSurrogadoSuelto); },
         "the value of mdbmod"},
        {"a plain argument",
         [&] { Fachada("cDeclarante").call(QStringLiteral("NifRepetido"), {kSurrogadoSuelto}); },
         "argument 1 of NifRepetido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        QString descripcion;
        EXPECT_EQ(numeroDe(c.llamada, &descripcion), automation::ErrorNumber::TypeMismatch);
        EXPECT_TRUE(descripcion.contains(QLatin1String(c.donde))) << descripcion.toStdString();
    }
    // The first case was a save of a new declarant, so an empty table shows that it was refused
    // before anything was written.
    EXPECT_EQ(Filas("TDeclarante"), 0);
}
