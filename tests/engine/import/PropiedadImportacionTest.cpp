// One property over every record kind the import reads, through the import
// facade on a real working database: every prefix of a valid line, and each
// character of each of its numbers replaced by a letter, a blank, a comma or
// a minus. Each line so made is either refused with a reason, leaving the
// data as it was, or stored with exactly what it says: the export of what was
// stored gives back the line's own characters. A presenter line is never
// stored at all.
#include "LineasImportacion.h"
#include "engine/cExportacion.h"
#include "engine/cImpExp.h"
#include "engine/layouts/DisenoFicheroDeclarantes.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "platform/dao/Database.h"
#include "platform/text/Windows1252.h"
#include "support/TempDatabases.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

using automation::Variant;
using namespace tesmarn;

namespace {

using F = FormatoEjercicio;

// How the program hands a line to the library.
enum class Via { Soporte, Estatal, OperacionesArrendamientos, FicheroDeclarantes };

enum Clase : unsigned { Presentador = 1, Declarante = 2, Declarado = 4, Arrendamiento = 8, LineaDeclarantes = 16 };

struct Fuente
{
    const char* name;
    Via via;
    qint32 ejercicio;
    unsigned clases;
    bool pesetas = false;   // the party and lease amounts are pesetas
    bool convertir = false; // ... converted, as after a declarant line marked "P"
};

void PrintTo(const Fuente& f, std::ostream* os)
{
    *os << f.name;
}

const Fuente fuentes[] = {
    {"own file 2005", Via::Soporte, 2005, Presentador | Declarante | Declarado | Arrendamiento},
    {"own file 2009", Via::Soporte, 2009, Presentador | Declarante | Declarado | Arrendamiento},
    {"own file 2012", Via::Soporte, 2012, Presentador | Declarante | Declarado | Arrendamiento},
    {"own file 2016", Via::Soporte, 2016, Presentador | Declarante | Declarado | Arrendamiento},
    {"pesetas 1996 converted", Via::Soporte, 1996, Declarante | Declarado | Arrendamiento, true, true},
    {"pesetas 1996 not converted", Via::Soporte, 1996, Declarado | Arrendamiento, true, false},
    {"pesetas 2000 converted", Via::Soporte, 2000, Declarante | Declarado | Arrendamiento, true, true},
    {"pesetas 2000 not converted", Via::Soporte, 2000, Declarado | Arrendamiento, true, false},
    {"state file 2005", Via::Estatal, 2005, Declarante | Declarado | Arrendamiento},
    {"state file 2009", Via::Estatal, 2009, Declarante | Declarado | Arrendamiento},
    {"state file 2012", Via::Estatal, 2012, Declarante | Declarado | Arrendamiento},
    {"state file 2015", Via::Estatal, 2015, Declarante | Declarado | Arrendamiento},
    {"parties and leases file 2005", Via::OperacionesArrendamientos, 2005, Declarado | Arrendamiento},
    {"parties and leases file 2009", Via::OperacionesArrendamientos, 2009, Declarado | Arrendamiento},
    {"parties and leases file 2012", Via::OperacionesArrendamientos, 2012, Declarado | Arrendamiento},
    {"parties and leases file 2016", Via::OperacionesArrendamientos, 2016, Declarado | Arrendamiento},
    {"parties and leases file 2000 converted", Via::OperacionesArrendamientos, 2000, Declarado | Arrendamiento,
     true, true},
    {"declarants file", Via::FicheroDeclarantes, 2016, LineaDeclarantes},
};

const QString nifContexto = QStringLiteral("87654321X");
const QString nifDeclarante = QStringLiteral("11111111H");
const QString nombreDeclarante = QStringLiteral("EMPRESA DECLARANTE SL");

// Amounts of the valid lines, in hundredths: euros, or pesetas whose exact
// conversion rounds down by less than a hundredth of a cent.
constexpr qint64 importeEuros = 1234567;
constexpr qint64 importePesetas = 999999997001005;
constexpr qint64 arrendamientoEuros = 120000;

// Hundredths of peseta to hundredths of euro, nearest, halves up.
qint64 aEuros(qint64 pesetas)
{
    const __int128 n = __int128(pesetas) * 1000;
    return qint64((n * 2 + 166386) / (2 * 166386));
}

QString texto(std::string_view s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString digitos(qint64 n, int ancho)
{
    return QString::number(n).rightJustified(ancho, QLatin1Char('0'));
}

QString NombreDe(Clase clase)
{
    switch (clase) {
    case Presentador: return QStringLiteral("presenter");
    case Declarante: return QStringLiteral("declarant");
    case Declarado: return QStringLiteral("party");
    case Arrendamiento: return QStringLiteral("lease");
    default: break;
    }
    return QStringLiteral("declarants-file line");
}

TipoRegistro TipoDe(Clase clase)
{
    switch (clase) {
    case Presentador: return TipoRegistro::Presentador;
    case Declarante: return TipoRegistro::Declarante;
    case Declarado: return TipoRegistro::Declarado;
    default: break;
    }
    return TipoRegistro::Arrendamiento;
}

// The valid own-format line of a kind. A state file's lease has no text
// after its last number, so that a cut there is a cut of the record.
QString LineaValida(Clase clase, const Fuente& f)
{
    const F formato = FormatoDeEjercicio(f.ejercicio);
    const QString ejercicio = QString::number(f.ejercicio);
    const qint64 importe = f.pesetas ? importePesetas : importeEuros;
    std::map<std::string_view, QString> v{{"Ejercicio", ejercicio}, {"CodProv", QStringLiteral("48")}};
    switch (clase) {
    case Presentador:
        v.insert({{"NIF", nifContexto}, {"Nombre", QStringLiteral("GESTORIA")}, {"Siglas", QStringLiteral("CL")},
                  {"Domicilio", QStringLiteral("MAYOR")}, {"Numero", QStringLiteral("1")},
                  {"CP", QStringLiteral("48001")}, {"Municipio", QStringLiteral("BILBAO")},
                  {"Prefijo", QStringLiteral("944")}, {"Telefono", QStringLiteral("1234567")},
                  {"NumDeclarantes", QStringLiteral("1")}, {"NumRegistros", QStringLiteral("3")}});
        break;
    case Declarante:
        v.insert({{"NIF", nifDeclarante}, {"Nombre", nombreDeclarante}});
        if (formato <= F::De2008a2010)
            v.insert({"Moneda", f.pesetas && f.convertir ? QStringLiteral("P") : QStringLiteral("E")});
        break;
    case Declarado:
        v.insert({{"NIFDeclarante", nifContexto}, {"ClaveOpe", QStringLiteral("A")},
                  {"NIF", QStringLiteral("12345678Z")}, {"Nombre", QStringLiteral("PROVEEDOR SL")},
                  {"Prov", QStringLiteral("48")}, {"Importe", QString::number(importe)},
                  {"ImpOpe", QString::number(importe)}, {"ImpOpe1t", QString::number(importe)}});
        break;
    default:
        v.insert({{"NIFDeclarante", nifContexto}, {"NIFPRE", QStringLiteral("12345678Z")},
                  {"Nombre", QStringLiteral("INQUILINO SA")},
                  {"Importe", QString::number(f.pesetas ? importePesetas : arrendamientoEuros)},
                  {"Prov", QStringLiteral("48")}, {"Municipio", QStringLiteral("BILBAO")},
                  {"RefCat", QStringLiteral("1234567AB1234C0001XY")}, {"Via", QStringLiteral("CL")},
                  {"Domicilio", QStringLiteral("MAYOR")}, {"Numero", QStringLiteral("12")}});
        if (f.via != Via::Estatal)
            v.insert({{"Escalera", QStringLiteral("A")}, {"Piso", QStringLiteral("2")}, {"Puerta", QStringLiteral("D")}});
        break;
    }
    return LineaDeDiseno(DisenoDe(TipoDe(clase), formato), v);
}

// A number of a state line: its columns and the columns of the own-format
// record that carry it.
struct NumeroEstatal
{
    int columna;
    int ancho;
    int columnaPropia;
    bool enTexto = false; // of the premises' address, which the design gives as text
};

// The state line that says what LineaValida says, and its numbers.
QString LineaEstatal(Clase clase, const Fuente& f, std::vector<NumeroEstatal>& numeros)
{
    const F formato = FormatoDeEjercicio(f.ejercicio);
    QString l(500, QLatin1Char(' '));
    auto poner = [&l](int columna, const QString& t) { l.replace(columna - 1, t.size(), t); };
    poner(1, QString::number(clase == Declarante ? 1 : 2) + QStringLiteral("347") + QString::number(f.ejercicio));
    // A declarant line's form number is not read (see LineasPropias).
    numeros = {{5, 4, 5}};
    if (clase != Declarante)
        numeros.insert(numeros.begin(), {2, 3, 2});
    if (clase == Declarante) {
        poner(9, nifDeclarante);
        poner(18, nombreDeclarante);
        return l;
    }
    poner(9, nifContexto);
    poner(18, QStringLiteral("12345678Z"));
    const QString cero = digitos(0, 15);
    if (clase == Declarado) {
        poner(36, QStringLiteral("PROVEEDOR SL"));
        poner(76, QStringLiteral("D48"));
        poner(82, QStringLiteral("A"));
        const QString importe = digitos(importeEuros, 15);
        if (formato <= F::De2008a2010) {
            poner(83, importe);
            numeros.push_back({83, 15, 76});
            if (formato == F::De2008a2010) {
                poner(100, cero + cero);
                numeros.insert(numeros.end(), {{100, 15, 93}, {115, 15, 108}});
            }
            return l;
        }
        poner(84, importe);
        poner(101, cero);
        poner(117, cero);
        poner(132, QStringLiteral("0000"));
        numeros.insert(numeros.end(), {{84, 15, 77}, {101, 15, 94}, {117, 15, 110}, {132, 4, 125}});
        for (int t = 0; t < 8; ++t) {
            poner(137 + 16 * t, t == 0 ? importe : cero);
            numeros.push_back({137 + 16 * t, 15, 130 + 16 * t});
        }
        if (formato == F::Desde2014) {
            poner(285, cero);
            numeros.push_back({285, 15, 278});
        }
        return l;
    }
    poner(36, QStringLiteral("INQUILINO SA"));
    poner(76, QStringLiteral("I"));
    poner(100, digitos(arrendamientoEuros, 15));
    const int desplazamiento = formato == F::Desde2014 ? 1 : 0;
    numeros.push_back({100, 15, 69 + desplazamiento});
    if (formato == F::Hasta2007) {
        poner(115, QStringLiteral("1234567AB1234C0001XY"));
        poner(140, QStringLiteral("48BILBAO"));
        poner(166, QStringLiteral("CLMAYOR"));
        poner(188, QStringLiteral("00012"));
        numeros.insert(numeros.end(), {{140, 2, 84, true}, {188, 5, 165, true}});
        return l;
    }
    poner(116, QStringLiteral("1234567AB1234C0001XY"));
    poner(141, QStringLiteral("CL"));
    poner(146, QStringLiteral("MAYOR"));
    poner(199, QStringLiteral("00012"));
    poner(292, QStringLiteral("BILBAO"));
    poner(327, QStringLiteral("48"));
    numeros.insert(numeros.end(), {{327, 2, 84 + desplazamiento, true}, {199, 5, 165 + desplazamiento, true}});
    return l;
}

// A state number as the state file writes it: right-aligned, blanks before
// it, a minus sign maybe, digits to the end; nullopt when the text says no
// number.
std::optional<qint64> NumeroDeEstado(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    if (i == t.size())
        return 0;
    const bool negativo = t[i] == QLatin1Char('-');
    if (negativo)
        ++i;
    const bool soloDigitos =
        i < t.size() && std::all_of(t.begin() + i, t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!soloDigitos)
        return std::nullopt;
    const qint64 n = t.mid(i).toLongLong();
    return negativo ? -n : n;
}

// A number of a field the design gives as text: digits with blanks on
// either side; nullopt for anything else.
std::optional<qint64> NumeroEnTexto(const QString& t)
{
    const QString d = t.trimmed();
    if (d.isEmpty())
        return 0;
    if (!std::all_of(d.begin(), d.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return d.toLongLong();
}

// One generated line and what it says: the own-format record the export
// must give back when it is stored, or nothing when it must be refused.
struct Linea
{
    QString descripcion;
    QString texto;
    std::optional<QString> esperado;
};

// The columns of a record the import reads: the 2011 to 2013 party shares
// the later layout but ends with its quarters.
int Leidas(Clase clase, F formato, const DisenoRegistro& d)
{
    return clase == Declarado && formato == F::De2011a2013 ? d.campo("ImpTra4t").fin() : d.longitud;
}

// The columns an own-format line must hold whole: through its last number
// (and a declarant's currency mark); text after it may be left off.
int FinNecesario(const DisenoRegistro& d, Clase clase, int leidas)
{
    int fin = 0;
    for (const CampoRegistro& c : d.campos) {
        if (c.fin() > leidas)
            continue;
        const bool numero = c.forma == FormaCampo::Digitos || c.forma == FormaCampo::Importe ||
                            c.forma == FormaCampo::ImporteSigno;
        if (numero || (clase == Declarante && c.nombre == "Moneda"))
            fin = std::max(fin, c.fin());
    }
    return fin;
}

bool EsNumero(const CampoRegistro& c)
{
    return c.forma == FormaCampo::Digitos || c.forma == FormaCampo::Importe || c.forma == FormaCampo::ImporteSigno;
}

const char cambios[] = {'A', ' ', ',', '-'};

QString Reemplazar(const QString& l, int posicion, QChar c)
{
    QString r = l;
    r[posicion] = c;
    return r;
}

// The lines of an own-format source. `esperado` is the export of the valid
// line (the peseta amount converted where the import converts it).
std::vector<Linea> LineasPropias(Clase clase, const DisenoRegistro& d, int leidas, const QString& valida,
                                 const QString& esperado)
{
    std::vector<Linea> lineas;
    const int fin = FinNecesario(d, clase, leidas);
    for (int n = 0; n <= valida.size(); ++n) {
        std::optional<QString> x;
        if (n >= fin)
            x = esperado.left(n).leftJustified(esperado.size(), QLatin1Char(' '));
        lineas.push_back({QStringLiteral("cut at %1").arg(n), valida.left(n), x});
    }
    for (const CampoRegistro& c : d.campos) {
        // The declarant's province of a detail line and a declarant line's
        // key totals are not stored: the export writes its own.
        if (!EsNumero(c) || c.fin() > leidas || c.nombre == "CodProv" ||
            (clase == Declarante && c.nombre != "Ejercicio"))
            continue;
        for (int p = c.desplazamiento(); p < c.fin(); ++p) {
            for (char ch : cambios) {
                if (valida[p] == QLatin1Char(ch))
                    continue;
                std::optional<QString> x;
                // A minus is the sign a signed amount may carry: the export
                // writes it as N, or as a blank for nothing.
                if (c.forma == FormaCampo::ImporteSigno && p == c.desplazamiento() && ch == '-') {
                    const bool cero = esperado.mid(p + 1, c.ancho - 1).count(QLatin1Char('0')) == c.ancho - 1;
                    x = Reemplazar(esperado, p, cero ? QLatin1Char(' ') : QLatin1Char('N'));
                }
                lineas.push_back({QStringLiteral("%1 column %2 '%3'").arg(texto(c.nombre)).arg(p + 1).arg(QChar(ch)),
                                  Reemplazar(valida, p, QLatin1Char(ch)), x});
            }
        }
    }
    return lineas;
}

// The lines of a state source: a cut that leaves off anything but blanks
// must be refused; a number that reads is carried into its own columns.
std::vector<Linea> LineasEstatales(const QString& estatal, const std::vector<NumeroEstatal>& numeros,
                                   const QString& esperado)
{
    std::vector<Linea> lineas;
    int fin = int(estatal.size());
    while (fin > 0 && estatal[fin - 1] == QLatin1Char(' '))
        --fin;
    for (int n = 0; n <= estatal.size(); ++n)
        lineas.push_back({QStringLiteral("cut at %1").arg(n), estatal.left(n),
                          n >= fin ? std::optional<QString>(esperado) : std::nullopt});
    for (const NumeroEstatal& num : numeros) {
        for (int p = num.columna - 1; p < num.columna - 1 + num.ancho; ++p) {
            for (char ch : cambios) {
                if (estatal[p] == QLatin1Char(ch))
                    continue;
                const QString l = Reemplazar(estatal, p, QLatin1Char(ch));
                const QString campo = l.mid(num.columna - 1, num.ancho);
                const std::optional<qint64> n = num.enTexto ? NumeroEnTexto(campo) : NumeroDeEstado(campo);
                std::optional<QString> x;
                if (n && *n >= 0)
                    x = QString(esperado).replace(num.columnaPropia - 1, num.ancho, digitos(*n, num.ancho));
                lineas.push_back({QStringLiteral("state column %1 '%2'").arg(p + 1).arg(QChar(ch)), l, x});
            }
        }
    }
    return lineas;
}

// The lines of the declarants file: whole through the contact's prefix; a
// number read with blanks around is stored as that number.
std::vector<Linea> LineasDeclarantes(const QString& valida)
{
    const DisenoRegistro& d = disenos::FicheroDeclarantes;
    std::vector<Linea> lineas;
    const int fin = d.campo("PrefijoPD").fin();
    for (int n = 0; n <= valida.size(); ++n)
        lineas.push_back({QStringLiteral("cut at %1").arg(n), valida.left(n),
                          n >= fin ? std::optional<QString>(valida.left(n).leftJustified(valida.size()))
                                   : std::nullopt});
    for (const char* nombre : {"Numero", "Provincia", "CPFinal", "Prefijo", "PrefijoPD"}) {
        const CampoRegistro& c = d.campo(nombre);
        for (int p = c.desplazamiento(); p < c.fin(); ++p) {
            for (char ch : cambios) {
                if (valida[p] == QLatin1Char(ch))
                    continue;
                const QString l = Reemplazar(valida, p, QLatin1Char(ch));
                const QString campo = l.mid(c.desplazamiento(), c.ancho).trimmed();
                std::optional<QString> x;
                bool ok = !campo.isEmpty() && std::all_of(campo.begin(), campo.end(), [](QChar k) { return k.isDigit(); });
                if (ok) {
                    const qint64 n = campo.toLongLong();
                    const QString escrito = c.forma == FormaCampo::Digitos ? digitos(n, c.ancho)
                                                                            : QString::number(n).leftJustified(c.ancho);
                    x = QString(valida).replace(c.desplazamiento(), c.ancho, escrito);
                }
                lineas.push_back({QStringLiteral("%1 column %2 '%3'").arg(texto(c.nombre)).arg(p + 1).arg(QChar(ch)), l, x});
            }
        }
    }
    return lineas;
}

struct Cuentas
{
    int probadas = 0;
    int rechazadas = 0;
    int guardadas = 0;
    int ignoradas = 0;
    std::vector<QString> fallos;
};

class PropiedadImportacion : public ::testing::TestWithParam<Fuente>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bases.isValid());
        m_db = dao::Database::open(m_bases.mod());
        m_db.execute(QStringLiteral("INSERT INTO TDeclarante (dni_cifd, nombred, viad, domiciliod, numerod, letrad, "
                                    "escalerad, pisod, manod, cod, codpostald, municipiod, prefijod, telefonod, "
                                    "nombrepd, prefijopd, telefonopd) VALUES (?, 'CONTEXTO', 'CL', 'MAYOR', 3, ' ', "
                                    "' ', '1', 'D', 48, 5, 'BILBAO', 94, '4123456', ' ', 0, ' ')"),
                     {nifContexto});
        m_declarante = qint32(m_db.lastInsertId());
        m_db.execute(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, ?, 'E')"),
                     {m_declarante, GetParam().ejercicio});
        m_declaracion = qint32(m_db.lastInsertId());
        // Another declarant's declaration of the year, with a party and a
        // lease, that no line names: a line that changes what is stored
        // beside what it stores, amounts included, is seen.
        m_db.execute(QStringLiteral("INSERT INTO TDeclarante (dni_cifd, nombred, viad, domiciliod, numerod, cod, "
                                    "codpostald, municipiod, prefijod, telefonod) VALUES ('22222222J', 'AJENO', "
                                    "'AV', 'LARGA', 7, 20, 8, 'DONOSTIA', 943, '1112223')"));
        m_ajeno = qint32(m_db.lastInsertId());
        m_db.execute(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, ?, 'E')"),
                     {m_ajeno, GetParam().ejercicio});
        m_ajena = qint32(m_db.lastInsertId());
        m_db.execute(QStringLiteral("INSERT INTO tOperadores (coddeclar, provo, nifo, razon, claveopo, importe, "
                                    "impopet1, siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, "
                                    "operegposadu) VALUES (?, 20, '12345678Z', 'AJENO SL', 'A', 987654, 987654, "
                                    "' ', ' ', ' ', ' ', ' ')"),
                     {m_ajena});
        m_db.execute(QStringLiteral("INSERT INTO TArrendamientos (coddeclar, prova, provi, nifa, razon, importe, "
                                    "municipioa, refcat, viaa, domicilioa, numeroa) VALUES (?, 20, 20, '12345678Z', "
                                    "'AJENO SL', 45678, 'DONOSTIA', 'REF', 'CL', 'MAYOR', 3)"),
                     {m_ajena});
    }

    // Every value of every row of every table, as SQLite writes it (so a
    // number, a text and nothing differ), the keys handed out included: what
    // a line that stores nothing leaves as it was.
    QString Huella()
    {
        if (m_consultaHuella.isEmpty()) {
            std::vector<QString> tablas;
            m_db.forEachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {},
                            [&](const std::vector<Variant>& r) { tablas.push_back(r[0].toString()); });
            QStringList consultas;
            for (const QString& tabla : tablas) {
                QStringList columnas;
                m_db.forEachRow(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabla},
                                [&](const std::vector<Variant>& r) {
                                    columnas << QStringLiteral("quote(\"%1\")").arg(r[0].toString());
                                });
                consultas << QStringLiteral("SELECT '%1', %2 FROM \"%1\"")
                                 .arg(tabla, columnas.join(QStringLiteral(" || ',' || ")));
            }
            m_consultaHuella = consultas.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2");
        }
        QString h;
        m_db.forEachRow(m_consultaHuella, {}, [&](const std::vector<Variant>& r) {
            h += r[0].toString() + QLatin1Char(':') + r[1].toString() + QLatin1Char('\n');
        });
        return h;
    }

    Variant Claves(qint32 declarante) const
    {
        Variant v = Variant::array(0, 0);
        v.at(0) = Variant(declarante);
        return v;
    }

    void Preparar(cExportacion& e) const
    {
        e.mdbmod = m_bases.mod();
        e.Ejercicio = GetParam().ejercicio;
        e.Moneda = QStringLiteral("E");
    }

    // The records of the declaration exported, of the kind.
    QString ExportarDetalle(Clase clase)
    {
        cExportacion e;
        Preparar(e);
        const Variant claves = Claves(m_declarante);
        e.ExportarReg1(claves, 0);
        const Variant r = clase == Declarado ? e.ExportarReg2(claves, 0) : e.ExportarReg3(claves, 0);
        if (!r.isArray() || r.ubound() != 1)
            return QStringLiteral("<%1 records>").arg(r.isArray() ? r.ubound() : 0);
        return r.at(1).toString();
    }

    qint32 OtroDeclarante()
    {
        return m_db.scalar(QStringLiteral("SELECT coalesce(max(coddec), 0) FROM TDeclarante WHERE coddec NOT IN (?, ?)"),
                           {m_declarante, m_ajeno})
            .toLong();
    }

    QString ExportarDeclarante()
    {
        cExportacion e;
        Preparar(e);
        return e.ExportarReg1(Claves(OtroDeclarante()), 0);
    }

    QString ExportarFicheroDeclarantes()
    {
        cExportacion e;
        Preparar(e);
        const QString ruta = m_bases.path(QStringLiteral("347_Declarantes.txt"));
        if (!e.ExportarDtes(ruta, Claves(OtroDeclarante())))
            return QStringLiteral("<%1>").arg(e.DescripcionError);
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<unreadable>");
        const QString linea = text::decodeWindows1252(f.readAll()).section(QStringLiteral("\r\n"), 0, 0);
        f.close();
        f.remove();
        return linea;
    }

    void Limpiar()
    {
        m_db.execute(QStringLiteral("DELETE FROM tOperadores WHERE coddeclar <> ?"), {m_ajena});
        m_db.execute(QStringLiteral("DELETE FROM TArrendamientos WHERE coddeclar <> ?"), {m_ajena});
        m_db.execute(QStringLiteral("DELETE FROM TDeclaraciones WHERE coddecla NOT IN (?, ?)"), {m_declaracion, m_ajena});
        m_db.execute(QStringLiteral("DELETE FROM TDeclarante WHERE coddec NOT IN (?, ?)"), {m_declarante, m_ajeno});
    }

    // The fields of a declarant line the import keeps: the form, the year,
    // the NIF and the name.
    static QString Guardado(const QString& linea, const DisenoRegistro& d)
    {
        QString r;
        for (const char* nombre : {"Modelo", "Ejercicio", "NIF", "Nombre"})
            r += linea.mid(d.campo(nombre).desplazamiento(), d.campo(nombre).ancho) + QLatin1Char('|');
        return r;
    }

    // The declarant's province a detail record carries is the stored
    // declarant's, whatever the line says.
    static QString SinCodProv(const QString& linea, const DisenoRegistro& d)
    {
        const CampoRegistro& c = d.campo("CodProv");
        return QString(linea).replace(c.desplazamiento(), c.ancho, QString(c.ancho, QLatin1Char('#')));
    }

    void Probar(Clase clase, const std::vector<Linea>& lineas, Cuentas& cuentas);

    TempDatabases m_bases;
    dao::Database m_db;
    QString m_consultaHuella;
    qint32 m_declarante = 0;
    qint32 m_declaracion = 0;
    qint32 m_ajeno = 0; // the other declarant, and its declaration
    qint32 m_ajena = 0;
};

