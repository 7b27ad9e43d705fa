#include "kit/InformarError.h"

#include "kit/ArchivoDanado.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/MotivoSistema.h"
#include "kit/RegistroDesaparecido.h"
#include "kit/RegistroErrores.h"
#include "kit/frmGestErrores_347.h"
#include "kit/frmMsgBox_347.h"

#include "platform/automation/AutomationError.h"
#include "platform/printer/PaperBackend.h"

#include <QDir>

namespace ulmora {

namespace General {

namespace {

void informar(const QString& ventana, const QString& manejador, const QString& descripcion)
{
    MostrarError(ventana, ventana + QLatin1Char('.') + manejador, descripcion);
}

// A database engine's error that the system caused under a write (a full
// disk, a read-only or forbidden file, a failed write): the user is told,
// in the program's language, that the changes were not saved in the data
// file and why; the technical side goes to the error log. Empty for any
// other error.
QString cambiosNoGuardados(const automation::Error& e)
{
    const QString motivo = MotivoEscrituraDatos(e, OffsetIdioma);
    if (motivo.isEmpty())
        return QString();
    return Idioma::Texto(520).replace(QStringLiteral("%1"), QDir::toNativeSeparators(RutaMdbMod))
           + QStringLiteral("\n\n") + motivo;
}

void registrar(const QString& ventana, const QString& manejador, const automation::Error& e)
{
    RegistroErrores::Anotar(ventana, ventana + QLatin1Char('.') + manejador,
                            QStringLiteral("%1: %2").arg(e.number()).arg(e.description()));
}

// An error told to the user in the program's language, in a message box
// titled `titulo`; the details go to the error log.
void avisar(const QString& ventana, const QString& manejador, const automation::Error& e, const QString& aviso,
            const QString& titulo)
{
    registrar(ventana, manejador, e);
    MostrarMensaje(aviso, titulo, true);
}

} // namespace

bool Protegido(const QString& ventana, const QString& manejador, const std::function<void()>& accion)
{
    try {
        accion();
        return true;
    } catch (const printer::OutputError& e) {
        // A PDF file or a printer that refused the output: the error names
        // it and says why, in the program's language.
        avisar(ventana, manejador, e, e.description(), Idioma::Texto(173));
    } catch (const automation::Error& e) {
        // What the user can act on is told in the program's language; the
        // technical side goes to the error log.
        if (const QString aviso = cambiosNoGuardados(e); !aviso.isEmpty()) {
            avisar(ventana, manejador, e, aviso, Idioma::Texto(521));
            return false;
        }
        // A record another copy of the program deleted meanwhile, wherever a
        // command meets it that does not tell it itself: said in the
        // program's words, not as a fault of the program.
        if (EsRegistroInexistente(e)) {
            avisar(ventana, manejador, e, TextoDesaparecido(Desaparecido::Registro), QStringLiteral("ulmora"));
            return false;
        }
        // A damaged page of a file larger than the start reads whole.
        if (const QString aviso = AvisoArchivoDanado(e); !aviso.isEmpty()) {
            avisar(ventana, manejador, e, aviso, QStringLiteral("ulmora"));
            return false;
        }
        informar(ventana, manejador, QStringLiteral("%1: %2").arg(e.number()).arg(e.description()));
    } catch (const std::exception& e) {
        informar(ventana, manejador, QString::fromUtf8(e.what()));
    } catch (...) {
        informar(ventana, manejador, QStringLiteral("Error inesperado"));
    }
    return false;
}

} // namespace General

} // namespace ulmora
