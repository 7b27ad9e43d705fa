/*
 * Moves one lease between the shared cArrendamiento instance and the boxes of the frame.
 * MostrarArrendamiento fills the boxes from the lease; the Copiar and Comprobar handlers bring
 * typed values back, comparing each box with the lease first so that an untouched one changes
 * nothing. Province, country and street type codes enter the lease only when the pick list knows
 * them. AbrirLista opens that list for a button, and the choice returns through SelValorLista,
 * which writes lease and boxes and leaves in m_trasLista the box that EnterEnCodigo then focuses.
 */
#include "leases/frmArrendamientos_347.h"

#include "data/Ejercicios.h"
#include "kit/BanderaAlzada.h"
#include "kit/Conectar.h"
#include "kit/EntradaImporte.h"
#include "kit/FiltroTeclas.h"
#include "kit/GeneralConversion.h"
#include "kit/ImagenSelector.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "state/cArrendamiento.h"
#include "state/cListaDeclaraciones.h"

#include "platform/ui/CajaNum.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

// The lease's boxes: showing the lease, taking what the user types, the
// code boxes checked against their lists, and the pick lists.

namespace ulmora {

namespace {

using C = cArrendamiento;

C& arr()
{
    return C::instancia();
}

QString dosCifras(std::int32_t valor)
{
    // Pads to two digits without cutting longer numbers: 8 gives "08", 28 gives "28".
    return QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0'));
}

// A code of the country catalogue as the box shows it: a number with at
// least three digits, anything else as it is.
QString codigoPais(const QString& codigo)
{
    std::int32_t numero = 0;
    const QString limpio = codigo.trimmed();
    // Only the number is read from the trimmed text: " 4 " gives "004", while a letter code, an
    // empty text or a negative number is returned untouched, blanks included.
    if (!limpio.isEmpty() && General::LeerEntero(limpio, &numero) && numero >= 0)
        return QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
    return codigo;
}

// A box's number as General.BC reads it: 0 for empty text or no number.
double numeroDe(const QString& valor)
{
    return General::BC(automation::Variant(valor));
}

} // namespace

// --- Showing a lease -----------------------------------------------------------------

void frmArrendamientos_347::MostrarArrendamiento()
{
    // Boxes written here, or disabled by the toggle, copy nothing back.
    General::BanderaAlzada rellenando(m_rellenando, m_rellenando);

    auto& a = arr();
    auto& general = cGeneral::instancia();
    // A NIF marks a resident lessee, the case in which the province has a meaning. The country
    // block further down runs later and may tick the check box again, so a lease holding both ends
    // up as non-resident. With neither, the check box stays as it was.
    if (!a.Texto(C::nifa).trimmed().isEmpty()) {
        txtCodProva->setText(dosCifras(a.prova));
        txtNomProva->setText(general.ObtenerProvincia(dosCifras(a.prova)));
        chkNoResidente->setChecked(false);
    } else {
        txtCodProva->clear();
        txtNomProva->clear();
    }
    // A province below 1 stands for none chosen, and the boxes stay empty instead of showing "00".
    if (a.provi < 1) {
        txtCodProvi->clear();
        txtNomProvi->clear();
    } else {
        txtCodProvi->setText(dosCifras(a.provi));
        txtNomProvi->setText(general.ObtenerProvincia(dosCifras(a.provi)));
    }
    const QString pais = a.Texto(C::paiso).trimmed();
    // Blank, "0" and "000" all count as no country, so none of them ticks the non-resident box.
    if (!pais.isEmpty() && pais != u"0" && pais != u"000") {
        // The declaration's year decides the form: years with numeric countries show three digits,
        // the others show the stored letters as they are.
        txtPais->setText(!tesmarn::PaisesNumericos(cListaDeclaraciones::instancia().Ejercicio) ? a.Texto(C::paiso)
                                                                            : codigoPais(a.Texto(C::paiso)));
        chkNoResidente->setChecked(true);
    } else {
        txtPais->clear();
    }
    txtNif->setText(a.Texto(C::nifa).trimmed());
    txtNombre->setText(a.Texto(C::razon));
    txtDomicilio->setText(a.Texto(C::domicilioa));
    txtMunicipio->setText(a.Texto(C::municipioa));
    txtPiso->setText(a.Texto(C::pisoa));
    txtPuerta->setText(a.Texto(C::puertaa));
    txtEscalera->setText(a.Texto(C::escaleraa));
    txtRefCat->setText(a.Texto(C::refcat));
    txtNumero->setText(a.numeroa < 1 ? QString() : QString::number(a.numeroa));
    // The lease holds only the code of the street type; its description is looked up each time it
    // is shown.
    if (!a.Texto(C::viaa).isEmpty()) {
        txtVia->setText(a.Texto(C::viaa));
        txtViaDes->setText(general.ObtenerVia(a.Texto(C::viaa)));
    } else {
        txtVia->clear();
        txtViaDes->clear();
    }
    cnuImporte->setText(General::TextoCentesimas(a.ImporteCentimos()));
}


// --- Field handlers ---------------------------------------------------------------

void frmArrendamientos_347::CopiarTexto(QLineEdit* c, int campo)
{
    // The header declares the field as a plain int, so callers must pass a value of
    // cArrendamiento's Campo enumeration.
    const auto cual = static_cast<C::Campo>(campo);
    if (c->text() == arr().Texto(cual))
        return;
    arr().Modificado = true;
    arr().AsignarTexto(cual, c->text());
    HabilitarBotones();
}

void frmArrendamientos_347::CopiarNumero()
{
    // Empty text reads as 0, so emptying the box over a stored 12 stores 0, which
    // MostrarArrendamiento shows as blank again. The conversion to integer drops any fraction.
    const double numero = numeroDe(txtNumero->text());
    if (numero == double(arr().numeroa))
        return;
    arr().Modificado = true;
    arr().numeroa = std::int32_t(numero);
    HabilitarBotones();
}

void frmArrendamientos_347::CopiarImporte()
{
    // The amount is read and compared in whole hundredths, which keeps the equality test exact,
    // with no rounding of doubles.
    std::int64_t centesimas = 0;
    // Not an amount ("-", ","), or a negative one where the year takes none:
    // the program's key filter answers it (it keeps the text and says why);
    // nothing is taken.
    if (General::LeerImporte(cnuImporte->text(), cnuImporte->signo(), &centesimas)
        != General::RechazoImporte::Ninguno)
        return;
    if (centesimas != arr().ImporteCentimos()) {
        arr().Modificado = true;
        arr().setImporteCentimos(centesimas);
    }
    // A zero amount is shown as an empty box; this comes after the lease has taken the value.
    if (centesimas == 0)
        cnuImporte->clear();
}

void frmArrendamientos_347::ComprobarProvincia(QLineEdit* c, bool arrendatario)
{
    QToolButton* pick = arrendatario ? picProvinciaa : picProvinciai;
    QLineEdit* nombre = arrendatario ? txtNomProva : txtNomProvi;
    // A reference into the shared lease, so the assignment further down writes the lessee's or the
    // premises' province directly.
    std::int32_t& provincia = arrendatario ? arr().prova : arr().provi;
    if (c->text().size() == 1)
        c->setText(QStringLiteral("0") + c->text());
    // Compared as numbers: "08" equals a stored 8, and an empty box equals a stored 0, so neither
    // case searches the list.
    if (numeroDe(c->text()) != double(provincia)) {
        auto* lista = frmContenedorLista_347::instancia();
        // ListValue searches whatever catalogue was loaded last, so the right one has to be loaded
        // first.
        lista->InicializarLista(arrendatario ? QStringLiteral("PROVA") : QStringLiteral("PROVI"));
        const QString encontrado = lista->ListValue(c->text());
        if (!encontrado.isEmpty()) {
            arr().Modificado = true;
            nombre->setText(encontrado);
        } else {
            // An unknown code gives way to the lease's own. If the lease holds 8 and the typed
            // code is not in the list, the box returns to "08" and the assignment below stores 8
            // again; the name box still matches and is left alone.
            c->setText(dosCifras(provincia));
        }
        provincia = std::int32_t(numeroDe(c->text()));
        HabilitarBotones();
        // The focus moves on after a refused code too, not just after an accepted one.
        MoverFoco(arrendatario ? static_cast<QWidget*>(txtNif) : static_cast<QWidget*>(txtVia), true);
    }
    General::ImagenSelector(pick, false);
}

void frmArrendamientos_347::ComprobarPais()
{
    auto& a = arr();
    const bool numerico = tesmarn::PaisesNumericos(cListaDeclaraciones::instancia().Ejercicio);
    // Looked up as the list holds it: a number without leading zeros, or
    // the two letters.
    const QString codigo = numerico ? QString::number(std::int64_t(numeroDe(txtPais->text())))
                                    : General::TextoTecleado(txtPais->text());
    // A lease without a country holds a blank, or "0" when stored by an
    // earlier release.
    const QString guardado = a.Texto(C::paiso).trimmed();
    // Numeric codes are compared by value, so "004" and "4" are the same country. Letter codes are
    // compared as text, with a stored "0" taken as empty to match an empty box.
    const bool cambia = numerico ? numeroDe(txtPais->text()) != numeroDe(guardado)
                                 : codigo != (guardado == QLatin1String("0") ? QString() : guardado);
    if (cambia) {
        a.Modificado = true;
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("PAIS"));
        // The code is stored in the list's form, such as "4", not in the padded form of the box;
        // the last step of the method pads it for display.
        if (!codigo.isEmpty() && !lista->ListValue(codigo).isEmpty()) {
            a.AsignarTexto(C::paiso, codigo);
            txtPais->setText(codigo);
        } else {
            // Kept before the box is overwritten, because the warning has to quote what was typed.
            const QString tecleado = General::TextoTecleado(txtPais->text()).trimmed();
            const QString actual = a.Texto(C::paiso).trimmed();
            // The digit test is needed because numeroDe reads a letter code as 0 too; without it a
            // stored letter country would be taken for none. The empty test must come first, since
            // front() needs a character.
            const bool sinPais = actual.isEmpty() || (actual.front().isDigit() && numeroDe(actual) == 0);
            txtPais->setText(sinPais ? QString() : a.Texto(C::paiso));
            // A box that was merely emptied gets its country back without a warning.
            if (!tecleado.isEmpty())
                AvisarCodigoFueraDeLista(txtPais, tecleado);
        }
        HabilitarBotones();
        MoverFoco(txtNombre, true);
    }
    // Written from the lease, not from the typed text, so an accepted "4" appears as "004". An
    // empty box stays empty.
    if (!txtPais->text().isEmpty())
        txtPais->setText(codigoPais(a.Texto(C::paiso)));
    General::ImagenSelector(picPais, false);
}

