/*
 * Lets the user pick declarants for a run by moving rows between a list of those available and a
 * list of those chosen, for one year and currency. Changing the year or currency reads the
 * declarants again and empties both lists, so a choice belongs to the year shown. The host calls
 * Inicializar once, shows the control, follows EleccionCambiada, and finally collects the keys
 * with CargarDtes, which also writes year and currency into the run. Button states and signals to
 * the host wait until the control is first shown. Positions are kept in twips, from which the
 * pixel geometry is worked out.
 */
#include "state/ctrListaDecl_347.h"

#include "data/Ejercicios.h"
#include "kit/Conectar.h"
#include "kit/GeneralConversion.h"
#include "kit/GeneralEstilo.h"
#include "kit/GeneralListas.h"
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmMsgBox_347.h"
#include "state/DatosPersona.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <array>

namespace ulmora {

using automation::Variant;
using ui::twipsToPixels;

namespace {

// The four columns of both lists, in twips: the hidden key, the icon, the
// NIF and the name.
constexpr int AnchoColumnas[4] = {0, 250, 1000, 2400};
// 0 + 250 + 1000 + 2400 = 3650 twips, the base from which the widths of lists and frames are
// derived.
constexpr int SumaColumnas = AnchoColumnas[0] + AnchoColumnas[1] + AnchoColumnas[2] + AnchoColumnas[3];
constexpr int ColNif = 2;
constexpr int ColNombre = 3;
// Lists with up to 8 rows keep the narrow layout; from 9 rows on they are widened.
constexpr int FilasSinBarra = 9;

// Dynamic properties that hold each widget's place in twips. Later adjustments start from these
// and not from the pixel geometry, so rounding does not build up.
const char* const PropX = "xTwips";
const char* const PropY = "yTwips";
const char* const PropAncho = "anchoTwips";
const char* const PropAlto = "altoTwips";

void colocar(QWidget* w, int x, int y, int ancho, int alto)
{
    w->setProperty(PropX, x);
    w->setProperty(PropY, y);
    w->setProperty(PropAncho, ancho);
    w->setProperty(PropAlto, alto);
    w->setGeometry(ui::twipsRect(x, y, ancho, alto));
}

void fijarIzquierdaAncho(QWidget* w, int x, int ancho)
{
    // Top and height come from the stored properties, so the widget must have been placed by
    // colocar before; otherwise both would read as 0.
    colocar(w, x, w->property(PropY).toInt(), ancho, w->property(PropAlto).toInt());
}

void fijarAncho(QWidget* w, int ancho)
{
    fijarIzquierdaAncho(w, w->property(PropX).toInt(), ancho);
}

int izquierda(const QWidget* w)
{
    return w->property(PropX).toInt();
}

QString texto(int id)
{
    // The language offset is added at each call, so a caption follows the language in force when
    // it is set.
    return TablaCadenas::instancia().texto(id + OffsetIdioma);
}

// A caption in a box of fixed size: its font shrinks by half points, down to
// 6, until the whole caption fits (the Basque and Spanish texts differ).
void CaptionQueCabe(QAbstractButton* boton, double tamanoDiseno)
{
    QFont fuente = boton->font();
    // From 9 points the sizes tried are 9, 8.5 and so on to 6. If none fits, the caption stays at
    // 6; a starting size below 6 leaves the font untouched. The button needs its final width
    // before this runs.
    for (double tamano = tamanoDiseno; tamano >= 6; tamano -= 0.5) {
        fuente.setPointSizeF(tamano);
        boton->setFont(fuente);
        if (boton->sizeHint().width() <= boton->width())
            return;
    }
}

QString codigoFila(const QTreeWidgetItem* fila)
{
    // Column 0 is hidden and holds the declarant's key as text; a null row gives an empty string.
    return fila ? fila->text(0) : QString();
}

} // namespace

ctrListaDecl_347::ctrListaDecl_347(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctrListaDecl_347"));
    resize(ui::twipsToPixels(10065, 2610));

    auto forma = [this](const char* nombre, int x, int y, int w, int h) {
        auto* s = new ui::Shape(this);
        s->setObjectName(QLatin1String(nombre));
        colocar(s, x, y, w, h);
        return s;
    };
    auto etiqueta = [this](const char* nombre, int x, int y, int w, int h) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(nombre));
        colocar(l, x, y, w, h);
        return l;
    };
    auto lista = [this](const char* nombre, int x, int y, int w, int h) {
        auto* l = new ui::ListView(this);
        l->setObjectName(QLatin1String(nombre));
        l->setHeaderHidden(true);
        l->setAllColumnsShowFocus(true);
        l->setIconSize(ui::smallImages().size());
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setIndentation(0);
        // The lists' own small face, so that a NIF fits its column.
        QFont letra = l->font();
        letra.setPointSizeF(7.5);
        l->setFont(letra);
        l->setStyleSheet(QStringLiteral("QTreeView::item { padding: 0px; }"));
        colocar(l, x, y, w, h);
        return l;
    };
    auto boton = [this](const char* nombre, const char* flechas, int y) {
        auto* b = new QPushButton(QLatin1String(flechas), this);
        b->setObjectName(QLatin1String(nombre));
        // Buttons start disabled; PresentarBotonesListas enables them once the control is shown
        // and the lists are known.
        b->setEnabled(false);
        colocar(b, 4455, y, 1065, 285);
        return b;
    };

    // Frames and bands first, so that what sits on them is drawn above.
    shpListaOrg = forma("shpListaOrg", 0, 45, 2775, 2565);
    shpListaDes = forma("shpListaDes", 6060, 60, 2775, 2550);
    shpDteOrg = forma("shpDteOrg", 0, 45, 2775, 285);
    shpDteDes = forma("shpDteDes", 6060, 60, 2775, 270);
    shpMarIDOrg = forma("shpMarIDOrg", 0, 315, 1000, 210);
    shpMarNomOrg = forma("shpMarNomOrg", 0, 315, 2400, 210);
    shpMarIDDes = forma("shpMarIDDes", 6060, 315, 1000, 225);
    shpMarNomDes = forma("shpMarNomDes", 6060, 315, 2400, 225);
    Shape1 = forma("Shape1", 3855, 1800, 915, 420);
    Shape2 = forma("Shape2", 4755, 1800, 1245, 450);
    shpEstatal = forma("shpEstatal", 3855, 2235, 2145, 300);

    lblDteOrg = etiqueta("lblDteOrg", 90, 60, 2685, 240);
    lblDteDes = etiqueta("lblDteDes", 6180, 75, 2655, 240);
    QFont titulo = lblDteOrg->font();
    titulo.setBold(true);
    titulo.setPointSizeF(9.75);
    lblDteOrg->setFont(titulo);
    lblDteDes->setFont(titulo);
    lblNumOrg = etiqueta("lblNumOrg", 0, 330, 1000, 195);
    lblNomOrg = etiqueta("lblNomOrg", 0, 330, 2400, 195);
    lblNumDes = etiqueta("lblNumDes", 6060, 330, 1000, 210);
    lblNomDes = etiqueta("lblNomDes", 6060, 330, 2400, 210);
    // Only the headings of the source list act as sort buttons. The chosen list has no filter on
    // its headings, so its order stays that of the choice.
    for (QLabel* l : {lblNumOrg, lblNomOrg}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    lsvOrg = lista("lsvOrg", 0, 525, 2775, 2085);
    lsvDes = lista("lsvDes", 6060, 540, 2775, 2070);

    cmdUD = boton("cmdUD", ">", 105);
    cmdVD = boton("cmdVD", ">>", 375);
    cmdUI = boton("cmdUI", "<", 1080);
    cmdVI = boton("cmdVI", "<<", 1350);

    lblEjercicio = etiqueta("lblEjercicio", 3885, 1815, 885, 180);
    lblEjercicio->setAlignment(Qt::AlignCenter);
    // The first euro year is only a starting value: it remains when CargarEjercicio finds no
    // declaration.
    txtEjercicio = new QLineEdit(QString::number(tesmarn::PrimerEjercicioEnEuros), this);
    txtEjercicio->setObjectName(QStringLiteral("txtEjercicio"));
    txtEjercicio->setAlignment(Qt::AlignCenter);
    txtEjercicio->setMaxLength(4);
    txtEjercicio->setValidator(new QIntValidator(0, 9999, txtEjercicio));
    // The box is for display. The year changes through the picker beside it, which keeps the box
    // and the run's year in step.
    txtEjercicio->setEnabled(false);
    colocar(txtEjercicio, 3855, 1995, 675, 255);
    lblEjercicio->setBuddy(txtEjercicio);
    picEjercicio = new QToolButton(this);
    picEjercicio->setObjectName(QStringLiteral("picEjercicio"));
    picEjercicio->setAutoRaise(true);
    picEjercicio->setFocusPolicy(Qt::StrongFocus);
    picEjercicio->setIconSize(ui::twipsToPixels(255, 255));
    picEjercicio->installEventFilter(this);
    colocar(picEjercicio, 4515, 1995, 255, 255);

    lblMoneda = etiqueta("lblMoneda", 4755, 1800, 1245, 210);
    lblMoneda->setAlignment(Qt::AlignCenter);
    optPesetas = new QRadioButton(this);
    optPesetas->setObjectName(QStringLiteral("optPesetas"));
    colocar(optPesetas, 4815, 2025, 195, 210);
    Image1 = etiqueta("Image1", 5085, 2010, 300, 240);
    Image1->setPixmap(ui::smallImages().image(7));
    auto* linea = forma("Line1", 5385, 1995, 15, 240);
    linea->setBorderColor(Qt::gray);
    optEuros = new QRadioButton(this);
    optEuros->setObjectName(QStringLiteral("optEuros"));
    colocar(optEuros, 5430, 2025, 195, 210);
    Image2 = etiqueta("Image2", 5685, 1995, 300, 240);
    Image2->setPixmap(ui::smallImages().image(6));
    // The group makes the two currencies exclude each other; PresentarMoneda has to lift this for
    // a moment to clear pesetas.
    m_monedas = new QButtonGroup(this);
    m_monedas->addButton(optPesetas);
    m_monedas->addButton(optEuros);
    optPesetas->setAccessibleName(QStringLiteral("Pesetas"));
    optEuros->setAccessibleName(QStringLiteral("Euros"));

    chkEstatal = new QCheckBox(this);
    chkEstatal->setObjectName(QStringLiteral("chkEstatal"));
    QFont negrita = chkEstatal->font();
    negrita.setBold(true);
    chkEstatal->setFont(negrita);
    colocar(chkEstatal, 3900, 2250, 2085, 270);
    chkEstatal->hide();
    shpEstatal->hide();

    setTabOrder(lsvOrg, cmdUD);
    setTabOrder(cmdUD, cmdVD);
    setTabOrder(cmdVD, cmdUI);
    setTabOrder(cmdUI, cmdVI);
    setTabOrder(cmdVI, lsvDes);
    setTabOrder(lsvDes, picEjercicio);
    setTabOrder(picEjercicio, optPesetas);
    setTabOrder(optPesetas, optEuros);
    setTabOrder(optEuros, chkEstatal);

    using General::Conectar;
    Conectar(cmdUD, &QPushButton::clicked, this, QStringLiteral("cmdUD_Click"), [this] { cmdUD_Click(); });
    Conectar(cmdVD, &QPushButton::clicked, this, QStringLiteral("cmdVD_Click"), [this] { cmdVD_Click(); });
    Conectar(cmdUI, &QPushButton::clicked, this, QStringLiteral("cmdUI_Click"), [this] { cmdUI_Click(); });
    Conectar(cmdVI, &QPushButton::clicked, this, QStringLiteral("cmdVI_Click"), [this] { cmdVI_Click(); });
    Conectar(picEjercicio, &QToolButton::clicked, this, QStringLiteral("picEjercicio_Click"), [this] { picEjercicio_Click(); });
    // A change of currency toggles both radio buttons, one off and one on. Reacting only to the
    // one switched on gives a single refill.
    Conectar(optEuros, &QRadioButton::toggled, this, QStringLiteral("optEuros_Click"),
             [this](bool elegido) { if (elegido) optMoneda_Click(); });
    Conectar(optPesetas, &QRadioButton::toggled, this, QStringLiteral("optPesetas_Click"),
             [this](bool elegido) { if (elegido) optMoneda_Click(); });
    // Uses clicked, which setChecked does not fire, so showEvent has to emit EstatalCambiado
    // itself when it clears the box.
    Conectar(chkEstatal, &QCheckBox::clicked, this, QStringLiteral("chkEstatal_Click"),
             [this] { emit EstatalCambiado(chkEstatal->isChecked()); });
    // Moving a row in by Enter, as the arrow button does.
    Conectar(lsvOrg, &QTreeWidget::itemActivated, this, QStringLiteral("lsvOrg_DblClick"),
             [this] { if (cmdUD->isEnabled()) cmdUD_Click(); });
    // The isEnabled test makes Enter obey the same limits as the button, such as the single
    // declarant of a UnDte run.
    Conectar(lsvDes, &QTreeWidget::itemActivated, this, QStringLiteral("lsvDes_DblClick"),
             [this] { if (cmdUI->isEnabled()) cmdUI_Click(); });
}

