#pragma once

#include "kit/PantallaListaRegistro.h"
#include "kit/frmContenedorLista_347.h"
#include "state/cDeclarado.h"

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
class CajaNum;
namespace ui {
class ListView;
}

namespace ulmora {

class TiraCabecera;

// The declared parties of the open declaration: the list, and the frame in
// which one party is shown, created or edited. Its rules live in cDeclarado.
class frmDeclarados_347 : public PantallaListaRegistro, public AnfitrionLista
{
    Q_OBJECT
public:
    explicit frmDeclarados_347(QWidget* parent = nullptr);
    ~frmDeclarados_347() override;

    // Shows the screen in the main window (alone when there is none).
    static frmDeclarados_347* Mostrar();

    // Called back by the pick list with its list.
    void SelValorLista(ui::ListView* lsvLista) override;

    // Header
    QLabel* lblTitDeclarados;
    QLabel* lblTitDeclarante;
    QLabel* lblNifDeclarante;
    QLineEdit* txtNifDeclarante;
    QLabel* lblNombreDeclarante;
    QLineEdit* txtNombreDeclarante;
    QLabel* lblEjercicio;
    QLineEdit* txtEjercicio;
    QLabel* lblMoneda;
    QLineEdit* txtMoneda;
    QLabel* lblDeclarados;
    QLineEdit* txtDeclarados;
    QLabel* lblArrendamiento;
    QLineEdit* txtArrendamientos;

    // List
    QFrame* frmLista;
    QLabel* lblLista;
    TiraCabecera* tiraLista;
    QLabel* lblNifLista;
    QLabel* lblNombreLista;
    QLabel* lblClaveLista;
    QLabel* lblImporteLista;
    ui::ListView* lsvDeclarados;

    // Party frame
    QFrame* fraDeclarado;
    QLabel* imgDeclarado;
    QLabel* labelDeclarado;
    QLabel* lblTitDeclarado;
    QCheckBox* chkNoResidente;
    QLabel* lblNoResidentes;
    QLabel* lblProvincia;
    QLineEdit* txtCodProv;
    QToolButton* picProvincia;
    QLineEdit* txtNomPro;
    QLabel* lblPais;
    QLineEdit* txtPais;
    QToolButton* picPais;
    QLabel* lblNif;
    QLineEdit* txtNif;
    QLabel* lblNombre;
    QLineEdit* txtNombre;
    QLabel* lblPaisIntra;
    QToolButton* picPaisSiglas;
    QLineEdit* txtPaisSiglas;
    QLineEdit* txtNombrePais;
    QLabel* lblNifIntra;
    QLineEdit* txtNifIntra;
    QLabel* lblRepresentante;
    QCheckBox* chkRepresentante;
    QLabel* lblOperacion;
    QCheckBox* chkSeguro;
    QCheckBox* chkArrendamiento;
    QLabel* lblClave;
    QLineEdit* txtClave;
    QToolButton* picClave;
    QLabel* lblClaveDes;
    QLineEdit* txtClaveDes;
    QCheckBox* chkOpeCaja;
    QCheckBox* chkOpeInvSP;
    QCheckBox* chkOpeReg;
    QLabel* lblImpMet;
    CajaNum* cnuImpMet;
    QLabel* lblEjerImp;
    CajaNum* cnuEjerImp;
    QLabel* lblImpDev;
    CajaNum* cnuImpDev;
    std::array<QLabel*, 4> lblImpOpeT{};
    std::array<CajaNum*, 4> cnuImpOpeT{};
    QLabel* lblImporte;
    CajaNum* cnuImporte;
    std::array<QLabel*, 4> lblImpMobT{};
    std::array<CajaNum*, 4> cnuImpMobT{};
    QLabel* lblImpInm;
    CajaNum* cnuImpInm;

    // Commands
    QPushButton* cmdCrearDeclarado;
    QPushButton* cmdEditar;
    QPushButton* cmdEliminar;
    QPushButton* cmdCerrar;
    QPushButton* cmdGuardar;
    QPushButton* cmdCancelar;
    QPushButton* cmdCrearArrendamiento;

    bool editando() const { return blnEditando; }

    // Commands and procedures, public for the screen tests.
    void cmdCrearDeclarado_Click();
    void cmdEditar_Click();
    void cmdEliminar_Click();
    void cmdGuardar_Click();
    void cmdCancelar_Click();
    // `cambio`: what of the list is read again on the way back to
    // consulting or after a deletion; by default the whole list, filled anew.
    void ActualizarModo(CambioLista cambio = {});
    void MostrarDeclarado();
    void HabilitarImportes();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The widgets, in frmDeclarados_347Diseno.cpp; the boxes' handlers in
    // frmDeclarados_347Campos.cpp.
    void construir();
    void conectar();
    void Form_Load();
    void AnadirCaptions();
    void InicializarLista();
    void RellenarListaDeclarados();
    void MostrarCabecera();
    void PrepararConsulta();
    // Reads the rows `cambio` names into the party's list.
    void LeerLista(const CambioLista& cambio);
    void PresentarLista(const CambioLista& cambio = {});
    // The list after `cambio` without filling it again: the row of a saved
    // party as stored, added when new and current; the row of a deleted one
    // gone; then the current party chosen as a fill chooses it.
    void RefrescarLista(const CambioLista& cambio);
    // The row of the current party selected and in view; when there is none
    // (codope 0 or no longer listed), the newest party's, which is loaded.
    void ElegirFilaActual();
    void BloquearLista();
    void PrepararEdicion();
    void HabilitarBotones();
    void AplicarNoResidente();
    void AsignarLongitudNifIntra();
    void SumarTrimestres();
    void CambiarPantalla(DestinoPantalla destino);
    void Descargar();
    // The party `clave`, met gone (another copy of the program deleted it),
    // is told and leaves the list; the list goes on from the row below it,
    // browsing.
    void QuitarDesaparecido(std::int32_t clave);

    // `campo` is the box's field; the residence tick has none.
    void chk_Click(QCheckBox* casilla, cDeclarado::Texto campo);
    void cnu_LostFocus(CajaNum* caja);
    void txtCodProv_LostFocus();
    void txtClave_LostFocus();
    void txtPais_LostFocus();
    void txtTexto_LostFocus(QLineEdit* caja, cDeclarado::Texto campo);
    void AbrirLista(QToolButton* boton);
    void AsignarProvincia(std::int32_t valor, const QString& nombre);
    void AsignarClave(const QString& codigo, const QString& descripcion);
    void MoverFocoTrasClave();
    void AsignarPais(const QString& codigo);
    void CodigoConEnter(QLineEdit* caja);
    void FilaElegida(QTreeWidgetItem* actual) override;
    void Colorear(QWidget* control, bool disponible) override;
    void ColorearLista(QWidget* control, bool disponible) override;

    std::array<CajaNum*, 13> m_cajas{}; // by CajaImporte
    bool blnEditando = false;
};

} // namespace ulmora
