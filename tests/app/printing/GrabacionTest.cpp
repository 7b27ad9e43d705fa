// The submission file written by the run state: record order, counts, and
// no file under the official name unless the run completed.
#include "PrintingFixture.h"

#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "kit/frmBarraDeProgreso_347.h"
#include "state/cImprGrabar.h"
#include "state/cSelFichero.h"

#include "engine/layouts/DisenoDeclarado.h"
#include "engine/layouts/DisenoDeclarante.h"
#include "engine/layouts/DisenoPresentador.h"
#include "support/DiscoLleno.h"
#include "support/LayoutChecker.h"
#include "support/OrdinaryUser.h"

#include "platform/dao/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>

#include <cerrno>
#include <optional>

using namespace ulmora;
using automation::Variant;

namespace {

// Runs the code that writes the submission file and the declarants file over temporary databases,
// then judges it by what lies on disk. A test stores its data with Declarantes, which also fills
// the run's list, calls the singleton run, and reads the result back with Lineas. Tests of a
// stopped or failed run first put a known file in place with Anterior, so an untouched target can
// be told from a rewritten one. The escribirBytes hook lets a test fail a write or change the data
// in mid-run. The run, the chosen path, the progress counters and the language offset outlive a
// test, so they are set anew or put back.
class Grabacion : public PrintingFixture
{
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        auto& run = cImprGrabar::instancia();
        run.Ejercicio = 2015;
        run.Moneda = QStringLiteral("E");
        run.IndCol = 0;
        // A null hook means that no test stands between the run and the disk; tests that need to
        // step in assign their own.
        run.escribirBytes = nullptr;
        // The 15 in the name goes with the year 2015 set above, and the tests that list the folder
        // look for names beginning with 347_OP15.
        ruta = m_bases.path(QStringLiteral("347_OP15.txt"));
        cSelFichero::instancia().RutaFichero = ruta;
        TotalProgreso = 0;
        PasoProgreso = 0;
    }
    void TearDown() override
    {
        // A hook assigned by a test holds references to that test's local variables, which are
        // gone by now. It is dropped here so that a later run through the singleton cannot call
        // it.
        cImprGrabar::instancia().escribirBytes = nullptr;
        PrintingFixture::TearDown();
    }

    // Declarants with `partes` declared parties each, in the run's list.
    void Declarantes(std::initializer_list<int> partes)
    {
        auto& run = cImprGrabar::instancia();
        // Both bounds are inclusive: {4, 0, 2} gives an array from 0 to 2, one place for each
        // declarant.
        run.vBufferDeclarantes = Variant::array(0, int(partes.size()) - 1);
        int i = 0;
        for (int n : partes) {
            // The index makes both the last digit and the letter: 0 gives 10000000Z, 1 gives
            // 10000001S. There are five letters, so a list may hold at most five declarants.
            const qint32 dte = NuevoDeclarante(QStringLiteral("1000000%1").arg(i) + QLatin1Char("ZSQVH"[i]), QStringLiteral("D%1").arg(i));
            const qint32 dcion = NuevaDeclaracion(dte, 2015);
            // Parties of a declaration differ in their NIF alone; key A and the amount are the
            // same for each. The numbering starts again at 0 for the next declarant, whose parties
            // belong to a declaration of their own.
            for (int k = 0; k < n; ++k)
                Fachada("cDeclarado").call(QStringLiteral("GuardarDeclarado"),
                                           {RegistroDeclarado(0, dcion, QStringLiteral("20000000%1").arg(k) + QLatin1Char('X'), QStringLiteral("A"), 500000)});
            // The list holds the declarant's key, not the declaration's: the run has to find the
            // declaration of its year by itself.
            run.vBufferDeclarantes.at(i++) = Variant(dte);
        }
    }
    // Reads the file back as its records. A missing file and an empty one both give an empty list,
    // so tests that index the result check its size or content first.
    QStringList Lineas() const
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Latin-1 maps one byte to one character, so a position in the string is the position in
        // the record on disk.
        QStringList lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        // The last record ends in CR LF too, which leaves one empty piece after the split. One
        // piece is dropped and no more, so a stray blank line at the end would still show in the
        // count.
        if (!lineas.isEmpty() && lineas.last().isEmpty())
            lineas.removeLast();
        return lineas;
    }
    void Presentador()
    {
        // The presenter is saved through its own library class but takes a record of the
        // declarant's shape.
        Fachada("cPresentador").call(QStringLiteral("GuardarPresentador"),
                                     {RegistroDeclarante(0, QStringLiteral("B12345674"), QStringLiteral("ASESORIA"))});
    }
    void Anterior() const
    {
        // Opening for writing empties the file first, so each case of a loop starts from the same
        // fourteen bytes whatever the case before it left. The assertion leaves this helper alone
        // on failure, not the calling test.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("EARLIER FILE\r\n");
    }

    // The path SetUp gives to the run and the one Lineas and Anterior use. A test that points
    // cSelFichero elsewhere does not move this one.
    QString ruta;
};

