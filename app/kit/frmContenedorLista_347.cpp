#include "kit/frmContenedorLista_347.h"

#include "kit/GeneralEstilo.h"
#include "kit/cGeneral.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Twips.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <limits>

namespace ulmora {

namespace {
QPointer<frmContenedorLista_347> unica;
}

frmContenedorLista_347* frmContenedorLista_347::instancia()
{
    if (!unica)
        unica = new frmContenedorLista_347;
    return unica;
}

void frmContenedorLista_347::Descargar()
{
    if (!unica)
        return;
    // The window is hidden and kept for the next list, never destroyed: a
    // message box opened right after a choice may have taken it, still the
    // active window, as its parent, and a deferred delete would take that
    // box down with it inside its own event loop.
    unica->done(QDialog::Rejected);
    unica->hide();
    unica->frmFormulario = nullptr;
    unica->m_regAct.clear();
    unica->m_oldValue.clear();
}

frmContenedorLista_347::frmContenedorLista_347(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmContenedorLista_347"));
    setModal(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    lsvLista = new ui::ListView(this);
    lsvLista->setObjectName(QStringLiteral("lsvLista"));
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->addWidget(lsvLista);
    // The window sees the list's keys first, so Enter and Esc work there.
    lsvLista->installEventFilter(this);
    connect(lsvLista, &QTreeWidget::itemClicked, this, [this] { devolverSeleccion(); });
    General::AplicarEstilo(this);
}

void frmContenedorLista_347::InicializarLista(const QString& strNombreColumna)
{
    lsvLista->clear();
    ui::setTag(lsvLista, strNombreColumna);
    cGeneral::instancia().InicializarListas(lsvLista);
}

QString frmContenedorLista_347::ListValue(const QString& strValue) const
{
    for (int i = 1; i <= lsvLista->itemCount(); ++i) {
        const auto* elemento = lsvLista->item(i);
        if (ui::ListView::key(elemento).mid(1) == strValue)
            return elemento->text(0).toUpper();
    }
    return QString();
}

void frmContenedorLista_347::RedimensionarLista(const QString& strNombreColumna, std::int16_t intAnchoColumna,
                                                std::int16_t intAnchoLista, std::int16_t intAltoLista,
                                                const QString& strRegAct)
{
    m_regAct = strRegAct;
    const int ancho = int(intAnchoColumna) + int(intAnchoLista);
    if (ancho > std::numeric_limits<std::int16_t>::max() || ancho < std::numeric_limits<std::int16_t>::min())
        throw automation::runtimeError(automation::ErrorNumber::Overflow);
    lsvLista->setSingleColumn(strNombreColumna, strNombreColumna, ui::twipsToPixels(intAnchoColumna));
    setFixedSize(ui::twipsToPixels(ancho), ui::twipsToPixels(intAltoLista));
}

void frmContenedorLista_347::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    for (int i = 1; i <= lsvLista->itemCount(); ++i) {
        auto* elemento = lsvLista->item(i);
        if (ui::ListView::key(elemento).mid(1) == m_regAct) {
            lsvLista->selectItem(elemento);
            lsvLista->scrollToItem(elemento);
            break;
        }
    }
}

bool frmContenedorLista_347::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lsvLista && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            devolverSeleccion();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            Descargar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmContenedorLista_347::devolverSeleccion()
{
    // The caller's errors, or a caller without the member, are ignored here:
    // the caller reports its own failures and closes the list itself.
    if (!frmFormulario)
        return;
    try {
        QMetaObject::invokeMethod(frmFormulario.data(), "SelValorLista", Qt::DirectConnection,
                                  Q_ARG(ui::ListView*, lsvLista));
    } catch (...) {
    }
}

} // namespace ulmora
