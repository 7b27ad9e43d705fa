/*
 * Takes the presenter's record through its whole life: an empty load, a first save, an update, and
 * deletion. The key returned by the first save drives the later steps, which use it for the stored
 * row and the key plus one for a row that does not exist.
 */
#include "support/StoreFixture.h"

using automation::Arguments;
using automation::Variant;

namespace {

using Presentador = StoreFixture;

TEST_F(Presentador, LoadsEmptyThenSavesUpdatesAndDeletes)
{
    Arguments args{Variant()};
    Fachada("cPresentador").call(QStringLiteral("CargarPresentador"), args);
    // With nothing stored, the load still gives a full record of slots 0 to 17, with key 0 and "0"
    // in slot 11, which turns to "1" once a presenter is stored.
    ASSERT_EQ(args[0].ubound(), 17);
    EXPECT_EQ(args[0].at(0), Variant(qint32(0)));
    EXPECT_EQ(args[0].at(11), Variant(QStringLiteral("0")));

    Variant registro = RegistroDeclarante(0, QStringLiteral("B12345678"), QStringLiteral("GESTORÍA D'ARC"));
    const qint32 clave = Fachada("cPresentador").call(QStringLiteral("GuardarPresentador"), {registro}).toLong();
    ASSERT_GT(clave, 0);
    Fachada("cPresentador").call(QStringLiteral("CargarPresentador"), args);
    EXPECT_EQ(args[0].at(0), Variant(clave));
    // The apostrophe comes back as an acute accent (U+00B4), so the text read is not the text
    // given.
    EXPECT_EQ(args[0].at(2), Variant(QString::fromUtf8("GESTORÍA D\u00B4ARC")));
    EXPECT_EQ(args[0].at(11), Variant(QStringLiteral("1")));
    EXPECT_EQ(args[0].at(15), Variant(QStringLiteral(" ")));

    struct Case
    {
        const char* name;
        QString nif;
        qint32 expected;
    };
    // The answer is the key of the presenter with that NIF, or 0. Case is ignored, but the whole
    // NIF must match, and quotes in the text are compared as data.
    const Case cases[] = {
        {"whole NIF", QStringLiteral("B12345678"), clave},
        {"other case", QStringLiteral("b12345678"), clave},
        {"prefix is no match", QStringLiteral("B1234"), 0},
        {"SQL text", QStringLiteral("' OR 1=1 --"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fachada("cPresentador").call(QStringLiteral("NifRepetido"), {c.nif}).toLong(), c.expected);
    }

    registro.at(0) = clave;
    registro.at(2) = QStringLiteral("OTRO");
    EXPECT_EQ(Fachada("cPresentador").call(QStringLiteral("GuardarPresentador"), {registro}).toLong(), clave);
    // A key that matches no row is an error and does not turn into an insert: the count stays at
    // 1.
    registro.at(0) = clave + 1;
    EXPECT_THROW(Fachada("cPresentador").call(QStringLiteral("GuardarPresentador"), {registro}), automation::Error);
    EXPECT_EQ(Filas("TPresentador"), 1);

    // Deleting a key that is not there raises nothing and leaves the stored row alone.
    Fachada("cPresentador").call(QStringLiteral("EliminarPresentador"), {clave + 1});
    EXPECT_EQ(Filas("TPresentador"), 1);
    Fachada("cPresentador").call(QStringLiteral("EliminarPresentador"), {clave});
    EXPECT_EQ(Filas("TPresentador"), 0);
}

} // namespace
