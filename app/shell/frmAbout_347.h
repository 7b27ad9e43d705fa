#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace ui {
class Shape;
}

namespace ulmora {

// What the program is, its version and a note on its features.
class frmAbout_347 : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout_347(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* imgLogo;
    QPushButton* cmdAceptar;
    QToolButton* cmdVerInf;
    QFrame* lnLinea;
    QPlainTextEdit* txtVerInfo;
    ui::Shape* shpBorde;

    // "Versión 2.31.1" in Spanish, "2.31.1 bertsioa" in Basque.
    static QString TextoVersion(const QString& version, int offsetIdioma);

    void cmdVerInf_Click();
    void cmdAceptar_Click();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace ulmora
