#pragma once

#include "kit/PantallaListaRegistro.h"
#include "kit/frmContenedorLista_347.h"

#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
class CajaNum;
namespace automation {
class Variant;
}
namespace ui {
class ListView;
class Shape;
}

namespace ulmora {

class TiraCabecera;

// The leases of business premises of the open declaration: the list, and the
// frame in which one lease is shown, created or edited. Its rules and its
// library requests live in cArrendamiento.
class frmArrendamientos_347 : public PantallaListaRegistro, public AnfitrionLista
{
    Q_OBJECT
public:
    explicit frmArrendamientos_347(QWidget* parent = nullptr);
    ~frmArrendamientos_347() override;

    // Shows the screen in the main window (alone when there is none); an
    // open one is brought forward.
    static frmArrendamientos_347* Mostrar();
    // The open screen, or nullptr.
    static frmArrendamientos_347* Abierta();

    // Called back by the pick list with its list.
    void SelValorLista(ui::ListView* lsvLista) override;

    // Header
    QLabel* lblTitArrendamientos;
    QLabel* lblTitDeclarante;
    QLabel* lblTitDatosDeclaracion;
    QLabel* lblNifDeclarante;
    QLineEdit* txtNifDeclarante;
    QLabel* lblNombreDeclarante;
    QLineEdit* txtNombreDeclarante;
    QLabel* lblEjercicio;
    QLineEdit* txtEjercicio;
    QLabel* lblMoneda;
    QLineEdit* txtMoneda;
    QLabel* imgDeclaracion;
    QLabel* lblDeclarados;
    QLineEdit* txtDeclarados;
    QLabel* lblArrendamiento;
    QLineEdit* txtArrendamientos;

    // Lease frame
    QFrame* fraDeclarado;
    QLabel* lblTitArrendamiento;
    QLabel* imgArrendamiento;
    QLabel* labelArrendamiento;
    ui::Shape* shpDummy;
    QLabel* lblNoResidentes;
    QCheckBox* chkNoResidente;
    QLabel* lblProvincia;
    QLineEdit* txtCodProva;
    QToolButton* picProvinciaa;
    QLineEdit* txtNomProva;
    QLabel* lblPais;
    QLineEdit* txtPais;
    QToolButton* picPais;
    QLabel* lblNif;
    QLineEdit* txtNif;
    QLabel* lblNombre;
    QLineEdit* txtNombre;
    QLabel* lblDatosInm;
    QLabel* lblInmProvincia;
    QLineEdit* txtCodProvi;
    QToolButton* picProvinciai;
    QLineEdit* txtNomProvi;
    QLabel* lblCodVia;
    QLineEdit* txtVia;
    QToolButton* picVia;
    QLineEdit* txtViaDes;
    QLabel* lblVia;
    QLineEdit* txtDomicilio;
    QLabel* lblNumero;
    QLineEdit* txtNumero;
    QLabel* lblEscalera;
    QLineEdit* txtEscalera;
    QLabel* lblPiso;
    QLineEdit* txtPiso;
    QLabel* lblPuerta;
    QLineEdit* txtPuerta;
    QLabel* lblMunicipio;
    QLineEdit* txtMunicipio;
    QLabel* lblRefCat;
    QLineEdit* txtRefCat;
    QLabel* lblImporte;
    CajaNum* cnuImporte;

    // List
    ui::Shape* shpMarco1_1;
    QLabel* Label6;
    QFrame* frmLista;
    TiraCabecera* tiraLista;
    QLabel* lblNifLista;
    QLabel* lblNombreLista;
    QLabel* lblMunicipioLista;
    QLabel* lblImporteLista;
    ui::ListView* lsvArrendamientos;

    // Commands
    QPushButton* cmdCrearArrendamiento;
    QPushButton* cmdEditar;
    QPushButton* cmdEliminar;
    QPushButton* cmdCrearDeclarado;
    QPushButton* cmdCerrar;
    QPushButton* cmdGuardar;
    QPushButton* cmdCancelar;

    // Commands and procedures, public for the screen tests.
    void cmdCrearArrendamiento_Click();
    void cmdEditar_Click();
    void cmdEliminar_Click();
    void cmdGuardar_Click();
    void cmdCancelar_Click();
    void cmdCrearDeclarado_Click();
    void cmdCerrar_Click();
    // `cambio`: what of the list is read again on the way back to
    // consulting or after a deletion; by default the whole list, filled anew.
    void ActualizarModo(CambioLista cambio = {});
    void MostrarArrendamiento();
    void HabilitarBotones();

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The widgets, in frmArrendamientos_347Diseno.cpp.
    void construir();
    void conectar();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void AnadirCaptions();
    void InicializarListaArrendamientos();
    void GuardarAnchosLista();
    void AjustarAnchoLista();
    void RellenarListaArrendamientos();
    void MostrarCabecera();
    void PresentarConsulta();
    // Reads the rows `cambio` names into the lease's list.
    void LeerLista(const CambioLista& cambio);
    void PresentarLista(const CambioLista& cambio = {});
    // The list after `cambio` without filling it again: the row of a saved
    // lease as stored, added when new and current; the row of a deleted one
    // gone; then the current lease chosen as a fill chooses it.
    void RefrescarLista(const CambioLista& cambio);
    // The row of the current lease selected and in view; with codarr 0, the
    // newest lease's, which is loaded.
    void ElegirFilaActual();
    void PresentarEdicionLista();
    void PresentarEdicion();
    void AplicarNoResidente();
    void CambiarPantalla(DestinoPantalla destino);
    void Descargar();
    // The lease `clave`, met gone (another copy of the program deleted it),
    // is told and leaves the list; the list goes on from the row below it,
    // browsing.
    void QuitarDesaparecido(std::int32_t clave);

    // Field handlers, run when their box loses the focus.
    void CopiarTexto(QLineEdit* caja, int campo);
    void CopiarNumero();
    void CopiarImporte();
    void ComprobarProvincia(QLineEdit* caja, bool arrendatario);
    void ComprobarPais();
    void ComprobarVia();

    // Pick lists.
    void AbrirLista(QToolButton* boton);
    void EnterEnCodigo(QLineEdit* caja, QToolButton* boton);
    // Where the last choice from a pick list moved the focus on to.
    QWidget* m_trasLista = nullptr;

    void FilaElegida(QTreeWidgetItem* actual) override;
    void Colorear(QWidget* control, bool disponible) override;
    void SeleccionarClave(std::int32_t clave);
    // The list's texts of the buffer's row `n`: the key (hidden), none beside
    // the icon, NIF, name, town and amount.
    static QStringList TextosFila(const automation::Variant& filas, int n);

    // List columns in twips: the key (hidden), the icon, NIF, name,
    // municipality, amount.
    static constexpr int anchosColumna[] = {0, 250, 1200, 3400, 3500, 1600};
    static constexpr int columnaNif = 2;
    static constexpr int columnaNombre = 3;
    static constexpr int columnaMunicipio = 4;
    static constexpr int columnaImporte = 5;

    bool m_enEdicion = false;
    // Widths recorded at load, in twips.
    int m_anchoLista = 0;
    int m_anchoMarco = 0;
};

} // namespace ulmora