void frmArrendamientos_347::ComprobarVia()
{
    auto& a = arr();
    if (txtVia->text() != a.Texto(C::viaa)) {
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("SIGLAS"));
        const QString encontrado = lista->ListValue(txtVia->text());
        // The typed code and its description are taken together; a refused code restores the box,
        // and the description, still that of the stored code, needs no change.
        if (!encontrado.isEmpty()) {
            a.Modificado = true;
            txtViaDes->setText(encontrado);
            a.AsignarTexto(C::viaa, txtVia->text());
        } else {
            txtVia->setText(a.Texto(C::viaa));
        }
        MoverFoco(txtDomicilio, true);
        HabilitarBotones();
    }
    General::ImagenSelector(picVia, false);
}

// --- Pick lists ------------------------------------------------------------------------

void frmArrendamientos_347::AbrirLista(QToolButton* b)
{
    // Outside editing the list buttons do nothing, so a choice cannot alter a lease that is only
    // being consulted.
    if (!m_enEdicion)
        return;
    struct Lista
    {
        QToolButton* boton;
        const char* etiqueta;
        std::int16_t anchoColumna;
        std::int16_t alto;
    };
    // Each tag comes back in SelValorLista, which compares it in upper case. A new list needs a
    // row here and a branch there, or its choice is ignored.
    const Lista listas[] = {
        {picProvinciaa, "Prova", 1400, 1500},
        {picProvinciai, "Provi", 1400, 1500},
        {picVia, "Siglas", 2000, 1050},
        {picPais, "Pais", 4000, 1050},
    };
    for (const Lista& l : listas) {
        if (l.boton != b)
            continue;
        // The country is taken from the lease because its box shows "004" where the list holds
        // "4"; the other boxes show the code as the list has it.
        QString actual;
        if (b == picProvinciaa)
            actual = txtCodProva->text();
        else if (b == picProvinciai)
            actual = txtCodProvi->text();
        else if (b == picVia)
            actual = txtVia->text();
        else
            actual = arr().Texto(C::paiso);
        // The button's position is relative to the frame and the frame's to the screen, so both
        // are added before mapping to global coordinates. This holds while the button sits
        // directly in the frame.
        const QPoint sitio = mapToGlobal(QPoint(b->x() + fraDeclarado->x(),
                                                b->y() + fraDeclarado->y() + ui::twipsToPixels(950)));
        // The premises' province list is named as its box is, apart from
        // the lessee's.
        const auto nombrar = [this, b](frmContenedorLista_347& lista) {
            if (b != picProvinciai)
                return;
            const QString nombre = txtCodProvi->accessibleName();
            lista.setAccessibleName(nombre);
            lista.setWindowTitle(nombre);
            lista.lsvLista->setAccessibleName(nombre);
        };
        General::AbrirListaSeleccion(this, {QLatin1String(l.etiqueta), QString(), l.anchoColumna, 250, l.alto, actual},
                                     sitio, nombrar);
        return;
    }
}