void PropiedadImportacion::Probar(Clase clase, const std::vector<Linea>& lineas, Cuentas& cuentas)
{
    const Fuente& f = GetParam();
    const DisenoRegistro& d =
        clase == LineaDeclarantes ? disenos::FicheroDeclarantes : DisenoDe(TipoDe(clase), FormatoDeEjercicio(f.ejercicio));
    for (const Linea& l : lineas) {
        ++cuentas.probadas;
        const QString antes = Huella();
        cImpExp o;
        o.mdbmod = m_bases.mod();
        o.mdblec = m_bases.lec();
        o.EjercicioMax = 2017;
        o.EjercicioMin = 1996;
        o.Declaracion = m_declaracion;
        o.Convertir = f.convertir;
        QString linea = l.texto;
        Variant valores;
        Variant errores;
        quint8 resultado = 0;
        bool guardada = false;
        switch (f.via) {
        case Via::Soporte:
        case Via::Estatal:
            o.importSpte(linea, errores, f.via == Via::Estatal);
            resultado = o.Resultado;
            guardada = o.Sujeto != 0 && o.Sujeto != 5 && resultado <= (o.Sujeto == 1 ? 2 : 0);
            break;
        case Via::OperacionesArrendamientos:
            o.importOpeArr(linea, valores, errores, false, 2);
            resultado = o.Resultado;
            guardada = (o.Sujeto == 3 || o.Sujeto == 4) && resultado == 0;
            break;
        case Via::FicheroDeclarantes:
            resultado = o.importDte(linea, valores, errores);
            guardada = resultado == 0;
            break;
        }
        auto fallo = [&](const QString& que) {
            cuentas.fallos.push_back(QStringLiteral("%1, %2: %3").arg(NombreDe(clase), l.descripcion, que));
        };
        // A presenter line, or one whose kind cannot be told (empty, or a
        // state line cut before its sheet), is no record: nothing changes.
        if (clase == Presentador || (f.via != Via::FicheroDeclarantes && (o.Sujeto == 0 || o.Sujeto == 5))) {
            ++cuentas.ignoradas;
            if (Huella() != antes || resultado != 0)
                fallo(QStringLiteral("a line that is no record changed the data"));
            continue;
        }
        if (!guardada) {
            ++cuentas.rechazadas;
            if (!ListaErroresImportacion::DesdeVariant(errores).TieneErrores())
                fallo(QStringLiteral("refused (%1) without a reason").arg(resultado));
            if (Huella() != antes)
                fallo(QStringLiteral("refused, but the data changed"));
            continue;
        }
        QString exportada;
        QString esperada = l.esperado.value_or(QString());
        switch (clase) {
        case Declarante: {
            exportada = Guardado(ExportarDeclarante(), d);
            if (l.esperado)
                esperada = Guardado(esperada, d);
            // The currency mark decides whether the amounts that follow are
            // converted.
            const bool pesetas = l.texto.size() >= 180 && FormatoDeEjercicio(f.ejercicio) <= F::De2008a2010 &&
                                 f.via == Via::Soporte && l.texto[179] == QLatin1Char('P');
            if (o.Convertir != pesetas)
                fallo(QStringLiteral("stored, amounts to follow %1 converted").arg(o.Convertir ? "" : "not"));
            break;
        }
        case LineaDeclarantes: exportada = ExportarFicheroDeclarantes(); break;
        default: {
            const int leidas = Leidas(clase, FormatoDeEjercicio(f.ejercicio), d);
            exportada = SinCodProv(ExportarDetalle(clase), d).left(leidas);
            if (l.esperado)
                esperada = SinCodProv(esperada, d).left(leidas);
            break;
        }
        }
        Limpiar();
        if (!l.esperado) {
            fallo(QStringLiteral("stored what the line does not say: «%1»").arg(exportada));
            continue;
        }
        if (exportada != esperada) {
            fallo(QStringLiteral("stored «%1», the line says «%2»").arg(exportada, esperada));
            continue;
        }
        ++cuentas.guardadas;
    }
}

