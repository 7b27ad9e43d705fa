#include "exchange/frmImportacion.h"

#include "exchange/FicheroErroresImportacion.h"
#include "exchange/Ventanas.h"
#include "exchange/cImportacion.h"
#include "exchange/ctrSelFichero_347.h"
#include "kit/BotonCancelar.h"
#include "kit/Conectar.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/Mnemonicos.h"
#include "kit/TablaEnlace.h"
#include "kit/MotivoSistema.h"
#include "kit/Pantallas.h"
#include "kit/VentanaModal.h"
#include "kit/frmMsgBox_347.h"
#include "state/cSelFichero.h"

#include "platform/automation/AutomationError.h"
#include "platform/system/OpenWithProgram.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace ulmora {

namespace {
// The counters are shown at most this often while a run lasts.
constexpr int kRefrescoMs = 50;

// The style's own width leaves a long caption touching the frame (the error
// file's, in Basque above all): an average letter clear of it on each side.
void AnchoParaRotulo(QPushButton* boton)
{
    const QFontMetrics m = boton->fontMetrics();
    const int marco = boton->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, boton);
    const int ancho = m.horizontalAdvance(General::SinMnemonico(boton->text())) + 2 * (m.averageCharWidth() + marco);
    boton->setMinimumWidth(std::max(ancho, boton->sizeHint().width()));
}
} // namespace

frmImportacion::frmImportacion(const QString& nombre, TipoImportacion tipo, QWidget* parent)
    : QWidget(parent), m_tipo(tipo)
{
    setObjectName(nombre);
    lblTitResultados = new QLabel(this);
    lblTitResultados->setObjectName(QStringLiteral("lblTitResultados"));
    QFont negrita = lblTitResultados->font();
    negrita.setBold(true);
    lblTitResultados->setFont(negrita);
    cmdImportar = new QPushButton(this);
    cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
    cmdImportar->setDefault(true);
    cmdCerrar = new QPushButton(this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    General::RegistrarBotonCancelar(this, cmdCerrar);
    cmdEditarErrores = new QPushButton(this);
    cmdEditarErrores->setObjectName(QStringLiteral("cmdEditarErrores"));
    cmdEditarErrores->setEnabled(false);

    General::Conectar(cmdImportar, &QPushButton::clicked, this, QStringLiteral("cmdImportar_Click"),
                      [this] { cmdImportar_Click(); });
    General::Conectar(cmdCerrar, &QPushButton::clicked, this, QStringLiteral("cmdCerrar_Click"),
                      [this] { cmdCerrar_Click(); });
    General::Conectar(cmdEditarErrores, &QPushButton::clicked, this, QStringLiteral("cmdEditarErrores_Click"),
                      [this] { cmdEditarErrores_Click(); });
}

QLabel* frmImportacion::titulo(const QString& nombre, const QString& texto)
{
    auto* l = new QLabel(texto, this);
    l->setObjectName(nombre);
    return l;
}

void frmImportacion::anadirCelda(QGridLayout* grid, int fila, int columna, FilaImportacion f, ColumnaImportacion c,
                                 const QString& nombreEtiqueta, const QString& nombreBarra, ColorBarra color)
{
    auto* etiqueta = new QLabel(QStringLiteral("0"), this);
    etiqueta->setObjectName(nombreEtiqueta);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiqueta->setMinimumWidth(ui::twipsToPixels(700));
    auto* barra = new QProgressBar(this);
    barra->setObjectName(nombreBarra);
    barra->setTextVisible(false);
    barra->setRange(0, 1);
    barra->setValue(0);
    barra->setFixedHeight(ui::twipsToPixels(200));
    barra->setMinimumWidth(ui::twipsToPixels(900));
    if (color != ColorBarra::Sistema)
        barra->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid gray; background: white; }"
                                            "QProgressBar::chunk { background: %1; }")
                                 .arg(color == ColorBarra::Verde ? QStringLiteral("rgb(0,255,0)")
                                                                 : QStringLiteral("rgb(255,0,0)")));
    auto* celda = new QVBoxLayout;
    celda->setSpacing(1);
    celda->addWidget(etiqueta);
    celda->addWidget(barra);
    grid->addLayout(celda, fila, columna);
    m_celdas.append({f, c, etiqueta, barra});
}