ctrListaDecl_347* ctrListaDecl_347::Anadir(QWidget* host)
{
    // The host becomes the Qt parent and deletes the control with itself. The new object name
    // replaces the one set in the constructor and is the name later given to General::Protegido.
    auto* control = new ctrListaDecl_347(host);
    control->setObjectName(QStringLiteral("ctrdatos"));
    return control;
}

int ctrListaDecl_347::AnchoTwips(const QWidget* control)
{
    return control->property(PropAncho).toInt();
}

bool ctrListaDecl_347::Estatal() const
{
    // isVisible is also false while a parent window is hidden, so the host has to ask before it
    // closes or hides itself.
    return chkEstatal->isVisible() && chkEstatal->isChecked();
}

// --- Start-up ---------------------------------------------------------------

void ctrListaDecl_347::Inicializar()
{
    // The order matters. Year and currency are needed by the fill, the narrow layout must exist
    // before GuardarMedidas derives the wide widths from it, and the fill may already need those
    // wide widths. The control is not shown yet, so setting the currency starts no extra fill.
    CargarEjercicio();
    InicializarListaOrg();
    InicializarListaDes();
    GuardarMedidas();
    RellenarListaOrg();
    AnadirCaptions();
    General::AplicarEstilo(this);
}

void ctrListaDecl_347::CargarEjercicio()
{
    const Variant ultima = cDeclaracion::instancia().MaxEjerMon(blnSoloEuros, intEjerMin);
    if (!ultima.isArray()) {
        // With no declaration to start from, the currency follows from the run's year as it
        // stands.
        PresentarMoneda(QString());
    } else {
        const std::int32_t anio = ultima.at(ColumnaEjercicioMoneda("ejercicio"), 1).toLong();
        txtEjercicio->setText(QString::number(anio));
        // Must precede PresentarMoneda, which decides by the run's year and not by the text in the
        // box.
        cImprGrabar::instancia().Ejercicio = anio;
        PresentarMoneda(ultima.at(ColumnaEjercicioMoneda("moneda"), 1).toString());
    }
    picEjercicio->setIcon(ui::largeImages().image(picEjercicio->hasFocus() ? 5 : 4));
}

