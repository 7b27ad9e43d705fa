#pragma once

#include "exchange/RecorridoImportacion.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
namespace ui {
class Shape;
}

namespace ulmora {

class ctrSelFichero_347;

// What the three import screens share: the file path control, the grid of
// counters and bars, and the run itself (pre-count, one line at a time with
// the window's events in between, cancel, the error file and the messages).
class frmImportacion : public QWidget
{
    Q_OBJECT
public:
    QLabel* lblTitResultados;
    QPushButton* cmdImportar;
    QPushButton* cmdCerrar;
    QPushButton* cmdEditarErrores;
    ctrSelFichero_347* ctrSelFichero = nullptr;
    QLabel* labelNoTotal = nullptr;
    QProgressBar* bpgTotal = nullptr;

    void cmdImportar_Click();
    void cmdCerrar_Click();
    void cmdEditarErrores_Click();

    bool corriendo() const { return m_corriendo; }
    // The run has ended and the one button left closes the screen.
    bool cerrarAlPulsar() const { return m_terminada; }

protected:
    frmImportacion(const QString& nombre, TipoImportacion tipo, QWidget* parent);

    // One counter of the grid.
    struct Celda
    {
        FilaImportacion fila;
        ColumnaImportacion columna;
        QLabel* etiqueta;
        QProgressBar* barra;
    };
    enum class ColorBarra { Sistema, Verde, Rojo };
    // Adds a counter label and its bar to `grid`.
    void anadirCelda(QGridLayout* grid, int fila, int columna, FilaImportacion f, ColumnaImportacion c,
                     const QString& nombreEtiqueta, const QString& nombreBarra, ColorBarra color);
    QLabel* titulo(const QString& nombre, const QString& texto);
    // The total line, the buttons and the frame; after the screen's own rows.
    // Tab walks `controles`, the screen's own ones top to bottom, then the
    // buttons as they read.
    void terminarDiseno(QVBoxLayout* cuerpo, QGridLayout* grid, int filaTotal, const QString& textoTotal,
                        std::initializer_list<QWidget*> controles);

    // Before the run: sets cImportacion up; false stops without running.
    virtual bool prepararEjecucion(QString& ruta) = 0;
    // The run's fixed arguments.
    virtual std::int32_t arrOpe() const { return 2; }
    virtual std::int32_t declaracion() const { return 0; }
    // The bars' maxima from the pre-count.
    virtual void fijarMaximos(const RecuentoLineas& r);
    // Controls that must not change while the run lasts.
    virtual QList<QWidget*> controlesBloqueados() const;
    virtual bool conCancelar() const { return true; }
    // The caption of Importar after a finished run.
    virtual QString textoCerrarFinal() const;

    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

    QList<Celda> m_celdas;
    QHBoxLayout* m_botones = nullptr;
    QWidget* m_resultados = nullptr;
    ui::Shape* shpMarco1 = nullptr;

private:
    void mostrar(const ContadoresImportacion& c);
    void ejecutar();

    TipoImportacion m_tipo;
    bool m_blnCancelar = false;
    bool m_corriendo = false;
    bool m_terminada = false;
    bool m_cerrarAlTerminar = false;
    bool m_mostrada = false;
};

} // namespace ulmora
