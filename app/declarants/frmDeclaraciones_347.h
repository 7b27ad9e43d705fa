#pragma once

#include "kit/RegistroDesaparecido.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
namespace ui {
class ListView;
class Shape;
}

namespace ulmora {

// The working screen of one declarant: its declarations by year, and what
// can be done with them (create, copy, open, delete, print, drafts and the
// telematic submissions).
class frmDeclaraciones_347 : public QWidget
{
    Q_OBJECT
public:
    explicit frmDeclaraciones_347(QWidget* parent = nullptr);

    QLabel* lblTitDeclarante;
    QLabel* lblNIF;
    QLineEdit* txtNIF;
    QLabel* lblNombre;
    QLineEdit* txtNombre;
    QPushButton* cmdDeclarante;
    QLabel* lblTitDeclaraciones;
    QLabel* lblLista;
    QFrame* fraLista;
    ui::ListView* lsvDeclaraciones;
    QLabel* lblEjercicio;
    QLabel* lblDeclarados;
    QLabel* lblArrendamientos;
    ui::Shape* shpEjercicio;
    ui::Shape* shpDeclarados;
    ui::Shape* shpArrendamientos;
    ui::Shape* shpMarco1_3;
    ui::Shape* shpMarco1_2;
    QFrame* frmNue;
    QLabel* lblTitNueDec;
    QLabel* lblNueEje;
    QLineEdit* txtNueEje;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QPushButton* cmdCrear;
    QPushButton* cmdAbrirD;
    QPushButton* cmdBorrarD;
    QPushButton* cmdCopiar;
    QPushButton* cmdImprimir;
    QPushButton* cmdImpBorradorDeclarados;
    QPushButton* cmdImpBorradorArrendamientos;
    QPushButton* cmdTTSin;
    QPushButton* cmdTTCon;
    QPushButton* cmdCerrar;

    void RellenarListaDeclaraciones();
    void HabilitarBotones();
    // 1 close, 2 edit the declarant, 3 create/open/copy by cListaDeclaraciones.Modo, 7 print.
    void EjecutarAccion(std::int32_t lngAccion);
    // Shows the progress window of a submission file being written.
    void InicializarBarraDeProgreso();

    // The highlighted row, which is also the current one, or nullptr.
    QTreeWidgetItem* FilaSeleccionada() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void AnadirCaptions();
    void InicializarLista();
    // Sizes the columns to their titles and values and lays out the list,
    // its titles and frames; `ancha` leaves room for the scroll bar.
    void FijarAnchura(bool ancha);
    void PasarSeleccion();
    void EntrarNueva(std::int32_t modo);
    // The new-declaration face centred where the list stands.
    void ColocarCaraNueva();
    // Back in the new-declaration face (from editing the declarant): the
    // year box shows what it held as the face was left.
    void RetomarCaraNueva();
    void CancelarNueva();
    void BorrarDeclaracion();
    void volverAlAno();
    void Crear();
    void Copiar();
    // Runs a command that stores a declaration; false when another copy of
    // the program deleted what it needs or created the year meanwhile: the
    // user is told, and the screen shows what is stored.
    bool Almacenar(const std::function<void()>& guardar);
    // What a command met is told gone (or already there), and the list shows
    // the declarations stored now.
    void QuitarDesaparecida(General::Desaparecido que);
    void Abrir();
    void Cerrar();
    void EditarDeclarante();
    void Imprimir();
    void Borrador(bool declarados);
    // The print run and the declaration list take the row's year and key.
    void PasarAImpresion(const QTreeWidgetItem& fila);
    void EnviarSinCertificado();
    void EnviarConCertificado();
    void PrepararEnvio();
    // Hands over to the declared-party screen.
    void IrADeclarados();

    bool m_ancha = false; // laid out with room for the scroll bar (ten or more rows)
};

} // namespace ulmora
