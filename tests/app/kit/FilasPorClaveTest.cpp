#include "kit/FilasPorClave.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ulmora;
using automation::Variant;

namespace {

// A list as the library shapes it: columns 0 to 2 (the key, a name, and an
// Empty one after them), an Empty row 0, then the rows of `claves` in order,
// each named "N<key>".
Variant Lista(std::initializer_list<int> claves)
{
    Variant filas = Variant::array(0, 2, 0, int(claves.size()));
    int fila = 0;
    for (int clave : claves) {
        ++fila;
        filas.at(0, fila) = QString::number(clave);
        filas.at(1, fila) = QStringLiteral("N%1").arg(clave);
    }
    return filas;
}

// Rows 1 on as "key:name", "-" for Null.
std::string Filas(const Variant& filas)
{
    if (filas.isNull())
        return "-";
    QStringList r;
    for (int i = 1; i <= filas.ubound(2); ++i)
        r << filas.at(0, i).toString() + u':' + filas.at(1, i).toString();
    return r.join(u',').toStdString();
}

} // namespace

// A row changed by its key lands where the key falls in the ascending list;
// the other rows keep theirs, and a list left without rows is Null again.
TEST(FilasPorClave, ARowChangedByItsKeyKeepsTheListInKeyOrder)
{
    auto poner = [](int clave, const char* nombre) {
        return [clave, nombre](Variant& filas) {
            General::PonerFilaDeClave(filas, 0, clave, {QString::number(clave), QString::fromLatin1(nombre)});
        };
    };
    auto quitar = [](int clave) { return [clave](Variant& filas) { General::QuitarFilaDeClave(filas, 0, clave); }; };
    struct Caso
    {
        const char* name;
        Variant antes;
        std::function<void(Variant&)> cambio;
        const char* despues;
    };
    const Caso casos[] = {
        {"a key between two", Lista({2, 5, 9}), poner(7, "X"), "2:N2,5:N5,7:X,9:N9"},
        {"a key before the first", Lista({2, 5, 9}), poner(1, "X"), "1:X,2:N2,5:N5,9:N9"},
        {"a key after the last", Lista({2, 5, 9}), poner(12, "X"), "2:N2,5:N5,9:N9,12:X"},
        {"a key listed: in place", Lista({2, 5, 9}), poner(5, "X"), "2:N2,5:X,9:N9"},
        {"into no list", Variant::null(), poner(4, "X"), "4:X"},
        {"a key in the middle out", Lista({2, 5, 9}), quitar(5), "2:N2,9:N9"},
        {"a key not listed", Lista({2, 5, 9}), quitar(6), "2:N2,5:N5,9:N9"},
        {"out of no list", Variant::null(), quitar(6), "-"},
        {"the only row out", Lista({5}), quitar(5), "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        Variant filas = c.antes;
        c.cambio(filas);
        EXPECT_EQ(Filas(filas), c.despues);
        if (filas.isArray()) {
            EXPECT_EQ(filas.ubound(1), 2) << "the columns as the library shapes them";
            EXPECT_TRUE(filas.at(0, 0).isEmpty());
        }
    }

    const Variant filas = Lista({2, 5, 9});
    EXPECT_EQ(General::FilaDeClave(filas, 0, 9), 3);
    EXPECT_EQ(General::FilaDeClave(filas, 0, 2), 1);
    EXPECT_EQ(General::FilaDeClave(filas, 0, 3), 0);
    EXPECT_EQ(General::FilaDeClave(filas, 0, 10), 0);
    EXPECT_EQ(General::FilaDeClave(Variant::null(), 0, 2), 0);
    EXPECT_EQ(General::UltimaClave(filas, 0), 9);
    EXPECT_EQ(General::UltimaClave(Variant::null(), 0), 0);
}
