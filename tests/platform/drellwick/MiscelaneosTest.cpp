#include "platform/automation/CreateObject.h"

#include <gtest/gtest.h>

// The printed headers read the department's name in each language from the
// component, by member name, after setting its language.
TEST(Miscelaneos, DepartmentNameFollowsTheLanguage)
{
    automation::Object misc = automation::CreateObject(QStringLiteral("Drellwick.cMiscelaneos"));
    misc.put(QStringLiteral("idioma"), automation::Variant(std::int32_t(1000)));
    EXPECT_EQ(misc.get(QStringLiteral("Mirvalta")).toString(), QStringLiteral("Ogasun eta Finantza Saila"));
    misc.put(QStringLiteral("idioma"), automation::Variant(std::int32_t(0)));
    EXPECT_EQ(misc.get(QStringLiteral("Mirvalta")).toString(), QStringLiteral("Departamento de Hacienda y Finanzas"));
}