void ctrListaDecl_347::disponerColumnas(bool origen)
{
    // Sets the narrow layout of one side. The source list becomes 3650 + 50 = 3700 twips wide and
    // its frame 3710; on the chosen side both are 3680.
    ui::ListView* lista = origen ? lsvOrg : lsvDes;
    // The columns are created on the first call only; later calls come from the row-count
    // adjustments and just restore widths.
    if (lista->columnCount() != 4) {
        lista->setColumnCount(4);
        lista->setHeaderLabels({QString(), QString(), texto(225), texto(235)});
        lista->setColumnHidden(0, true);
    }
    for (int c = 1; c < 4; ++c)
        lista->setColumnWidth(c, twipsToPixels(AnchoColumnas[c]));

    QWidget* marco = origen ? static_cast<QWidget*>(shpListaOrg) : shpListaDes;
    QWidget* tituloLbl = origen ? lblDteOrg : lblDteDes;
    QWidget* banda = origen ? static_cast<QWidget*>(shpDteOrg) : shpDteDes;
    fijarAncho(lista, SumaColumnas + (origen ? 50 : 30));
    for (QWidget* w : {marco, tituloLbl, banda})
        fijarAncho(w, SumaColumnas + (origen ? 60 : 30));

    QLabel* num = origen ? lblNumOrg : lblNumDes;
    QLabel* nom = origen ? lblNomOrg : lblNomDes;
    ui::Shape* marNum = origen ? shpMarIDOrg : shpMarIDDes;
    ui::Shape* marNom = origen ? shpMarNomOrg : shpMarNomDes;
    // The headings are separate labels laid over the columns, so they are placed by hand: past the
    // 250 of the icon column plus 20. For the source list at 0 the NIF heading starts at 270 with
    // width 1020, and the name heading at 1290.
    const int izqNum = izquierda(lista) + AnchoColumnas[1] + 20;
    const int anchoNum = AnchoColumnas[ColNif] + 20;
    fijarIzquierdaAncho(num, izqNum, anchoNum);
    fijarIzquierdaAncho(marNum, izqNum, anchoNum);
    fijarIzquierdaAncho(nom, izqNum + anchoNum, AnchoColumnas[ColNombre]);
    fijarIzquierdaAncho(marNom, izqNum + anchoNum, AnchoColumnas[ColNombre]);
    marNom->hide();
    num->setText(QLatin1Char(' ') + texto(225));
    nom->setText(QLatin1Char(' ') + texto(235));
}