void frmImportacion::terminarDiseno(QVBoxLayout* cuerpo, QGridLayout* grid, int filaTotal, const QString& textoTotal,
                                    std::initializer_list<QWidget*> controles)
{
    if (!labelNoTotal) {
        auto* t = titulo(QStringLiteral("labelTotal"), textoTotal);
        labelNoTotal = new QLabel(QStringLiteral("0"), this);
        labelNoTotal->setObjectName(QStringLiteral("labelNoTotal"));
        labelNoTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bpgTotal = new QProgressBar(this);
        bpgTotal->setObjectName(QStringLiteral("bpgTotal"));
        bpgTotal->setTextVisible(false);
        bpgTotal->setRange(0, 1);
        bpgTotal->setValue(0);
        bpgTotal->setFixedHeight(ui::twipsToPixels(200));
        grid->addWidget(t, filaTotal, 0);
        auto* celda = new QVBoxLayout;
        celda->setSpacing(1);
        celda->addWidget(labelNoTotal);
        celda->addWidget(bpgTotal);
        grid->addLayout(celda, filaTotal, grid->columnCount() - 1);
    }
    shpMarco1 = new ui::Shape(this);
    shpMarco1->setObjectName(QStringLiteral("shpMarco1"));
    auto* marco = new QVBoxLayout(shpMarco1);
    marco->setContentsMargins(10, 8, 10, 8);
    marco->addWidget(lblTitResultados);
    marco->addLayout(grid);
    cuerpo->addWidget(shpMarco1);
    for (QPushButton* b : {cmdEditarErrores, cmdImportar, cmdCerrar})
        AnchoParaRotulo(b);
    auto* botones = new QHBoxLayout;
    m_botones = botones;
    botones->addWidget(cmdEditarErrores);
    botones->addStretch();
    botones->addWidget(cmdImportar);
    botones->addWidget(cmdCerrar);
    cuerpo->addLayout(botones);

    // Created first, the buttons would come first to Tab.
    QList<QWidget*> orden(controles);
    orden << cmdEditarErrores << cmdImportar << cmdCerrar;
    General::EncadenarTab(orden);
}

void frmImportacion::fijarMaximos(const RecuentoLineas& r)
{
    for (const Celda& c : std::as_const(m_celdas)) {
        const std::int32_t n = c.fila == FilaDte ? r.declarantes : c.fila == FilaOpe ? r.declarados : r.arrendamientos;
        c.barra->setMaximum(std::max<std::int32_t>(n, 1));
    }
    bpgTotal->setMaximum(std::max<std::int32_t>(r.total, 1));
}

QList<QWidget*> frmImportacion::controlesBloqueados() const
{
    return {ctrSelFichero};
}

QString frmImportacion::textoCerrarFinal() const
{
    return Idioma::Texto(112).toUpper();
}

void frmImportacion::mostrar(const ContadoresImportacion& c)
{
    for (const Celda& celda : std::as_const(m_celdas)) {
        const std::int32_t v = c.at(celda.fila, celda.columna);
        celda.etiqueta->setText(QString::number(v));
        // A bar never passes its maximum, though its counter may.
        celda.barra->setValue(std::min(v, celda.barra->maximum()));
    }
    labelNoTotal->setText(QString::number(c.total));
    bpgTotal->setValue(std::min(c.total, bpgTotal->maximum()));
}

void frmImportacion::cmdImportar_Click()
{
    if (m_corriendo)
        return;
    if (m_terminada) {
        close();
        return;
    }
    ejecutar();
}

