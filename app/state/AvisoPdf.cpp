#include "state/AvisoPdf.h"

#include "kit/Idioma.h"
#include "kit/frmMsgBox_347.h"
#include "state/ImprimirGeneral.h"

#include "platform/system/OpenWithProgram.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace ulmora {

AvisoPdf::AvisoPdf()
    : m_antes(Tomar())
{
}

AvisoPdf::Huella AvisoPdf::Tomar()
{
    Huella h;
    h.ruta = ImprimirGeneral::UltimoPdf();
    if (h.ruta.isEmpty())
        return h;
    std::error_code fallo;
    h.cambio = std::filesystem::last_write_time(std::filesystem::path(QFile::encodeName(h.ruta).toStdString()), fallo);
    h.existe = !fallo;
    return h;
}

QString AvisoPdf::Escrito() const
{
    const Huella despues = Tomar();
    return despues.existe && despues != m_antes ? despues.ruta : QString();
}

void AvisoPdf::Ofrecer(int texto, int titulo, const std::function<void()>& devolverFoco) const
{
    const QString ruta = Escrito();
    if (ruta.isEmpty())
        return;
    const QString aviso = Idioma::Texto(texto) + QLatin1Char('\n') + QDir::toNativeSeparators(ruta)
                          + QStringLiteral("\n\n") + Idioma::Texto(414);
    const bool abrir = General::MostrarMensaje(aviso, Idioma::Texto(titulo), false) == 1;
    devolverFoco();
    if (abrir)
        sys::openWithProgram(QUrl::fromLocalFile(ruta));
}

} // namespace ulmora