void ctrListaDecl_347::InicializarListaOrg()
{
    try {
        disponerColumnas(true);
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("ctrListaDecl_347.InicializarListaOrg"));
    }
}

void ctrListaDecl_347::InicializarListaDes()
{
    try {
        disponerColumnas(false);
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("ctrListaDecl_347.InicializarListaDes"));
    }
}

void ctrListaDecl_347::GuardarMedidas()
{
    // Taken from the narrow source list and used for both sides: 3700 gives 3920 for the list and
    // 3950 for its frame. A second call while the list is wide would add the margins again, so
    // this belongs right after the narrow layout.
    m_anchoListaAmplia = AnchoTwips(lsvOrg) + 220;
    m_anchoMarcoAmplio = AnchoTwips(lsvOrg) + 250;
    m_anchoMarNomAmplio = AnchoTwips(lblNomOrg) + 245;
    m_anchoNomAmplio = AnchoTwips(shpMarNomOrg) + 240;
}

void ctrListaDecl_347::AnadirCaptions()
{
    lblDteOrg->setText(texto(130));
    lblDteDes->setText(texto(130));
    lblEjercicio->setText(texto(139));
    lblMoneda->setText(texto(223));
    lblNumOrg->setText(QLatin1Char(' ') + texto(225));
    lblNomOrg->setText(QLatin1Char(' ') + texto(235));
    lblNumDes->setText(QLatin1Char(' ') + texto(225));
    lblNomDes->setText(QLatin1Char(' ') + texto(235));
    chkEstatal->setText(texto(346));
    // Runs after the text is set, since the fit is measured on the caption itself.
    CaptionQueCabe(chkEstatal, QApplication::font().pointSizeF());
    lsvOrg->setAccessibleName(texto(130));
    lsvDes->setAccessibleName(texto(130));
    picEjercicio->setAccessibleName(texto(139));
    txtEjercicio->setAccessibleName(texto(139));
    cmdUD->setAccessibleName(texto(445));
    cmdVD->setAccessibleName(texto(446));
    cmdUI->setAccessibleName(texto(447));
    cmdVI->setAccessibleName(texto(448));
    for (QPushButton* b : {cmdUD, cmdVD, cmdUI, cmdVI})
        b->setToolTip(b->accessibleName());
}

