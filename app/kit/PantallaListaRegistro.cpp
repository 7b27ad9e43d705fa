/*
 * Runs what the record screens share: list, header strip, record frame and commands. A screen
 * hands its widgets over with FijarPartes, which must come before ConectarLista and the functions
 * that paint or search, as they use those parts directly. A row made current then reaches the
 * screen's FilaElegida, and plans set what is enabled, white or emptied. While m_rellenando is up,
 * changes of the current row do not pass as the user's picks. Records are found by the key in
 * column 0, and focus moves and messages wait for the event loop.
 */
#include "kit/BotonCancelar.h"
#include "kit/PantallaListaRegistro.h"

#include "kit/BanderaAlzada.h"
#include "kit/Conectar.h"
#include "kit/EntradaImporte.h"
#include "kit/GeneralTeclas.h"
#include "kit/Idioma.h"
#include "kit/ImagenSelector.h"
#include "kit/SenalesFoco.h"
#include "kit/TablaEnlace.h"
#include "kit/TeclasPrograma.h"
#include "kit/TiraCabecera.h"
#include "kit/frmMsgBox_347.h"

#include "platform/automation/Variant.h"
#include "platform/system/FreedMemory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"
#include "platform/ui/TextRow.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace ulmora {

PantallaListaRegistro::PantallaListaRegistro(QWidget* parent) : QWidget(parent) {}

// The screen's own part is gone by now; its boxes go next, and the one with
// the focus would call its leave handler on what is left.
PantallaListaRegistro::~PantallaListaRegistro()
{
    SenalesFoco::Detener(this);
    // A long list's rows go now, in one step (the screen's record buffer is
    // gone already), and what they held is handed back to the system: the
    // allocator would keep it resident for itself. The list says nothing of
    // its current row as the rows go: the screen's own part is gone.
    ui::ListView* lista = m_partes.lista;
    if (lista && lista->itemCount() >= kFilasListaLarga) {
        const QSignalBlocker callada(lista);
        lista->clear();
        sys::releaseFreedMemory();
    }
}

void PantallaListaRegistro::ConectarComando(QPushButton* boton, std::function<void()> manejador)
{
    General::Conectar(boton, &QPushButton::clicked, this, boton->objectName() + QStringLiteral("_Click"),
                      [manejador = std::move(manejador)] { manejador(); });
}

void PantallaListaRegistro::ConectarLista(std::function<void()> editar)
{
    ui::ListView* lista = m_partes.lista;
    const QString nombre = lista->objectName();
    General::Conectar(lista, &QTreeWidget::currentItemChanged, this, nombre + QStringLiteral("_ItemClick"),
                      [this](QTreeWidgetItem* actual, QTreeWidgetItem*) {
                          // Filling or sorting the list can change its current row too; with the
                          // flag up, that change does not load a record.
                          if (!m_rellenando)
                              FilaElegida(actual);
                      });
    General::Conectar(lista, &QTreeWidget::itemDoubleClicked, this, nombre + QStringLiteral("_DblClick"),
                      [editar = std::move(editar)] { editar(); });
    General::Conectar(m_partes.tira, &TiraCabecera::pulsada, this, QStringLiteral("lblLista_Click"),
                      [this](int columna) { OrdenarPor(columna); });
}

void PantallaListaRegistro::ConectarSelector(QLineEdit* codigo, QToolButton* boton, std::function<void()> abrir)
{
    // An amount box that refuses its text stops the pick as it stops a save:
    // the refusal is said and the box keeps the keyboard, no list opens.
    General::Conectar(boton, &QToolButton::clicked, this, boton->objectName() + QStringLiteral("_Click"),
                      [this, abrir = std::move(abrir)] {
                          if (!General::ImporteRechazado(this))
                              abrir();
                      });
    General::Conectar(SenalesFoco::de(boton), &SenalesFoco::entrada, this, boton->objectName() + QStringLiteral("_GotFocus"),
                      [boton] { General::ImagenSelector(boton, true); });
    General::Conectar(SenalesFoco::de(boton), &SenalesFoco::salida, this, boton->objectName() + QStringLiteral("_LostFocus"),
                      [boton] { General::ImagenSelector(boton, false); });
    // A picker alone has no box to watch, so the button's own focus handlers are enough.
    if (!codigo)
        return;
    General::Conectar(SenalesFoco::de(codigo), &SenalesFoco::entrada, this,
                      codigo->objectName() + QStringLiteral("_GotFocus"), [codigo, boton] {
                          General::ImagenSelector(boton, true);
                          // After the focus event, or the click that gave it would undo the selection.
                          QTimer::singleShot(0, codigo, [codigo] { General::SeleccionarTexto(codigo); });
                      });
}

