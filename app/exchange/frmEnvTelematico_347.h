#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class Shape;
}

namespace ulmora {

class ctrListaDecl_347;
class ctrSelFichero_347;

// A telematic run: the kind of presentation, the declarants and the file;
// writes the submission file and goes on to the browser page (run kind 2) or
// to the verification screen (run kind 1).
class frmEnvTelematico_347 : public QWidget
{
    Q_OBJECT
public:
    explicit frmEnvTelematico_347(QWidget* parent = nullptr);

    QLabel* lblTitDeclaraciones;
    QLabel* lblTipoPre;
    ui::Shape* shpTipoPre;
    QRadioButton* optIndividual;
    QRadioButton* optColectiva;
    QPushButton* cmdEnviar;
    QPushButton* cmdCerrar;
    ui::Shape* shpMarco1_TipoPre;
    ctrListaDecl_347* ctrdatos = nullptr;
    ctrSelFichero_347* ctrSelFichero = nullptr;

    void optIndividual_Click();
    void optColectiva_Click();
    void cmdEnviar_Click();
    void cmdCerrar_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void AnadirCaptions();
    void CargarControles();
    void InicializarBarraDeProgreso();

    bool m_enviando = false;
};

} // namespace ulmora