// --- Lists ------------------------------------------------------------------

std::int32_t ctrListaDecl_347::ejercicioCaja() const
{
    // An empty or non-numeric box counts as year 0, which lies below the years that
    // optMoneda_Click accepts for a refill.
    bool ok = false;
    const int anio = txtEjercicio->text().trimmed().toInt(&ok);
    return ok ? anio : 0;
}

void ctrListaDecl_347::RellenarListaOrg()
{
    try {
        // With neither button checked the currency is a blank, which together with year 0 asks
        // ObtenerDeclarantes for the latest declaration.
        m_moneda = optPesetas->isChecked() ? QStringLiteral("P")
                   : optEuros->isChecked() ? QStringLiteral("E")
                                           : QStringLiteral(" ");
        std::int32_t anio = ejercicioCaja();
        auto& declarante = cDeclarante::instancia();
        // m_moneda is passed by reference and may come back changed; CargarDtes later hands that
        // value to the run. The rows stay in cDeclarante, where PresentarBotonesListas checks
        // whether there are any.
        declarante.vBufferDeclarantes = cImprGrabar::instancia().ObtenerDeclarantes(anio, m_moneda);
        lsvOrg->clear();
        // The chosen list is emptied too, because its rows were picked among the declarants of the
        // previous year or currency.
        lsvDes->clear();
        const Variant& filas = declarante.vBufferDeclarantes;
        if (filas.isArray()) {
            const QIcon icono(ui::smallImages().image(12));
            for (int i = 1; i <= filas.ubound(2); ++i) {
                // The key is padded to four digits, 7 becoming "0007"; a longer key such as 12345
                // is kept whole. It serves both as the row's key and as the hidden first column.
                const QString codigo = QStringLiteral("%1").arg(filas.at(declarantes::ColumnaDeclarantes("coddec"), i).toLong(), 4, 10, QLatin1Char('0'));
                auto* fila = lsvOrg->addItem(codigo, codigo);
                fila->setIcon(1, icono);
                fila->setText(ColNif, filas.at(declarantes::ColumnaDeclarantes("dni_cifd"), i).toString());
                fila->setText(ColNombre, filas.at(declarantes::ColumnaDeclarantes("nombred"), i).toString());
            }
            AjustarListaOrg();
            General::SeleccionarUltimo(lsvOrg);
            if (lsvOrg->selectedItem())
                lsvOrg->scrollToItem(lsvOrg->selectedItem());
        }
        // Also runs when no declarant was found, so a list that had been widened returns to its
        // narrow layout.
        AjustarListaOrg();
        AjustarListaDes();
        PresentarBotonesListas();
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("ctrListaDecl_347.RellenarListaOrg"));
    }
}

void ctrListaDecl_347::ensancharLista(bool origen)
{
    // Changes widths only: left edges, column widths and the NIF heading stay as disponerColumnas
    // left them. The added width gives the vertical scroll bar room beside the columns.
    ui::ListView* lista = origen ? lsvOrg : lsvDes;
    fijarAncho(lista, m_anchoListaAmplia);
    const std::array<QWidget*, 3> marco = origen ? std::array<QWidget*, 3>{shpListaOrg, lblDteOrg, shpDteOrg}
                                                 : std::array<QWidget*, 3>{shpListaDes, lblDteDes, shpDteDes};
    for (QWidget* w : marco)
        fijarAncho(w, m_anchoMarcoAmplio);
    fijarAncho(origen ? shpMarNomOrg : shpMarNomDes, m_anchoMarNomAmplio);
    fijarAncho(origen ? lblNomOrg : lblNomDes, m_anchoNomAmplio);
}

void ctrListaDecl_347::AjustarListaOrg()
{
    if (lsvOrg->itemCount() < FilasSinBarra)
        disponerColumnas(true);
    else
        ensancharLista(true);
}

void ctrListaDecl_347::AjustarListaDes()
{
    if (lsvDes->itemCount() < FilasSinBarra)
        disponerColumnas(false);
    else
        ensancharLista(false);
}

