/*
 * Moves a party between the shared cDeclarado record and the boxes of the screen. What the user
 * types stays in its box until the leave handler checks it, writes a changed value to the record
 * and sets Modificado; ticks go the same way on a click. Province, key and country end in one
 * Asignar method each, whether typed or picked from a list. Changes of key or cash flag go through
 * HabilitarImportes, which alters the record and the boxes together and ends in MostrarDeclarado.
 * That method repaints from the record, so a value must reach the record before any repaint or it
 * is overwritten.
 */
#include "parties/frmDeclarados_347.h"

#include "data/Ejercicios.h"
#include "kit/Conectar.h"
#include "kit/EntradaImporte.h"
#include "kit/FiltroTeclas.h"
#include "kit/GeneralConversion.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/ImagenSelector.h"
#include "kit/VentanaModal.h"
#include "kit/cGeneral.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmMsgBox_347.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"

#include "platform/ui/CajaNum.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Tag.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

// The party's boxes: showing the party, taking what the user types and
// ticks, the amounts, the code boxes checked against their lists, the pick
// lists and the residence tick.

namespace ulmora {

using T = cDeclarado::Texto;
using I = cDeclarado::Importe;

namespace {

// Fetched anew at each call instead of being held as a member, so the handlers here all change the
// same record.
cDeclarado& D()
{
    return cDeclarado::instancia();
}

std::int32_t Modo()
{
    return cDeclaracion::instancia().ModoDeclaracion;
}

std::int32_t Ejercicio()
{
    return cListaDeclaraciones::instancia().Ejercicio;
}

// The record field of an amount box; EjerImp has none (it is the year).
I CampoDe(CajaImporte caja)
{
    // The year box falls to the default and would be taken for the total amount, so callers must
    // deal with EjerImp before asking. MostrarDeclarado skips it and cnu_LostFocus returns early
    // for it.
    switch (caja) {
    case CajaImporte::ImpMet: return I::impmet;
    case CajaImporte::Importe: return I::importe;
    case CajaImporte::ImpInm: return I::impinm;
    case CajaImporte::ImpDev: return I::impanudevopecaj;
    case CajaImporte::ImpOpeT1: return I::impopeT1;
    case CajaImporte::ImpOpeT2: return I::impopeT2;
    case CajaImporte::ImpOpeT3: return I::impopeT3;
    case CajaImporte::ImpOpeT4: return I::impopeT4;
    case CajaImporte::ImpMobT1: return I::impmobT1;
    case CajaImporte::ImpMobT2: return I::impmobT2;
    case CajaImporte::ImpMobT3: return I::impmobT3;
    case CajaImporte::ImpMobT4: return I::impmobT4;
    default: return I::importe;
    }
}

// Pads a numeric country code to three digits, so "4" becomes "004". Text that is not a number,
// such as two letters or an empty string, comes back unchanged, which lets callers use it for both
// kinds of code.
QString FormatoPais(const QString& codigo)
{
    bool numero = false;
    const int n = codigo.trimmed().toInt(&numero);
    return numero ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : codigo;
}

// The control Tab reaches after `control` within its screen, or nullptr.
QWidget* SiguienteEnTab(QWidget* pantalla, QWidget* control)
{
    // The focus chain is a ring that runs through the whole window, so the walk ends when it comes
    // back to the start, and widgets outside the screen are passed over. Disabled boxes are
    // skipped too, so the answer depends on which amounts are open at that moment.
    for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (pantalla->isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

} // namespace

// Repaints the party's boxes from the record. It also writes to it: outside creating and editing,
// NoRes is worked out again here. The residence tick has to be set before the lease tick, whose
// enabled state depends on it.
void frmDeclarados_347::MostrarDeclarado()
{
    cDeclarado& d = D();
    cGeneral& general = cGeneral::instancia();
    const std::int32_t ejercicio = Ejercicio();
    // 1. Province and residence. A stored party is non-resident when it has
    // no province; while a party is created or edited the tick is the user's
    // alone (a party without a province yet is not thereby non-resident),
    // and the blank frame of an empty list shows no tick.
    const bool sinProvincia = d.provo() == 99 || d.provo() < 1;
    // A viewed party with province 99 or 0 and a nonzero codope gets "X"; with province 28, or
    // with codope 0, NoRes is emptied.
    if (Modo() != ModoDeclaradosEdicion && Modo() != ModoDeclaradosAlta)
        d.NoRes = sinProvincia && d.codope != 0 ? QStringLiteral("X") : QString();
    chkNoResidente->setChecked(d.NoRes == QLatin1String("X"));
    if (sinProvincia) {
        txtCodProv->clear();
        txtNomPro->clear();
    } else {
        // Province 8 is shown as "08", and the padded text is also what the name is looked up by.
        txtCodProv->setText(QStringLiteral("%1").arg(d.provo(), 2, 10, QLatin1Char('0')));
        txtNomPro->setText(general.ObtenerProvincia(txtCodProv->text()));
    }
    // 2. Country.
    const QString pais = d.texto(T::paiso).trimmed();
    // An empty code, "0" and "000" all mean that no country is held, so the box is left blank.
    if (!pais.isEmpty() && pais != QLatin1String("0") && pais != QLatin1String("000"))
        txtPais->setText(!tesmarn::PaisesNumericos(ejercicio) ? d.texto(T::paiso) : FormatoPais(d.texto(T::paiso)));
    else
        txtPais->clear();
    // 3.-5. EU VAT number, NIF, name, EU country. The EU VAT number's limit
    // follows the party's EU country; a longer stored number is shown whole.
    AsignarLongitudNifIntra();
    const QString nifIntra = d.texto(T::nifpaisintra);
    // QLineEdit cuts text that exceeds its limit, so the limit is raised before the text is set.
    // With a limit of 9 and a stored number of 12 characters it becomes 12.
    txtNifIntra->setMaxLength(std::max(txtNifIntra->maxLength(), int(nifIntra.size())));
    txtNifIntra->setText(nifIntra);
    txtPaisSiglas->setText(d.texto(T::siglaspaisintra));
    txtNif->setText(d.texto(T::nifo).trimmed());
    txtNombre->setText(d.texto(T::razon));
    const QString siglas = d.texto(T::siglaspaisintra);
    if (!siglas.isEmpty()) {
        txtPaisSiglas->setText(siglas);
        txtNombrePais->setText(general.ObtenerNombrePaisIntra(siglas, OffsetIdioma));
    } else {
        txtPaisSiglas->clear();
        txtNombrePais->clear();
    }
    // 6.-7. Amounts; zero shows as an empty box. While a party is edited, a
    // box whose text was refused keeps it for the user to mend, whatever
    // another box's leave handling shows meanwhile.
    const bool editando = EditaDeclarado(Modo());
    for (int i = 0; i < NumCajasImporte; ++i) {
        const auto caja = CajaImporte(i);
        if (caja == CajaImporte::EjerImp)
            continue;
        CajaNum* cnu = m_cajas[std::size_t(i)];
        std::int64_t tecleado = 0;
        // Only an enabled box can keep refused text. One that has just been closed takes the
        // record's value, which is why HabilitarImportes sets the enabled state before it calls
        // this method.
        if (editando && cnu->isEnabled()
            && General::LeerImporte(cnu->text(), cnu->signo(), &tecleado) != General::RechazoImporte::Ninguno)
            continue;
        cnu->setText(General::TextoCentesimas(d.centesimas(CampoDe(caja))));
    }
    cnuEjerImp->setText(d.ejerimp == 0 ? QString() : QString::number(d.ejerimp));
    // 8.-9. Flags.
    chkArrendamiento->setEnabled(!chkNoResidente->isChecked());
    chkArrendamiento->setChecked(d.texto(T::opearr) == QLatin1String("X"));
    chkRepresentante->setChecked(d.texto(T::claverep) == QLatin1String("R"));
    chkSeguro->setChecked(d.texto(T::opeseg) == QLatin1String("X"));
    chkOpeCaja->setChecked(d.texto(T::opeivacaja) == QLatin1String("X"));
    chkOpeInvSP->setChecked(d.texto(T::opeinvsujpas) == QLatin1String("X"));
    chkOpeReg->setChecked(d.texto(T::regposadu) == QLatin1String("X"));
    // 10. Key.
    txtClave->setText(d.texto(T::claveopo));
    txtClaveDes->setText(general.ObtenerDesClave(d.texto(T::claveopo)));
}

// ---------------------------------------------------------------------------
// Flags and amounts
// ---------------------------------------------------------------------------

void frmDeclarados_347::chk_Click(QCheckBox* casilla, T campo)
{
    // Outside an edit a tick must not reach the record. The residence tick then takes its own
    // path, in which campo is not used, because it changes a whole group of fields and controls.
    if (!blnEditando)
        return;
    cDeclarado& d = D();
    if (casilla == chkNoResidente) {
        const QString valor = chkNoResidente->isChecked() ? QStringLiteral("X") : QString();
        if (valor != d.NoRes) {
            d.Modificado = true;
            d.NoRes = valor;
        }
        AplicarNoResidente();
        return;
    }
    // "R" marks a representative, "X" every other flag.
    const QString marcado = campo == T::claverep ? QStringLiteral("R") : QStringLiteral("X");
    // The record is compared with the exact mark, so any other content counts as not ticked. A
    // call that finds box and record already agreeing changes nothing, which makes repeated calls
    // harmless.
    const bool enRegistro = d.texto(campo) == marcado;
    if (casilla->isChecked() != enRegistro) {
        d.Modificado = true;
        d.setTexto(campo, casilla->isChecked() ? marcado : QString());
        // Insurance and business-premises lease exclude each other.
        if (casilla == chkArrendamiento && d.texto(T::opearr) == marcado && chkSeguro->isChecked()) {
            // The box is cleared first and then handled as if the user had clicked it, so the
            // record follows. The nested call finds its own flag empty and does not clear the
            // other one in turn, so the recursion stops after one level.
            chkSeguro->setChecked(false);
            chk_Click(chkSeguro, T::opeseg);
        } else if (casilla == chkSeguro && d.texto(T::opeseg) == marcado && chkArrendamiento->isChecked()) {
            chkArrendamiento->setChecked(false);
            chk_Click(chkArrendamiento, T::opearr);
        }
        if (casilla == chkRepresentante || casilla == chkSeguro || casilla == chkArrendamiento || casilla == chkOpeCaja)
            HabilitarBotones();
    }
    // The cash flag is an input of the amounts plan, so the boxes are worked out again. This
    // stands outside the change test and runs even when the flag was already in the record.
    if (casilla == chkOpeCaja)
        HabilitarImportes();
}

// Takes an amount or the year when its box loses the focus. The box must be one of m_cajas,
// because its position there decides which record field is written.
void frmDeclarados_347::cnu_LostFocus(CajaNum* caja)
{
    cDeclarado& d = D();
    const auto indice = std::find(m_cajas.begin(), m_cajas.end(), caja) - m_cajas.begin();
    const auto cual = CajaImporte(indice);
    if (cual == CajaImporte::EjerImp) {
        std::int32_t anio = 0;
        if (!General::LeerEntero(caja->text(), &anio)) {
            // An unreadable year is replaced by the one held, with 0 shown as an empty box.
            caja->setText(d.ejerimp == 0 ? QString() : QString::number(d.ejerimp));
            // The message waits for the event loop, so it opens after the focus change that led
            // here has finished. Passing this as the context drops it if the screen is destroyed
            // first.
            QTimer::singleShot(0, this, [] { General::MostrarMensaje(Idioma::Texto(360), Idioma::Texto(292), true); });
            return;
        }
        if (anio != d.ejerimp) {
            d.Modificado = true;
            d.ejerimp = anio;
        }
        caja->setText(anio == 0 ? QString() : QString::number(anio));
        return;
    }
    const I campo = CampoDe(cual);
    std::int64_t centesimas = 0;
    // A text the box refuses is the program's key filter's to answer (it
    // keeps the text and says why); nothing is taken.
    if (General::LeerImporte(caja->text(), caja->signo(), &centesimas) != General::RechazoImporte::Ninguno)
        return;
    // Compared in whole hundredths, so retyping the same amount in another notation does not mark
    // the party as modified.
    if (centesimas != d.centesimas(campo)) {
        d.Modificado = true;
        d.setCentesimas(campo, centesimas);
    }
    // Writes the amount back in the program's own notation, with zero as an empty box.
    caja->setText(General::TextoCentesimas(centesimas));
    // The range tests need the four quarters of each group to be consecutive in CajaImporte. The
    // totals are summed again even if the quarter did not change.
    if ((cual >= CajaImporte::ImpOpeT1 && cual <= CajaImporte::ImpOpeT4)
        || (cual >= CajaImporte::ImpMobT1 && cual <= CajaImporte::ImpMobT4))
        SumarTrimestres();
}

// The record adds up its quarters first, then the buttons and boxes are brought into line with the
// result. The quarter just left must already be in the record, or the sum would use its old value
// and the repaint would put that back.
void frmDeclarados_347::SumarTrimestres()
{
    D().SumarTrimestres();
    HabilitarBotones();
    MostrarDeclarado();
}

// Decides which amount boxes are open from the year, the key, the cash flag and the declarant's
// EsH. It has to run after any change to the key or cash flag in the record, since it reads them
// there and not from the boxes.
void frmDeclarados_347::HabilitarImportes()
{
    cDeclarado& d = D();
    const PlanImportes plan = CalcularPlanImportes(Ejercicio(), d.texto(T::claveopo), d.texto(T::opeivacaja),
                                                   cDeclarante::instancia().EsH());
    // The record is adjusted before the boxes, so that the repaint at the end shows the amounts as
    // the plan leaves them.
    AplicarPlanImportes(d, plan);
    for (int i = 0; i < NumCajasImporte; ++i) {
        CajaNum* caja = m_cajas[std::size_t(i)];
        const bool abierta = plan.disponible[std::size_t(i)];
        caja->setEnabled(abierta);
        // A closed box also loses its focus policy, so neither Tab nor a click can land on it.
        caja->setFocusPolicy(abierta ? Qt::StrongFocus : Qt::NoFocus);
        Colorear(caja, abierta);
    }
    // The signs are set before the repaint because MostrarDeclarado reads each box's text under
    // its current sign when it decides whether to keep it.
    cnuImporte->setSigno(plan.signoImporte);
    // The plan may say nothing about this sign, and then the box keeps the one it has.
    if (plan.signoImpInm)
        cnuImpInm->setSigno(*plan.signoImpInm);
    if (plan.sumarTrimestres)
        HabilitarBotones();
    MostrarDeclarado();
}

// Sets the limit from the EU country in the record, so a new country must be stored before the
// call. A length of zero or less leaves the limit alone. It is not set below the text now in the
// box, which QLineEdit would otherwise cut.
void frmDeclarados_347::AsignarLongitudNifIntra()
{
    const int longitud = LongitudNifIntra(D().texto(T::siglaspaisintra));
    if (longitud > 0)
        txtNifIntra->setMaxLength(std::max(longitud, int(txtNifIntra->text().size())));
}

// ---------------------------------------------------------------------------
// Codes, pickers and residence
// ---------------------------------------------------------------------------

void frmDeclarados_347::txtCodProv_LostFocus()
{
    // Checks a typed province against its list. An empty text counts as 0, so emptying the box of
    // a party that has a province brings the old one back.
    cDeclarado& d = D();
    QString texto = txtCodProv->text();
    if (texto.size() == 1)
        texto.prepend(QLatin1Char('0'));
    const std::int32_t valor = texto.toInt();
    if (valor != d.provo()) {
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("PROVi"));
        // The list is searched by the two-digit text: "8" typed over province 28 is looked up as
        // "08", while the record is compared with and given the number 8.
        const QString nombre = texto.isEmpty() ? QString() : lista->ListValue(texto);
        if (!nombre.isEmpty()) {
            AsignarProvincia(valor, nombre);
        } else {
            // Unknown code: the previous province stays (none shows empty).
            const std::int32_t anterior = d.provo();
            txtCodProv->setText(anterior == 0 || anterior == 99
                                    ? QString()
                                    : QStringLiteral("%1").arg(anterior, 2, 10, QLatin1Char('0')));
            d.setProvo(anterior);
            HabilitarBotones();
            MoverFoco(txtNif, false);
        }
    } else if (txtCodProv->text() != texto) {
        txtCodProv->setText(texto);
    }
    General::ImagenSelector(picProvincia, false);
}

// Checks a typed key against its list. An unchanged key does nothing more than reset the picker's
// image. A known one goes to AsignarClave, the same path as a pick.
void frmDeclarados_347::txtClave_LostFocus()
{
    cDeclarado& d = D();
    const QString texto = General::TextoTecleado(txtClave->text());
    if (texto != d.texto(T::claveopo)) {
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("CLAVEDES"));
        const QString descripcion = texto.isEmpty() ? QString() : lista->ListValue(texto);
        if (!descripcion.isEmpty()) {
            AsignarClave(texto, descripcion);
        } else {
            // An unknown key gives way to the one held.
            txtClave->setText(d.texto(T::claveopo).trimmed());
            HabilitarBotones();
            // The amounts are worked out again for the key that was kept, before the focus moves,
            // because the next Tab stop depends on which boxes are open.
            HabilitarImportes();
            MoverFocoTrasClave();
        }
    }
    General::ImagenSelector(picClave, false);
}

// Checks a typed country against its list, as a number or as letters depending on the year. A code
// that is not found gives way to the one held, with a warning unless the box had simply been
// emptied.
void frmDeclarados_347::txtPais_LostFocus()
{
    cDeclarado& d = D();
    const bool numerico = tesmarn::PaisesNumericos(Ejercicio());
    const QString texto = numerico ? txtPais->text() : General::TextoTecleado(txtPais->text());
    if (texto != d.texto(T::paiso)) {
        d.Modificado = true;
        // Looked up as the list holds it: a number without leading zeros,
        // or the two letters.
        const QString codigo = numerico ? QString::number(texto.toInt()) : texto;
        auto* lista = frmContenedorLista_347::instancia();
        lista->InicializarLista(QStringLiteral("PAIS"));
        if (!texto.isEmpty() && !lista->ListValue(codigo).isEmpty()) {
            AsignarPais(codigo);
        } else {
            const QString anterior = d.texto(T::paiso).trimmed();
            txtPais->setText(anterior == QLatin1String("0") ? QString() : anterior);
            if (!texto.isEmpty())
                AvisarCodigoFueraDeLista(txtPais, texto);
            MoverFoco(txtNombre, false);
        }
        HabilitarBotones();
    }
    // The record holds numeric codes without leading zeros while the box shows three digits, so a
    // stored "4" is put back as "004" here, also after an old code has been restored.
    if (!txtPais->text().isEmpty() && numerico)
        txtPais->setText(FormatoPais(d.texto(T::paiso)));
    General::ImagenSelector(picPais, false);
}

// Takes a plain text box into the record. The cleaned text goes back into the box before the
// comparison, so box and record end up equal even when nothing is stored.
void frmDeclarados_347::txtTexto_LostFocus(QLineEdit* caja, T campo)
{
    // What typing could not have given (pasted lower case, control
    // characters) is made what the key filter gives.
    const QString texto = General::TextoTecleado(caja->text());
    if (texto != caja->text())
        caja->setText(texto);
    cDeclarado& d = D();
    if (texto != d.texto(campo)) {
        d.Modificado = true;
        d.setTexto(campo, texto);
        HabilitarBotones();
    }
}

// Enter in a code box opens its list. Any box other than province and key is treated as the
// country.
void frmDeclarados_347::CodigoConEnter(QLineEdit* caja)
{
    QToolButton* boton = caja == txtCodProv ? picProvincia : caja == txtClave ? picClave : picPais;
    General::ImagenSelector(boton, false);
    // The box's leave handling first, as leaving it by Tab would.
    if (caja == txtCodProv)
        txtCodProv_LostFocus();
    else if (caja == txtClave)
        txtClave_LostFocus();
    else
        txtPais_LostFocus();
    // Lets events already queued by the leave handling run before the list opens, so they do not
    // arrive on top of it.
    QCoreApplication::processEvents();
    AbrirLista(boton);
    caja->setFocus();
}

void frmDeclarados_347::AbrirLista(QToolButton* boton)
{
    // One row for each picker. The first text, put in upper case, is one of the tags that
    // SelValorLista tests, so a new list needs a row here and a branch there. The sizes are
    // narrowed to 16 bits below and must stay under 32768.
    struct Lista
    {
        QToolButton* boton;
        const char* etiqueta;
        const char* columna;
        int ancho;
        int extra;
        int alto;
    };
    const Lista listas[] = {
        {picProvincia, "Provi", "Provi", 1400, 250, 1500},
        {picClave, "ClaveDes", "ClaveDes", 9000, 0, 1050},
        {picPais, "Pais", "Pais", 4000, 250, 1050},
        {picPaisSiglas, "PAISINTRA", "PaisIntra", 1500, 250, 1050},
    };
    for (const Lista& l : listas) {
        if (l.boton != boton)
            continue;
        // The two countries are read from the record instead of the box, since the country box may
        // show "004" where the list knows the code as "4".
        QString actual;
        if (boton == picProvincia)
            actual = txtCodProv->text();
        else if (boton == picClave)
            actual = txtClave->text();
        else if (boton == picPais)
            actual = D().texto(T::paiso);
        else
            actual = D().texto(T::siglaspaisintra);
        // The list is placed at the lower left corner of its button, in screen coordinates.
        General::AbrirListaSeleccion(this,
                                     {QString::fromLatin1(l.etiqueta), QString::fromLatin1(l.columna),
                                      std::int16_t(l.ancho), std::int16_t(l.extra), std::int16_t(l.alto), actual},
                                     boton->mapToGlobal(QPoint(0, boton->height())));
        return;
    }
}

// A province, key or country chosen from its list or typed and found in
// the catalogue: both ways change the party alike and move on alike.

void frmDeclarados_347::AsignarProvincia(std::int32_t valor, const QString& nombre)
{
    // Choosing the province already held changes nothing in the party, but the focus still moves
    // on to the NIF.
    cDeclarado& d = D();
    if (valor != d.provo()) {
        d.setProvo(valor);
        txtNomPro->setText(nombre.toUpper());
        txtCodProv->setText(QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0')));
        d.Modificado = true;
        HabilitarBotones();
    }
    MoverFoco(txtNif, false);
}

// A new key is stored before HabilitarImportes runs, because the plan is worked out from the
// record's key. The same key chosen again still refreshes the amounts and moves on, without
// marking the party as modified.
void frmDeclarados_347::AsignarClave(const QString& codigo, const QString& descripcion)
{
    cDeclarado& d = D();
    if (codigo != d.texto(T::claveopo)) {
        d.setTexto(T::claveopo, codigo);
        txtClave->setText(codigo.toUpper());
        txtClaveDes->setText(descripcion.toUpper());
        d.Modificado = true;
        HabilitarBotones();
    }
    HabilitarImportes();
    MoverFocoTrasClave();
}

// The search starts at the picker button and not at the key box, since the button would otherwise
// be found as the next stop. If there is no other stop, the focus stays where it is.
void frmDeclarados_347::MoverFocoTrasClave()
{
    // On to the box after the key, as the amounts the key opens now stand.
    if (QWidget* siguiente = SiguienteEnTab(this, picClave))
        MoverFoco(siguiente, false);
}

// Takes an unpadded code, the form the record keeps, and pads it only for display. The EU fields
// are emptied only when the country really changes, so choosing the same one again keeps them.
void frmDeclarados_347::AsignarPais(const QString& codigo)
{
    cDeclarado& d = D();
    if (codigo != d.texto(T::paiso)) {
        d.setTexto(T::paiso, codigo);
        txtPais->setText(FormatoPais(codigo));
        // The EU country and its VAT number belonged to the other country.
        d.setTexto(T::nifpaisintra, QString());
        d.setTexto(T::siglaspaisintra, QString());
        txtNifIntra->clear();
        txtPaisSiglas->clear();
        txtNombrePais->clear();
        // It is enabled again when an EU country is picked in SelValorLista.
        txtPaisSiglas->setEnabled(false);
        d.Modificado = true;
        HabilitarBotones();
    }
    MoverFoco(txtNombre, false);
}

// Receives the row chosen in any of the pick lists and uses the list's tag to tell which one it
// was. The body runs inside Protegido, so its return statements only leave the lambda.
void frmDeclarados_347::SelValorLista(ui::ListView* lsvLista)
{
    General::Protegido(objectName(), QStringLiteral("SelValorLista"), [this, lsvLista] {
        // Falls back to the current row when none is selected; with neither, the party is left
        // untouched and the list stays open.
        QTreeWidgetItem* elegido = lsvLista->selectedItem() ? lsvLista->selectedItem() : lsvLista->currentItem();
        if (!elegido)
            return;
        cDeclarado& d = D();
        const QString etiqueta = ui::tag(lsvLista).toUpper();
        // The row's key carries one leading character before the code, so a key made of that
        // character and "28" gives "28". Code and name are read here, before a branch unloads the
        // list.
        const QString codigo = ui::ListView::key(elegido).mid(1);
        const QString nombre = elegido->text(0);
        if (etiqueta == QLatin1String("PROVI")) {
            AsignarProvincia(codigo.toInt(), nombre);
            frmContenedorLista_347::Descargar();
        } else if (etiqueta == QLatin1String("CLAVEDES")) {
            AsignarClave(codigo, nombre);
            frmContenedorLista_347::Descargar();
        } else if (etiqueta == QLatin1String("PAIS")) {
            AsignarPais(codigo);
            frmContenedorLista_347::Descargar();
        } else if (etiqueta == QLatin1String("PAISINTRA")) {
            // The new country goes into the record first, because AsignarLongitudNifIntra reads it
            // from there.
            d.setTexto(T::siglaspaisintra, codigo.toUpper());
            // The old EU VAT number belonged to the old country.
            d.setTexto(T::nifpaisintra, QString());
            txtNifIntra->clear();
            // 9 stands when the country gives no length of its own. The box has just been emptied,
            // so the old number cannot hold the limit up.
            txtNifIntra->setMaxLength(9);
            AsignarLongitudNifIntra();
            txtPaisSiglas->setEnabled(true);
            txtPaisSiglas->setText(codigo.toUpper());
            txtNombrePais->setText(nombre.toUpper());
            // The party's country stays: a non-resident's record needs it
            // beside the EU country.
            d.Modificado = true;
            HabilitarBotones();
            frmContenedorLista_347::Descargar();
            MoverFoco(txtNifIntra, false);
        }
    });
}

// Carries the residence tick through to the rest of the party. The record is changed first and the
// controls follow their own plan, which also depends on whether the year has the EU fields. In
// consultation mode neither is touched.
void frmDeclarados_347::AplicarNoResidente()
{
    if (Modo() == ModoDeclaradosConsulta)
        return;
    const bool noResidente = chkNoResidente->isChecked();
    D().AplicarResidencia(noResidente);
    AplicarPlan(cDeclarado::PlanResidencia(noResidente, tesmarn::TieneCamposIntracomunitarios(Ejercicio())));
}

} // namespace ulmora
