// Writes the fuzz targets' starting corpus: a valid line of every record kind
// and generation, made by the export's own writers from the layout tables,
// so that the fuzzers start from whole 180- and 500-character records.
//   fuzz_semillas LINES_DIR FILES_DIR
// LINES_DIR receives one line per file (the line target); FILES_DIR whole
// files as the import facade target reads them (first line may name a mode).
#include "engine/LineaDeclarante.h"
#include "engine/RanurasCarga.h"
#include "engine/RegistroArrendamiento.h"
#include "engine/RegistroDeclarado.h"
#include "engine/RegistroDeclarante.h"
#include "engine/RegistroPresentador.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <vector>

using automation::Variant;
using namespace tesmarn;

namespace {

using R = ranuras::Declarante;
using D = ranuras::Declarado;
using A = ranuras::Arrendamiento;

// The same declarant serves as the declarant record, as the second set of slots for reg2 and reg3,
// and as the source of presentador(). Slots not set here stay Empty.
std::vector<Variant> declarante()
{
    std::vector<Variant> d(R::Cuenta);
    d[R::Clave] = Variant(qint32(1));
    d[R::Nif] = Variant("B12345674");
    d[R::Nombre] = Variant("EMPRESA DE PRUEBA SL");
    d[R::Via] = Variant("CL");
    d[R::Domicilio] = Variant("MAYOR");
    d[R::Numero] = Variant(qint32(7));
    d[R::Letra] = Variant("A");
    d[R::Escalera] = Variant("1");
    d[R::Piso] = Variant("2");
    d[R::Mano] = Variant("D");
    d[R::CodProvincia] = Variant(qint32(48));
    d[R::CodPostal] = Variant(qint32(1));
    d[R::Municipio] = Variant("BILBAO");
    d[R::Prefijo] = Variant(qint32(94));
    d[R::Telefono] = Variant("4123456");
    d[R::NombrePD] = Variant("PERSONA DE CONTACTO");
    d[R::PrefijoPD] = Variant(qint32(94));
    d[R::TelefonoPD] = Variant("4123457");
    return d;
}

// A resident party, or a party of another EU country.
std::vector<Variant> declarado(bool extranjero, bool letrasPais)
{
    std::vector<Variant> p(D::Cuenta);
    p[D::Coddeclar] = Variant(qint32(1));
    // A foreign party has province 99 and an empty Nifo; its identity goes in Siglaspaisintra and
    // Nifpaisintra below. A resident has it the other way round.
    p[D::Provo] = Variant(qint32(extranjero ? 99 : 48));
    // letrasPais picks the form of the country: main passes false for 2005, which gives "250", and
    // true for 2009, 2012 and 2016, which gives "FR".
    p[D::Paiso] = Variant(extranjero ? (letrasPais ? "FR" : "250") : " ");
    p[D::Nifo] = Variant(extranjero ? "" : "12345678Z");
    p[D::Razon] = Variant("PROVEEDOR DE PRUEBA SA");
    p[D::Claveopo] = Variant("A");
    p[D::Importe] = Variant(1234567.0);
    p[D::Impmet] = Variant(0.0);
    p[D::Impinm] = Variant(0.0);
    p[D::Claverep] = Variant(" ");
    p[D::Opeseg] = Variant(" ");
    p[D::Opearr] = Variant(" ");
    // The first quarter carries the whole of Importe and the loop below sets the other amounts to
    // zero, so the quarters add up to the year. Change both amounts together.
    p[D::ImpopeT1] = Variant(1234567.0);
    // Relies on the slots from ImpopeT2 to ImpmobT4 standing next to each other in the
    // enumeration: a slot added between them would be set to 0.0 as well.
    for (int k = D::ImpopeT2; k <= D::ImpmobT4; ++k)
        p[std::size_t(k)] = Variant(0.0);
    p[D::Ejerimpmet] = Variant(qint32(0));
    p[D::Siglaspaisintra] = Variant(extranjero ? "FR" : "");
    p[D::Nifpaisintra] = Variant(extranjero ? "32123456789" : "");
    p[D::Opeivacaja] = Variant(" ");
    p[D::Opeinvsujpas] = Variant(" ");
    p[D::Operegposadu] = Variant(" ");
    p[D::Impanudevopecaj] = Variant(0.0);
    return p;
}

std::vector<Variant> arrendamiento()
{
    std::vector<Variant> a(A::Cuenta);
    a[A::Coddeclar] = Variant(qint32(1));
    a[A::Provi] = Variant(qint32(48));
    a[A::Paiso] = Variant(" ");
    a[A::Nifa] = Variant("12345678Z");
    a[A::Razon] = Variant("ARRENDATARIO DE PRUEBA");
    a[A::Importe] = Variant(600000.0);
    a[A::Municipioa] = Variant("BILBAO");
    a[A::Refcat] = Variant("1234567AB1234C0001DE");
    a[A::Viaa] = Variant("CL");
    a[A::Domicilioa] = Variant("MAYOR");
    a[A::Numeroa] = Variant(qint32(3));
    a[A::Escaleraa] = Variant(" ");
    a[A::Pisoa] = Variant("1");
    a[A::Puertaa] = Variant("A");
    a[A::Prova] = Variant(qint32(48));
    return a;
}

// The same declarant as one array Variant, because the ExportarReg0 writers take a Variant where
// the other writers take Ranuras.
Variant presentador()
{
    // The upper bound is inclusive, so Cuenta - 1 gives exactly Cuenta cells, with the same
    // indexes as the vector.
    Variant v = Variant::array(0, R::Cuenta - 1);
    const std::vector<Variant> d = declarante();
    for (int i = 0; i < R::Cuenta; ++i)
        v.at(i) = d[std::size_t(i)];
    // These two must follow the loop, which would put the numbers 48 and 1 back. As text the
    // postal part keeps its zeros, "001".
    v.at(R::CodProvincia) = Variant("48");
    v.at(R::CodPostal) = Variant("001");
    return v;
}

// A state agency line: kind, form, year and the marks its converter reads.
QString lineaEstatal(char tipo, qint32 ejercicio, char hoja)
{
    // Positions that nothing below writes stay blank.
    QString l = QString(500, QLatin1Char(' '));
    // One character of kind, three of form and four of year fill the first eight positions, for
    // example "23472016".
    l.replace(0, 8, QLatin1Char(tipo) + QStringLiteral("347") + QString::number(ejercicio));
    l.replace(8, 9, QStringLiteral("B12345674"));
    l.replace(17, 9, QStringLiteral("12345678Z"));
    l.replace(26, 22, QStringLiteral("NOMBRE DE LA CONTRAPARTE"));
    if (hoja != ' ')
        l[75] = QLatin1Char(hoja);
    l.replace(77, 4, QStringLiteral("4800"));
    l.replace(82, 16, QStringLiteral("0000000001234567"));
    return l;
}

// Writes one seed, replacing a file of the same name, so a second run does not add to the first.
// False means that the file could not be opened or written.
bool escribir(const QString& carpeta, const QString& nombre, const QString& texto)
{
    QFile f(QDir(carpeta).filePath(nombre));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Latin-1 is what the Windows-1252 files hold for these characters.
    return f.write(texto.toLatin1()) >= 0;
}

} // namespace