QTreeWidgetItem* ctrListaDecl_347::copiarFila(const QTreeWidgetItem* fila, ui::ListView* destino)
{
    // The copy keeps key and hidden text, so it can be moved back or collected like the first one.
    // The source row stays in its list until the caller removes it with quitarFila.
    auto* copia = destino->addItem(ui::ListView::key(fila), fila->text(0));
    copia->setIcon(1, fila->icon(1));
    copia->setText(ColNif, fila->text(ColNif));
    copia->setText(ColNombre, fila->text(ColNombre));
    return copia;
}

// Removes a row; the row now at its place (or the last) becomes the selected.
void ctrListaDecl_347::quitarFila(ui::ListView* lista, QTreeWidgetItem* fila)
{
    // takeTopLevelItem hands over ownership, hence the delete; the caller's pointer is invalid
    // afterwards. Taking index 1 of five rows selects the row that moves up to index 1, and taking
    // index 4 selects index 3.
    const int posicion = lista->indexOfTopLevelItem(fila);
    delete lista->takeTopLevelItem(posicion);
    if (lista->itemCount() > 0)
        lista->selectItem(lista->topLevelItem(std::min(posicion, lista->itemCount() - 1)));
}

static QTreeWidgetItem* seleccionOPrimera(ui::ListView* lista)
{
    // Without a selection the first row is used, so the arrow buttons work at once. Rows count
    // from 1 in item(), and an empty list gives null, which callers must check.
    if (auto* fila = lista->selectedItem())
        return fila;
    return lista->item(1);
}

bool ctrListaDecl_347::nifValido(const QString& nif)
{
    return cGeneral::instancia().ValidaNifCif(nif, false);
}

void ctrListaDecl_347::mensajeNif(const QString& nif)
{
    // The catalogue text carries ten dots where the NIF goes; a translation has to keep exactly
    // ten for the replacement to work.
    QString mensaje = texto(156);
    mensaje.replace(QStringLiteral(".........."), nif);
    General::MostrarMensaje(mensaje, texto(309), true);
}

void ctrListaDecl_347::cmdUD_Click()
{
    QTreeWidgetItem* fila = seleccionOPrimera(lsvOrg);
    if (!fila)
        return;
    const QString nif = fila->text(ColNif);
    // Checked before anything moves. A NIF that fails drops the whole choice and not just this
    // row, since the refill brings the declarants back to the source list. The refill also updates
    // widths and buttons, so returning here is enough.
    if (!nifValido(nif)) {
        mensajeNif(nif);
        lsvDes->clear();
        RellenarListaOrg();
        return;
    }
    copiarFila(fila, lsvDes);
    quitarFila(lsvOrg, fila);
    AjustarListaOrg();
    AjustarListaDes();
    PresentarBotonesListas();
    General::SeleccionarUltimo(lsvDes);
    if (lsvDes->selectedItem())
        lsvDes->scrollToItem(lsvDes->selectedItem());
}

void ctrListaDecl_347::cmdVD_Click()
{
    // Top to bottom, so that the chosen list keeps the order shown.
    while (QTreeWidgetItem* fila = lsvOrg->item(1)) {
        copiarFila(fila, lsvDes);
        // Copied out of the row now, because both the refill and quitarFila delete it.
        const QString nif = fila->text(ColNif);
        if (!nifValido(nif)) {
            mensajeNif(nif);
            lsvDes->clear();
            RellenarListaOrg();
            AjustarListaDes();
            // The refill has put rows back in the source list, so going on would start over with
            // its first row and reach the same NIF again.
            break;
        }
        // Each pass removes row 1, so item(1) finally gives null and the loop ends.
        quitarFila(lsvOrg, fila);
        AjustarListaOrg();
        AjustarListaDes();
    }
    PresentarBotonesListas();
    General::SeleccionarUltimo(lsvDes);
    if (lsvDes->itemCount() > 0 && lsvDes->selectedItem())
        lsvDes->scrollToItem(lsvDes->selectedItem());
}

void ctrListaDecl_347::cmdUI_Click()
{
    QTreeWidgetItem* fila = seleccionOPrimera(lsvDes);
    if (!fila)
        return;
    // The returned row becomes the selected one, so pressing > straight away sends it back.
    lsvOrg->selectItem(copiarFila(fila, lsvOrg));
    quitarFila(lsvDes, fila);
    AjustarListaOrg();
    AjustarListaDes();
    PresentarBotonesListas();
    if (lsvOrg->selectedItem())
        lsvOrg->scrollToItem(lsvOrg->selectedItem());
}

void ctrListaDecl_347::cmdVI_Click()
{
    while (QTreeWidgetItem* fila = lsvDes->item(1)) {
        // No NIF check on the way back: rows that remain in the chosen list passed it on the way
        // in.
        copiarFila(fila, lsvOrg);
        quitarFila(lsvDes, fila);
    }
    // Widths are set once after the loop, by the final counts, and the host gets one signal for
    // the whole move.
    AjustarListaOrg();
    AjustarListaDes();
    PresentarBotonesListas();
    General::SeleccionarUltimo(lsvOrg);
    if (lsvOrg->selectedItem())
        lsvOrg->scrollToItem(lsvOrg->selectedItem());
}

