#pragma once

#include "kit/PlanHabilitacion.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>

class QFrame;
class QIcon;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
namespace automation {
class Variant;
}
namespace ui {
class ListView;
}

namespace ulmora {

class TiraCabecera;

// Where a list screen goes when it leaves: back to the declarations, or to
// the other list of the declaration (parties to leases and back).
enum class DestinoPantalla { Declaraciones, OtraLista };

// What a list screen reads again of its list on the way back to browsing:
// every row (the screen opens), none (a command that stored nothing: Crear,
// Editar, Cancelar), or the row of the one record a command saved or deleted.
struct CambioLista
{
    enum Alcance { Todas, Ninguna, Una };
    Alcance alcance = Todas;
    std::int32_t clave = 0; // with Una

    static CambioLista Nada() { return {Ninguna, 0}; }
    static CambioLista DeClave(std::int32_t clave) { return {Una, clave}; }
};

// The base of the screens that list the records of the open declaration and
// show one of them in a frame below (declared parties, leases): the list and
// its header strip, the record frame, the commands and how they show in each
// mode, the filling flag, and which row is current. The screens build their
// own widgets and hand the shared parts over with FijarPartes.
class PantallaListaRegistro : public QWidget
{
    Q_OBJECT
public:
    explicit PantallaListaRegistro(QWidget* parent = nullptr);
    ~PantallaListaRegistro() override;

    // A list of at least this many rows is long: when its screen goes, the
    // memory it held is handed back to the system.
    static constexpr int kFilasListaLarga = 1000;

protected:
    struct Partes
    {
        ui::ListView* lista = nullptr;
        QFrame* marcoLista = nullptr;
        TiraCabecera* tira = nullptr;
        QFrame* marcoRegistro = nullptr;
        QPushButton* crear = nullptr;
        QPushButton* editar = nullptr;
        QPushButton* eliminar = nullptr;
        QPushButton* guardar = nullptr;
        QPushButton* cancelar = nullptr;
        QPushButton* otraPantalla = nullptr; // creates on the sibling screen
        QPushButton* cerrar = nullptr;
    };
    void FijarPartes(const Partes& partes) { m_partes = partes; }
    const Partes& partes() const { return m_partes; }

    // Runs `manejador` on a click, inside the error boundary, under the
    // button's name + "_Click".
    void ConectarComando(QPushButton* boton, std::function<void()> manejador);
    // The list: the row made current (click, arrow key) goes to FilaElegida
    // as the signal gives it, since the selection moves only after the
    // signal; never while the list is being filled. A double click runs
    // `editar`; a header label sorts.
    void ConectarLista(std::function<void()> editar);
    virtual void FilaElegida(QTreeWidgetItem* actual) = 0;
    void OrdenarPor(int columna);
    // A pick button and its code box (none for a picker alone): a click runs
    // `abrir`, unless an amount box refuses its text; the button shows its highlighted picture while it or the box
    // has the focus, and the box's text is selected when it takes the focus.
    void ConectarSelector(QLineEdit* codigo, QToolButton* boton, std::function<void()> abrir);

    // Consulting shows every command but Guardar and Cancelar; editing only
    // those two.
    void MostrarComandos(bool edicion);
    // Sets each command once, so that the focused one never loses the focus
    // to a passing change.
    void AplicarPlanComandos(const PlanComandos& plan);
    // The record's frame: open with its boxes white (the header's stay grey)
    // and the editing commands shown, or closed with every tagged box grey.
    void PresentarRegistro(bool edicion);
    // The list open and white, or closed and grey, with its frame.
    void PintarLista(bool disponible);
    // Applies a state object's plan to the controls it names.
    void AplicarPlan(const PlanHabilitacion& plan);

    // Paints a control white (usable) or grey, in the screen's own way.
    virtual void Colorear(QWidget* control, bool blanco) = 0;
    virtual void ColorearLista(QWidget* control, bool blanco) { Colorear(control, blanco); }

    // The key in a row's hidden first column; 0 for none.
    static std::int32_t ClaveDe(const QTreeWidgetItem* fila);
    // The selected row's key (or the current row's, with `oActual`).
    std::int32_t ClaveSeleccionada(bool oActual) const;
    // The key of the row below the selected one, 0 for none: where the list
    // stands after the selected record is deleted.
    std::int32_t ClaveSiguiente() const;
    // The same below the row of `clave`.
    std::int32_t ClaveSiguiente(std::int32_t clave) const;
    QTreeWidgetItem* FilaDeClave(std::int32_t clave) const;
    // The row of the record `clave`, which is no longer stored, leaves the
    // list; the other rows stay as they are, in their order.
    void QuitarFila(std::int32_t clave);
    // A list row of `textos`, from the hidden key on: `icono` in the second
    // column, the amount in `columnaImporte` aligned right.
    static QTreeWidgetItem* NuevaFila(const QStringList& textos, const QIcon& icono, int columnaImporte);
    // The row of the record `clave` just saved shows `textos`: only the texts
    // that differ are set (each change is told to the list's model), and a
    // key the list lacks gets a new row (NuevaFila). The row then moves to
    // where the list's order puts it and becomes the selected row, in view;
    // the rest of the list is left as it is, however long.
    void PonerFilaGuardada(std::int32_t clave, const QStringList& textos, const QIcon& icono, int columnaImporte);

    // Moves the focus once the focus change under way has ended; to a
    // control still open (and shown, with `soloVisible`).
    void MoverFoco(QWidget* destino, bool soloVisible);

    // A country code typed in `caja` that is not in its list (the box shows
    // the one held again): the user is told, once the focus change under
    // way has ended; not when the box was left for Cancelar, which drops the
    // record anyway, nor once the screen has closed.
    void AvisarCodigoFueraDeLista(QWidget* caja, const QString& codigo);

    // The question before a record being created or edited is dropped by
    // closing the screen; true when the user lets it go.
    bool PreguntarSalida(int texto);
    // A close from outside (Ctrl+Q, the close box) does not leave the box
    // being typed in: it hands its value over first, as leaving it would, so
    // that what it holds counts as typed. Returned so that a refused close
    // gives it the focus back.
    QPointer<QWidget> EntregarCajaEnCurso();

    bool m_rellenando = false; // the screen writes the list or the boxes
    bool m_descargada = false;

private:
    Partes m_partes;
};

} // namespace ulmora
