#include "state/cImprGrabar.h"

#include "data/ColumnasPersona.h"
#include "kit/Automatizacion.h"
#include "kit/EstadoProgreso.h"
#include "kit/GeneralConversion.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/MomentoDatos.h"
#include "kit/MotivoSistema.h"
#include "kit/TablaCadenas.h"
#include "kit/frmBarraDeProgreso_347.h"
#include "kit/frmMsgBox_347.h"
#include "state/cPresentador.h"
#include "state/cSelFichero.h"

#include "platform/automation/AutomationError.h"
#include "platform/dao/DaoError.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/MessagePump.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <optional>

namespace ulmora {

using automation::Variant;

namespace {

QString texto(int id)
{
    return TablaCadenas::instancia().texto(id + OffsetIdioma);
}

bool euskera()
{
    return OffsetIdioma != 0;
}

QString sinFichero()
{
    return texto(560);
}

// Which file could not be written and why, and that none was.
QString textoFallo(const QString& ruta, const QString& causa)
{
    return texto(428) + QLatin1Char('\n') + QDir::toNativeSeparators(ruta) + QLatin1Char('\n') + causa
           + QLatin1Char('\n') + sinFichero();
}

// A recording that could not go on: nothing was left under the file's name.
[[noreturn]] void fallo(const QString& ruta, const QString& causa)
{
    throw automation::Error(75 /* path/file access error */, QStringLiteral("cImprGrab.GrabarDeclaraciones"),
                            textoFallo(ruta, causa));
}

// A write the system refused: its reason, in the program's language. A write
// refused without a word is taken for a full disk.
[[noreturn]] void falloSistema(const QString& ruta, const QString& textoSistema, int codigo)
{
    const bool sinTexto = textoSistema.isEmpty() || textoSistema == QLatin1String("Unknown error");
    fallo(ruta, General::MotivoSistema(sinTexto ? QString() : textoSistema, codigo != 0 || !sinTexto ? codigo : ENOSPC));
}

// The submission file being written: a temporary file beside the target
// that takes the target's name only once the run is complete.
class FicheroSoporte
{
public:
    FicheroSoporte(const QString& ruta, const cImprGrabar::EscribirBytes& escribir)
        : m_ruta(ruta), m_fichero(ruta), m_escribir(escribir)
    {
        if (ruta.trimmed().isEmpty())
            fallo(ruta, texto(561));
        if (!QFileInfo(QFileInfo(ruta).absolutePath()).isDir())
            fallo(ruta, texto(562));
        m_fichero.setDirectWriteFallback(false);
        errno = 0;
        if (!m_fichero.open(QIODevice::WriteOnly)) {
            const int codigo = errno;
            falloSistema(ruta, m_fichero.errorString(), codigo);
        }
    }

    void Linea(const QString& linea)
    {
        const bool valido = encolar(linea);
        if (!valido)
            fallo(m_ruta, texto(563));
        if (m_bloque.size() >= Bloque)
            vaciar();
    }

    void Terminar()
    {
        vaciar();
        // What the file still buffers goes out first: a commit that writes
        // it itself answers true whether it was written or not, and would
        // put a cut file in the earlier one's place.
        errno = 0;
        if (!m_fichero.flush()) {
            const int codigo = errno;
            const QString causa = m_fichero.errorString();
            m_fichero.cancelWriting();
            falloSistema(m_ruta, causa, codigo);
        }
        errno = 0;
        if (!m_fichero.commit()) {
            const int codigo = errno;
            falloSistema(m_ruta, m_fichero.errorString(), codigo);
        }
    }

    // Leaves the target as it was (the destructor does the same).
    void Abandonar() { m_fichero.cancelWriting(); }

private:
    // Lines are encoded straight into one block, reused from line to line,
    // that goes to the file once it holds this many bytes.
    static constexpr qsizetype Bloque = 64 * 1024;

    // Appends the line's bytes and CR LF to the block; false when a
    // character is outside the code page.
    bool encolar(const QString& linea)
    {
        const qsizetype inicio = m_bloque.size();
        m_bloque.resize(inicio + linea.size() + 2);
        char* destino = m_bloque.data() + inicio;
        const bool valido = text::encodeWindows1252(QStringView(linea), destino);
        destino[linea.size()] = '\r';
        destino[linea.size() + 1] = '\n';
        return valido;
    }

