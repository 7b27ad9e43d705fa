#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QTreeWidgetItem;
namespace ui {
class ListView;
}

namespace ulmora {

// The column headers of a list drawn as a strip of framed labels just above
// it, the list's own header row being hidden. A click on a label that sorts
// emits `pulsada` with its column; the screen decides what to do with it.
class TiraCabecera : public QWidget
{
    Q_OBJECT
public:
    TiraCabecera(ui::ListView* lista, QWidget* parent = nullptr);

    // A label over `columna` of the list. Labels that do not sort still show.
    QLabel* Anadir(const QString& nombre, int columna, bool ordena);
    // Places every label over its column: left and width of the column, as
    // the list lays it out now. Run after the columns change.
    void Colocar();

    ui::ListView* lista() const { return m_lista; }

    // The column the list is sorted by, -1 for none (the order of filling).
    void FijarColumnaOrden(int columna) { m_columnaOrden = columna; }
    // Sorts the list by the sort column (text, ascending) and keeps the
    // selected row in view; without a sort column, leaves the order alone.
    void Ordenar();
    // Puts `fila`, whose texts have changed or which has just been added,
    // where a sort of the whole list would: by the sort column, then, as the
    // list is filled by key, by the key in the hidden first column. Without a
    // sort column, leaves the order alone. The rest of the list is not sorted
    // again, however long it is.
    void Recolocar(QTreeWidgetItem* fila);

signals:
    void pulsada(int columna);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct Etiqueta
    {
        QLabel* label;
        int columna;
        bool ordena;
    };
    ui::ListView* m_lista;
    QList<Etiqueta> m_etiquetas;
    int m_columnaOrden = -1;
};

} // namespace ulmora
