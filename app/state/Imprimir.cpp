#include "state/Imprimir.h"

#include "kit/EstadoProgreso.h"
#include "kit/GeneralFechas.h"
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "state/ImprimirGeneral.h"
#include "state/cArrendamiento.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarado.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cListaDeclaraciones.h"
#include "state/cPresentador.h"

#include "platform/printer/Printer.h"
#include "platform/text/NumberFormat.h"

#include <cmath>

namespace ulmora::Imprimir {

using automation::Variant;
using namespace ImprimirGeneral;

namespace {

constexpr double PesetasPorEuro = 166.386;
const QString Arial = QStringLiteral("Arial");
const QString Times = QStringLiteral("Times New Roman");

// Module state: the next sheet is the presenter's.
bool hojaPresentador = false;

void fuente(const QString& nombre, double tamano, bool negrita, bool cursiva)
{
    Fuente(nombre);
    Tamano(tamano);
    Negrita(negrita);
    Cursiva(cursiva);
}

QString puntos(int n)
{
    return QLatin1Char(' ') + QString(n, QLatin1Char('.'));
}

QString texto(const Variant& v)
{
    return v.isEmpty() || v.isNull() ? QString() : v.toString().trimmed();
}

double numero(const Variant& v)
{
    bool ok = false;
    const double n = texto(v).toDouble(&ok);
    return ok ? n : 0;
}

QString importe(const Variant& v)
{
    return FormatoImporte(numero(v) / 100.0);
}

// The presentation date of the copies in both layouts, whatever the
// language in force: "2018/01/15ean /// 15/01/2018".
QString lineaFecha()
{
    const std::int32_t n = General::FechaANumero(cImprGrabar::instancia().FechaPresentacion, 0);
    if (n < 1)
        return QStringLiteral("____/__/__ /// __/__/____");
    const int anio = n / 10000, mes = n / 100 % 100, dia = n % 100;
    const auto dos = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1/%2/%3").arg(anio, 4, 10, QLatin1Char('0')).arg(dos(mes), dos(dia))
           + General::SufijoDia(std::int16_t(dia)) + QStringLiteral(" /// ")
           + QStringLiteral("%1/%2/%3").arg(dos(dia), dos(mes)).arg(anio, 4, 10, QLatin1Char('0'));
}

QString nombrePdf(const char* clase)
{
    return QStringLiteral("347_%1_%2.pdf").arg(QLatin1String(clase)).arg(cImprGrabar::instancia().Ejercicio);
}

// Keeps and gives back the surface's unit, typeface and size around a sheet.
struct EstadoGuardado
{
    EstadoGuardado() : escala(Superficie().scaleMode), nombre(Superficie().fontName), tamano(Superficie().fontSize) {}
    void Restaurar(bool conNombre) const
    {
        auto& s = Superficie();
        s.scaleMode = escala;
        if (conNombre)
            s.fontName = nombre;
        s.fontSize = tamano;
    }
    int escala;
    QString nombre;
    double tamano;
};

// --- Official form ------------------------------------------------------------

void ImprimirCabecera()
{
    auto& s = Superficie();
    Grosor(9);
    Caja(1.21f, 0, 196.63f, 25.07f);
    s.paintPicture(Logo(), 2, 0.17);
    fuente(Arial, 8, true, false);
    s.foreColor = 0;
    ImprimirEtiqueta(21, 3.12f, QStringLiteral("Arbendiako Foru Aldundia"));
    ImprimirEtiqueta(21, 6.83f, QStringLiteral("Diputación Foral de Arbendia"));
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
    Negrita(true);
    Tamano(9);
}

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
    ImprimirEtiqueta(85, 86.5f, QStringLiteral("X"));
    const float y = run.IndCol == 0 ? 84.0f : (run.Persona == 0 ? 92.0f : 88.0f);
    ImprimirEtiqueta(165, y, QStringLiteral("X"));
    Negrita(false);
}

struct FilaResumen
{
    const char* lineas[4];
    int puntos; // leader after the fourth line; 0 for none
};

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

float topeFila(int k)
{
    return float(109 + 14 * (k - 1));
}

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
        ImprimirTextoCentrado(92, t + 6, 5, 5, QStringLiteral("%1").arg(2 * k - 1, 2, 10, QLatin1Char('0')));
        DibujarCajaGris(140, t + 6, 145, t + 10);
        ImprimirTextoCentrado(140, t + 6, 5, 5, QStringLiteral("%1").arg(2 * k, 2, 10, QLatin1Char('0')));
    }

    const Variant& totales = cDeclaracion::instancia().BufferTotalDeclarados;
    if (run.Persona != 0 || !totales.isArray())
        return;
    fuente(Arial, 8, true, false);
    const double factor = run.Moneda != QLatin1String("E") ? PesetasPorEuro : 1.0;
    for (int r = 1; r <= totales.ubound(2); ++r) {
        const QString clave = texto(totales.at(0, r)).toUpper();
        if (clave.size() != 1 || clave[0] < QLatin1Char('A') || clave[0] > QLatin1Char('E'))
            continue;
        const int k = clave[0].unicode() - 'A' + 1;
        const float t = topeFila(k);
        const double cuenta = numero(totales.at(2, r));
        ImprimirTextoDerecha(120, t + 7, FormatoCuenta(cuenta));
        ImprimirTextoDerecha(180, t + 7, FormatoImporte(numero(totales.at(1, r)) / factor / 100.0));
        run.NoTotalDeclArren += std::int32_t(cuenta);
    }
}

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
        const int declarantes = run.vBufferDeclarantes.isArray() ? run.vBufferDeclarantes.ubound() + 1 : 0;
        ImprimirTextoDerecha(140, 193, FormatoCuenta(declarantes));
        ImprimirTextoDerecha(140, 201, FormatoCuenta(run.NoTotalDeclArren));
    }
    Negrita(false);
}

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
    switch (cImprGrabar::instancia().Impreso) {
    case 1: ejemplar = QStringLiteral("ZIRRIBORROA / BORRADOR"); break;
    case 2: ejemplar = QStringLiteral("AITORTZAILEAREN ALEA / EJEMPLAR PARA EL INTERESADO"); break;
    case 3: ejemplar = QStringLiteral("ADMINISTRAZIOARENTZAKO ALEA / EJEMPLAR PARA LA ADMINISTRACION"); break;
    default: break;
    }
    ImprimirTextoCentradoAncho(1.21f, 270, 196.63f, ejemplar);
    Negrita(false);
}

