#pragma once

#include "exchange/DisenoListaDtes.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidgetItem;
namespace ui {
class ListView;
class Shape;
}

namespace ulmora {

// Exports chosen declarants to a declarants file: every stored declarant in
// the source list, the chosen ones in the destination list, in their order.
class frmExporDtes_347 : public QWidget
{
    Q_OBJECT
public:
    explicit frmExporDtes_347(QWidget* parent = nullptr);

    QLabel* lblTitDeclarante;
    ui::ListView* lsvOrg;
    ui::ListView* lsvDes;
    QLabel* lblDteOrg;
    QLabel* lblDteDes;
    QLabel* lblNumOrg;
    QLabel* lblNomOrg;
    QLabel* lblNumDes;
    QLabel* lblNomDes;
    ui::Shape* shpListaOrg;
    ui::Shape* shpListaDes;
    ui::Shape* shpMarco1;
    QPushButton* cmdUD;
    QPushButton* cmdVD;
    QPushButton* cmdUI;
    QPushButton* cmdVI;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

    void PresentarBotonesListas();
    // The layouts a list takes with few rows and with its scroll bar.
    const DisenoListaDtes& DisenoEstrecho() const { return m_estrecho; }
    const DisenoListaDtes& DisenoAncho() const { return m_ancho; }
    void cmdUD_Click();
    void cmdVD_Click();
    void cmdUI_Click();
    void cmdVI_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ConfigurarLista(ui::ListView* lista);
    void CalcularAnchos();
    void AjustarListas();
    void Colocar(ui::Shape* marco, QLabel* titulo, QLabel* nif, QLabel* nombre, ui::ListView* lista);
    void Rellenar();
    void mover(QTreeWidgetItem* fila, ui::ListView* hacia, bool alFinal);
    void moverTodas(ui::ListView* desde, ui::ListView* hacia, bool alFinal);
    void ListasCambiadas();

    DisenoListaDtes m_estrecho;
    DisenoListaDtes m_ancho;
    int m_altoLista = 0; // pixels
};

} // namespace ulmora