void PantallaListaRegistro::OrdenarPor(int columna)
{
    // Ordenar takes no column, so the strip must be told the column first. The flag then stays up
    // until the function returns, covering the whole sort.
    m_partes.tira->FijarColumnaOrden(columna);
    General::BanderaAlzada rellenando(m_rellenando);
    m_partes.tira->Ordenar();
}

void PantallaListaRegistro::MostrarComandos(bool edicion)
{
    // The search reaches every push button below the screen, also those that are not in Partes:
    // any button other than Guardar and Cancelar counts as a consulting command and is hidden
    // while editing. Tool buttons are not touched.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        const bool deEdicion = b == m_partes.guardar || b == m_partes.cancelar;
        b->setVisible(edicion ? deEdicion : !deEdicion);
    }
}

void PantallaListaRegistro::AplicarPlanComandos(const PlanComandos& plan)
{
    // An optional without a value leaves its button as it is, and a part the screen did not hand
    // over is skipped. A plan with only editar = false disables Editar and changes nothing else.
    const std::pair<QPushButton*, std::optional<bool>> estados[] = {
        {m_partes.crear, plan.crear},       {m_partes.editar, plan.editar},
        {m_partes.eliminar, plan.eliminar}, {m_partes.cancelar, plan.cancelar},
        {m_partes.otraPantalla, plan.otraPantalla}, {m_partes.cerrar, plan.cerrar},
        {m_partes.guardar, plan.guardar},
    };
    for (const auto& [boton, activo] : estados) {
        if (boton && activo && boton->isEnabled() != *activo)
            boton->setEnabled(*activo);
    }
}

void PantallaListaRegistro::PresentarRegistro(bool edicion)
{
    // Closing the record does not bring the consulting commands back; that takes a call to
    // MostrarComandos(false).
    if (edicion)
        MostrarComandos(true);
    m_partes.marcoRegistro->setEnabled(edicion);
    for (QWidget* control : findChildren<QWidget*>()) {
        // Only tagged controls are painted. The tag "Cabecera", in any letter case, keeps a
        // control out of the whitening but not out of the greying.
        const QString etiqueta = ui::tag(control);
        if (etiqueta.isEmpty())
            continue;
        if (!edicion)
            Colorear(control, false);
        else if (etiqueta.compare(QLatin1String("Cabecera"), Qt::CaseInsensitive) != 0)
            Colorear(control, true);
    }
}

void PantallaListaRegistro::PintarLista(bool disponible)
{
    m_partes.lista->setEnabled(disponible);
    ColorearLista(m_partes.lista, disponible);
    ColorearLista(m_partes.marcoLista, disponible);
}

void PantallaListaRegistro::AplicarPlan(const PlanHabilitacion& plan)
{
    for (const EstadoControl& e : plan) {
        // A plan naming a control the screen lacks is a fault of the screen.
        QWidget* control = General::ControlDe(this, e.control);
        // Each field of the plan acts by itself: one without a value leaves that side of the
        // control alone, so a control can be greyed and still be enabled. Emptying works on line
        // edits only and does nothing to other controls.
        if (e.abierto)
            control->setEnabled(*e.abierto);
        if (e.blanco)
            Colorear(control, *e.blanco);
        if (e.limpiar) {
            if (auto* caja = qobject_cast<QLineEdit*>(control))
                caja->clear();
        }
    }
}

std::int32_t PantallaListaRegistro::ClaveDe(const QTreeWidgetItem* fila)
{
    std::int32_t clave = 0;
    // A missing row and a text that is not a whole number both give 0, so 0 cannot serve as the
    // key of a record.
    return fila && General::LeerEntero(fila->text(0), &clave) ? clave : 0;
}

std::int32_t PantallaListaRegistro::ClaveSeleccionada(bool oActual) const
{
    const QTreeWidgetItem* elegido = m_partes.lista->selectedItem();
    // A row can be current without being selected, for instance when the selection has been
    // cleared.
    if (!elegido && oActual)
        elegido = m_partes.lista->currentItem();
    return ClaveDe(elegido);
}

std::int32_t PantallaListaRegistro::ClaveSiguiente() const
{
    return ClaveSiguiente(ClaveDe(m_partes.lista->selectedItem()));
}

std::int32_t PantallaListaRegistro::ClaveSiguiente(std::int32_t clave) const
{
    ui::ListView* lista = m_partes.lista;
    // The row must still be in the list, so the next key has to be asked for before QuitarFila.
    // With rows 4, 9 and 7 in that order, 9 gives 7, while 7, being last, gives 0.
    QTreeWidgetItem* elegido = clave != 0 ? FilaDeClave(clave) : nullptr;
    if (!elegido)
        return 0;
    const int indice = lista->indexOfTopLevelItem(elegido);
    if (indice < 0 || indice + 1 >= lista->topLevelItemCount())
        return 0;
    return ClaveDe(lista->topLevelItem(indice + 1));
}