// A signed amount field: "N" or a blank, then the hundredths.
qint64 Importe(const QString& campo)
{
    // "N00150" gives -150 and " 00150" gives 150. Staying in whole hundredths keeps sums exact.
    // Text that is not a number converts to 0.
    return (campo.startsWith(QLatin1Char('N')) ? -1 : 1) * campo.mid(1).toLongLong();
}

// With 4, 0 and 2 parties the file has one presenter, three declarants and six parties, ten lines
// in all. The declarant without parties still has its own record and still counts among the
// presenter's three.
TEST_F(Grabacion, CollectiveFileStartsWithThePresenterAndCountsEveryRecord)
{
    Presentador();
    Declarantes({4, 0, 2});
    cImprGrabar::instancia().IndCol = 1;
    EXPECT_TRUE(cImprGrabar::instancia().GrabarDeclaraciones());
    const QStringList l = Lineas();
    // The size must hold before going on: l[0] is read next and the list of expected types below
    // has exactly ten characters.
    ASSERT_EQ(l.size(), 1 + 3 + 6);
    EXPECT_TRUE(layoutcheck::matchesLayout(l[0], tesmarn::disenos::Presentador2011));
    EXPECT_EQ(layoutcheck::field(l[0], tesmarn::disenos::Presentador2011, "NumDeclarantes").toInt(), 3);
    EXPECT_EQ(layoutcheck::field(l[0], tesmarn::disenos::Presentador2011, "NumRegistros").toInt(), 6);
    // Expected first character of each line: 0 is the presenter, then 1 with its four 2s, a 1 with
    // none, and a 1 with two.
    const char tipos[] = "0122221122";
    for (int i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].at(0), QLatin1Char(tipos[i]));
        if (tipos[i] == '1') {
            EXPECT_TRUE(layoutcheck::matchesLayout(l[i], tesmarn::disenos::Declarante2014));
        }
        if (tipos[i] == '2') {
            EXPECT_TRUE(layoutcheck::matchesLayout(l[i], tesmarn::disenos::Declarado2014));
        }
    }
    // The official name with .tmp added must not remain after a run that completed.
    EXPECT_FALSE(QFileInfo::exists(ruta + QStringLiteral(".tmp")));
}

// The lines go to the disk in blocks of 64 KB: a file of several blocks holds
// every record once, whole and in order.
TEST_F(Grabacion, AFileOfSeveralWriteBlocksHoldsEveryRecordOnce)
{
    // 140 + 2 + 135 parties and three declarants make 280 lines. At 502 bytes each that is 140560
    // bytes, more than two blocks of 65536, so records are bound to meet a block's edge.
    Declarantes({140, 2, 135});
    EXPECT_TRUE(cImprGrabar::instancia().GrabarDeclaraciones());
    const QStringList l = Lineas();
    ASSERT_EQ(l.size(), 3 + 140 + 2 + 135);
    // A record is 500 characters and its CR LF. The exact size also catches a missing final line
    // end, which Lineas would not show.
    EXPECT_EQ(QFileInfo(ruta).size(), l.size() * 502);
    for (int i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        const bool declarante = i == 0 || i == 141 || i == 144;
        EXPECT_EQ(l[i].at(0), QLatin1Char(declarante ? '1' : '2'));
        EXPECT_TRUE(layoutcheck::matchesLayout(l[i], declarante ? tesmarn::disenos::Declarante2014
                                                                : tesmarn::disenos::Declarado2014));
    }
}

