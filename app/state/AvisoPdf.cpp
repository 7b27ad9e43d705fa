/*
 * Tells whether a print run wrote a PDF by comparing the count of written files with the one taken
 * at construction, and offers to open the last one.
 */
#include "state/AvisoPdf.h"

#include "kit/Idioma.h"
#include "kit/frmMsgBox_347.h"
#include "state/ImprimirGeneral.h"

#include "platform/system/OpenWithProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ulmora {

AvisoPdf::AvisoPdf()
    : m_antes(ImprimirGeneral::PdfsEscritos())
{
}

QString AvisoPdf::Escrito() const
{
    if (ImprimirGeneral::PdfsEscritos() == m_antes)
        return QString();
    // A file removed since the run counts as not written, so Ofrecer() stays silent.
    const QString ruta = ImprimirGeneral::UltimoPdf();
    return QFileInfo::exists(ruta) ? ruta : QString();
}

void AvisoPdf::Ofrecer(int texto, int titulo, const std::function<void()>& devolverFoco) const
{
    const QString ruta = Escrito();
    if (ruta.isEmpty())
        return;
    const QString aviso = Idioma::Texto(texto) + QLatin1Char('\n') + QDir::toNativeSeparators(ruta)
                          + QStringLiteral("\n\n") + Idioma::Texto(414);
    const bool abrir = General::MostrarMensaje(aviso, Idioma::Texto(titulo), false) == 1;
    // Runs whatever the answer, so `devolverFoco` must hold a callable.
    devolverFoco();
    if (abrir)
        sys::openWithProgram(QUrl::fromLocalFile(ruta));
}

} // namespace ulmora
