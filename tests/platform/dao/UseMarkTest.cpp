#include "platform/dao/UseMark.h"
#include "support/OtroPrograma.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A forked child shares this process's open mark: it lets go of its copy,
// so that it marks the data as a program started on its own does.
void soloLoSuyo(const QString& base)
{
    dao::unmarkInUse(base);
}

TEST(UseMark, EveryCopyMarksTheDataInUseAndOnlyALoneCopyGetsThemExclusive)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("347Mod.mdb"));
    {
        OtroPrograma otra([&](OtroPrograma::Canal& canal) {
            canal.decir(dao::markInUse(base) == dao::UseState::Alone ? "sola" : "acompanada");
            canal.esperar("nunca");
        });
        ASSERT_TRUE(otra.esperar("sola"));
        // The second copy is told of the first, and neither can replace the
        // data under the other.
        EXPECT_EQ(dao::markInUse(base), dao::UseState::Shared);
        EXPECT_EQ(dao::ExclusiveUse(base).state(), dao::UseState::Shared);
        otra.matar();
    }
    // The other copy ended, however: this one is alone.
    EXPECT_EQ(dao::markInUse(base), dao::UseState::Alone);
    {
        const dao::ExclusiveUse sola(base);
        ASSERT_TRUE(sola.held());
        OtroPrograma otra([&](OtroPrograma::Canal& canal) {
            soloLoSuyo(base);
            canal.decir(dao::ExclusiveUse(base).state() == dao::UseState::Shared ? "rechazada" : "tomada");
        });
        EXPECT_TRUE(otra.esperar("rechazada"));
    }
    // The exclusive use turned back into this copy's shared mark.
    OtroPrograma otra([&](OtroPrograma::Canal& canal) {
        soloLoSuyo(base);
        canal.decir(dao::markInUse(base) == dao::UseState::Shared ? "acompanada" : "sola");
    });
    EXPECT_TRUE(otra.esperar("acompanada"));
    dao::unmarkInUse(base);
}

} // namespace