// A presenter is stored all the same, so its absence from the file comes from IndCol, left at 0 by
// SetUp, and not from a lack of data.
TEST_F(Grabacion, IndividualFileHasNoPresenterRecord)
{
    Presentador();
    Declarantes({0});
    EXPECT_TRUE(cImprGrabar::instancia().GrabarDeclaraciones());
    const QStringList l = Lineas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].at(0), QLatin1Char('1'));
}

// This refusal is told in a message and a false result, not by an error thrown as when a write
// fails. The check has to come before the target is touched and must leave no progress window on
// the screen.
TEST_F(Grabacion, CollectiveRunWithoutPresenterWritesNothing)
{
    Declarantes({1});
    Anterior();
    cImprGrabar::instancia().IndCol = 1;
    // Has to exist before the call, since it gathers the messages shown during the run and answers
    // them.
    Modales respuesta(Modales::Aceptar);
    EXPECT_FALSE(cImprGrabar::instancia().GrabarDeclaraciones());
    ASSERT_EQ(respuesta.mensajes.size(), 1);
    EXPECT_EQ(respuesta.mensajes[0], QStringLiteral("falta el presentador al ser la presentación colectiva"));
    EXPECT_EQ(respuesta.titulos[0], QStringLiteral("falta el presentador"));
    EXPECT_EQ(Lineas(), QStringList{QStringLiteral("EARLIER FILE")});
    EXPECT_FALSE(frmBarraDeProgreso_347::instancia()->isVisible());
}