void ImprimirHojaOficial()
{
    auto& s = Superficie();
    const EstadoGuardado guardado;
    s.drawStyle = 0;
    s.scaleMode = 6;
    cImprGrabar::instancia().Persona = hojaPresentador ? 1 : 0;
    ImprimirCabecera();
    ImprimirIdentificacion();
    ImprimirEjercicioTipo();
    ImprimirResumen();
    ImprimirPresentacionColectiva();
    ImprimirFechaFirma();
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
    declarante.CargarDeclarante(run.vBufferDeclarantes.at(i).toLong());
    run.CodDecla = declaracion.ObtenerDeclaracion(declarante.CODDEC, run.Ejercicio);
    declaracion.ObtenerTotalDeclarados();
    const std::int32_t arrendamientos = declaracion.ObtenerTotalArrendamientos();
    run.NoTotalDeclArren += arrendamientos;
    ImprimirHojaOficial();
    return General::AvanzarProgreso(double(declaracion.NoTotalDeclarados) + arrendamientos);
}

// --- Media label ---------------------------------------------------------------

void ImprimirEtiquetaSoporte()
{
    const auto& run = cImprGrabar::instancia();
    QString nif, nombre, contacto, telefono, siglas, domicilio, numeroCasa, municipio, letra, escalera, piso, mano;
    std::int32_t postal = 0;
    const auto cb = [](std::int32_t v) { return v == 0 ? QString() : QString::number(v); };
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
        d.CargarDeclarante(run.vBufferDeclarantes.at(0).toLong());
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
    const QString direccion = siglas + QLatin1Char(' ') + domicilio.trimmed() + QStringLiteral(", ") + numeroCasa.trimmed()
                              + QLatin1Char(' ') + letra.trimmed() + QLatin1Char(' ') + escalera.trimmed()
                              + QLatin1Char(' ') + piso.trimmed() + QLatin1Char(' ') + mano.trimmed();
    const QString lineaPostal = QStringLiteral("%1").arg(postal, 5, 10, QLatin1Char('0')) + QStringLiteral("  ") + municipio.trimmed();
    const QString lineaTelefono = telefono.mid(0, 3) + QLatin1Char(' ') + telefono.mid(3, 3) + QLatin1Char(' ') + telefono.mid(6, 3);
    const QString anio = QString::number(run.Ejercicio);

    auto& s = Superficie();
    s.scaleMode = 6;
    DibujarCajaBlanca(64, 16, 136, 87);
    Tamano(7);
    ImprimirTextoCentradoAncho(64, 17, 72, QStringLiteral("Arbendiako Foru Aldundia / Diputación Foral de Arbendia"));
    Cursiva(false);
    DibujarCajaBlanca(68, 21.5f, 133, 30);
    const auto [primero, segundo] = NombresDepartamento();
    ImprimirTextoCentradoAncho(68, 22.5f, 65, primero);
    ImprimirTextoCentradoAncho(68, 26, 65, segundo);
    Tamano(8);
    ImprimirTextoCentradoAncho(64, 31, 72, QStringLiteral("MODELO 347 EREDUA"));
    Tamano(7);
    Negrita(true);
    ImprimirTextoCentradoAncho(64, 35, 72,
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
    ImprimirTexto(78, 41.5f, anio);
    ImprimirTexto(111, 41.5f, nif);
    ImprimirTextoCentradoAncho(68, 47, 65, nombre);
    ImprimirTextoCentradoAncho(68, 51, 65, direccion);
    ImprimirTextoCentradoAncho(68, 54, 65, lineaPostal);
    Negrita(false);
    ImprimirTexto(66, 60, QStringLiteral("Harremanetarako pertsona / Persona de contacto"));
    ImprimirTexto(120, 60, QStringLiteral("Tfnoa. / Tfno."));
    ImprimirTexto(66, 68, QStringLiteral("Euskarriaren dentsitatea / Densidad del soporte:"));
    ImprimirTexto(126, 68, QStringLiteral("Mon.:"));
    Negrita(true);
    ImprimirTexto(66, 64, contacto);
    ImprimirTexto(120, 64, lineaTelefono);
    ImprimirTexto(115, 68, QStringLiteral("D"));
    ImprimirTexto(132, 68, run.Moneda);
    Negrita(false);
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
    ImprimirTexto(76, 82.5f, anio);
    ImprimirTexto(111, 82.5f, nif);
    Negrita(false);
    s.endDoc();
}

// --- Draft sheets: shared parts ------------------------------------------------

int paginas(int filas)
{
    return (filas + 5) / 6;
}

int ultimaFila(const Variant& tabla)
{
    return tabla.isArray() ? tabla.ubound(2) : 0;
}

void CabeceraBorrador(float arriba, float tamanoTitulo, const char* tituloEs, const char* tituloEu, const QString& declarante,
                      float xDeclarante, int q, int r)
{
    auto& s = Superficie();
    Negrita(false);
    Grosor(9);
    DibujarCajaBlanca(10, arriba, 192, arriba + 34);
    Tamano(8);
    s.paintPicture(Logo(), 10.5, arriba + 0.5);
    Negrita(true);
    Cursiva(false);
    ImprimirTexto(29, arriba + 2, QStringLiteral("Arbendiako Foru Aldundia"));
    ImprimirTexto(29, arriba + 6, QStringLiteral("Diputación Foral de Arbendia"));
    Tamano(7);
    const auto [primero, segundo] = NombresDepartamento();
    ImprimirTexto(12, arriba + 15, primero);
    ImprimirTexto(12, arriba + 19, segundo);
    Grosor(1);
    DibujarLinea(70, arriba, 70, arriba + 24);
    Tamano(tamanoTitulo);
    Negrita(true);
    const bool espanol = OffsetIdioma == 0;
    ImprimirTextoCentradoAncho(70, arriba + 2, 100, espanol ? QStringLiteral("BORRADOR") : QStringLiteral("ZIRRIBORROA"));
    ImprimirTextoCentradoAncho(70, arriba + 12, 100, QString::fromUtf8(espanol ? tituloEs : tituloEu));
    Negrita(false);
    DibujarLinea(170, arriba, 170, arriba + 24);
    Tamano(30);
    Negrita(true);
    ImprimirTextoCentradoAncho(170, arriba + 6, 22, QStringLiteral("347"));
    Negrita(false);
    Grosor(8);
    DibujarLinea(10, arriba + 24, 192, arriba + 24);
    Tamano(7);
    Cursiva(true);
    ImprimirTexto(11, arriba + 25, QStringLiteral("Aitortzailearen IFK/NA / N.I.F./D.N.I. del declarante"));
    Grosor(1);
    DibujarLinea(98, arriba + 24, 98, arriba + 34);
    ImprimirTexto(100, arriba + 25, QStringLiteral("Ekitaldia / Ejercicio"));
    DibujarLinea(148, arriba + 24, 148, arriba + 34);
    ImprimirTexto(150, arriba + 25, QStringLiteral("Orri zkia / Hoja nº"));
    Tamano(9);
    Negrita(true);
    Cursiva(false);
    ImprimirTexto(xDeclarante, arriba + 29, declarante);
    ImprimirTexto(130, arriba + 29, QString::number(cListaDeclaraciones::instancia().Ejercicio));
    ImprimirTexto(180, arriba + 29, QStringLiteral("%1/%2").arg(q).arg(r));
    Negrita(false);
}

// The frame, the line after the record number and the number itself.
void MarcoRanura(float y1, float y2, float alto, const QString& numeroFila)
{
    Grosor(9);
    DibujarCajaBlanca(10, y1, 192, y2);
    Tamano(20);
    DibujarLinea(25, y1, 25, y2);
    Grosor(5);
    Negrita(true);
    ImprimirTextoCentrado(10, y1, 15, alto, numeroFila);
    Negrita(false);
}

void PieBorrador(float y)
{
    Fuente(Arial);
    Tamano(12);
    Negrita(true);
    ImprimirTextoCentradoAncho(1.21f, y, 196.63f, QStringLiteral("ZIRRIBORROA / BORRADOR"));
    Negrita(false);
}

// --- Draft sheets of declared parties ------------------------------------------

// A caption of the party slot: size 6 unless it is wider than its box (from
// its x to the next line of the grid); then the largest size, by half points
// down to 4, at which it fits.
void TamanoQueCabe(const QString& texto, float ancho)
{
    auto& s = Superficie();
    for (double tamano = 6; tamano > 4; tamano -= 0.5) {
        Tamano(tamano);
        if (s.textWidth(texto) <= ancho)
            return;
    }
    Tamano(4);
}

void EtiquetaEnCaja(float x, float y, float derecha, const QString& texto)
{
    TamanoQueCabe(texto, derecha - x - 0.5f);
    ImprimirEtiqueta(x, y, texto);
    Tamano(6);
}

// A bilingual caption on one line when it fits its box; otherwise Spanish
// (italic) above and Basque (upright) below, each fitted, like the captions
// that have always had two lines.
void BilingueEnCaja(float x, float y, float derecha, const QString& espanol, const QString& euskera)
{
    auto& s = Superficie();
    Tamano(6);
    Cursiva(true);
    const double enUna = s.textWidth(espanol + QLatin1Char(' '));
    Cursiva(false);
    if (enUna + s.textWidth(QStringLiteral("/ ") + euskera) <= double(derecha - x - 0.5f)) {
        ImprimirEtiquetaBilingue(x, y, espanol, euskera);
        return;
    }
    Cursiva(true);
    EtiquetaEnCaja(x, y, derecha, espanol);
    Cursiva(false);
    EtiquetaEnCaja(x, y + 2, derecha, euskera);
}

void DibujarCajaDeclarado(float y1, const QString& numeroFila)
{
    MarcoRanura(y1, y1 + 35.5f, 22, numeroFila);
    Tamano(6);
    Cursiva(true);
    const auto& tabla = TablaCadenas::instancia();
    // x, the line that closes the caption's box, and the texts.
    const auto bil = [&](float x, float dy, float derecha, const QString& a, const QString& b) {
        BilingueEnCaja(x, y1 + dy, derecha, a, b);
    };
    const auto eti = [&](float x, float dy, float derecha, const QString& a) { EtiquetaEnCaja(x, y1 + dy, derecha, a); };
    bil(27, 1, 134, QStringLiteral("Apellidos y Nombre o Denominacion o Razón Social"), QStringLiteral("Izen-Abizenak edo Enpresaren Izena"));
    bil(135, 1, 164, QStringLiteral("NIF"), QStringLiteral("IZF"));
    eti(165, 1, 192, QStringLiteral("Representante"));
    eti(165, 3, 192, QStringLiteral("Ordezkaria"));
    eti(27, 8, 51, QStringLiteral("Cod. Prov.-Pais"));
    eti(27, 10, 51, QStringLiteral("Prob.-Her. aren kodea"));
    eti(52, 8, 69, QStringLiteral("No Residente"));
    eti(52, 10, 69, QStringLiteral("Ez egoiliarra"));
    bil(70, 8, 157, QStringLiteral("Clave - Descripción de la clave"), QStringLiteral("Gakoa - Eragiketa gakoa"));
    eti(158, 8, 177, QStringLiteral("Ope. Seguro."));
    eti(158, 10, 177, QStringLiteral("Ase. eragiketa"));
    eti(178, 8, 192, QStringLiteral("Arren. Local"));
    eti(178, 10, 192, QStringLiteral("Errent."));
    eti(26, 15, 51, QStringLiteral("Kutxa irizpidearen erag."));
    eti(26, 17, 51, QStringLiteral("Op IVA caja"));
    eti(52, 15, 75, QStringLiteral("Eskudiru zenbatekoa"));
    eti(52, 17, 75, QStringLiteral("Op. con inv suj pas"));
    eti(76, 15, 99, QStringLiteral("Aduanaz besteko..."));
    eti(76, 17, 99, QStringLiteral("Op. reg dep dist adu"));
    bil(100, 15, 131, QStringLiteral("Imp metálico"), QStringLiteral("Eskudiru zenbatekoa"));
    bil(132, 15, 155, QStringLiteral("Ejercicio"), QStringLiteral("Ejercicio"));
    bil(156, 15, 192, QStringLiteral("Imp dev crit IVA caj"), QStringLiteral("K. irizpi... Bez zeb."));
    const float xs[4] = {26, 60, 92, 124};
    for (int i = 0; i < 4; ++i)
        bil(xs[i], 22, xs[i] + 31, tabla.texto(361 + i), tabla.texto(10361 + i));
    bil(156, 22, 192, QStringLiteral("Importe"), QStringLiteral("Zenbatekoa"));
    for (int i = 0; i < 4; ++i)
        bil(xs[i], 29, xs[i] + 31, tabla.texto(356 + i), tabla.texto(10356 + i));
    bil(156, 29, 192, QStringLiteral("Imp. inmuebles"), QStringLiteral("Ond. higiez. zenbate."));
    Tamano(6);
    Cursiva(false);
}

void RejillaDeclarado(float t)
{
    Grosor(4);
    for (float dy : {7.0f, 14.5f, 21.5f, 28.5f})
        DibujarLinea(25, t + dy, 192, t + dy);
    for (float x : {134.0f, 164.0f})
        DibujarLinea(x, t, x, t + 7);
    for (float x : {51.0f, 69.0f, 157.0f, 177.0f})
        DibujarLinea(x, t + 7, x, t + 14.5f);
    for (float x : {51.0f, 75.0f, 99.0f, 131.0f, 155.0f})
        DibujarLinea(x, t + 14.5f, x, t + 21.5f);
    for (float x : {59.0f, 91.0f, 123.0f, 155.0f})
        DibujarLinea(x, t + 21.5f, x, t + 35.5f);
}

struct DescripcionClave
{
    const char* primera;
    const char* segunda;
};

const DescripcionClave Claves[7] = {
    {"Compras: adquisición de bienes y", "servicios superiores a 3.005,06 euros"},
    {"Ventas: entregas de bienes y prestaciones", "de servicios superiores a 3.005,06 euros"},
    {"Pagos por mediación superiores a 300,51 euros", ""},
    {"Compras: adquis. efectuadas al margen de cualquier actividad",
     "empresarial o profesional por Entidades Públicas, sup. a 3.005,06 euros"},
    {"Subvenciones, auxilios y ayudas satisfechas por la", "Administraciones Públicas, superiores a 3.005,06 euros"},
    {"Ventas agencia de viajes.", ""},
    {"Compras agencia de viajes", ""},
};

void ValoresDeclarado(const Variant& b, int c, float t)
{
    const auto col = [&](int k) { return texto(b.at(k, c)); };
    fuente(Superficie().fontName, 9, true, false);
    ImprimirTexto(27, t + 3, col(5));
    ImprimirTexto(135, t + 3, col(4));
    ImprimirTexto(178, t + 3, col(8));
    bool esNumero = false;
    const int provincia = col(2).toInt(&esNumero);
    if (!esNumero || provincia != 99) {
        ImprimirTexto(27, t + 11, col(2));
    } else {
        bool paisNumerico = false;
        const int pais = col(3).toInt(&paisNumerico);
        ImprimirTexto(27, t + 11, QStringLiteral("99") + (paisNumerico ? QStringLiteral("%1").arg(pais, 3, 10, QLatin1Char('0')) : col(3)));
        ImprimirTexto(57, t + 11, QStringLiteral("X"));
    }
    const QString clave = col(6).toUpper();
    if (clave.size() == 1 && clave[0] >= QLatin1Char('A') && clave[0] <= QLatin1Char('G')) {
        const DescripcionClave& d = Claves[clave[0].unicode() - 'A'];
        Tamano(7);
        ImprimirTexto(70, t + 9.5f, QString::fromUtf8(d.primera));
        ImprimirTexto(70, t + 12, QString::fromUtf8(d.segunda));
        Tamano(9);
    }
    ImprimirTexto(163, t + 11, col(9));
    ImprimirTexto(182, t + 11, col(10));
    ImprimirTexto(40, t + 18, col(24));
    ImprimirTexto(64, t + 18, col(25));
    ImprimirTexto(88, t + 18, col(26));
    ImprimirValorDerecha(130, t + 19, importe(b.at(11, c)));
    // No cash year (stored as 0) leaves its box empty.
    if (col(21).toInt() != 0)
        ImprimirTexto(144, t + 18, col(21));
    ImprimirValorDerecha(190, t + 19, importe(b.at(27, c)));
    const float xs[4] = {58, 90, 122, 154};
    for (int i = 0; i < 4; ++i)
        ImprimirValorDerecha(xs[i], t + 26, importe(b.at(13 + i, c)));
    ImprimirValorDerecha(190, t + 26, importe(b.at(7, c)));
    for (int i = 0; i < 4; ++i)
        ImprimirValorDerecha(xs[i], t + 33, importe(b.at(17 + i, c)));
    ImprimirValorDerecha(190, t + 33, importe(b.at(12, c)));
}

void ImprimirHojaBorradorDeclarados(const Variant& b, int n, int& q, int r)
{
    auto& s = Superficie();
    const EstadoGuardado guardado;
    s.scaleMode = 6;
    s.drawStyle = 0;
    s.fillStyle = 1;
    CabeceraBorrador(6, 30, "DECLARADOS", "AITORTUAK",
                     cDeclarante::instancia().nombre + QLatin1Char(' ') + cDeclarante::instancia().NIF, 11, q, r);
    double suma = 0;
    int ranura = 1;
    for (int c = 6 * (q - 1) + 1; c <= n; ++c, ++ranura) {
        const float t = float(18 + 35.5 * ranura);
        DibujarCajaDeclarado(t, QString::number(c));
        ValoresDeclarado(b, c, t);
        RejillaDeclarado(t);
        suma += numero(b.at(7, c));
        if (c == 6 * q) {
            ++ranura;
            break;
        }
    }
    Negrita(false);
    for (; ranura <= 6; ++ranura) {
        const float t = float(18 + 35.5 * ranura);
        RejillaDeclarado(t);
        DibujarCajaDeclarado(t, QString());
    }
    ++q;
    Tamano(9);
    Negrita(true);
    ImprimirTexto(40, 268.5f, QStringLiteral("Eragiketen zenbatekoa orrian, guztira"));
    ImprimirTexto(40, 272.5f, QStringLiteral("Total importe operaciones de la hoja ........"));
    Grosor(9);
    DibujarCajaBlanca(105, 268.5f, 192, 276.5f);
    Tamano(10);
    ImprimirTextoDerecha(188, 270.5f, FormatoImporteConCero(suma / 100.0));
    PieBorrador(280);
    guardado.Restaurar(false);
    s.endDoc();
}

// --- Draft sheets of leases ----------------------------------------------------

void DibujarCajaArrendamiento(float y1, const QString& numeroFila)
{
    MarcoRanura(y1, y1 + 34, 34, numeroFila);
    Tamano(6);
    Cursiva(true);
    const auto t = [&](float x, float dy, const char* a) { ImprimirTexto(x, y1 + dy, QString::fromUtf8(a)); };
    t(27, 0.5f, "Errentariaren IFZ/NA");
    t(27, 3, "N.I.F./D.N.I. del Arrendatario");
    t(65, 3, "Errentariaren izen-abizenak edo enpresaren izena / Apellidos y Nombre o Denominación o Razón Social del Arrendatario");
    t(27, 12.5f, "Eragiketaren zenbatekoa / Importe de la operación");
    t(80, 12.5f, "Katastro erreferentzia / Referencia catastral");
    t(160, 12.5f, "Probintzia kod. / Cód. Provincia");
    t(27, 24.5f, "Udalerria / Municipio");
    t(80, 22, "Kalea, Plaza, Hirib.");
    t(80, 24.5f, "Calle, Plaza, Avda.");
    t(100, 24.5f, "Kalearen izena / Nombre de la vía pública");
    t(161, 22, "Zenbakia");
    t(161, 24.5f, "Número");
    t(171, 22, "Esk.");
    t(171, 24.5f, "Esc.");
    t(178, 22, "Oina");
    t(178, 24.5f, "Piso");
    t(185, 22, "Atea");
    t(185, 24.5f, "Prta.");
}

void ValoresArrendamiento(const Variant& b, int c, float t)
{
    const auto col = [&](int k) { return texto(b.at(k, c)); };
    Tamano(9);
    Cursiva(false);
    Negrita(true);
    ImprimirTexto(27, t + 7, col(4));
    ImprimirTexto(65, t + 7, col(5));
    const double factor = cImprGrabar::instancia().Moneda == QLatin1String("E") ? 1.0 : PesetasPorEuro;
    ImprimirTextoDerecha(75, t + 17, FormatoImporteConCero(numero(b.at(6, c)) / 100.0 / factor));
    ImprimirTexto(80, t + 17, col(8));
    // No premises province (blank, or stored as 0) leaves its box empty.
    bool esNumero = false;
    const int provincia = col(2).toInt(&esNumero);
    if (!col(2).isEmpty() && !(esNumero && provincia == 0))
        ImprimirTextoCentradoAncho(160, t + 17, 30, col(2));
    ImprimirTexto(27, t + 28, col(7));
    ImprimirTexto(85, t + 28, col(9));
    ImprimirTexto(100, t + 28, col(10));
    if (numero(b.at(11, c)) > 0)
        ImprimirTexto(161, t + 28, col(11));
    ImprimirTexto(171, t + 28, col(12));
    ImprimirTexto(178, t + 28, col(13));
    ImprimirTexto(185, t + 28, col(14));
}

void ImprimirHojaBorradorArrendamientos(const Variant& b, int n, int& q, int r)
{
    auto& s = Superficie();
    const EstadoGuardado guardado;
    s.scaleMode = 6;
    s.drawStyle = 0;
    s.fillStyle = 1;
    CabeceraBorrador(14, 28, "ARRENDAMIENTOS", "ERRENTAMENDUAK", cDeclarante::instancia().NIF, 75, q, r);
    Tamano(12);
    Negrita(true);
    ImprimirTextoCentradoAncho(10, 49, 182, QStringLiteral("Eraskin orria. Negoziolekuen errentamendua. Higiezinen zerrenda"));
    ImprimirTextoCentradoAncho(10, 54, 182, QStringLiteral("Hoja anexo. Arrendamiento de locales de negocios. Relación de inmuebles"));
    Negrita(false);
    int ranura = 1;
    for (int c = 6 * (q - 1) + 1; c <= n; ++c, ++ranura) {
        const float t = float(28 + 34 * ranura);
        DibujarCajaArrendamiento(t, QString::number(c));
        ValoresArrendamiento(b, c, t);
        if (c == 6 * q) {
            ++ranura;
            break;
        }
    }
    Negrita(false);
    for (; ranura <= 6; ++ranura)
        DibujarCajaArrendamiento(float(28 + 34 * ranura), QString());
    ++q;
    PieBorrador(270);
    guardado.Restaurar(false);
    s.endDoc();
}

} // namespace

