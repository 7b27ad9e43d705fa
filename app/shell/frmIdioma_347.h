#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace ui {
class Shape;
}

namespace ulmora {

// The first-start window: the interface language and whether the update
// check runs at every start. Its texts are fixed, in both languages.
class frmIdioma_347 : public QDialog
{
    Q_OBJECT
public:
    explicit frmIdioma_347(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QLabel* lblIdioma2;
    QLabel* lblVersion;
    QLabel* imgLogo;
    QPushButton* cmdCastellano;
    QPushButton* cmdEuskara;
    QCheckBox* chkActOnline;
    QToolButton* cmdVerInf;
    QFrame* lnLinea;
    QPlainTextEdit* txtVerInfo;
    ui::Shape* shpMarco2_Borde;

    void cmdCastellano_Click();
    void cmdEuskara_Click();
    void cmdVerInf_Click();
    // Every change of the box stores the update-check setting at once.
    void chkActOnline_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void elegirIdioma(const QString& idioma, const QString& manejador);
};

} // namespace ulmora
