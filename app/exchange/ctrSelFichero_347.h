#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
namespace ui {
class Shape;
}

namespace ulmora {

// The file path control: the path on offer and a browse button. Creating it
// offers cSelFichero.RutaPorDefecto and makes it the chosen path; the host
// reads RutaFichero() when the user confirms.
class ctrSelFichero_347 : public QWidget
{
    Q_OBJECT
public:
    // What the host does with the file: reads it, or writes it (the dialog
    // then asks before a file that is there is chosen to be replaced).
    enum class Uso { Leer, Escribir };

    explicit ctrSelFichero_347(QWidget* parent = nullptr, Uso uso = Uso::Leer);

    // Adds the control to `host`; the host places it.
    static ctrSelFichero_347* Anadir(QWidget* host, Uso uso = Uso::Leer);

    QLabel* lblRuta;
    QPushButton* cmdExplorar;
    ui::Shape* shpMarcoExplorador;

    QString RutaFichero() const;
    void cmdExplorar_Click();

    Uso uso() const { return m_uso; }

    // The file dialog: the path on offer in, the chosen path out (nothing when
    // cancelled). The system's dialog unless a test replaces it.
    using Explorador = std::function<std::optional<QString>(QWidget*, const QString&)>;
    static Explorador FijarExplorador(Explorador explorador);

private:
    // Shows `ruta` and tells it to a screen reader, on every part of the
    // control the focus may reach.
    void MostrarRuta(const QString& ruta);

    Uso m_uso;
};

} // namespace ulmora