// Covers the two ways a run can end early: a cancel gives a message and a false result, a failed
// write throws. In both the earlier file keeps its content and no second file is left beside it.
TEST_F(Grabacion, AStoppedOrFailedRunLeavesTheEarlierFileAsItWas)
{
    struct Case
    {
        const char* name;
        bool cancelar;     // the user presses Cancel in the progress window
        // The five declarants with one party each make ten records, 5020 bytes, so a limit of 600
        // is passed however the lines are grouped into writes.
        int fallarTrasBytes; // the disk fills after this many bytes; -1 never
        bool discoReal;    // a file cannot grow past that, as on a full disk
        bool lanzaError;
        QString causa;
    };
    const Case cases[] = {
        {"cancel during the second declarant", true, -1, false, false, {}},
        {"disk full while writing", false, 600, false, true, QStringLiteral("No queda espacio libre en el disco.")},
        // The lines are still in the file's buffer: the disk refuses them
        // only as the file is closed.
        {"a full disk as the file is closed", false, 600, true, true,
         TablaCadenas::instancia().texto(427).replace(QStringLiteral("%1"), qt_error_string(EFBIG))},
    };
    // Stored once for the three cases, so a case that stops must leave both the data and the run's
    // list fit for the next one.
    Declarantes({1, 1, 1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Anterior();
        auto& run = cImprGrabar::instancia();
        qint64 escritos = 0;
        // Counts the bytes before deciding, so the write that would pass the limit is refused
        // whole. With a real limit in place the hook lets the bytes through and the system does
        // the refusing.
        run.escribirBytes = [&](QIODevice& d, const QByteArray& b) {
            escritos += b.size();
            if (!c.discoReal && c.fallarTrasBytes >= 0 && escritos > c.fallarTrasBytes) {
                // The cause the case expects is the sentence for a disk without free space, so
                // errno has to be set before the failure is returned.
                errno = ENOSPC;
                return false;
            }
            return d.write(b) == b.size();
        };
        std::optional<DiscoLleno> lleno;
        if (c.discoReal) {
            // Made just for the case that needs it, and held in an optional so that the limit can
            // be lifted right after the run instead of at the end of the loop body.
            lleno.emplace(c.fallarTrasBytes);
            ASSERT_TRUE(lleno->puesto());
        }
        auto* barra = frmBarraDeProgreso_347::instancia();
        // The cancel below hangs on the bar changing its value, so the progress gets a total above
        // the zero SetUp leaves.
        TotalProgreso = 10;
        PasoProgreso = 0;
        barra->show();
        int avances = 0;
        // The second change of the bar presses Cancel, so the run is already under way when it is
        // asked to stop. In the other cases the changes are counted and nothing is pressed.
        QObject::connect(barra->bpgGeneral, &QProgressBar::valueChanged, barra, [&] {
            if (++avances == 2 && c.cancelar)
                barra->cmdCancelar->click();
        });
        Modales respuesta(Modales::Aceptar);
        // Stays false if the run throws, so the one check after the loop's try block serves a
        // cancel and a failure alike.
        bool completo = false;
        bool error = false;
        try {
            completo = run.GrabarDeclaraciones();
        } catch (const automation::Error& e) {
            error = true;
            EXPECT_TRUE(e.description().contains(QStringLiteral("No se ha grabado ningún fichero"))) << e.description().toStdString();
            // What failed and why, in the program's language.
            EXPECT_TRUE(e.description().contains(QDir::toNativeSeparators(cSelFichero::instancia().RutaFichero)));
            EXPECT_TRUE(e.description().contains(c.causa)) << e.description().toStdString();
        }
        // Lifted before the checks, and before the next case writes its earlier file.
        lleno.reset();
        // Removes the connections from the bar to the window. The lambda refers to this case's
        // counter and case, which do not live into the next round.
        QObject::disconnect(barra->bpgGeneral, nullptr, barra, nullptr);
        barra->hide();
        EXPECT_EQ(error, c.lanzaError);
        EXPECT_FALSE(completo);
        EXPECT_EQ(Lineas(), QStringList{QStringLiteral("EARLIER FILE")});
        if (c.cancelar) {
            ASSERT_EQ(respuesta.mensajes.size(), 1);
            EXPECT_TRUE(respuesta.mensajes[0].contains(QStringLiteral("No se ha grabado ningún fichero")));
        }
        // The pattern matches the official name followed by anything, so a temporary file left
        // with a suffix would appear in the list.
        EXPECT_EQ(QDir(m_bases.folder()).entryList({QStringLiteral("347_OP15*")}, QDir::Files),
                  QStringList{QStringLiteral("347_OP15.txt")});
    }
}

// Another copy of the program changes the parties while the file is being
// written (at its first block, when the first part of the first declarant's
// parties is read and the rest is not): the file is the data as they were
// when the run began, its presenter's and declarants' counts and totals
// those of its lines; the change is stored all the same.
TEST_F(Grabacion, TheFileIsOneMomentOfTheDataWhileAnotherCopyChangesThem)
{
    struct Caso
    {
        const char* name;
        const char* sql; // run by the other copy, with the first declaration's key
        int copias;      // parties the other copy adds to each declaration
        qint64 despues;  // parties stored after the run
    };
    // The first declaration has 2500 parties and the second 3. Deleting 300 leaves 2203, changing
    // amounts leaves 2503, and adding 300 to both gives 3103. The file must hold 2503 in each
    // case.
    const Caso casos[] = {
        {"parties deleted", "DELETE FROM tOperadores WHERE codope IN (SELECT codope FROM tOperadores WHERE coddeclar = ? "
                            "ORDER BY codope DESC LIMIT 300)", 0, 2500 + 3 - 300},
        {"amounts changed", "UPDATE tOperadores SET importe = importe * 3 WHERE coddeclar = ?", 0, 2500 + 3},
        {"parties added", nullptr, 300, 2500 + 3 + 2 * 300},
    };
    Presentador();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // Each case builds its data from nothing. The presenter is not among the tables emptied,
        // so storing it once before the loop is enough.
        Base().execute(QStringLiteral("DELETE FROM TDeclaraciones"));
        Base().execute(QStringLiteral("DELETE FROM tOperadores"));
        Base().execute(QStringLiteral("DELETE FROM TDeclarante"));
        Declarantes({1, 3});
        auto& run = cImprGrabar::instancia();
        run.IndCol = 1;
        // Declarantes stores the first declarant's declaration first, so the lowest key is taken
        // as its own; the highest, used further down, is the second's.
        const qint32 primera = Escalar(QStringLiteral("SELECT min(coddecla) FROM TDeclaraciones")).toLong();
        // The one party of the first declaration plus 2499 copies makes 2500. The 2506 lines of
        // the file come to 1258012 bytes, about twenty blocks, so much is still unwritten when the
        // first block reaches the hook.
        Copias(Base(), QStringLiteral("tOperadores"),
               Escalar(QStringLiteral("SELECT codope FROM tOperadores WHERE coddeclar = ?"), {primera}).toLong(), 2499,
               {{QStringLiteral("importe"), QStringLiteral("importe + k")}});
        bool cambiado = false;
        run.escribirBytes = [&](QIODevice& d, const QByteArray& b) {
            // The flag is raised before the change, which therefore happens once, at the first
            // block, and not again at the later ones.
            if (!cambiado) {
                cambiado = true;
                if (c.sql) {
                    Base().execute(QString::fromLatin1(c.sql), {Variant(primera)});
                } else {
                    // A null statement means adding parties. Both declarations get them: the first
                    // is partly read by then and the second comes later in the file.
                    for (const Variant& dcion : {Variant(primera), Escalar(QStringLiteral("SELECT max(coddecla) FROM TDeclaraciones"))})
                        Copias(Base(), QStringLiteral("tOperadores"),
                               Escalar(QStringLiteral("SELECT min(codope) FROM tOperadores WHERE coddeclar = ?"), {dcion}).toLong(),
                               c.copias, {{QStringLiteral("importe"), QStringLiteral("importe + k")}});
                }
            }
            return d.write(b) == b.size();
        };
        EXPECT_TRUE(run.GrabarDeclaraciones());
        // Without this, a run that never reached the hook would pass the checks below with nothing
        // changed.
        ASSERT_TRUE(cambiado);
        // The other copy's change must be in the database: the file's fixed view may not come from
        // refusing or undoing what others write.
        EXPECT_EQ(Filas("tOperadores"), c.despues);

        const QStringList l = Lineas();
        ASSERT_FALSE(l.isEmpty());
        using namespace tesmarn::disenos;
        EXPECT_EQ(layoutcheck::field(l[0], Presentador2011, "NumDeclarantes").toInt(), 2);
        // The three lines that are not parties are the presenter and the two declarants: 2506 - 3
        // = 2503.
        EXPECT_EQ(layoutcheck::field(l[0], Presentador2011, "NumRegistros").toInt(), l.size() - 3);
        EXPECT_EQ(l.size(), 1 + 2 + 2500 + 3);
        // Each declarant's count and amount of key A against its lines.
        int declarantes = 0;
        // The index moves inside the body: one step for the declarant's line, then one for each
        // party line after it. A line of another type stops the inner loop and fails the assertion
        // at the top of the next round.
        for (int i = 1; i < l.size();) {
            ASSERT_EQ(l[i].at(0), QLatin1Char('1')) << i;
            const QString cabecera = l[i++];
            ++declarantes;
            int lineas = 0;
            qint64 suma = 0;
            for (; i < l.size() && l[i].at(0) == QLatin1Char('2'); ++i) {
                ++lineas;
                suma += Importe(layoutcheck::field(l[i], Declarado2014, "ImpOpe"));
            }
            SCOPED_TRACE(declarantes);
            // Every party stored here has key A, so this declarant's count and amount for that key
            // must equal the lines just walked.
            EXPECT_EQ(layoutcheck::field(cabecera, Declarante2014, "NumA").toInt(), lineas);
            EXPECT_EQ(Importe(layoutcheck::field(cabecera, Declarante2014, "ImporteA")), suma);
        }
        EXPECT_EQ(declarantes, 2);
    }
}