void frmArrendamientos_347::EnterEnCodigo(QLineEdit* c, QToolButton* b)
{
    if (!m_enEdicion)
        return;
    General::ImagenSelector(b, false);
    // Enter first moves on, as every Enter does (the box's check runs), then
    // opens the list; the focus comes back to the box afterwards.
    b->setFocus(Qt::TabFocusReason);
    // Lets whatever the focus change has queued run now, so the box's check is finished before
    // AbrirLista reads the box and the lease.
    QCoreApplication::processEvents();
    // Cleared before the list opens, so a choice left from an earlier list is not mistaken for one
    // made now; still null afterwards means nothing was chosen.
    m_trasLista = nullptr;
    AbrirLista(b);
    // A choice moves on, as on the other screens; Esc comes back to the box.
    // Also once the closing list has given the focus back to where it was.
    QWidget* destino = m_trasLista && m_trasLista->isEnabled() ? m_trasLista : c;
    // A chosen target that is disabled cannot take the focus, so the code box gets it instead.
    destino->setFocus(Qt::OtherFocusReason);
    MoverFoco(destino, true);
}

void frmArrendamientos_347::SelValorLista(ui::ListView* lsvLista)
{
    General::Protegido(objectName(), QStringLiteral("SelValorLista"), [this, lsvLista] {
        // Enter on the highlighted row chooses it even before an arrow key selected it.
        const QTreeWidgetItem* elegido = nullptr;
        if (lsvLista)
            elegido = lsvLista->selectedItem() ? lsvLista->selectedItem() : lsvLista->currentItem();
        // A null list or one without a current row ends here, with the lease unchanged and the
        // list still open.
        if (!elegido)
            return;
        const QString etiqueta = ui::tag(lsvLista).toUpper();
        // Row keys carry one leading character before the code; mid(1) drops it, so a letter
        // followed by 28 gives "28".
        const QString codigo = ui::ListView::key(elegido).mid(1);
        const QString nombre = elegido->text(0).toUpper();
        auto& a = arr();
        QWidget* siguiente = nullptr;
        if (etiqueta == QLatin1String("PROVA") || etiqueta == QLatin1String("PROVI")) {
            const bool arrendatario = etiqueta == QLatin1String("PROVA");
            std::int32_t& provincia = arrendatario ? a.prova : a.provi;
            const std::int32_t numero = std::int32_t(numeroDe(codigo));
            // Choosing the province the lease already has does not mark it as modified, yet the
            // list still closes and the focus moves on. Lease and box are updated together, so the
            // check made when the box loses the focus finds them equal.
            if (numero != provincia) {
                provincia = numero;
                (arrendatario ? txtNomProva : txtNomProvi)->setText(nombre);
                (arrendatario ? txtCodProva : txtCodProvi)->setText(dosCifras(numero));
                a.Modificado = true;
                HabilitarBotones();
            }
            siguiente = arrendatario ? static_cast<QWidget*>(txtNif) : static_cast<QWidget*>(txtVia);
        } else if (etiqueta == QLatin1String("PAIS")) {
            if (codigo != a.Texto(C::paiso)) {
                a.AsignarTexto(C::paiso, codigo);
                // The lease keeps the list's code, and only the box gets the padded form, as in
                // ComprobarPais.
                txtPais->setText(codigoPais(codigo));
                a.Modificado = true;
                HabilitarBotones();
            }
            siguiente = txtNombre;
        } else if (etiqueta == QLatin1String("SIGLAS")) {
            if (codigo != a.Texto(C::viaa)) {
                a.AsignarTexto(C::viaa, codigo);
                txtVia->setText(codigo);
                txtViaDes->setText(nombre);
                a.Modificado = true;
                HabilitarBotones();
            }
            siguiente = txtDomicilio;
        } else {
            return;
        }
        // Comes after the code and name have been copied out, because the row belongs to the list
        // being unloaded. Neither elegido nor lsvLista may be used from here on.
        frmContenedorLista_347::Descargar();
        // Recorded even when the box is disabled; EnterEnCodigo tests that again before using it.
        m_trasLista = siguiente;
        if (siguiente->isEnabled())
            siguiente->setFocus(Qt::OtherFocusReason);
    });
}
} // namespace ulmora
