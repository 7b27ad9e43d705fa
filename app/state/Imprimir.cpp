/*
 * Prints form 347 from the run held in cImprGrabar, either as official sheets or as one small
 * label for the data medium. ImprimirDeclaraciones opens the print job and chooses the path. For
 * sheets, HojaDeclarante loads one declarant and its declaration into the shared cDeclarante and
 * cDeclaracion objects, and ImprimirHojaOficial then draws the sections from those objects, top to
 * bottom. The sections take no arguments: they read Persona, IndCol and Impreso from the run, so
 * these must be set first. The count of declared persons builds up in the run while the
 * declarants' sheets are printed, so a collective run prints the presenter's sheet last.
 */
#include "state/Imprimir.h"
#include "state/ImprimirPiezas.h"

#include "data/ColumnasTotales.h"
#include "data/Importes.h"
#include "kit/EstadoProgreso.h"
#include "kit/GeneralFechas.h"
#include "kit/MomentoDatos.h"
#include "state/ImprimirGeneral.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cPresentador.h"

#include "platform/printer/Printer.h"

namespace ulmora::Imprimir {

using automation::Variant;
using namespace ImprimirGeneral;

namespace {

const QString Times = QStringLiteral("Times New Roman");

// Module state: the next sheet is the presenter's.
bool hojaPresentador = false;

// A leader of n dots after one space, which runs from a label towards its box. The count is tuned
// by hand to the font in force at the call, so a change of font or size needs new counts.
QString puntos(int n)
{
    return QLatin1Char(' ') + QString(n, QLatin1Char('.'));
}

// The presentation date of the copies in both layouts, whatever the
// language in force: "2018/01/15ean /// 15/01/2018".
QString lineaFecha()
{
    // The date comes back as one yyyymmdd number, or 0 when there is none to read. Division and
    // remainder take it apart: 20180115 gives 20180115 / 10000 = 2018, 201801 % 100 = 1 and
    // 20180115 % 100 = 15.
    const std::int32_t n = General::FechaANumero(cImprGrabar::instancia().FechaPresentacion, 0);
    // Without a date the line keeps its shape with blanks, to be filled in by hand.
    if (n < 1)
        return QStringLiteral("____/__/__ /// __/__/____");
    const int anio = n / 10000, mes = n / 100 % 100, dia = n % 100;
    const auto dos = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // The year is an integer with padding and needs its own arg call, while the two-text arg fills
    // the two lowest markers left. Here the year goes first and takes %1; in the second half day
    // and month go first, which leaves %3 for the year.
    return QStringLiteral("%1/%2/%3").arg(anio, 4, 10, QLatin1Char('0')).arg(dos(mes), dos(dia))
           + General::SufijoDia(std::int16_t(dia)) + QStringLiteral(" /// ")
           + QStringLiteral("%1/%2/%3").arg(dos(dia), dos(mes)).arg(anio, 4, 10, QLatin1Char('0'));
}

// --- Official form ------------------------------------------------------------

void ImprimirCabecera()
{
    // The heading is one box split by two vertical lines at 61.4 and 175.24: administration on the
    // left, title in the middle, form number on the right. The titles are centred in a width of
    // 113.64 from the first line, so moving a line means changing that width too.
    auto& s = Superficie();
    Grosor(9);
    Caja(1.21f, 0, 196.63f, 25.07f);
    s.paintPicture(Logo(), 2, 0.17);
    fuente(Arial, 8, true, false);
    s.foreColor = 0;
    ImprimirEtiqueta(21, 3.12f, QStringLiteral("Arbendiako Foru Aldundia"));
    ImprimirEtiqueta(21, 6.83f, QStringLiteral("Diputación Foral de Arbendia"));
    // The department's name comes as a pair of lines, printed one under the other; the media label
    // uses the same pair.
    const auto [primero, segundo] = NombresDepartamento();
    fuente(Arial, 7, false, false);
    ImprimirEtiqueta(3.26f, 17.41f, primero);
    ImprimirEtiqueta(3.26f, 21.91f, segundo);
    Grosor(1);
    DibujarLinea(61.4f, 0, 61.4f, 25.07f);
    Tamano(12);
    ImprimirTextoCentradoAncho(61.4f, 3.8f, 113.64f, QStringLiteral("Hirugarrenekin egindako eragiketen urteko aitorpena"));
    ImprimirTextoCentradoAncho(61.4f, 8.6f, 113.64f, QStringLiteral("Declaración anual de operaciones con terceras personas"));
    Tamano(9);
    ImprimirTextoCentradoAncho(61.4f, 16.62f, 113.64f,
                               QStringLiteral("Urtarrilaren 20ko 5/2009 Foru Aginduak onartutako eredua"));
    ImprimirTextoCentradoAncho(61.4f, 20, 113.64f,
                               QStringLiteral("Modelo aprobado por Orden Foral 5/2009, de 20 de enero"));
    DibujarLinea(175.24f, 0, 175.24f, 25.07f);
    Tamano(30);
    ImprimirEtiqueta(177.63f, 7, QStringLiteral("347"));
    // The font is left bold at size 9. This does no harm because each later section sets its own
    // font before its first text.
    Negrita(true);
    Tamano(9);
}

// Name and tax number of whoever the sheet belongs to. Persona decides between presenter and
// declarant, so ImprimirHojaOficial must have set it, and the matching object must already hold
// its data.
void ImprimirIdentificacion()
{
    const bool presentador = cImprGrabar::instancia().Persona == 1;
    const QString nif = presentador ? cPresentador::instancia().NIF : cDeclarante::instancia().NIF;
    const QString nombre = presentador ? cPresentador::instancia().nombre : cDeclarante::instancia().nombre;
    Grosor(9);
    Caja(1.21f, 26.22f, 196.63f, 69);
    Superficie().foreColor = 0;
    fuente(Arial, 9, true, true);
    ImprimirEtiqueta(5, 28, QStringLiteral("Identifikazioa / Identificación"));
    fuente(Times, 7, false, true);
    ImprimirEtiqueta(168, 27.68f, QStringLiteral("IFZ/NA / N.I.F/D.N.I."));
    ImprimirEtiqueta(5, 36, QStringLiteral("Izen-abizenak edo Enpresaren izena / Apellidos y Nombre o Razón Social"));
    fuente(Arial, 8, true, true);
    ImprimirTextoCentradoAncho(171, 30.68f, 15, nif);
    ImprimirEtiqueta(5, 40, nombre);
    Negrita(false);
}

// Year, medium and kind of presentation. The choices are printed in full on every sheet and an X
// marks the ones that apply.
void ImprimirEjercicioTipo()
{
    const auto& run = cImprGrabar::instancia();
    Grosor(9);
    Caja(1.21f, 70.15f, 196.63f, 96);
    fuente(Arial, 9, true, true);
    ImprimirEtiqueta(5, 72, QStringLiteral("Ekitaldia eta aurkezpen mota / Ejercicio y tipo de presentación"));
    fuente(Times, 7, false, true);
    ImprimirEtiqueta(132, 76, QStringLiteral("Ekitaldia / Ejercicio ............."));
    ImprimirEtiqueta(5, 86.5f, QStringLiteral("Inprimakia / Impreso ....."));
    ImprimirEtiqueta(60, 86.5f, QStringLiteral("Euskarria / Soporte ....."));
    fuente(Times, 28, false, false);
    // The brace that joins the two choices is a plain character in a large font, so its height
    // follows the font size. The same is done at size 20 for presenter and declarant, and at size
    // 40 in the collective section.
    ImprimirTexto(97, 81, QStringLiteral("{"));
    fuente(Times, 7, false, true);
    ImprimirEtiqueta(103, 84, QStringLiteral("Banakakoa / Individual") + QString(10, QLatin1Char(' ')) + QString(45, QLatin1Char('.')));
    ImprimirEtiqueta(103, 90, QStringLiteral("Taldekakoa / Colectivo"));
    fuente(Times, 20, false, false);
    ImprimirTexto(128, 86, QStringLiteral("{"));
    fuente(Times, 7, false, true);
    ImprimirEtiqueta(132, 88, QStringLiteral("Aurkezlea / Presentador ......."));
    ImprimirEtiqueta(132, 92, QStringLiteral("Aitortzailea / Declarante ......"));
    fuente(Times, 8, true, false);
    ImprimirEtiqueta(165, 76, QString::number(run.Ejercicio));
    // This X has a fixed place, beside the "Soporte" label and not beside "Impreso".
    ImprimirEtiqueta(85, 86.5f, QStringLiteral("X"));
    // The height of the second X matches the label on its line: 84 for an individual run, 92 for a
    // declarant's sheet in a collective run, 88 for the presenter's sheet. Persona only matters
    // when IndCol is not 0.
    const float y = run.IndCol == 0 ? 84.0f : (run.Persona == 0 ? 92.0f : 88.0f);
    ImprimirEtiqueta(165, y, QStringLiteral("X"));
    Negrita(false);
}

// The printed wording of one summary row: two lines in Basque, set in italics, then two in
// Spanish.
struct FilaResumen
{
    // Kept as UTF-8 bytes and turned into QString with fromUtf8 when drawn, so the accented
    // letters depend on the source staying in UTF-8.
    const char* lineas[4];
    int puntos; // leader after the fourth line; 0 for none
};

// The order is that of the operation keys A to E, since ImprimirResumen reaches a row by the key's
// distance from 'A'. Reordering the rows would put the amounts beside the wrong text.
const FilaResumen FilasResumen[5] = {
    {{"Erosketak: 3.005,06 eurotik gora erositako ondasun eta zerbitzuak. Barruko orrietan",
      "edo disketean zerrendatutakoak, guztira",
      "Compras: adquisiciones de bienes y servicios superiores a 3.005,06 euros. Totales",
      "relacionados en hojas interiores o soporte"},
     67},
    {{"Salmentak: 3.005,06 eurotik gora egindako ondasun entregak eta zerbitzu prestazioak.",
      "Barruko orrietan edo disketean zerrendatutakoak, guztira",
      "Ventas: entregas de bienes y prestaciones de servicios superiores a 3.005,06 euros.",
      "Totales relacionados en hojas interiores o soporte"},
     59},
    {{"300,51 eurotik gora egindako ordainketa bitartekatuak. Barruko orrietan edo disketean",
      "zerrendatutakoak, guztira",
      "Pagos por mediación superiores a 300,51 euros. Totales relacionados en hojas interiores",
      "o soporte"},
     123},
    {{"Erosketak: Entitate Publikoek, jarduera edo profesional oroz kanpo, 3.005,06 eurotik gora",
      "egindako erosketak. Barruko orrietan edo disketean zerrendatutakoak, guztira",
      "Compras: adquisiciones efectuadas al margen de cualquier actividad empresarial o profesional por",
      "Entidades Públicas, superiores a 3.005,06 euros. Totales relacionados en hojas interiores o soporte."},
     0},
    {{"Herri Administrazioek 3.005,06 eurotik gora emandako subentzio, sorospen eta",
      "laguntzak. Barruko orrietan edo disketean zerrendatutakoak, guztira",
      "Subvenciones, auxilios y ayudas satisfechas por las Administraciones Públicas, superiores a",
      "3.005,06 euros. Totales relacionados en hojas interiores o soporte"},
     36},
};

// Top of summary row k, counted from 1, with 14 units between rows: row 1 starts at 109, row 3 at
// 137 and row 5 at 165. The fourth line of row 5 then falls at 174, still inside the frame that
// ends at 180.
float topeFila(int k)
{
    return float(109 + 14 * (k - 1));
}

// Draws the summary table and, on a declarant's sheet, its figures. It also adds the counts it
// prints to the run's NoTotalDeclArren, so drawing the same sheet twice within a collective run
// would count its persons twice.
void ImprimirResumen()
{
    auto& run = cImprGrabar::instancia();
    Grosor(9);
    Caja(1.21f, 97.15f, 196.63f, 180);
    fuente(Arial, 9, true, true);
    ImprimirEtiqueta(5, 99, QStringLiteral("Aitorpenaren laburpena / Resumen declaración"));
    fuente(Times, 7, false, true);
    ImprimirEtiqueta(100, 101, QStringLiteral("Zerrendatutako pertsona eta"));
    ImprimirEtiqueta(102, 104, QStringLiteral("entitate kopurua guztira"));
    Cursiva(false);
    ImprimirEtiqueta(100, 107, QStringLiteral("Número total de personas y"));
    ImprimirEtiqueta(102, 110, QStringLiteral("entidades relacionadas"));
    Cursiva(true);
    ImprimirEtiqueta(148, 105, QStringLiteral("Zerrendatutako eragiketen zenbatekoa guztira"));
    Cursiva(false);
    ImprimirEtiqueta(151, 108, QStringLiteral("Importe total de operaciones relacionadas"));

    // Wording and numbered boxes are drawn for all five rows, whether or not the declaration has
    // figures for them.
    for (int k = 1; k <= 5; ++k) {
        const FilaResumen& fila = FilasResumen[k - 1];
        const float t = topeFila(k);
        fuente(Times, 6, false, true);
        ImprimirEtiqueta(5, t, QString::fromUtf8(fila.lineas[0]));
        ImprimirEtiqueta(5, t + 3, QString::fromUtf8(fila.lineas[1]));
        Cursiva(false);
        ImprimirEtiqueta(5, t + 6, QString::fromUtf8(fila.lineas[2]));
        ImprimirEtiqueta(5, t + 9, QString::fromUtf8(fila.lineas[3]) + (fila.puntos ? puntos(fila.puntos) : QString()));
        fuente(Times, 8, false, false);
        DibujarCajaGris(92, t + 6, 97, t + 10);
        // Each row owns two box numbers, odd for the count and even for the amount: row 1 has 01
        // and 02, row 3 has 05 and 06, row 5 has 09 and 10. The collective section carries on with
        // 11 and 12.
        ImprimirTextoCentrado(92, t + 6, 5, 5, QStringLiteral("%1").arg(2 * k - 1, 2, 10, QLatin1Char('0')));
        DibujarCajaGris(140, t + 6, 145, t + 10);
        ImprimirTextoCentrado(140, t + 6, 5, 5, QStringLiteral("%1").arg(2 * k, 2, 10, QLatin1Char('0')));
    }

    // The presenter's sheet shows the table without figures, and a declaration without totals
    // holds no array. Leaving here on the presenter's sheet also keeps the last declarant's
    // totals, still loaded, from being printed and counted again.
    const Variant& totales = cDeclaracion::instancia().BufferTotalDeclarados;
    if (run.Persona != 0 || !totales.isArray())
        return;
    fuente(Arial, 8, true, false);
    // Amounts are printed in euros: a run whose currency is not "E" is divided by the peseta rate.
    // The later division by 100 is there because sums are held in hundredths, so 123456 in a euro
    // run prints as 1234.56.
    const double factor = run.Moneda != QLatin1String("E") ? tesmarn::kPesetasPorEuro : 1.0;
    // Column positions are looked up by name at compile time, so they follow the column list if
    // its order changes.
    constexpr int Clave = tesmarn::PosicionEn(tesmarn::kTotalesPorClave, "claveopo");
    constexpr int Importe = tesmarn::PosicionEn(tesmarn::kTotalesPorClave, "importe");
    constexpr int Cuenta = tesmarn::PosicionEn(tesmarn::kTotalesPorClave, "cuenta");
    // The first index of the table is the column and the second the row, hence ubound(2); rows
    // count from 1.
    for (int r = 1; r <= totales.ubound(2); ++r) {
        const QString clave = texto(totales.at(Clave, r)).toUpper();
        // Rows whose key is not a single letter from A to E have no place on the form. They are
        // neither printed nor added to the run's count.
        if (clave.size() != 1 || clave[0] < QLatin1Char('A') || clave[0] > QLatin1Char('E'))
            continue;
        // Key "C" gives k = 3, so its figures go on the row that starts at 137. A lower-case key
        // lands on the same row, as it was raised to upper case above.
        const int k = clave[0].unicode() - 'A' + 1;
        const float t = topeFila(k);
        const double cuenta = numero(totales.at(Cuenta, r));
        ImprimirTextoDerecha(120, t + 7, FormatoCuenta(cuenta));
        ImprimirTextoDerecha(180, t + 7, FormatoImporte(numero(totales.at(Importe, r)) / factor / 100.0));
        // Running total for box 12 of the presenter's sheet. HojaDeclarante adds the count from
        // ObtenerTotalArrendamientos, which has no row in this table.
        run.NoTotalDeclArren += std::int32_t(cuenta);
    }
}

// The section for collective presenters. Its labels appear on every sheet, but the figures only on
// the presenter's, which must come after all the declarants' sheets for box 12 to be complete.
void ImprimirPresentacionColectiva()
{
    const auto& run = cImprGrabar::instancia();
    Grosor(9);
    Caja(1.21f, 181.15f, 196.63f, 210);
    fuente(Arial, 9, true, true);
    ImprimirEtiqueta(5, 183, QStringLiteral("Taldekako aurkezpena / Presentación colectiva"));
    fuente(Times, 7, false, true);
    ImprimirEtiqueta(5, 193, QStringLiteral("Disketean sartutako datuen laburpena"));
    Tamano(6);
    ImprimirEtiqueta(5, 196, QStringLiteral("(taldekako aitorpenen aurkezleentzat soilik)"));
    fuente(Times, 7, false, false);
    ImprimirEtiqueta(5, 200, QStringLiteral("Resumen de datos incluidos en el soporte"));
    Tamano(6);
    ImprimirEtiqueta(5, 203, QStringLiteral("(sólo para presentadores colectivos)"));
    Tamano(40);
    ImprimirTexto(50, 189, QStringLiteral("{"));
    fuente(Times, 7, false, true);
    ImprimirEtiqueta(60, 192, QStringLiteral("Aitortzaile kopurua guztia"));
    ImprimirEtiqueta(60, 195, QStringLiteral("Número total de declarantes") + puntos(31));
    DibujarCajaGris(110, 192, 115, 196);
    ImprimirTextoCentrado(110, 192, 5, 5, QStringLiteral("11"));
    ImprimirEtiqueta(60, 200, QStringLiteral("Aitortuen kopurua guztira"));
    ImprimirEtiqueta(60, 203, QStringLiteral("Número total de declarados") + puntos(32));
    DibujarCajaGris(110, 200, 115, 204);
    ImprimirTextoCentrado(110, 200, 5, 5, QStringLiteral("12"));
    if (run.Persona == 1) {
        fuente(Arial, 8, true, true);
        // The list of declarants starts at 0, so an upper bound of 4 means 5 declarants. When the
        // run holds no list, 0 is printed.
        const int declarantes = run.vBufferDeclarantes.isArray() ? run.vBufferDeclarantes.ubound() + 1 : 0;
        ImprimirTextoDerecha(140, 193, FormatoCuenta(declarantes));
        ImprimirTextoDerecha(140, 201, FormatoCuenta(run.NoTotalDeclArren));
    }
    Negrita(false);
}

// Date and signature block, and below its frame the line that says whom the copy is for.
void ImprimirFechaFirma()
{
    Grosor(9);
    Caja(1.21f, 211.15f, 196.63f, 265);
    fuente(Arial, 9, true, true);
    ImprimirEtiqueta(5, 213, QStringLiteral("Data eta sinadura / Fecha y firma"));
    fuente(Times, 7, false, true);
    ImprimirEtiqueta(5, 218, QStringLiteral("Data / Fecha"));
    fuente(Arial, 8, true, true);
    ImprimirEtiqueta(5, 222, lineaFecha());
    fuente(Times, 7, false, true);
    ImprimirEtiqueta(5, 228, QStringLiteral("Aitortzailea edo bere ordezkaria / El declarante o su representante"));
    ImprimirEtiqueta(135, 228, QStringLiteral("Aurkezlea edo bere ordezkaria (taldekako aurkezpenean)"));
    Cursiva(false);
    ImprimirEtiqueta(131, 232, QStringLiteral("El presentador o su representante (En presentación colectiva)"));
    Cursiva(true);
    ImprimirEtiqueta(20, 234, QStringLiteral("Sinadura / "));
    ImprimirEtiqueta(20, 238, QStringLiteral("Firma"));
    ImprimirEtiqueta(5, 255, QStringLiteral("Izen-abizenak / Fdo:") + puntos(253));
    ImprimirEtiqueta(5, 259, QStringLiteral("Kargua edo lanbidea / Cargo o empleo") + puntos(224));
    fuente(Arial, 8, true, true);
    QString ejemplar;
    // Impreso 0 never gets this far, because ImprimirDeclaraciones prints the label for it. Any
    // value other than 1 to 3 leaves the line empty.
    switch (cImprGrabar::instancia().Impreso) {
    case 1: ejemplar = QStringLiteral("ZIRRIBORROA / BORRADOR"); break;
    case 2: ejemplar = QStringLiteral("AITORTZAILEAREN ALEA / EJEMPLAR PARA EL INTERESADO"); break;
    case 3: ejemplar = QStringLiteral("ADMINISTRAZIOARENTZAKO ALEA / EJEMPLAR PARA LA ADMINISTRACION"); break;
    default: break;
    }
    ImprimirTextoCentradoAncho(1.21f, 270, 196.63f, ejemplar);
    Negrita(false);
}

// Draws one complete sheet for the presenter or for the declarant now loaded, as hojaPresentador
// says. The caller must have loaded the data, since nothing is fetched here.
void ImprimirHojaOficial()
{
    auto& s = Superficie();
    // Taken before the settings below are changed, so that Restaurar can put back the state found
    // on entry.
    const EstadoGuardado guardado;
    s.drawStyle = 0;
    // The fixed coordinates in all the sections are written for this scale mode, so it has to be
    // set before the first of them draws.
    s.scaleMode = 6;
    // The sections choose their data and figures by Persona, so it is set ahead of them all.
    cImprGrabar::instancia().Persona = hojaPresentador ? 1 : 0;
    ImprimirCabecera();
    ImprimirIdentificacion();
    ImprimirEjercicioTipo();
    ImprimirResumen();
    ImprimirPresentacionColectiva();
    ImprimirFechaFirma();
    // The flag serves for one sheet only; left set, the first declarant's sheet of the next run
    // would be printed as a presenter's.
    hojaPresentador = false;
    guardado.Restaurar(true);
    s.endDoc();
}

// One declarant's sheet; true when the user asked to stop.
bool HojaDeclarante(int i)
{
    auto& run = cImprGrabar::instancia();
    auto& declarante = cDeclarante::instancia();
    auto& declaracion = cDeclaracion::instancia();
    // The order matters: the declarant's CODDEC, known once it is loaded, finds the declaration
    // for the year, and only then are that declaration's totals read. ImprimirHojaOficial comes
    // last because the sections print what these calls left in the shared objects.
    declarante.CargarDeclarante(run.vBufferDeclarantes.at(i).toLong());
    run.CodDecla = declaracion.ObtenerDeclaracion(declarante.CODDEC, run.Ejercicio);
    declaracion.ObtenerTotalDeclarados();
    const std::int32_t arrendamientos = declaracion.ObtenerTotalArrendamientos();
    // This count joins the one that ImprimirResumen adds. With 5 persons in the summary rows and 2
    // here, the declarant adds 7 to box 12.
    run.NoTotalDeclArren += arrendamientos;
    ImprimirHojaOficial();
    // Progress moves by the records the sheet covers, so a large declarant advances it further
    // than a small one. A request to stop is seen only after the sheet has been printed in full.
    return General::AvanzarProgreso(double(declaracion.NoTotalDeclarados) + arrendamientos);
}

// --- Media label ---------------------------------------------------------------

void ImprimirEtiquetaSoporte()
{
    // Gathers the holder's data into plain texts first, so that the drawing below is the same for
    // a presenter and for a declarant.
    const auto& run = cImprGrabar::instancia();
    QString nif, nombre, contacto, telefono, siglas, domicilio, numeroCasa, municipio, letra, escalera, piso, mano;
    std::int32_t postal = 0;
    // A number of 0 stands for no data and prints as nothing.
    const auto cb = [](std::int32_t v) { return v == 0 ? QString() : QString::number(v); };
    // A collective run is labelled with the presenter's data, and any other run with its first
    // declarant's.
    if (run.IndCol == 1) {
        const auto& p = cPresentador::instancia();
        nif = p.NIF;
        nombre = p.nombre;
        contacto = p.NombreP;
        telefono = cb(p.PrefijoP) + p.TelefonoP;
        siglas = p.Siglas;
        domicilio = p.Domicilio;
        numeroCasa = cb(p.Numero);
        municipio = p.Municipio;
        postal = p.CPost;
        letra = p.Letra;
        escalera = p.Escal;
        piso = p.Piso;
        mano = p.Mano;
    } else {
        auto& d = cDeclarante::instancia();
        // The label path does not go through HojaDeclarante, so the declarant has to be loaded
        // here before its fields are read.
        d.CargarDeclarante(run.vBufferDeclarantes.at(run.vBufferDeclarantes.lbound()).toLong());
        nif = d.NIF;
        nombre = d.nombre;
        contacto = d.NombrePd;
        telefono = QString::number(d.PrefijoPd) + d.TelefonoPd;
        siglas = d.Siglas;
        domicilio = d.Domicilio;
        numeroCasa = cb(d.Numero);
        municipio = d.Municipio;
        postal = d.CPost;
        letra = d.Letra;
        escalera = d.Escal;
        piso = d.Piso;
        mano = d.Mano;
    }
    // The separators stay when a part is empty, so a house number 5 with only floor 2 and hand A
    // reads "5   2 A". The text is centred as a whole and shrinks to fit if it is long.
    const QString direccion = siglas + QLatin1Char(' ') + domicilio.trimmed() + QStringLiteral(", ") + numeroCasa.trimmed()
                              + QLatin1Char(' ') + letra.trimmed() + QLatin1Char(' ') + escalera.trimmed()
                              + QLatin1Char(' ') + piso.trimmed() + QLatin1Char(' ') + mano.trimmed();
    // Padded to five digits because the number loses a leading zero: 1001 prints as "01001".
    const QString lineaPostal = QStringLiteral("%1").arg(postal, 5, 10, QLatin1Char('0')) + QStringLiteral("  ") + municipio.trimmed();
    // Groups of three; a seven-digit number after a three-digit prefix keeps
    // its last digit in the last group.
    const QString lineaTelefono = telefono.mid(0, 3) + QLatin1Char(' ') + telefono.mid(3, 3) + QLatin1Char(' ') + telefono.mid(6);
    const QString anio = QString::number(run.Ejercicio);

    auto& s = Superficie();
    s.scaleMode = 6;
    // Each text at its size, smaller when it would not fit its room: inside
    // the frame and the boxes, and short of the text that follows it on its
    // line.
    const auto antes = [](float x) { return x - 1; };
    // Half a unit inside the outer frame, which runs from 64 to 136, so that text does not touch
    // its lines.
    constexpr float Marco = 64.5f, FinMarco = 135.5f;
    // The department's box has exactly these edges, which is why its two lines are drawn half a
    // unit further in. The data box is wider, from 66 to 134.
    constexpr float Banda = 68, FinBanda = 133; // in the department's and the data box
    DibujarCajaBlanca(64, 16, 136, 87);
    Tamano(7);
    ImprimirAjustado(Marco, FinMarco, 17, Alinear::Centro,
                     QStringLiteral("Arbendiako Foru Aldundia / Diputación Foral de Arbendia"));
    Cursiva(false);
    DibujarCajaBlanca(68, 21.5f, 133, 30);
    const auto [primero, segundo] = NombresDepartamento();
    ImprimirAjustado(Banda + 0.5f, FinBanda - 0.5f, 22.5f, Alinear::Centro, primero);
    ImprimirAjustado(Banda + 0.5f, FinBanda - 0.5f, 26, Alinear::Centro, segundo);
    Tamano(8);
    ImprimirTextoCentradoAncho(64, 31, 72, QStringLiteral("MODELO 347 EREDUA"));
    Tamano(7);
    Negrita(true);
    // A value of IndCol other than 0 or 1 leaves this line blank, although the data is then taken
    // from the first declarant.
    ImprimirAjustado(Marco, FinMarco, 35, Alinear::Centro,
                     run.IndCol == 1   ? QStringLiteral("Taldeko aurkezpena / Presentación colectiva")
                     : run.IndCol == 0 ? QStringLiteral("Bakarko aurkezpena / Presentación individual")
                                       : QString());
    Tamano(6);
    Negrita(false);
    DibujarCajaBlanca(66, 39, 134, 58);
    Cursiva(true);
    ImprimirTexto(68, 40, QStringLiteral("Ekitaldia"));
    ImprimirTexto(100, 40, QStringLiteral("NA/IFK"));
    Cursiva(false);
    ImprimirTexto(68, 43, QStringLiteral("Ejercicio"));
    ImprimirTexto(100, 43, QStringLiteral("DNI/CIF"));
    Negrita(true);
    // The year must end before the "NA/IFK" label that starts at 100 on the same lines, so its
    // room stops at 99.
    ImprimirAjustado(78, antes(100), 41.5f, Alinear::Izquierda, anio);
    ImprimirAjustado(111, FinBanda, 41.5f, Alinear::Izquierda, nif);
    ImprimirAjustado(Banda, FinBanda, 47, Alinear::Centro, nombre);
    ImprimirAjustado(Banda, FinBanda, 51, Alinear::Centro, direccion);
    ImprimirAjustado(Banda, FinBanda, 54, Alinear::Centro, lineaPostal);
    Negrita(false);
    ImprimirAjustado(66, antes(120), 60, Alinear::Izquierda, QStringLiteral("Harremanetarako pertsona / Persona de contacto"));
    ImprimirAjustado(120, FinMarco, 60, Alinear::Izquierda, QStringLiteral("Tfnoa. / Tfno."));
    ImprimirAjustado(66, antes(115), 68, Alinear::Izquierda, QStringLiteral("Euskarriaren dentsitatea / Densidad del soporte:"));
    ImprimirTexto(126, 68, QStringLiteral("Mon.:"));
    Negrita(true);
    ImprimirAjustado(66, antes(120), 64, Alinear::Izquierda, contacto);
    ImprimirAjustado(120, FinMarco, 64, Alinear::Izquierda, lineaTelefono);
    ImprimirTexto(115, 68, QStringLiteral("D"));
    ImprimirAjustado(132, FinMarco, 68, Alinear::Izquierda, run.Moneda);
    Negrita(false);
    // These two lines part the label from a shorter one beneath, which repeats only the form, the
    // year and the tax number.
    DibujarLinea(64, 71, 136, 71);
    DibujarLinea(64, 74, 136, 74);
    Tamano(9);
    ImprimirTextoCentradoAncho(64, 75, 72, QStringLiteral("MODELO 347 EREDUA"));
    Tamano(6);
    Cursiva(true);
    ImprimirTexto(67, 81, QStringLiteral("Ekitaldia"));
    ImprimirTexto(100, 81, QStringLiteral("NA/IFK"));
    Cursiva(false);
    ImprimirTexto(67, 84, QStringLiteral("Ejercicio"));
    ImprimirTexto(100, 84, QStringLiteral("DNI/CIF"));
    Negrita(true);
    ImprimirAjustado(76, antes(100), 82.5f, Alinear::Izquierda, anio);
    ImprimirAjustado(111, FinMarco, 82.5f, Alinear::Izquierda, nif);
    Negrita(false);
    s.endDoc();
}

} // namespace

// Entry point: prints what the run asks for as one print job. The run must already hold its list
// of declarants, year, currency and kind of copy, and the presenter must be loaded for a
// collective run.
void ImprimirDeclaraciones()
{
    auto& run = cImprGrabar::instancia();
    // Every sheet is read from one moment of the data, so that the
    // presenter's sheet counts what the declarants' sheets hold.
    const MomentoDatos momento;
    TrabajoImpresion trabajo(nombrePdf("Impresion"));
    // Impreso 0 asks for the media label alone; no official sheet is printed with it.
    if (run.Impreso == 0) {
        ImprimirEtiquetaSoporte();
    } else if (run.IndCol == 1) {
        // The count must start from 0 because every declarant's sheet adds to it. Two sheets that
        // add 7 and 4 leave 11 for the presenter's sheet.
        run.NoTotalDeclArren = 0;
        bool cancelado = false;
        for (int i = 0; i <= run.vBufferDeclarantes.ubound() && !cancelado; ++i)
            cancelado = HojaDeclarante(i);
        // After a stop the count covers only part of the declarants, so no presenter's sheet is
        // printed with it.
        if (!cancelado) {
            hojaPresentador = true;
            ImprimirHojaOficial();
        }
    } else {
        // An individual run has one sheet, so there is nothing left to stop and the result is not
        // needed.
        HojaDeclarante(0);
    }
    // Reached after a stop as well, so the job is also closed when only some of the sheets were
    // printed.
    trabajo.Terminar();
}

} // namespace ulmora::Imprimir
