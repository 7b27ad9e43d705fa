#pragma once

#include "kit/frmContenedorLista_347.h"
#include "platform/automation/Variant.h"

#include <QWidget>

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidgetItem;
namespace ui {
class ListView;
class Shape;
} // namespace ui

namespace ulmora {

// The declarant selection control that the print and record, import and
// telematic screens embed: the declarants that have a declaration of one year
// in one currency, moved one at a time or all at once into the chosen list.
//
// A host adds it with Anadir(host) (named "ctrdatos"), connects to
// EleccionCambiada, places it, sets blnSoloEuros, intEjerMin and
// blnOfrecerEstatal and calls Inicializar. The control enables only its own
// buttons; after every change it tells its host what is chosen, and the host
// sets its own run controls by that.
class ctrListaDecl_347 : public QWidget, public AnfitrionLista
{
    Q_OBJECT
public:
    explicit ctrListaDecl_347(QWidget* parent = nullptr);

    // Creates the control inside `host` under the name "ctrdatos".
    static ctrListaDecl_347* Anadir(QWidget* host);

    // Only euro declarations are offered.
    bool blnSoloEuros = false;
    // With blnSoloEuros, 1 or more takes the first year from euro
    // declarations of 2002 or later.
    std::int32_t intEjerMin = 0;
    // The host imports submission files: the state-format box is offered.
    bool blnOfrecerEstatal = false;

    void Inicializar();
    void PresentarBotonesListas();
    // Sets the run's year and currency; the chosen codes as four-digit texts
    // from index 0 in the chosen order (one empty element when none).
    automation::Variant CargarDtes();
    // Key of the selected chosen declarant's declaration of the year shown,
    // 0 when there is none; the import screen keeps it as its target.
    std::int32_t CargarDCion();
    // The state-format box, shown on the import screen only.
    bool Estatal() const;

    // Callback of the year pick list.
    void SelValorLista(ui::ListView* lsvLista) override;

    // Widths in twips as laid out (the tests read them).
    static int AnchoTwips(const QWidget* control);

    ui::ListView* lsvOrg;
    ui::ListView* lsvDes;
    ui::Shape* shpListaOrg;
    ui::Shape* shpListaDes;
    ui::Shape* shpDteOrg;
    ui::Shape* shpDteDes;
    QLabel* lblDteOrg;
    QLabel* lblDteDes;
    QLabel* lblNumOrg;
    QLabel* lblNomOrg;
    QLabel* lblNumDes;
    QLabel* lblNomDes;
    ui::Shape* shpMarIDOrg;
    ui::Shape* shpMarNomOrg;
    ui::Shape* shpMarIDDes;
    ui::Shape* shpMarNomDes;
    QPushButton* cmdUD;
    QPushButton* cmdVD;
    QPushButton* cmdUI;
    QPushButton* cmdVI;
    ui::Shape* Shape1;
    QLabel* lblEjercicio;
    QLineEdit* txtEjercicio;
    QToolButton* picEjercicio;
    ui::Shape* Shape2;
    QLabel* lblMoneda;
    QRadioButton* optPesetas;
    QRadioButton* optEuros;
    QLabel* Image1;
    QLabel* Image2;
    QCheckBox* chkEstatal;
    ui::Shape* shpEstatal;

signals:
    // After every change of the lists once the control is shown: how many
    // declarants are chosen, in a run for one declarant or for several. Not
    // told while a one-declarant run has no declarant to offer.
    void EleccionCambiada(int elegidos, bool unDeclarante);
    // The state-format flag of an import: false at every show of the
    // control, then the box's state at every click.
    void EstatalCambiado(bool estatal);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void InicializarListaOrg();
    void InicializarListaDes();
    void RellenarListaOrg();
    void AjustarListaOrg();
    void AjustarListaDes();
    void CargarEjercicio();
    void PresentarMoneda(const QString& moneda);
    void GuardarMedidas();
    void AnadirCaptions();

    void cmdUD_Click();
    void cmdVD_Click();
    void cmdUI_Click();
    void cmdVI_Click();
    void lblNumOrg_Click();
    void lblNomOrg_Click();
    void optMoneda_Click();
    void picEjercicio_Click();

    // Column widths and the geometry of one list and its labels.
    void disponerColumnas(bool origen);
    void ensancharLista(bool origen);
    bool nifValido(const QString& nif);
    void mensajeNif(const QString& nif);
    QTreeWidgetItem* copiarFila(const QTreeWidgetItem* fila, ui::ListView* destino);
    void quitarFila(ui::ListView* lista, QTreeWidgetItem* fila);
    std::int32_t ejercicioCaja() const;

    bool m_mostrado = false;
    QString m_moneda = QStringLiteral(" ");
    int m_anchoListaAmplia = 0;
    int m_anchoMarcoAmplio = 0;
    int m_anchoMarNomAmplio = 0;
    int m_anchoNomAmplio = 0;
    QButtonGroup* m_monedas;
};

} // namespace ulmora