void ImprimirDeclaraciones()
{
    auto& run = cImprGrabar::instancia();
    TrabajoImpresion trabajo(nombrePdf("Impresion"));
    if (run.Impreso == 0) {
        ImprimirEtiquetaSoporte();
    } else if (run.IndCol == 1) {
        run.NoTotalDeclArren = 0;
        bool cancelado = false;
        for (int i = 0; i <= run.vBufferDeclarantes.ubound() && !cancelado; ++i)
            cancelado = HojaDeclarante(i);
        if (!cancelado) {
            hojaPresentador = true;
            ImprimirHojaOficial();
        }
    } else {
        HojaDeclarante(0);
    }
    trabajo.Terminar();
}

void ImprimirBorradorDeclarados()
{
    auto& declarado = cDeclarado::instancia();
    declarado.ObtenerDeclaradosOpe();
    const Variant b = declarado.BufferDeclaradosOpe;
    const int n = ultimaFila(b);
    if (n == 0)
        return;
    TrabajoImpresion trabajo(nombrePdf("BorradorDeclarados"));
    const int r = paginas(n);
    int q = 1;
    for (int i = 0; i < r; ++i)
        ImprimirHojaBorradorDeclarados(b, n, q, r);
    trabajo.Terminar();
}

void ImprimirBorradorArrendamientos()
{
    auto& arrendamiento = cArrendamiento::instancia();
    arrendamiento.ObtenerTodosLosArr(cListaDeclaraciones::instancia().CodDecla);
    const Variant b = arrendamiento.BufferTodosLosArr;
    const int n = ultimaFila(b);
    // Without leases, one blank annex sheet numbered 1/1.
    const int r = std::max(1, paginas(n));
    TrabajoImpresion trabajo(nombrePdf("BorradorArrendamientos"));
    int q = 1;
    for (int i = 0; i < r; ++i)
        ImprimirHojaBorradorArrendamientos(b, n, q, r);
    trabajo.Terminar();
}

} // namespace ulmora::Imprimir