void ctrListaDecl_347::lblNumOrg_Click()
{
    // Sorts the rows as they are now; the next refill shows them again in the order of the buffer.
    // The selected row may have moved, so it is scrolled into view.
    lsvOrg->sortItems(ColNif, Qt::AscendingOrder);
    if (lsvOrg->selectedItem())
        lsvOrg->scrollToItem(lsvOrg->selectedItem());
}

void ctrListaDecl_347::lblNomOrg_Click()
{
    lsvOrg->sortItems(ColNombre, Qt::AscendingOrder);
    if (lsvOrg->selectedItem())
        lsvOrg->scrollToItem(lsvOrg->selectedItem());
}

// --- Year and currency ------------------------------------------------------

void ctrListaDecl_347::PresentarMoneda(const QString& moneda)
{
    // The run's year decides, so callers must store it before calling. A button that changes here
    // fires toggled, which refills the lists once the control has been shown.
    const std::int32_t anio = cImprGrabar::instancia().Ejercicio;
    if (blnSoloEuros) {
        optPesetas->setEnabled(false);
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // while pesetas is cleared and restored before euros is set.
        m_monedas->setExclusive(false);
        optPesetas->setChecked(false);
        m_monedas->setExclusive(true);
        optEuros->setChecked(true);
    } else if (tesmarn::EjercicioEnEuros(anio)) {
        optPesetas->setEnabled(false);
        optEuros->setChecked(true);
    } else {
        // For years before the euro an empty moneda keeps pesetas if it was already chosen; with
        // pesetas unchecked it selects euros.
        if (moneda == QLatin1String("P") || optPesetas->isChecked())
            optPesetas->setChecked(true);
        else
            optEuros->setChecked(true);
        optPesetas->setEnabled(true);
    }
}

void ctrListaDecl_347::optMoneda_Click()
{
    // Before the first show Inicializar does the fill itself, and a year below the first one
    // handled, such as the 0 of an empty box, has nothing to list.
    if (m_mostrado && ejercicioCaja() >= tesmarn::PrimerEjercicio)
        RellenarListaOrg();
}

void ctrListaDecl_347::picEjercicio_Click()
{
    // The pop-up opens just below the year box, although the button beside it was pressed.
    const QPoint sitio = txtEjercicio->mapToGlobal(QPoint(twipsToPixels(30), txtEjercicio->height()));
    const auto anchoCaja = std::int16_t(AnchoTwips(txtEjercicio));
    // A host that starts from euro years offers only those.
    const bool soloEuros = blnSoloEuros && intEjerMin >= 1;
    General::AbrirListaSeleccion(
        this, {QStringLiteral("Ejercicio"), QString(), anchoCaja, 250, 1500, txtEjercicio->text()}, sitio,
        [&](frmContenedorLista_347& emergente) {
            if (!soloEuros)
                return;
            ui::ListView* anios = emergente.lsvLista;
            // Goes from the last row to the first, because deleting a row shifts those after it.
            // item() counts from 1 and takeTopLevelItem from 0, hence i - 1. The key's first
            // character is skipped to read the year.
            for (int i = anios->itemCount(); i >= 1; --i)
                if (!tesmarn::EjercicioEnEuros(ui::ListView::key(anios->item(i)).mid(1).toInt()))
                    delete anios->takeTopLevelItem(i - 1);
            // With fewer than 9 years left after the deletion, the pop-up is resized to the
            // shorter list.
            if (anios->itemCount() < FilasSinBarra)
                emergente.RedimensionarLista(QStringLiteral("Ejercicio"), anchoCaja, 0, 1500, txtEjercicio->text());
        });
}

void ctrListaDecl_347::SelValorLista(ui::ListView* lsvLista)
{
    // The pop-up is shared by several kinds of list and the tag tells which one answered; others
    // are ignored, whatever their letter case.
    if (ui::tag(lsvLista).toUpper() != QLatin1String("EJERCICIO"))
        return;
    auto& run = cImprGrabar::instancia();
    if (QTreeWidgetItem* elegido = lsvLista->selectedItem()) {
        const std::int32_t anio = ui::ListView::key(elegido).mid(1).toInt();
        // Picking the year already shown changes nothing, so the declarants chosen so far are
        // kept.
        if (anio != run.Ejercicio) {
            run.Ejercicio = anio;
            txtEjercicio->setText(elegido->text(0).toUpper());
            // The offered file name ends in the year's last two digits: 2012 gives "/347_OP12.txt"
            // under RutaTelematica.
            cSelFichero::instancia().RutaPorDefecto = RutaTelematica + QStringLiteral("/347_OP")
                                                      + QString::number(anio).right(2) + QStringLiteral(".txt");
            RellenarListaOrg();
        }
    }
    // Comes after the new year is stored. If pesetas was chosen and the new year is in euros, the
    // button switches and optMoneda_Click fills the lists a second time, now for euros.
    PresentarMoneda(QString());
    frmContenedorLista_347::Descargar();
}

