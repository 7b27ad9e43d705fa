#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Shape;
}

namespace ulmora {

class ctrListaDecl_347;

// The print and record screen: media label, draft, the two copies of the
// official form and the recording of the submission file, for the
// declarants chosen in the selection control (opened from the main menu) or
// for the declaration open on the declarations screen.
class frmImprimirGrabar_347 : public QWidget
{
    Q_OBJECT
public:
    explicit frmImprimirGrabar_347(QWidget* parent = nullptr);
    ~frmImprimirGrabar_347() override;

    void PresentarBotones();
    void CargarControl();
    void InicializarBarraDeProgreso(bool blnErrorImpresion);

    ui::Shape* shpTitulo;
    QLabel* lblTitGrabImpr;
    QLabel* Logo;
    ui::Shape* shpMarco1_TipoPre;
    QLabel* lblTipoPre;
    QRadioButton* optIndividual;
    QRadioButton* optColectiva;
    QGroupBox* fraDeclarante;
    QLabel* lblTitDeclarante;
    QLabel* lblNifDeclarante;
    QLineEdit* txtNifDeclarante;
    QLabel* lblNombreDeclarante;
    QLineEdit* txtNombreDeclarante;
    QLabel* lblDatosDeclaracion;
    QLabel* lblEjercicio;
    QLineEdit* txtEjercicio;
    QLabel* lblMoneda;
    QLineEdit* txtMoneda;
    QLabel* lblDeclarados;
    QLineEdit* txtDeclarados;
    QLabel* lblArrendamiento;
    QLineEdit* txtArrendamientos;
    QLabel* imgDeclaracion;
    ui::Shape* shpOpciones;
    QLabel* lblOpciones;
    QCheckBox* chkImprimir;
    QCheckBox* chkGrabar;
    ui::Shape* shpOpcionesImp;
    QLabel* lblOpcionesImp;
    QCheckBox* chkEtiquetas;
    QCheckBox* chkBorrador;
    QCheckBox* chkInteresado;
    QCheckBox* chkAdministracion;
    QLabel* labelFechaPresentacion;
    QLineEdit* txtFechaPresentacion;
    QLabel* lblFecha;
    QPushButton* cmdOpcImp;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QPointer<ctrListaDecl_347> ctrdatos;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InicializarPantalla();
    void AnadirCaptions();
    void EjecutarOperaciones();
    bool ValidarFechaPresentacion();
    void ImprimirSeleccion();
    void Grabar();
    void CerrarPantalla();

    void optIndividual_Click();
    void optColectiva_Click();
    void chkGrabar_Click();
    void cmdAceptar_Click();
    void cmdOpcImp_Click();
    void informarFallo(const QString& descripcion, bool grabando);

    bool m_activada = false;
};

namespace impresion {
// Shows the screen in the main window's working area.
void MostrarImprimirGrabar();
} // namespace impresion

} // namespace ulmora