// A declarant chosen for the run whose declaration of the run's year, or
// the declarant itself, another copy of the program deleted after it was
// chosen: the run stops, saying which and that no file was written, in the
// program's language, and the earlier file stays as it was.
TEST_F(Grabacion, ADeclarantOrDeclarationDeletedAfterItWasChosenStopsTheRun)
{
    struct Caso
    {
        const char* name;
        // Added to a text's number to get the same text in the other language: 770 in Spanish,
        // 10770 in Basque.
        int offset;
        const char* sql; // run by the other copy with the second declarant's key
    };
    const Caso casos[] = {
        {"declaration deleted", 0, "DELETE FROM TDeclaraciones WHERE coddecr = ?"},
        {"declaration deleted, Basque", 10000, "DELETE FROM TDeclaraciones WHERE coddecr = ?"},
        {"declarant deleted", 0, "DELETE FROM TDeclarante WHERE coddec = ?"},
    };
    Presentador();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        Base().execute(QStringLiteral("DELETE FROM TDeclaraciones"));
        Base().execute(QStringLiteral("DELETE FROM tOperadores"));
        Base().execute(QStringLiteral("DELETE FROM TDeclarante"));
        // The second of three is the one deleted from, so the run meets the gap with good
        // declarants on both sides of it.
        Declarantes({2, 1, 3});
        Anterior();
        auto& run = cImprGrabar::instancia();
        run.IndCol = 1;
        // Read from the list before the deletion; the list keeps the key afterwards, which is the
        // state the run has to cope with.
        const qint32 clave = run.vBufferDeclarantes.at(1).toLong();
        Base().execute(QString::fromLatin1(c.sql), {Variant(clave)});
        // One text serves for a lost declaration and a lost declarant, naming the key and the
        // year.
        const QString causa = TablaCadenas::instancia()
                                  .texto(770 + c.offset)
                                  .replace(QStringLiteral("%1"), QString::number(clave))
                                  .replace(QStringLiteral("%2"), QStringLiteral("2015"));
        try {
            run.GrabarDeclaraciones();
            ADD_FAILURE() << "no error";
        } catch (const automation::Error& e) {
            // The whole message is compared: the general sentence, the path with the system's
            // separators, the cause, and the sentence that no file was written, each on its own
            // line.
            EXPECT_EQ(e.description(), TablaCadenas::instancia().texto(428 + c.offset) + QLatin1Char('\n')
                                           + QDir::toNativeSeparators(ruta) + QLatin1Char('\n') + causa + QLatin1Char('\n')
                                           + TablaCadenas::instancia().texto(560 + c.offset));
        }
        EXPECT_EQ(Lineas(), QStringList{QStringLiteral("EARLIER FILE")});
        EXPECT_EQ(QDir(m_bases.folder()).entryList({QStringLiteral("347_OP15*")}, QDir::Files),
                  QStringList{QStringLiteral("347_OP15.txt")});
    }
    // The language offset is global, so it goes back to Spanish for the tests that follow.
    OffsetIdioma = 0;
}

