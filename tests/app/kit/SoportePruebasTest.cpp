// What every screen test stands on: a temporary folder of the program's own
// and a guard against modal windows no test planned for.
#include "kit/VentanaModal.h"
#include "kit/frmMsgBox_347.h"

#include "platform/drellwick/gui/cSaveAsRestore.h"
#include "support/ShellkitApp.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace ulmora;

namespace {

TEST(SoportePruebas, TheTemporaryFolderIsTheProgramsOwn)
{
    // program_invocation_short_name is glibc's name of the running program without its folder, so
    // the temporary folder must be called that name, a dash and a suffix.
    const QFileInfo carpeta(QDir::tempPath());
    EXPECT_TRUE(carpeta.isDir());
    EXPECT_TRUE(carpeta.fileName().startsWith(QString::fromLocal8Bit(program_invocation_short_name) + u'-'))
        << carpeta.filePath().toStdString();
}

TEST(SoportePruebas, AModalWindowNoTestPlannedForFailsTheTestAndClosesUnanswered)
{
    shellkitApp();
    struct Caso
    {
        // Serves both as the trace label and as the end of the failure text that the guard must
        // report.
        const char* ventana;
        std::function<bool()> mostrar; // true when it closed unanswered
    };
    const Caso casos[] = {
        {"frmMsgBox_347", [] { return General::MostrarMensaje(QStringLiteral("¿Seguir?"), QStringLiteral("t"), false) == 2; }},
        {"QMessageBox", [] {
             // This box gives no answer to compare, so coming back from the call is what counts as
             // closed.
             General::InformacionSistema(nullptr, QStringLiteral("t"), QStringLiteral("Hecho"));
             return true;
         }},
        {"question", [] {
             // Installing an empty set hands back the one in force, which is put back at once,
             // before its question is asked.
             const auto actuales = drellwick::cSaveAsRestore::instalarDialogos({});
             drellwick::cSaveAsRestore::instalarDialogos(actuales);
             return !actuales.pregunta(nullptr, QStringLiteral("t"), QStringLiteral("¿Reemplazar?"), QStringLiteral("Sí"),
                                       QStringLiteral("No"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        bool cerrada = false;
        // Passes only if the call raises exactly one non-fatal failure containing this text.
        // Unlike the fatal variant, the macro lets the statement use local variables, so the
        // result can be kept.
        EXPECT_NONFATAL_FAILURE(cerrada = c.mostrar(),
                                std::string("A modal window no test expected: ") + c.ventana);
        EXPECT_TRUE(cerrada);
    }
}

} // namespace