    void vaciar()
    {
        if (m_bloque.isEmpty())
            return;
        errno = 0;
        const bool escrito = m_escribir ? m_escribir(m_fichero, m_bloque) : m_fichero.write(m_bloque) == m_bloque.size();
        if (!escrito) {
            const int codigo = errno;
            const QString causa = m_fichero.errorString();
            m_fichero.cancelWriting();
            falloSistema(m_ruta, causa, codigo);
        }
        m_bloque.resize(0); // keeps its room for the next lines
    }

    QString m_ruta;
    QSaveFile m_fichero;
    const cImprGrabar::EscribirBytes& m_escribir;
    QByteArray m_bloque;
};

// Lines asked of the library at a time: the run holds one part of a
// declaration's parties or leases, never the whole list.
constexpr std::int32_t LineasPorTramo = 2000;

// The lines of kind 2 or 3 of the declarant at `indice`, written part by
// part as they are read.
void escribirDetalles(FicheroSoporte& fichero, automation::Object& exportacion, const QString& miembro,
                      const Variant& declarantes, std::int32_t indice)
{
    std::int32_t desde = 0;
    for (;;) {
        automation::Arguments args{declarantes, Variant(indice), Variant(desde), Variant(LineasPorTramo)};
        const Variant lineas = exportacion.call(miembro, args);
        if (!lineas.isArray())
            return;
        for (int i = 1; i <= lineas.ubound(); ++i)
            fichero.Linea(lineas.at(i).toString());
        const std::int32_t siguiente = args[2].toLong();
        if (lineas.ubound() < LineasPorTramo || siguiente <= desde)
            return;
        desde = siguiente;
    }
}

// The declarant's line of the declarant at `indice`. A declarant, or its
// declaration of the run's year, that is no longer stored (another copy of
// the program deleted it after it was chosen) stops the run: a file that
// counted it would declare it with nothing.
QString declarante(automation::Object& exportacion, const Variant& declarantes, std::int32_t indice,
                   std::int32_t ejercicio)
{
    try {
        return exportacion.call(QStringLiteral("ExportarReg1"), {declarantes, Variant(indice)}).toString();
    } catch (const automation::Error& e) {
        if (e.number() != dao::ErrorNumber::NoCurrentRecord)
            throw;
        fallo(cSelFichero::instancia().RutaFichero,
              texto(770)
                  .replace(QStringLiteral("%1"), QString::number(declarantes.at(indice).toLong()))
                  .replace(QStringLiteral("%2"), QString::number(ejercicio)));
    }
}

void cerrarProgreso()
{
    frmBarraDeProgreso_347::instancia()->close();
}

} // namespace

cImprGrabar& cImprGrabar::instancia()
{
    static cImprGrabar objeto;
    return objeto;
}

Variant cImprGrabar::ObtenerDeclarantes(std::int32_t& lngEjercicio, QString& strMoneda)
{
    try {
        auto impExp = CrearObjetoBiblioteca(QStringLiteral("cImpExp"), RutasPeticion::Mod);
        automation::Arguments args{Variant(lngEjercicio), Variant(strMoneda)};
        Variant resultado = impExp.call(QStringLiteral("ObtenerDeclarantes"), args);
        lngEjercicio = args[0].toLong();
        strMoneda = args[1].toString();
        return resultado;
    } catch (const automation::Error& e) {
        General::Relanzar(e, QStringLiteral("cImprGrab.ObtenerDeclarantes"));
    }
}

void cImprGrabar::InicializarDatos()
{
    Ejercicio = 0;
    Moneda.clear();
}

QString cImprGrabar::ListaClaves() const
{
    QStringList claves;
    if (vBufferDeclarantes.isArray())
        for (int i = vBufferDeclarantes.lbound(); i <= vBufferDeclarantes.ubound(); ++i)
            claves << QString::number(vBufferDeclarantes.at(i).toLong());
    return claves.join(QLatin1Char(','));
}

void cImprGrabar::TotalDeclarados()
{
    auto exportacion = CrearObjetoBiblioteca(QStringLiteral("cExportacion"), RutasPeticion::Mod);
    NoTotalDeclarados = exportacion
                            .call(QStringLiteral("TotalDeclarados"),
                                  {Variant(Ejercicio), Variant(Moneda), Variant(ListaClaves())})
                            .toLong();
}

bool cImprGrabar::GrabarDeclaraciones()
{
    const int ultimo = vBufferDeclarantes.isArray() ? vBufferDeclarantes.ubound() : -1;
    if (ultimo < 0)
        fallo(cSelFichero::instancia().RutaFichero, texto(564));

    // The whole file is read from one moment of the data, so that its counts
    // and totals are those of its lines whatever another copy of the program
    // changes meanwhile. It is let go before the user is asked anything.
    std::optional<MomentoDatos> momento(std::in_place);

    // A collective run without a presenter writes nothing at all.
    Variant presentador;
    if (IndCol == 1) {
        auto& pres = cPresentador::instancia();
        pres.CargarPresentador();
        presentador = pres.CargarPresParaExport();
        if (!presentador.isArray() || presentador.at(tesmarn::kTablaTPresentador.Posicion("codpres")).toLong() <= 0) {
            momento.reset();
            const QString mensaje = TablaCadenas::instancia().texto(318 + OffsetIdioma);
            const QString titulo = euskera() ? mensaje.section(QLatin1Char(','), 0, 0) : mensaje.left(20);
            General::MostrarMensaje(mensaje, titulo, false);
            cerrarProgreso();
            return false;
        }
    }

    FicheroSoporte fichero(cSelFichero::instancia().RutaFichero, escribirBytes);
    auto exportacion = CrearObjetoBiblioteca(QStringLiteral("cExportacion"), RutasPeticion::Mod);
    exportacion.put(QStringLiteral("Ejercicio"), Variant(Ejercicio));
    exportacion.put(QStringLiteral("Moneda"), Variant(Moneda));

    for (std::int32_t i = 0; i <= ultimo; ++i) {
        exportacion.put(QStringLiteral("NoTotalDeclArren"), Variant(std::int32_t(0)));
        if (IndCol == 1 && i == 0) {
            TotalDeclarados();
            fichero.Linea(exportacion
                              .call(QStringLiteral("ExportarReg0"),
                                    {presentador, Variant(std::int32_t(ultimo + 1)), Variant(NoTotalDeclarados),
                                     Variant(Ejercicio)})
                              .toString());
        }
        fichero.Linea(declarante(exportacion, vBufferDeclarantes, i, Ejercicio));
        escribirDetalles(fichero, exportacion, QStringLiteral("ExportarReg2Tramo"), vBufferDeclarantes, i);
        escribirDetalles(fichero, exportacion, QStringLiteral("ExportarReg3Tramo"), vBufferDeclarantes, i);
        NoTotalDeclArren = exportacion.get(QStringLiteral("NoTotalDeclArren")).toLong();

        if (General::AvanzarProgreso(NoTotalDeclArren)) {
            fichero.Abandonar();
            momento.reset();
            General::MostrarMensaje(texto(565) + QLatin1Char(' ') + sinFichero(), texto(190), true);
            return false;
        }
        ui::pumpMessages();
    }
    exportacion.release();
    momento.reset();
    fichero.Terminar();
    return true;
}

void cImprGrabar::ExportarDte()
{
    auto exportacion = CrearObjetoBiblioteca(QStringLiteral("cExportacion"), RutasPeticion::Mod);
    const QString ruta = cSelFichero::instancia().RutaFichero;
    const bool escrito =
        exportacion.call(QStringLiteral("ExportarDtes"), {Variant(ruta), vBufferDeclarantes}).toBool();
    if (escrito)
        return;
    // The reason goes with the message, so that the user can act on it: a
    // file the system would not write is told as the submission file's is,
    // in the program's language; anything else in the library's words.
    const int codigo = exportacion.get(QStringLiteral("ErrorSistema")).toLong();
    const QString motivo = codigo != 0
                               ? textoFallo(ruta, General::MotivoSistema(QString(), codigo))
                               : exportacion.get(QStringLiteral("DescripcionError")).toString();
    General::MostrarMensaje(Idioma::Frases(texto(306), motivo), texto(308), true);
}

} // namespace ulmora
