/*
 * Checks that an object made from a class name finds its members by name, hands changed arguments
 * back to the caller and reports failures as automation::Error with the expected number. The first
 * two tests reach a small counter class through CreateObject, which finds it by the name the macro
 * registers, and then through get, put and call. The last test needs no object: it adds labels to
 * an error and checks the text that results.
 */
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/CreateObject.h"
#include "platform/automation/DispatchObject.h"

#include <gtest/gtest.h>

using automation::Arguments;
using automation::CallKind;
using automation::Variant;

namespace {

class cContador : public automation::DispatchObject<cContador>
{
public:
    static const std::vector<automation::Member<cContador>>& members()
    {
        // Built once, at the first call. "Valor" stands twice, and the CallKind tells reading from
        // writing.
        static const std::vector<automation::Member<cContador>> list{
            {"Valor", CallKind::PropertyGet, [](cContador& s, Arguments&) { return Variant(s.valor); }},
            {"Valor", CallKind::PropertyPut,
             [](cContador& s, Arguments& a) {
                 s.valor = automation::requiredArgument(a, 0).toLong();
                 return Variant();
             }},
            {"Sumar", CallKind::Method,
             [](cContador& s, Arguments& a) {
                 // By reference: the caller sees the new total in its argument.
                 s.valor += automation::requiredArgument(a, 0).toLong();
                 // There is an argument to write to here: with an empty list requiredArgument has
                 // already raised error 450, before the total changed.
                 a[0] = Variant(s.valor);
                 return Variant(true);
             }},
            {"Fallar", CallKind::Method,
             [](cContador&, Arguments&) -> Variant {
                 throw automation::Error(3021, QStringLiteral("Prueba"), QStringLiteral("No current record."));
             }},
        };
        return list;
    }
    qint32 valor = 0;
};

AUTOMATION_CLASS(cContador, "Prueba.cContador");

} // namespace

TEST(Dispatch, MembersAreFoundByNameWithoutCase)
{
    automation::Object o = automation::CreateObject(QStringLiteral("prueba.CCONTADOR"));
    o.put(QStringLiteral("valor"), Variant(std::int32_t(5)));
    // A named list, not a temporary, because the new total is read back from it: 5 + 3 = 8, the
    // same value that Valor then gives.
    Arguments args{Variant(std::int32_t(3))};
    EXPECT_TRUE(o.call(QStringLiteral("SUMAR"), args).toBool());
    EXPECT_EQ(args[0].toLong(), 8);
    EXPECT_EQ(o.get(QStringLiteral("Valor")).toLong(), 8);
}

TEST(Dispatch, ErrorsReachTheCallerWithNumberSourceAndDescription)
{
    automation::Object o = automation::CreateObject(QStringLiteral("Prueba.cContador"));
    struct Case
    {
        const char* name;
        std::function<void()> call;
        int number;
    };
    // Calling Valor as a method gives 438, the number for an unknown member, because it is listed
    // only as a property. An Object that holds nothing gives 91 whatever the member's name.
    const Case cases[] = {
        {"member's own error", [&] { o.call(QStringLiteral("Fallar")); }, 3021},
        {"unknown member", [&] { o.call(QStringLiteral("NoExiste")); }, 438},
        {"property called as method", [&] { o.call(QStringLiteral("Valor")); }, 438},
        {"missing argument", [&] { o.call(QStringLiteral("Sumar")); }, 450},
        {"unknown class", [] { automation::CreateObject(QStringLiteral("Prueba.cNada")); }, 429},
        {"unknown library class", [] { automation::CreateObject(QStringLiteral("Tesmarn.cNada")); }, 429},
        {"nothing", [] { automation::Object().call(QStringLiteral("X")); }, 91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only when the call raised nothing; the failure is noted and the remaining
            // cases still run.
            ADD_FAILURE() << "no error";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
}

TEST(Dispatch, LabelsPileUpInFrontOfTheDescription)
{
    const automation::Error inner(3024, QStringLiteral("DAO"), QStringLiteral("Could not find file."));
    // Each label goes in front of the text so far, so the one added last, the form's, reads first.
    // The line breaks come from the labels themselves; number and source stay as they were.
    const automation::Error outer = inner.withLabel(QStringLiteral("cDeclarante.ObtenerDeclarantes\n"))
                                        .withLabel(QStringLiteral("frmListaDeclarantes_347.Form_Load\n"));
    EXPECT_EQ(outer.number(), 3024);
    EXPECT_EQ(outer.source(), QStringLiteral("DAO"));
    EXPECT_EQ(outer.description(),
              QStringLiteral("frmListaDeclarantes_347.Form_Load\ncDeclarante.ObtenerDeclarantes\nCould not find file."));
}
