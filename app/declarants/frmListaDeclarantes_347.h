#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidgetItem;
namespace ui {
class ListView;
class Shape;
}

namespace ulmora {

// Every declarant, to open one (cDeclarante.AbrirBorrar 0) or delete one (1).
class frmListaDeclarantes_347 : public QWidget
{
    Q_OBJECT
public:
    explicit frmListaDeclarantes_347(QWidget* parent = nullptr);

    ui::ListView* lsvDeclarantes;
    QLabel* lblNumero;
    QLabel* lblNombre;
    QLabel* lblTitDeclte;
    QLabel* imgDeclarantes;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    ui::Shape* shpLista;
    ui::Shape* shpMarco1_ID;
    ui::Shape* shpMarco1_Nombre;
    ui::Shape* shpMarco1;
    ui::Shape* Shape1;

    // 0 accept (open or delete the selected declarant), 1 cancel.
    void TerminarSeleccion(int lngAccion);
    // The declarant chosen is told gone (another copy of the program deleted
    // it), and the list shows the declarants stored now.
    void QuitarDesaparecido();
    void RellenarLista();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void AnadirCaptions();
    void InicializarLista();
    void AjustarLista();
    void PresentaBotones();
    void Ordenar(int columna);
    void aceptarSiSeleccionado();

    bool m_ancho = false; // the widened layout is in place
    int m_columnaOrden = 0;
};

} // namespace ulmora
