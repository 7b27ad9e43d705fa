#include "exchange/ctrSelFichero_347.h"

#include "kit/Conectar.h"
#include "kit/GeneralEstilo.h"
#include "kit/Idioma.h"
#include "kit/VentanaModal.h"
#include "kit/frmMsgBox_347.h"
#include "state/cSelFichero.h"

#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace ulmora {

namespace {

ctrSelFichero_347::Explorador& exploradorActual()
{
    static ctrSelFichero_347::Explorador e;
    return e;
}

// The dialog of a file to be written: a file that is there is replaced only
// once the user says so, in the program's language; until then the dialog
// stays open for another name.
class DialogoGuardar : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList elegidos = selectedFiles();
        if (elegidos.size() == 1) {
            const QFileInfo info(elegidos.first());
            // A link is the user's too, whether or not it leads anywhere.
            if (info.isSymLink() || (info.exists() && !info.isDir())) {
                const QString pregunta =
                    Idioma::Texto(643).replace(QStringLiteral("%1"), QDir::toNativeSeparators(info.absoluteFilePath()));
                if (General::Confirmar(pregunta, windowTitle()) != 1)
                    return;
            }
        }
        QFileDialog::accept();
    }
};

std::optional<QString> dialogoSistema(QWidget* padre, const QString& inicial, ctrSelFichero_347::Uso uso)
{
    const bool guardar = uso == ctrSelFichero_347::Uso::Escribir;
    std::unique_ptr<QFileDialog> dialogo = guardar ? std::make_unique<DialogoGuardar>(padre)
                                                   : std::make_unique<QFileDialog>(padre);
    QFileDialog& d = *dialogo;
    // The toolkit's own dialog: the question before a replacement and the
    // texts are the program's.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::AnyFile); // names of files still to be written are accepted
    if (guardar) {
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setOption(QFileDialog::DontConfirmOverwrite);
        d.setWindowTitle(Idioma::Texto(642));
        d.setLabelText(QFileDialog::Accept, Idioma::Texto(193).trimmed());
    } else {
        d.setAcceptMode(QFileDialog::AcceptOpen);
    }
    const QString todos = Idioma::Texto(590) + QStringLiteral(" (*)");
    d.setNameFilters({todos, Idioma::Texto(591) + QStringLiteral(" (*.dat *.txt)")});
    d.selectNameFilter(todos);
    const QFileInfo info(inicial);
    d.setDirectory(info.absolutePath());
    d.selectFile(info.fileName());
    General::MostrarModal(d);
    if (d.result() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return d.selectedFiles().first();
}

} // namespace

ctrSelFichero_347::Explorador ctrSelFichero_347::FijarExplorador(Explorador explorador)
{
    Explorador anterior = std::move(exploradorActual());
    exploradorActual() = std::move(explorador);
    return anterior;
}

ctrSelFichero_347::ctrSelFichero_347(QWidget* parent, Uso uso) : QWidget(parent), m_uso(uso)
{
    setObjectName(QStringLiteral("ctrSelFichero"));
    shpMarcoExplorador = new ui::Shape(this);
    shpMarcoExplorador->setObjectName(QStringLiteral("shpMarcoExplorador"));
    lblRuta = new QLabel(shpMarcoExplorador);
    lblRuta->setObjectName(QStringLiteral("lblRuta"));
    lblRuta->setFrameShape(QFrame::StyledPanel);
    lblRuta->setFrameShadow(QFrame::Sunken);
    lblRuta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblRuta->setMinimumWidth(ui::twipsToPixels(4400));
    lblRuta->setAccessibleName(Idioma::Texto(186));
    cmdExplorar = new QPushButton(QStringLiteral("..."), shpMarcoExplorador);
    cmdExplorar->setObjectName(QStringLiteral("cmdExplorar"));
    cmdExplorar->setAccessibleName(Idioma::Texto(186) + QStringLiteral(" ..."));
    cmdExplorar->setFixedWidth(ui::twipsToPixels(450));
    auto* fila = new QHBoxLayout(shpMarcoExplorador);
    fila->setContentsMargins(4, 4, 4, 4);
    fila->addWidget(lblRuta, 1);
    fila->addWidget(cmdExplorar);
    auto* todo = new QHBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->addWidget(shpMarcoExplorador);
    // Tab stops at the control where its screen puts it, and the button takes
    // the focus; with no focus of its own the screen cannot place it, and Tab
    // still stops wherever it was created.
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(cmdExplorar);
    // A screen reader names that stop as the button it hands to.
    setAccessibleName(cmdExplorar->accessibleName());

    General::Conectar(cmdExplorar, &QPushButton::clicked, this, QStringLiteral("cmdExplorar_Click"),
                      [this] { cmdExplorar_Click(); });

    General::AplicarEstilo(this);
    cSelFichero& sel = cSelFichero::instancia();
    sel.cancelar = false;
    MostrarRuta(sel.RutaPorDefecto);
    sel.RutaFichero = sel.RutaPorDefecto;
}

void ctrSelFichero_347::MostrarRuta(const QString& ruta)
{
    lblRuta->setText(ruta);
    // The label is named by what it holds ("Fichero:"), and the button by
    // what it does: the path itself is each one's description, so that the
    // file is heard wherever the keyboard is.
    const QString descripcion = QDir::toNativeSeparators(ruta);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(lblRuta), static_cast<QWidget*>(cmdExplorar)})
        w->setAccessibleDescription(descripcion);
}

ctrSelFichero_347* ctrSelFichero_347::Anadir(QWidget* host, Uso uso)
{
    auto* control = new ctrSelFichero_347(host, uso);
    control->setVisible(true);
    return control;
}

QString ctrSelFichero_347::RutaFichero() const
{
    return lblRuta->text();
}

void ctrSelFichero_347::cmdExplorar_Click()
{
    const Explorador& e = exploradorActual();
    const std::optional<QString> elegido = e ? e(this, lblRuta->text()) : dialogoSistema(this, lblRuta->text(), m_uso);
    if (elegido)
        MostrarRuta(*elegido);
}

} // namespace ulmora
