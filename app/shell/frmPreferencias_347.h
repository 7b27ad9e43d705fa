#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class LinkLabel;
}

namespace ulmora {

// The two settings kept for the whole installation, the language and the
// update check at every start, and an update check on demand.
class frmPreferencias_347 : public QDialog
{
    Q_OBJECT
public:
    explicit frmPreferencias_347(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QLabel* lblActualizaciones;
    QCheckBox* chkActOnline;
    ui::LinkLabel* lblActAhora;
    QLabel* lblIdioma;
    QRadioButton* optCast;
    QRadioButton* optEusk;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

    // The language letter the OK button will store: "C" or "E".
    QString IdiomaPendiente() const { return m_idioma; }

    // Back to the stored settings, captions in the language in force: run
    // when the window opens and when the update check's windows close, so
    // unsaved changes are dropped.
    void Form_Activate();
    void optCast_Click();
    void optEusk_Click();
    void lblActAhora_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    void controlesDesdeAjustes();

    QString m_idioma;
};

} // namespace ulmora
