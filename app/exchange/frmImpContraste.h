#pragma once

#include "exchange/EnvioContraste.h"
#include "exchange/cContraste.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CajaNum;

namespace ulmora {

// The direct telematic submission: the declarant, the year and the file in
// hand, the verification amount; verifies, submits, offers to replace an
// earlier submission and shows the outcome.
class frmImpContraste : public QDialog
{
    Q_OBJECT
public:
    explicit frmImpContraste(QWidget* parent = nullptr);

    // Shows the screen modally over the main window.
    static void Mostrar(QWidget* padre);

    QLabel* lblTitulo;
    QLabel* lblTitDeclarante;
    QLabel* lblNifDeclarante;
    QLineEdit* txtNifDeclarante;
    QLabel* lblNombreDeclarante;
    QLineEdit* txtNombreDeclarante;
    QLabel* lblDatosDeclaracion;
    QLabel* lblEjercicio;
    QLineEdit* txtEjercicio;
    QLabel* lblFichero;
    QLineEdit* txtFichero;
    QLabel* lblImpDesc;
    QLabel* lblImporte;
    CajaNum* cnuImporte;
    QPushButton* cmdPost;
    QPushButton* cmdCancelar;
    QPushButton* cmdCerrar;
    QGroupBox* Frame1;
    QLabel* lblAtencion;
    QLabel* lblNoPresTit;
    QLabel* lblNoPresentacion;
    QLabel* lblEstadoTit;
    QLabel* lblEstado;
    QLabel* lblFecha;
    QLabel* lblFecTransmision;
    QLabel* lblAvi;
    QLabel* lblOk;
    QLabel* lblErrorText;

    void cmdPost_Click();
    void cmdCancelar_Click();
    void cmdCerrar_Click();

    const cContraste& estado() const { return m_estado; }
    EnvioContraste::Cliente& cliente() { return m_cliente; }

protected:
    // Esc, Cancelar, Cerrar and the title bar's close box all end here.
    void reject() override;

private:
    void Form_Load();
    void refrescar();
    // Whether the screen may close now: a submission that runs is stopped
    // only if the user says so, and only while its answer has not come.
    bool PuedeCerrarse();

    cContraste m_estado;
    EnvioContraste::Cliente m_cliente;
    bool m_cerrando = false;
};

} // namespace ulmora