// Exit code 2 means wrong arguments, 1 that at least one seed could not be written, 0 that all
// were.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_semillas LINES_DIR FILES_DIR\n");
        return 2;
    }
    const QString lineas = QString::fromLocal8Bit(argv[1]);
    const QString ficheros = QString::fromLocal8Bit(argv[2]);
    // The results are not looked at: a folder that cannot be made shows when escribir fails to
    // open a file in it.
    QDir().mkpath(lineas);
    QDir().mkpath(ficheros);

    const std::vector<Variant> dte = declarante();
    const std::vector<Variant> arr = arrendamiento();
    GruposClave totales;
    totales.Anotar(QStringLiteral("A"), 1, 1234567);
    bool ok = true;
    int cuenta = 0;
    // One year of each generation of the layouts.
    for (qint32 ejercicio : {2005, 2009, 2012, 2016}) {
        const bool letras = ejercicio >= 2008;
        const std::vector<Variant> resid = declarado(false, letras);
        const std::vector<Variant> fuera = declarado(true, letras);
        // The four writers change layout in different years, so each is chosen on its own. For
        // 2005 all are the _2007 ones and for 2016 all are the _2014 ones. For 2009 reg0 is still
        // _2007 while the others are _2008.
        QString (*reg0)(const Variant&, qint32, qint32, qint32) =
            ejercicio < 2011 ? ExportarReg0_2007 : ejercicio < 2014 ? ExportarReg0_2011 : ExportarReg0_2014;
        QString (*reg1)(Ranuras, const GruposClave&, const QString&, qint32) =
            ejercicio < 2008   ? ExportarReg1_2007
            : ejercicio < 2011 ? ExportarReg1_2008
            : ejercicio < 2014 ? ExportarReg1_2011
                               : ExportarReg1_2014;
        // This choice has no 2011 step: for 2012 it gives ExportarReg2_2014, while the other three
        // records use their _2011 writers.
        QString (*reg2)(qint32, Ranuras, Ranuras, const QString&) =
            ejercicio < 2008 ? ExportarReg2_2007 : ejercicio < 2011 ? ExportarReg2_2008 : ExportarReg2_2014;
        QString (*reg3)(qint32, Ranuras, Ranuras, const QString&) =
            ejercicio < 2008   ? ExportarReg3_2007
            : ejercicio < 2011 ? ExportarReg3_2008
            : ejercicio < 2014 ? ExportarReg3_2011
                               : ExportarReg3_2014;
        const QString e = QString::number(ejercicio);
        const QString moneda = QStringLiteral("E");
        // The order matters twice: nombres below names the records by position, and the "O" file
        // leaves out the first one, the presenter.
        const QStringList registros{
            reg0(presentador(), 1, 3, ejercicio),
            reg1(dte, totales, moneda, ejercicio),
            reg2(ejercicio, resid, dte, moneda),
            reg2(ejercicio, fuera, dte, moneda),
            reg3(ejercicio, arr, dte, moneda),
        };
        const char* nombres[] = {"presentador", "declarante", "declarado", "declarado_ue", "arrendamiento"};
        for (int i = 0; i < registros.size(); ++i) {
            // The call stands before "&& ok" so that it runs even after an earlier failure: the
            // other seeds are still written, and ok stays false.
            ok = escribir(lineas, QStringLiteral("%1_%2").arg(QLatin1String(nombres[i]), e), registros[i]) && ok;
            ++cuenta;
        }
        // A whole submission file, and its parties into a stored declaration.
        ok = escribir(ficheros, QStringLiteral("soporte_%1").arg(e), registros.join(QLatin1Char('\n'))) && ok;
        // The "O" line makes the facade target store the parties and leases. It takes the year
        // from characters 4 to 7 of the next line, here the declarant's, to pick the stored
        // declaration.
        ok = escribir(ficheros, QStringLiteral("opearr_%1").arg(e),
                      QStringLiteral("O\n") + registros.mid(1).join(QLatin1Char('\n')))
             && ok;
        // The state agency's lines of the year.
        const QString estatal = QStringList{lineaEstatal('1', ejercicio, ' '), lineaEstatal('2', ejercicio, 'D'),
                                            lineaEstatal('2', ejercicio, 'I')}
                                    .join(QLatin1Char('\n'));
        // LINES_DIR takes one line per file, so only the first 500 characters go there, which lie
        // within the kind 1 line. The kind 2 lines go in the "E" file below.
        ok = escribir(lineas, QStringLiteral("estatal_%1").arg(e), estatal.left(500)) && ok;
        ok = escribir(ficheros, QStringLiteral("estatal_%1").arg(e), QStringLiteral("E\n") + estatal) && ok;
        // Only files in LINES_DIR are counted: five records and this one make six a year.
        cuenta += 1;
    }
    // This line takes no year, so it is written once, outside the loop.
    const QString fichero = LineaDeclarante(dte);
    ok = escribir(lineas, QStringLiteral("fichero_declarantes"), fichero) && ok;
    ok = escribir(ficheros, QStringLiteral("fichero_declarantes"), QStringLiteral("D\n") + fichero) && ok;
    // The 1 added is the declarants' line: 4 x 6 + 1 = 25. The count includes seeds whose write
    // failed; the exit code tells of those.
    std::printf("%d seed lines written\n", cuenta + 1);
    return ok ? 0 : 1;
}