// --- Host protocol ----------------------------------------------------------

void ctrListaDecl_347::PresentarBotonesListas()
{
    // Inicializar fills the lists before the control is shown; its call ends here, and showEvent
    // makes the first one that enables buttons and signals the host.
    if (!m_mostrado)
        return;
    chkEstatal->setVisible(blnOfrecerEstatal);
    shpEstatal->setVisible(blnOfrecerEstatal);

    if (cImprGrabar::instancia().UnDte) {
        // With one declarant allowed, the buttons that move whole lists stay off.
        cmdVI->setEnabled(false);
        cmdVD->setEnabled(false);
        if (!cDeclarante::instancia().vBufferDeclarantes.isArray()) {
            cmdUD->setEnabled(false);
            cmdUI->setEnabled(false);
            return;
        }
        const int elegidos = lsvDes->itemCount();
        // RellenarListaOrg ends by calling this method again. That nested call finds the chosen
        // list empty, so it does not come back to this branch and the recursion stops there.
        if (elegidos > 1) {
            // Left from a collective choice: start again from a fresh fill,
            // which tells the host.
            RellenarListaOrg();
            cmdUD->setEnabled(true);
            cmdUI->setEnabled(false);
            return;
        }
        emit EleccionCambiada(elegidos, true);
        // Only one direction is open at a time: > with nothing chosen, < with one chosen, so a
        // second declarant cannot be added.
        cmdUD->setEnabled(elegidos == 0);
        cmdUI->setEnabled(elegidos == 1);
        return;
    }

    const bool hayDisponibles = lsvOrg->itemCount() > 0;
    cmdUD->setEnabled(hayDisponibles);
    cmdVD->setEnabled(hayDisponibles);
    const int elegidos = lsvDes->itemCount();
    // The second argument tells the host whether the run is limited to one declarant.
    emit EleccionCambiada(elegidos, false);
    cmdUI->setEnabled(elegidos > 0);
    cmdVI->setEnabled(elegidos > 0);
}

Variant ctrListaDecl_347::CargarDtes()
{
    auto& run = cImprGrabar::instancia();
    // Besides returning the keys, this writes year and currency into the run, so the host should
    // call it before starting the run.
    run.Ejercicio = ejercicioCaja();
    run.Moneda = m_moneda;
    const int elegidos = lsvDes->itemCount();
    // Three chosen rows give indexes 0 to 2. With none chosen the array still has slot 0, left
    // unset, so its bounds do not tell whether anything was chosen. Keys are stored as padded
    // text, such as "0007".
    Variant codigos = Variant::array(0, std::max(elegidos, 1) - 1);
    for (int i = 1; i <= elegidos; ++i)
        codigos.at(i - 1) = Variant(codigoFila(lsvDes->item(i)));
    return codigos;
}

std::int32_t ctrListaDecl_347::CargarDCion()
{
    const QTreeWidgetItem* fila = lsvDes->selectedItem();
    // Falls back to the first chosen row, and answers 0 when the list is empty.
    if (!fila)
        fila = lsvDes->item(1);
    if (!fila)
        return 0;
    // toInt drops the padding, so "0007" asks for declarant 7.
    return cDeclaracion::instancia().ObtenerDeclaracion(codigoFila(fila).toInt(), ejercicioCaja());
}

// --- Events -----------------------------------------------------------------

void ctrListaDecl_347::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Set before PresentarBotonesListas, which does nothing while it is false.
    m_mostrado = true;
    // Protegido wraps the work because Qt does not support exceptions leaving an event handler.
    General::Protegido(objectName(), QStringLiteral("UserControl_Show"), [this] {
        PresentarBotonesListas();
        // Each show starts with the box cleared and tells the host so, even if it was ticked
        // before the control was hidden.
        chkEstatal->setChecked(false);
        emit EstatalCambiado(false);
    });
}

bool ctrListaDecl_347::eventFilter(QObject* objeto, QEvent* evento)
{
    // Icon 5 marks the focused button and 4 the unfocused one. The event is not consumed, so the
    // button still handles its focus as usual.
    if (objeto == picEjercicio && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        picEjercicio->setIcon(ui::largeImages().image(evento->type() == QEvent::FocusIn ? 5 : 4));
    // Labels have no click signal, so the release of the mouse button stands for it; the event is
    // consumed here.
    if (evento->type() == QEvent::MouseButtonRelease && (objeto == lblNumOrg || objeto == lblNomOrg)) {
        General::Protegido(objectName(), objeto == lblNumOrg ? QStringLiteral("lblNumOrg_Click") : QStringLiteral("lblNomOrg_Click"),
                           [&] { objeto == lblNumOrg ? lblNumOrg_Click() : lblNomOrg_Click(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace ulmora