TEST_P(PropiedadImportacion, EachLineIsRefusedOrStoredAsItSays)
{
    const Fuente& f = GetParam();
    const F formato = FormatoDeEjercicio(f.ejercicio);
    Cuentas cuentas;
    for (Clase clase : {Presentador, Declarante, Declarado, Arrendamiento, LineaDeclarantes}) {
        if (!(f.clases & clase))
            continue;
        std::vector<Linea> lineas;
        if (clase == LineaDeclarantes) {
            // The valid line is the export of a whole declarant.
            m_db.execute(QStringLiteral("INSERT INTO TDeclarante (dni_cifd, nombred, viad, domiciliod, numerod, "
                                        "letrad, escalerad, pisod, manod, cod, codpostald, municipiod, prefijod, "
                                        "telefonod, nombrepd, prefijopd, telefonopd) VALUES (?, ?, 'CL', 'MAYOR', "
                                        "12, 'B', 'A', '2', 'DCH', 48, 5, 'BILBAO', 944, '4123456', 'CONTACTO', "
                                        "946, '7654321')"),
                         {nifDeclarante, nombreDeclarante});
            const QString valida = ExportarFicheroDeclarantes();
            Limpiar();
            ASSERT_EQ(valida.size(), 162) << valida.toStdString();
            lineas = LineasDeclarantes(valida);
        } else if (f.via == Via::Estatal) {
            std::vector<NumeroEstatal> numeros;
            const QString estatal = LineaEstatal(clase, f, numeros);
            lineas = LineasEstatales(estatal, numeros, LineaValida(clase, f));
        } else {
            const QString valida = LineaValida(clase, f);
            QString esperado = valida;
            if (f.pesetas && f.convertir && (clase == Declarado || clase == Arrendamiento)) {
                const CampoRegistro& c = DisenoDe(TipoDe(clase), formato).campo("Importe");
                esperado.replace(c.desplazamiento(), c.ancho, digitos(aEuros(importePesetas), c.ancho));
            }
            const DisenoRegistro& d = DisenoDe(TipoDe(clase), formato);
            lineas = LineasPropias(clase, d, Leidas(clase, formato, d), valida, esperado);
        }
        Probar(clase, lineas, cuentas);
    }
    std::printf("[ %s ] lines tried %d, refused %d, stored equal %d, no record %d, faults %zu\n",
                f.name, cuentas.probadas, cuentas.rechazadas, cuentas.guardadas, cuentas.ignoradas,
                cuentas.fallos.size());
    // A few of each kind of record.
    std::map<QString, int> mostradas;
    for (const QString& fallo : cuentas.fallos) {
        if (mostradas[fallo.section(QLatin1Char(','), 0, 0)]++ < 4 || std::getenv("PROPIEDAD_TODOS"))
            ADD_FAILURE() << fallo.toStdString();
    }
    EXPECT_TRUE(cuentas.fallos.empty()) << cuentas.fallos.size() << " lines";
    // The valid lines themselves are stored.
    EXPECT_GT(cuentas.guardadas, 0);
}

INSTANTIATE_TEST_SUITE_P(CadaFuente, PropiedadImportacion, ::testing::ValuesIn(fuentes),
                         [](const ::testing::TestParamInfo<Fuente>& i) {
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

} // namespace
