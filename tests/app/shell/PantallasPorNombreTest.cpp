#include "support/ShellmainLayout.h"

#include "kit/Pantallas.h"
#include "kit/cGeneral.h"
#include "shell/MDI347.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ulmora;

namespace {

// Every screen of the kit's list is registered by its area once the main
// window has registered the areas: a screen named anywhere in the program
// can be shown.
TEST(PantallasPorNombre, EveryListedScreenIsRegisteredByItsArea)
{
    ShellmainLayout l;
    cGeneral::instancia().setIDI(QStringLiteral("C"));
    // Other tests of this program may have registered screens already.
    for (int i = 0; i < NumPantallas; ++i) {
        General::RegistrarPantalla(NombrePantalla(i), {});
        EXPECT_FALSE(General::HayPantalla(NombrePantalla(i))) << i << " before the areas register";
    }
    auto ventana = std::make_unique<MDI347>();
    for (int i = 0; i < NumPantallas; ++i)
        EXPECT_TRUE(General::HayPantalla(NombrePantalla(i))) << i;
}

} // namespace