// In each language, from the string table.
TEST_F(Grabacion, TargetFolderThatIsMissingIsReported)
{
    const struct
    {
        const char* name;
        int offset;
        QString causa;
        QString nada;
    } casos[] = {
        {"Spanish", 0, QStringLiteral("la carpeta no existe"), QStringLiteral("No se ha grabado ningún fichero.")},
        {"Basque", 10000, QStringLiteral("karpeta ez dago"), QStringLiteral("Ez da fitxategirik grabatu.")},
    };
    Declarantes({0});
    cSelFichero::instancia().RutaFichero = m_bases.path(QStringLiteral("no/existe/347_OP15.txt"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        // The table's entries are tied to literal wording first. Otherwise a wrong text in the
        // table would go unnoticed as long as the error repeated it.
        EXPECT_EQ(TablaCadenas::instancia().texto(562 + c.offset), c.causa);
        EXPECT_EQ(TablaCadenas::instancia().texto(560 + c.offset), c.nada);
        try {
            cImprGrabar::instancia().GrabarDeclaraciones();
            ADD_FAILURE() << "no error";
        } catch (const automation::Error& e) {
            EXPECT_TRUE(e.description().contains(c.causa)) << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(c.nada)) << e.description().toStdString();
        }
    }
    OffsetIdioma = 0;
}

// Three declarants give a list of keys with two commas, and 4 + 0 + 2 parties a total of 6.
// InicializarDatos clears the year and the currency but keeps IndCol and the chosen declarants,
// whose upper bound stays 2.
TEST_F(Grabacion, TotalsAndListOfKeys)
{
    Declarantes({4, 0, 2});
    auto& run = cImprGrabar::instancia();
    EXPECT_EQ(run.ListaClaves().count(QLatin1Char(',')), 2);
    run.TotalDeclarados();
    EXPECT_EQ(run.NoTotalDeclarados, 6);
    run.CodDecla = 5;
    // A value other than SetUp's 0, so that surviving the reset can be told from being cleared.
    run.IndCol = 1;
    run.InicializarDatos();
    EXPECT_EQ(run.Ejercicio, 0);
    EXPECT_TRUE(run.Moneda.isEmpty());
    EXPECT_EQ(run.IndCol, 1);
    EXPECT_EQ(run.vBufferDeclarantes.ubound(), 2);
}