void frmImportacion::ejecutar()
{
    cImportacion& imp = cImportacion::instancia();
    imp.IniciarEjecucion();
    QString ruta = ctrSelFichero->RutaFichero();
    if (!prepararEjecucion(ruta))
        return;
    cSelFichero::instancia().RutaFichero = ruta;
    m_blnCancelar = false;
    m_corriendo = true;
    if (conCancelar())
        General::CambiarRotulo(cmdCerrar, Idioma::Texto(111));
    cmdImportar->setEnabled(false);
    const QList<QWidget*> bloqueados = controlesBloqueados();
    for (QWidget* w : bloqueados)
        if (w)
            w->setEnabled(false);

    bool terminada = false;
    bool asteriscos = false;
    QString fallo;
    bool falloSistema = false;
    // The line a run-stopping error came from (a database another program
    // keeps locked, say), so the message can name it: 0 before the first.
    std::int32_t lineaEnCurso = 0;
    // Between blocks of the file too, so that Cancelar is answered inside a
    // long line and while the lines are counted.
    QElapsedTimer reloj;
    const SeguirLectura seguir = [&] {
        if (!reloj.isValid() || reloj.elapsed() >= kRefrescoMs) {
            QCoreApplication::processEvents();
            reloj.start();
        }
        return !m_blnCancelar;
    };
    // Kept past an error: the lines before it stay stored (a full disk), and
    // the counters and the error file show them and the line that failed.
    std::unique_ptr<RecorridoImportacion> recorrido;
    // The wait cursor for the whole run: the library's own, around each of
    // its statements, then only nests inside it.
    ui::BusyCursor ocupado;
    try {
        fijarMaximos(ContarLineas(ruta, imp.Estatal, seguir));
        recorrido = std::make_unique<RecorridoImportacion>(m_tipo, ruta, arrOpe(), declaracion(), seguir);
        const auto siguiente = [&] {
            lineaEnCurso = recorrido->lineas() + 1;
            return recorrido->Paso();
        };
        reloj.start();
        while (!m_blnCancelar && siguiente()) {
            if (reloj.elapsed() >= kRefrescoMs) {
                mostrar(recorrido->contadores());
                QCoreApplication::processEvents();
                reloj.restart();
            }
        }
        asteriscos = recorrido->asteriscos();
        terminada = true;
    } catch (const automation::Error& e) {
        if (recorrido && recorrido->fallo()) {
            // The kind of record that failed and why, in the program's language.
            fallo = recorrido->fallo()->texto;
            falloSistema = recorrido->fallo()->sistema;
        } else {
            fallo = (e.number() == automation::ErrorNumber::FileNotFound ? Idioma::Texto(231) : Idioma::Texto(268))
                    + QLatin1Char(' ') + e.description();
            // The database's own words for a full or read-only disk, told in
            // the program's language.
            if (const QString motivo = General::MotivoSistemaReconocido(e.description()); !motivo.isEmpty()) {
                fallo += QLatin1Char('\n') + motivo;
                falloSistema = true;
            }
        }
    } catch (const std::exception& e) {
        fallo = Idioma::Texto(268) + QLatin1Char(' ') + QString::fromLocal8Bit(e.what());
    }
    if (recorrido) {
        recorrido->Terminar();
        mostrar(recorrido->contadores());
        if (recorrido->hayErrores())
            cmdEditarErrores->setEnabled(true);
    }
    if (!terminada && lineaEnCurso > 0)
        fallo = PalabraLinea() + QLatin1Char(' ') + QString::number(lineaEnCurso) + QStringLiteral(": ") + fallo;

    MostrarAviso = false;
    m_corriendo = false;
    m_blnCancelar = false;
    for (QWidget* w : bloqueados)
        if (w)
            w->setEnabled(true);
    cmdImportar->setEnabled(true);
    ocupado.release();
    if (terminada) {
        m_terminada = true;
        cmdCerrar->hide();
        General::CambiarRotulo(cmdImportar, textoCerrarFinal());
        // The one button left closes the screen: Esc presses it too.
        General::RegistrarBotonCancelar(this, cmdImportar);
        // The one button left stands in the middle.
        m_botones->addStretch();
        m_botones->addSpacing(cmdEditarErrores->minimumWidth());
        // The row is now wider than before: the frame grows with it, or the
        // error file's button would be squeezed and its caption cut.
        layout()->activate();
        if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
            marco->resize(marco->size().expandedTo(marco->sizeHint()));
        else
            resize(size().expandedTo(sizeHint()));
        for (QWidget* w : bloqueados)
            if (w)
                w->setEnabled(false);
    } else {
        General::CambiarRotulo(cmdCerrar, Idioma::Texto(112));
        if (falloSistema)
            General::ErrorSistema(this, Idioma::Texto(172), fallo);
        else
            General::MostrarMensaje(fallo, Idioma::Texto(172), true);
    }
    cmdImportar->setFocus();
    if (asteriscos)
        General::InformacionSistema(this, Idioma::Texto(402), Idioma::Texto(401));
    if (m_cerrarAlTerminar)
        close();
}

void frmImportacion::cmdCerrar_Click()
{
    m_blnCancelar = true;
    if (!m_corriendo)
        close();
}

void frmImportacion::cmdEditarErrores_Click()
{
    const QString ruta = FicheroErroresImportacion::Ruta();
    // The launcher starts at once but may find no program for the file:
    // what it ends with is heard when it ends.
    sys::openWithProgram(QUrl::fromLocalFile(ruta), this, [this, ruta](bool abierto) {
        if (abierto)
            return;
        General::Protegido(objectName(), QStringLiteral("cmdEditarErrores_Click"), [&] {
            General::AvisoAceptar(Idioma::Texto(644).replace(QStringLiteral("%1"), QDir::toNativeSeparators(ruta)),
                                  General::SinMnemonico(Idioma::Texto(137)), this);
        });
    });
}

void frmImportacion::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The keyboard is the screen's from the start: Importar, or while it
    // waits for a choice, the first control that makes it.
    if (!m_mostrada) {
        QWidget* foco = cmdImportar->isEnabled() ? cmdImportar : nullptr;
        for (QWidget* w : controlesBloqueados())
            if (!foco)
                foco = General::PrimerEnfocable(w);
        if (!foco)
            foco = General::PrimerEnfocable(this);
        if (foco)
            foco->setFocus();
    }
    m_mostrada = true;
}

void frmImportacion::closeEvent(QCloseEvent* e)
{
    if (m_corriendo) {
        // The run stops before its next line and the screen closes then.
        m_blnCancelar = true;
        m_cerrarAlTerminar = true;
        e->ignore();
        return;
    }
    Intercambio::HabilitarMenus();
    QWidget::closeEvent(e);
}

} // namespace ulmora