QTreeWidgetItem* PantallaListaRegistro::FilaDeClave(std::int32_t clave) const
{
    // Keys are compared as text, so column 0 must hold them as QString::number writes them: "12"
    // is found for 12, "012" is not.
    const QString buscada = QString::number(clave);
    ui::ListView* lista = m_partes.lista;
    // The record a command acts on is nearly always the current row's.
    if (QTreeWidgetItem* actual = lista->currentItem(); actual && actual->text(0) == buscada)
        return actual;
    return lista->findRow(0, buscada);
}

void PantallaListaRegistro::QuitarFila(std::int32_t clave)
{
    // Deleting an item takes it out of its list, and deleting null does nothing, so a key the list
    // lacks is harmless. If the row was current, the list makes another one current, which reaches
    // FilaElegida unless m_rellenando is up.
    delete FilaDeClave(clave);
}

// The new row belongs to no list yet: the caller must add it, as PonerFilaGuardada does, or delete
// it.
QTreeWidgetItem* PantallaListaRegistro::NuevaFila(const QStringList& textos, const QIcon& icono, int columnaImporte)
{
    // The texts held together in the row: a long list is filled at a
    // fraction of the cost of a row that keeps each column's values apart.
    return new ui::TextRow(textos, icono, 1, columnaImporte);
}

void PantallaListaRegistro::PonerFilaGuardada(std::int32_t clave, const QStringList& textos, const QIcon& icono,
                                              int columnaImporte)
{
    ui::ListView* lista = m_partes.lista;
    QTreeWidgetItem* fila = FilaDeClave(clave);
    if (!fila) {
        fila = NuevaFila(textos, icono, columnaImporte);
        lista->addRows({fila});
    } else {
        // An existing row keeps its icon and alignment, since icono and columnaImporte serve only
        // a new one. Columns beyond the end of textos keep their text.
        for (int c = 0; c < textos.size(); ++c) {
            if (fila->text(c) != textos.at(c))
                fila->setText(c, textos.at(c));
        }
    }
    // The row's place depends on its texts, so it moves after they are set; selecting and
    // scrolling come last, to act on its final place.
    m_partes.tira->Recolocar(fila);
    lista->selectItem(fila);
    lista->scrollToItem(fila);
}

void PantallaListaRegistro::MoverFoco(QWidget* destino, bool soloVisible)
{
    // The target may be destroyed, disabled or hidden before the timer fires, so it is held weakly
    // and tested then, not now.
    QPointer<QWidget> objetivo(destino);
    QTimer::singleShot(0, this, [objetivo, soloVisible] {
        if (objetivo && objetivo->isEnabled() && (!soloVisible || objetivo->isVisible()))
            objetivo->setFocus(Qt::OtherFocusReason);
    });
}

QPointer<QWidget> PantallaListaRegistro::EntregarCajaEnCurso()
{
    QWidget* caja = focusWidget();
    // focusWidget() also remembers the child that last had the focus in an inactive window;
    // hasFocus() makes sure that the keyboard is really there.
    if (!caja || !isAncestorOf(caja) || !caja->hasFocus())
        return nullptr;
    // The leave handlers run inside this call, before it returns, so the caller can rely on the
    // value handed over. The weak pointer turns null if the box is destroyed later.
    caja->clearFocus();
    return caja;
}

void PantallaListaRegistro::AvisarCodigoFueraDeLista(QWidget* caja, const QString& codigo)
{
    QWidget* nuevo = QApplication::focusWidget();
    // The null test matters: with no new focus, a null answer from BotonCancelar would otherwise
    // compare equal and silence the message.
    if (nuevo && nuevo == General::BotonCancelar(caja))
        return;
    // The text is built now and copied into the timer, because the reference codigo may no longer
    // be valid when it fires.
    const QString texto = Idioma::Texto(511).arg(codigo);
    QTimer::singleShot(0, this, [this, texto] {
        if (isVisible())
            General::MostrarMensaje(texto, windowTitle(), true);
    });
}

bool PantallaListaRegistro::PreguntarSalida(int texto)
{
    // Starts as false, so only an answer of 1 lets the record go; a question that fails before its
    // answer keeps the screen open.
    bool salir = false;
    General::Protegido(objectName(), QStringLiteral("Form_QueryUnload"), [&salir, texto] {
        salir = General::Confirmar(Idioma::Texto(texto), Idioma::Texto(194)) == 1;
    });
    return salir;
}

} // namespace ulmora