// The declarants file the system will not write: the message says, in the
// program's language and in whole sentences, which file, why (the system's
// reason, not a toolkit's "Unknown error", nor blame on the existing file
// when it is the folder that cannot be written) and that none was written;
// the earlier file stays whole and nothing is left beside it. A failure of
// the library's own is told in its words after the same sentence.
TEST_F(Grabacion, DeclarantsFileFailureShowsTheExportMessage)
{
    // No declaration is stored: the declarants file needs nothing but the declarant.
    const qint32 dte = NuevoDeclarante(QStringLiteral("10000000Z"), QStringLiteral("D0"));
    // Repeats the given keys as often as asked, to make a long file out of one declarant: one key
    // 200 times fills places 0 to 199.
    const auto lista = [](std::initializer_list<qint32> claves, int veces = 1) {
        Variant v = Variant::array(0, int(claves.size()) * veces - 1);
        int i = 0;
        for (int n = 0; n < veces; ++n)
            for (qint32 c : claves)
                v.at(i++) = Variant(c);
        return v;
    };
    const auto texto = [](int id) { return TablaCadenas::instancia().texto(id); };
    enum class Fallo { SinCarpeta, DiscoLlenoAlCerrar, DiscoLlenoAlEscribir, CarpetaSoloLectura, DeclaranteDesconocido };
    struct Caso
    {
        const char* name;
        int offset;
        Fallo fallo;
    };
    const Caso casos[] = {
        {"a folder that does not exist", 0, Fallo::SinCarpeta},
        {"a full disk as the file is closed, Basque", 10000, Fallo::DiscoLlenoAlCerrar},
        {"a full disk while the lines are written", 0, Fallo::DiscoLlenoAlEscribir},
        {"a folder that cannot be written, Basque", 10000, Fallo::CarpetaSoloLectura},
        {"a folder that cannot be written", 0, Fallo::CarpetaSoloLectura},
        {"an unknown declarant, Basque", 10000, Fallo::DeclaranteDesconocido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        const QString carpeta = m_bases.path(c.fallo == Fallo::SinCarpeta ? QStringLiteral("no/existe")
                                                                           : QStringLiteral("dtes"));
        const QString fichero = carpeta + QStringLiteral("/347_Declarantes.txt");
        cSelFichero::instancia().RutaFichero = fichero;
        auto& run = cImprGrabar::instancia();
        QByteArray antes;
        // Where the folder can exist, a good export is made first. Its 164 bytes are the earlier
        // file that the failing export must leave as it is.
        if (c.fallo != Fallo::SinCarpeta) {
            ASSERT_TRUE(QDir().mkpath(carpeta));
            run.vBufferDeclarantes = lista({dte});
            Modales ninguna;
            // ExportarDte reports a failure in a message instead of throwing, so an empty list of
            // messages is what tells that it worked.
            run.ExportarDte();
            ASSERT_TRUE(ninguna.mensajes.isEmpty()) << ninguna.mensajes.join(u'|').toStdString();
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            antes = f.readAll();
            ASSERT_EQ(antes.size(), 164);
        }
        // What the message says after its first sentence.
        const auto noGrabado = [&](int causa) {
            return texto(428 + c.offset) + QLatin1Char('\n') + QDir::toNativeSeparators(fichero) + QLatin1Char('\n')
                   + texto(causa + c.offset) + QLatin1Char('\n') + texto(560 + c.offset);
        };
        QString motivo;
        QStringList mensajes;
        switch (c.fallo) {
        case Fallo::SinCarpeta:
        case Fallo::DeclaranteDesconocido: {
            // For the unknown declarant the library words the reason, so the test asks just that
            // the key 999 appear in it.
            motivo = c.fallo == Fallo::SinCarpeta ? noGrabado(533) : QStringLiteral("999");
            // The good key comes first, so with an unknown second one the failure arrives after a
            // declarant that could be exported.
            run.vBufferDeclarantes = lista({dte, 999});
            Modales respuesta;
            run.ExportarDte();
            mensajes = respuesta.mensajes;
            EXPECT_EQ(respuesta.titulos, QStringList{texto(308 + c.offset)});
            break;
        }
        case Fallo::DiscoLlenoAlCerrar:
        case Fallo::DiscoLlenoAlEscribir: {
            // The disk is imitated by a limit on the size of a file, hence the system's reason for
            // a file too large. It fills the %1 of the text.
            motivo = texto(428 + c.offset) + QLatin1Char('\n') + QDir::toNativeSeparators(fichero) + QLatin1Char('\n')
                     + texto(427 + c.offset).replace(QStringLiteral("%1"), qt_error_string(EFBIG)) + QLatin1Char('\n')
                     + texto(560 + c.offset);
            // A line alone is written as the file is closed; more lines than
            // the file's buffer holds, as they are written.
            const bool alEscribir = c.fallo == Fallo::DiscoLlenoAlEscribir;
            // One line is 164 bytes against a limit of 100; 200 lines are 32800 bytes against
            // 4096.
            run.vBufferDeclarantes = lista({dte}, alEscribir ? 200 : 1);
            Modales respuesta;
            {
                DiscoLleno lleno(alEscribir ? 4096 : 100);
                ASSERT_TRUE(lleno.puesto());
                run.ExportarDte();
            }
            mensajes = respuesta.mensajes;
            break;
        }
        case Fallo::CarpetaSoloLectura: {
            motivo = noGrabado(425);
            run.vBufferDeclarantes = lista({dte});
            dao::closeCachedHandles();
            // Permission bits do not hold back the superuser, so the export has to run as an
            // ordinary user, who must first be able to reach the databases and the target folder.
            openToOrdinaryUser(QFile::encodeName(m_bases.folder()).constData());
            openToOrdinaryUser(QFile::encodeName(carpeta).constData());
            // Read and enter for everyone, write for no one: each hexadecimal digit is one class
            // of user, and 5 is 4 for reading plus 1 for entering.
            ASSERT_TRUE(QFile::setPermissions(carpeta, QFileDevice::Permissions(0x5555)));
            const QString esperado = texto(306 + c.offset) + QStringLiteral(". ") + motivo;
            EXPECT_TRUE(asOrdinaryUser([&] {
                Modales respuesta;
                run.ExportarDte();
                if (respuesta.mensajes == QStringList{esperado})
                    return true;
                ADD_FAILURE() << respuesta.mensajes.join(u'|').toStdString();
                return false;
            }));
            // The callback hands back a yes or no and the messages are compared inside it, so the
            // expected text stands in for them in the common checks below.
            mensajes = QStringList{esperado};
            // Gives the owner write permission again, which emptying the folder at the end of the
            // case requires.
            QFile::setPermissions(carpeta, QFileDevice::Permissions(0x7755));
            break;
        }
        }
        EXPECT_EQ(mensajes.size(), 1);
        const QString dicho = mensajes.value(0);
        if (c.fallo == Fallo::DeclaranteDesconocido) {
            EXPECT_TRUE(dicho.startsWith(texto(306 + c.offset) + QStringLiteral(". "))) << dicho.toStdString();
            EXPECT_TRUE(dicho.contains(motivo)) << dicho.toStdString();
        } else {
            EXPECT_EQ(dicho.toStdString(), (texto(306 + c.offset) + QStringLiteral(". ") + motivo).toStdString());
        }
        // The export must not create the folder on its own. There is no earlier file in this case,
        // so the remaining checks do not apply.
        if (c.fallo == Fallo::SinCarpeta) {
            EXPECT_FALSE(QFileInfo::exists(carpeta));
            continue;
        }
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
        // Hidden entries are listed too, so a temporary file with a leading dot could not slip by.
        EXPECT_EQ(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("347_Declarantes.txt")});
        // The next case uses the same folder name and must find nothing in it.
        ASSERT_TRUE(QDir(carpeta).removeRecursively());
    }
    OffsetIdioma = 0;
}

} // namespace
