#pragma once

#include <QWidget>

class QLabel;

namespace ulmora {

// The splash: both languages at once, the version, and the authority's logo,
// shown for a minimum time while the program starts.
class frmInicio_347 : public QWidget
{
    Q_OBJECT
public:
    explicit frmInicio_347(QWidget* parent = nullptr);

    // Shows the window and lets window messages run until `milisegundos`
    // have passed since it appeared; returns then.
    void Cargar(int milisegundos = 3000);

private:
    QLabel* lblTitulo;
    QLabel* lblTitulo1;
    QLabel* lblDescripcion;
    QLabel* lblDescripcion1;
    QLabel* lblVersion;
    QLabel* lblAct;
    QLabel* Logo;
};

} // namespace ulmora
