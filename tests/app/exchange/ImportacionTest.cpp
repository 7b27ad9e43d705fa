/*
 * Exercises the import of declaration files at each stage: bytes cut into lines by LectorLineas,
 * lines stored and counted by RecorridoImportacion, faulty lines told in the error file, and the
 * screen that shows the result. A typical test writes a small file, runs it through importar, then
 * compares counters, error file and database rows. Tests that drive a run themselves call
 * IniciarEjecucion, build the run, call Paso until it returns false or throws, and finish with
 * Terminar. The cImportacion singleton, MostrarAviso, OffsetIdioma (0 Spanish, 10000 Basque) and
 * the question callback are shared by the whole process, so the fixture sets or resets them.
 */
#include "support/LineasSoporte.h"

#include "exchange/FicheroErroresImportacion.h"
#include "exchange/LectorLineas.h"
#include "exchange/RecorridoImportacion.h"
#include "exchange/cImportacion.h"
#include "exchange/frmImpSoporte_347.h"
#include "kit/CodigoError.h"
#include "kit/Globales.h"
#include "kit/TablaCadenas.h"

#include "platform/automation/AutomationError.h"

#include "support/DiscoLleno.h"
#include "support/Importar.h"
#include "support/Modales.h"
#include "support/ShellmainLayout.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cerrno>

using namespace ulmora;
using automation::Variant;

namespace {

class Importacion : public ::testing::Test
{
protected:
    // The test files go into RutaTelematica, so the folder must be there first. Estatal belongs to
    // the singleton and would otherwise carry over from a test that raised it. With MostrarAviso
    // down, a declarant already stored raises no question; tests about the question raise it
    // themselves.
    void SetUp() override
    {
        QDir().mkpath(RutaTelematica);
        cImportacion::instancia().IniciarEjecucion();
        cImportacion::instancia().Estatal = false;
        MostrarAviso = false;
    }
    // The callbacks installed by tests capture local variables by reference, so one left in place
    // would later write to variables that no longer exist.
    void TearDown() override
    {
        cImportacion::FijarPregunta({});
        OffsetIdioma = 0;
    }

    QString ruta(const char* nombre) const { return RutaTelematica + QLatin1Char('/') + QLatin1String(nombre); }

    // Runs a whole file and keeps the run in the fixture. The reference returned lasts until the
    // next call, which replaces the run, so a test must read its counters before importing again.
    // arrOpe chooses what a parties file brings in (0 parties, 1 leases), and decl is the code of
    // the declaration that receives them.
    RecorridoImportacion& importar(TipoImportacion tipo, const QString& fichero, int arrOpe = 2, int decl = 0)
    {
        recorrido = Importar(tipo, fichero, arrOpe, decl);
        return *recorrido;
    }

    // The query must give one whole number: stoi throws on text that does not begin with one.
    int cuenta(const char* consulta) const { return std::stoi(layout.valor(RutaMdbMod, consulta)); }

    // Declared before the run, so it is destroyed after it and the run never outlives its layout.
    ShellmainLayout layout;
    std::unique_ptr<RecorridoImportacion> recorrido;
};

// Builds the error list that the error file prints: the code at 0 and the value read at 1 of the
// first dimension. The second dimension is counted from 0 here, so three entries have the upper
// bound 2.
Variant lista(std::initializer_list<std::pair<Variant, Variant>> entradas)
{
    Variant v = Variant::array(0, 1, 0, int(entradas.size()) - 1);
    int i = 0;
    for (const auto& [codigo, valor] : entradas) {
        v.at(0, i) = codigo;
        v.at(1, i) = valor;
        ++i;
    }
    return v;
}

TEST_F(Importacion, ErrorLinesReadTheSameInBothLanguagesButTheirFirstWord)
{
    struct Caso
    {
        const char* name;
        int offset;
        QString prefijo;
        QString esperado;
    };
    // Code 1 has a message and 99 has none, which leaves an empty description but still gives a
    // line. The null value of the last entry is printed as an empty one between its quotes.
    const Variant l = lista({{Variant(std::int16_t(1)), Variant(QStringLiteral("X"))},
                             {Variant(std::int16_t(99)), Variant(QStringLiteral("Ñº"))},
                             {Variant(std::int16_t(1)), Variant(QString())}});
    for (int offset : {0, 10000}) {
        OffsetIdioma = offset;
        // Read after OffsetIdioma is set, so that it is the message in the language of this pass.
        const QString m1 = General::ObtenerMensajeError(1);
        ASSERT_FALSE(m1.isEmpty());
        // Two spaces follow the shorter Spanish word and one the Basque, so the line number starts
        // at the same column in both.
        const QString cabecera = offset == 0 ? QStringLiteral("Linea  --- ") : QStringLiteral("Lerroa --- ");
        // The prefix goes straight after the line number, without a space: 7 and "** DECLARANTE"
        // give "7** DECLARANTE". The lone quote before "valor" belongs to the format and has no
        // partner.
        const Caso casos[] = {
            {"no prefix", offset, QString(),
             cabecera + "7 --- \" valor = \"X\" - Descripción = \"" + m1 + "\"\r\n" + cabecera
                 + "7 --- \" valor = \"Ñº\" - Descripción = \"\"\r\n" + cabecera
                 + "7 --- \" valor = \"\" - Descripción = \"" + m1 + "\"\r\n"},
            {"declarant prefix", offset, QStringLiteral("** DECLARANTE - 12345678Z ** :"),
             cabecera + "7** DECLARANTE - 12345678Z ** : --- \" valor = \"X\" - Descripción = \"" + m1 + "\"\r\n"
                 + cabecera + "7** DECLARANTE - 12345678Z ** : --- \" valor = \"Ñº\" - Descripción = \"\"\r\n"
                 + cabecera + "7** DECLARANTE - 12345678Z ** : --- \" valor = \"\" - Descripción = \"" + m1
                 + "\"\r\n"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(offset));
            EXPECT_EQ(FicheroErroresImportacion::LineasErrores(l, 7, c.prefijo), c.esperado);
        }
        // On disk: Windows-1252, CR LF.
        FicheroErroresImportacion f;
        // The order is open, write, close, and only then read back, so that nothing is still held
        // in a buffer.
        f.Abrir();
        f.EscribirErroresImportacion(l, 7, QString());
        // A line number beyond the 16-bit range must be printed whole.
        f.EscribirNoRegistro(100000);
        f.Cerrar();
        QFile disco(FicheroErroresImportacion::Ruta());
        ASSERT_TRUE(disco.open(QIODevice::ReadOnly));
        const QByteArray bytes = disco.readAll();
        // One byte for each of Ñ and º; in UTF-8 they would take two each.
        EXPECT_TRUE(bytes.contains("\"\xD1\xBA\""));
        EXPECT_TRUE(bytes.endsWith((offset == 0 ? QByteArray("Linea 100000: ") : QByteArray("Lerroa 100000: "))
                                   + TablaCadenas::instancia().texto(234 + offset).toLatin1() + "\r\n"));
    }
}

TEST_F(Importacion, ErrorFileIsCreatedAfreshNotThroughALink)
{
    const QString otro = ruta("otro.txt");
    lineas::escribir(otro, {QStringLiteral("DATOS")});
    // A link cannot be made over an existing name, so an error file left from before has to go.
    QFile::remove(FicheroErroresImportacion::Ruta());
    ASSERT_TRUE(QFile::link(otro, FicheroErroresImportacion::Ruta()));
    FicheroErroresImportacion f;
    f.Abrir();
    f.EscribirNoRegistro(1);
    f.Cerrar();
    // Opening the error file in place would follow the link and wipe otro.txt, whose text must
    // still be there, with the line end the helper gave it.
    EXPECT_FALSE(QFileInfo(FicheroErroresImportacion::Ruta()).isSymLink());
    QFile o(otro);
    o.open(QIODevice::ReadOnly);
    EXPECT_EQ(o.readAll(), QByteArray("DATOS\r\n"));
}

// An error file the disk refuses stops the run with the file and the
// system's reason, in the program's language. Files are kept from growing
// past a few bytes, as on a full disk.
TEST_F(Importacion, AnErrorFileTheDiskRefusesSaysWhy)
{
    FicheroErroresImportacion f;
    f.Abrir();
    // Kept outside the block so that the checks run after the limit on file size has been lifted.
    QString descripcion;
    {
        DiscoLleno lleno(8);
        ASSERT_TRUE(lleno.puesto());
        try {
            // The words before the reason, "Linea 1: ", are nine characters and already pass the
            // limit of eight bytes. Ten lines are tried because the refusal may show at a later
            // write than the first.
            for (int i = 1; i <= 10; ++i)
                f.EscribirNoRegistro(i);
        } catch (const automation::Error& e) {
            descripcion = e.description();
        }
    }
    f.Cerrar();
    EXPECT_TRUE(descripcion.contains(FicheroErroresImportacion::Ruta())) << descripcion.toStdString();
    // EFBIG is what the system gives for a file grown past its size limit, which is how the full
    // disk is imitated here.
    EXPECT_TRUE(descripcion.contains(QStringLiteral("Error del sistema: ") + qt_error_string(EFBIG)))
        << descripcion.toStdString();
}

TEST_F(Importacion, LinesEndInCrLfLfOrALoneCr)
{
    struct Caso
    {
        const char* name;
        QByteArray bytes;
        QStringList esperadas;
    };
    // An end closes a line and does not open another, so "A\r\nB\r\n" gives two lines, not three,
    // and an empty file none. In "A\r\n\r\n\nB" the second CR LF and the lone LF each close an
    // empty line. The two bytes C3 91 come out as Ã and ‘, as Windows-1252 reads them. The case
    // with a nul gives its length, since a plain literal would stop at the nul.
    const Caso casos[] = {
        {"empty", "", {}},
        {"crlf", "A\r\nB\r\n", {"A", "B"}},
        {"lf", "A\nB\n", {"A", "B"}},
        {"lone cr", "A\rB\r", {"A", "B"}},
        {"no end on the last", "A\r\nB", {"A", "B"}},
        {"blank lines kept", "A\r\n\r\n\nB", {"A", "", "", "B"}},
        {"windows-1252", "\xD1" "A\xBA\r\n", {QStringLiteral("ÑAº")}},
        {"utf-8 read as bytes", "\xC3\x91\r\n", {QStringLiteral("Ã‘")}},
        {"nul inside", QByteArray("A\0B\n", 4), {QString::fromLatin1("A\0B", 3)}},
        {"utf-8 byte-order mark at the start", "\xEF\xBB\xBF" "A\r\nB", {"A", "B"}},
        {"utf-8 byte-order mark alone", "\xEF\xBB\xBF", {}},
        {"the mark further on is text", "A\r\n\xEF\xBB\xBF" "B", {"A", QStringLiteral("ï»¿B")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        QFile f(ruta("lineas.txt"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(c.bytes);
        f.close();
        LectorLineas lector(f.fileName());
        QStringList leidas;
        QString l;
        while (lector.Siguiente(l))
            leidas << l;
        EXPECT_EQ(leidas, c.esperadas);
    }
}

TEST_F(Importacion, ReadsAHundredThousandLinesAcrossBufferBoundaries)
{
    QFile f(ruta("grande.txt"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // A bare CR after each third number and CR LF after the others, with numbers of one to six
    // digits, so line ends fall at shifting places in the reader's blocks. A CR LF cut in two by a
    // block boundary must still count as one end.
    QByteArray todo;
    for (int i = 1; i <= 100000; ++i)
        todo += QByteArray::number(i) + (i % 3 == 0 ? "\r" : "\r\n");
    f.write(todo);
    f.close();
    LectorLineas lector(f.fileName());
    QString l;
    std::int32_t n = 0;
    bool enOrden = true;
    // Once enOrden is false the && no longer reaches ++n, so n stays at the first line that was
    // out of order, and a failed check on n tells where that was.
    while (lector.Siguiente(l))
        enOrden = enOrden && l.toInt() == ++n;
    EXPECT_EQ(n, 100000);
    EXPECT_TRUE(enOrden);
    // The count made ahead of a run has to agree with what the reader delivers.
    EXPECT_EQ(ContarLineas(f.fileName(), false).total, 100000);
}

// A line longer than any record is given back empty and marked, and the
// reading goes on at its end; a line of the longest length is kept.
TEST_F(Importacion, ALineLongerThanTheLimitIsMarkedAndReadingGoesOn)
{
    // The limit is inclusive: max bytes are kept and max + 1 are not. The third length spans more
    // than three blocks and ends 17 bytes into another, so the rest of the line has to be skipped
    // across several reads.
    const qsizetype max = LectorLineas::kLineaMaxima;
    const QByteArray justo(max, 'J');
    const QByteArray largo(max + 1, 'L');
    const QByteArray enorme(3 * LectorLineas::kBloque + 17, 'E');
    struct Caso
    {
        const char* name;
        QByteArray bytes;
        QStringList esperadas; // "<larga>" for a marked line
    };
    const QString larga = QStringLiteral("<larga>");
    // The end of an overlong line is consumed along with it. In "across blocks, lf" the first LF
    // closes the long line and the second an empty one, so a marked line, "" and "B" come out.
    // Without an end, the last line is still delivered, marked.
    const Caso casos[] = {
        {"longest kept", "A\r\n" + justo + "\r\nB", {"A", QString::fromLatin1(justo), "B"}},
        {"one byte more", "A\r\n" + largo + "\r\nB", {"A", larga, "B"}},
        {"across blocks, crlf", "A\r\n" + enorme + "\r\nB\r\n", {"A", larga, "B"}},
        {"across blocks, lone cr", enorme + "\rB", {larga, "B"}},
        {"across blocks, lf", enorme + "\n\nB", {larga, "", "B"}},
        {"last line without an end", "A\n" + enorme, {"A", larga}},
        {"two in a row", largo + "\r\n" + enorme + "\r\n", {larga, larga}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        QFile f(ruta("largas.txt"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(c.bytes);
        f.close();
        LectorLineas lector(f.fileName());
        QStringList leidas;
        QString l;
        // larga speaks of the line just read, so it is asked before the next call to Siguiente.
        while (lector.Siguiente(l))
            leidas << (lector.larga() ? larga : l);
        EXPECT_EQ(leidas, c.esperadas);
        // Skipped bytes count as read too; otherwise progress measured by leidos would not reach
        // the size of the file.
        EXPECT_EQ(lector.leidos(), c.bytes.size());
    }
}

// 50 MB without a line end: every byte is looked at once, and no more than
// the longest line and one block are ever held.
TEST_F(Importacion, AFileWithoutLineEndsIsReadInLinearTimeAndBoundedMemory)
{
    // The block closes the file, and so flushes it, before the reader opens it.
    const QString fichero = ruta("sin-fin.txt");
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray trozo(1024 * 1024, 'X');
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(f.write(trozo), trozo.size());
    }
    const qint64 tamano = 50LL * 1024 * 1024;
    LectorLineas lector(fichero);
    QString l;
    ASSERT_TRUE(lector.Siguiente(l));
    EXPECT_TRUE(lector.larga());
    EXPECT_TRUE(l.isEmpty());
    EXPECT_FALSE(lector.Siguiente(l));
    EXPECT_EQ(lector.leidos(), tamano);
    // Searching again from the start of the line at each new block would examine far more bytes
    // than the file has, growing with the square of its length.
    EXPECT_LE(lector.examinados(), tamano);
    EXPECT_LE(lector.retenidosMaximo(), LectorLineas::kLineaMaxima + LectorLineas::kBloque);

    // The window is asked between blocks, and can stop the reading there.
    int bloques = 0;
    LectorLineas parado(fichero);
    // The callback answers true for blocks 1 and 2 and false for the third, which ends the reading
    // there. Siguiente then returns false just as at the end of the file; interrumpido tells the
    // two apart.
    parado.AlLeerBloque([&] { return ++bloques < 3; });
    EXPECT_FALSE(parado.Siguiente(l));
    EXPECT_TRUE(parado.interrumpido());
    EXPECT_EQ(bloques, 3);
    EXPECT_LE(parado.examinados(), 3 * LectorLineas::kBloque);

    // The run counts it as one line and the error file names it.
    EXPECT_EQ(ContarLineas(fichero, false).total, 1);
    // Both kinds of run report the overlong line with text 234, the one used for a line that is no
    // record.
    for (const TipoImportacion tipo : {TipoImportacion::Soporte, TipoImportacion::Declarantes}) {
        SCOPED_TRACE(int(tipo));
        RecorridoImportacion& r = importar(tipo, fichero);
        EXPECT_EQ(r.contadores().total, 1);
        EXPECT_TRUE(r.hayErrores());
        EXPECT_EQ(ErroresImportacion(), QStringLiteral("Linea 1: ") + TablaCadenas::instancia().texto(234) + "\r\n");
    }
    QFile::remove(fichero);
}

// Lines before and after an overlong one are imported as usual.
TEST_F(Importacion, AnOverlongLineIsOneFaultyLineBetweenGoodOnes)
{
    const QString fichero =
        lineas::escribir(ruta("larga.txt"), {lineas::declarante(), QString(LectorLineas::kLineaMaxima + 10, u'2'),
                                             lineas::declarado(1)});
    RecorridoImportacion& r = importar(TipoImportacion::Soporte, fichero);
    const ContadoresImportacion& c = r.contadores();
    // The overlong line counts in the overall total but in no row of the grid, as its kind is
    // unknown: three lines, one declarant, one party.
    EXPECT_EQ(c.total, 3);
    EXPECT_EQ(c.at(FilaDte, ColImp), 1);
    EXPECT_EQ(c.at(FilaOpe, ColImp), 1);
    EXPECT_EQ(c.at(FilaOpe, ColTotal), 1);
    EXPECT_EQ(ErroresImportacion(), QStringLiteral("Linea 2: ") + TablaCadenas::instancia().texto(234) + "\r\n");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tOperadores"), 1);
}

TEST_F(Importacion, MissingFileIsRaisedAsFileNotFound)
{
    try {
        // The constructor itself opens the file, so the error comes before any step of the run;
        // FAIL is reached only if it does not throw.
        RecorridoImportacion r(TipoImportacion::Soporte, ruta("no-existe.txt"));
        FAIL() << "no error";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), 53);
    }
}

TEST_F(Importacion, SubmissionFileCountsEachKindAndOutcome)
{
    // One line of each outcome: a presenter, a declarant, two parties and a text that is no
    // record. The total is 5 while the rows add up to 3, because the presenter and the last line
    // belong to no row. Of those two, only the last is an error.
    const QString fichero = lineas::escribir(
        ruta("soporte.txt"),
        {lineas::columnas(250, {{1, QStringLiteral("0347201548")}}), lineas::declarante(), lineas::declarado(1),
         lineas::declarado(2), QStringLiteral("XYZ NO ES UN REGISTRO")});
    RecorridoImportacion& r = importar(TipoImportacion::Soporte, fichero);
    const ContadoresImportacion& c = r.contadores();
    EXPECT_EQ(c.total, 5);
    EXPECT_EQ(c.at(FilaDte, ColImp), 1);
    EXPECT_EQ(c.at(FilaDte, ColTotal), 1);
    EXPECT_EQ(c.at(FilaOpe, ColImp), 2);
    EXPECT_EQ(c.at(FilaOpe, ColTotal), 2);
    EXPECT_TRUE(r.hayErrores());
    EXPECT_EQ(ErroresImportacion(), QStringLiteral("Linea 5: ") + TablaCadenas::instancia().texto(234) + "\r\n");
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tOperadores"), 2);
}

TEST_F(Importacion, RejectedDeclarantRejectsItsPartiesWithoutErrorLines)
{
    // The control letter of 12345678 is Z, so the A makes the declarant invalid. The parties carry
    // the same NIF and fall with it.
    const QString fichero = lineas::escribir(
        ruta("rechazo.txt"),
        {lineas::declarante(QStringLiteral("12345678A")), lineas::declarado(1, QStringLiteral("12345678A")),
         lineas::declarado(2, QStringLiteral("12345678A"))});
    RecorridoImportacion& r = importar(TipoImportacion::Soporte, fichero);
    const ContadoresImportacion& c = r.contadores();
    EXPECT_EQ(c.at(FilaDte, ColErr), 1);
    // The sum is checked, not the split: a party may count as erroneous or as ignored, so long as
    // none is taken.
    EXPECT_EQ(c.at(FilaOpe, ColErr) + c.at(FilaOpe, ColIgn), 2);
    const QStringList lineasError = ErroresImportacion().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(lineasError.isEmpty());
    for (const QString& l : lineasError)
        EXPECT_TRUE(l.startsWith(QStringLiteral("Linea  --- 1 --- "))) << l.toStdString();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tOperadores"), 0);
}

TEST_F(Importacion, EveryRunStartsFromNoDeclaration)
{
    // A first file leaves its declaration current; a second file of parties
    // alone must not add them to it.
    importar(TipoImportacion::Soporte, lineas::escribir(ruta("a.txt"), {lineas::declarante(), lineas::declarado(1)}));
    ASSERT_EQ(cuenta("SELECT COUNT(*) FROM tOperadores"), 1);
    // Raised on purpose, to see that a new run lowers it again.
    cImportacion::instancia().Convertir = true;
    RecorridoImportacion& r =
        importar(TipoImportacion::Soporte, lineas::escribir(ruta("b.txt"), {lineas::declarado(2), lineas::declarado(3)}));
    // Neither party finds a declaration to go into, and the count of 1 below is the party of the
    // first file.
    EXPECT_EQ(r.contadores().at(FilaOpe, ColImp), 0);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tOperadores"), 1);
    EXPECT_FALSE(cImportacion::instancia().Convertir);
}

TEST_F(Importacion, AfterNoMoreQuestionsExistingDeclarantsGetTheLastAnswer)
{
    const QString fichero = lineas::escribir(
        ruta("dtes.txt"), {lineas::ficheroDeclarantes(lineas::dni(11111111), QStringLiteral("PRIMERO")),
                           lineas::ficheroDeclarantes(lineas::dni(22222222), QStringLiteral("SEGUNDO"))});
    // Both declarants are new here, so they are stored without a question and become the existing
    // ones of the cases below.
    RecorridoImportacion& nuevos = importar(TipoImportacion::Declarantes, fichero);
    ASSERT_EQ(nuevos.contadores().at(FilaDte, ColImp), 2);
    lineas::escribir(fichero, {lineas::ficheroDeclarantes(lineas::dni(11111111), QStringLiteral("NUEVO UNO")),
                               lineas::ficheroDeclarantes(lineas::dni(22222222), QStringLiteral("NUEVO DOS"))});

    struct Caso
    {
        const char* name;
        std::int16_t respuesta;
        ColumnaImportacion columna;
        const char* nombres;
    };
    // Answer 2 keeps the stored declarant and counts it as ignored; answer 1 overwrites it and
    // counts it as replaced. The case that keeps must come first, since the other changes the
    // stored names for good.
    for (const Caso& c : {Caso{"kept", 2, ColIgn, "PRIMERO|SEGUNDO"}, Caso{"overwritten", 1, ColSus, "NUEVO UNO|NUEVO DOS"}}) {
        SCOPED_TRACE(c.name);
        int preguntas = 0;
        QString mensaje;
        // Stands in for the dialog. Lowering MostrarAviso is what the ticked box would do, so the
        // second declarant gets the first one's answer without being asked about.
        cImportacion::FijarPregunta([&](const QString& m, const QString&) {
            ++preguntas;
            mensaje = m;
            MostrarAviso = false; // "No mostrar más este mensaje de aviso" ticked
            return c.respuesta;
        });
        // Raised again for each case, because the callback of the case before lowered it.
        MostrarAviso = true;
        RecorridoImportacion& r = importar(TipoImportacion::Declarantes, fichero);
        EXPECT_EQ(preguntas, 1);
        EXPECT_EQ(mensaje, TablaCadenas::instancia().texto(286) + " " + lineas::dni(11111111) + "\n"
                               + TablaCadenas::instancia().texto(310));
        EXPECT_EQ(r.contadores().at(FilaDte, c.columna), 2);
        EXPECT_EQ(r.contadores().at(FilaDte, ColTotal), 2);
        // The order is set in the inner query because group_concat takes rows as they come; names
        // are trimmed of their padding.
        EXPECT_EQ(layout.valor(RutaMdbMod, "SELECT group_concat(trim(nombred), '|') FROM (SELECT nombred FROM TDeclarante "
                                           "ORDER BY coddec)"),
                  c.nombres);
    }
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TDeclarante"), 2);
}

// The NIF goes where the sentence has its place (the Basque one has a dotted
// gap before "zk.ko"), and the question stands on its own line.
TEST_F(Importacion, TheRepeatedDeclarantQuestionReadsInBothLanguages)
{
    const QString fichero =
        lineas::escribir(ruta("dte.txt"), {lineas::ficheroDeclarantes(lineas::dni(11111111), QStringLiteral("UNO"))});
    // Stores the declarant, so that the imports in the loop find it repeated.
    importar(TipoImportacion::Declarantes, fichero);
    const QString nif = lineas::dni(11111111);
    struct Caso
    {
        int offset;
        QString esperado;
    };
    for (const Caso& c : {Caso{0, "Ya existe un declarante con el NIF " + nif + "\n\u00BFDesea sobreescribirlo?"},
                          Caso{10000, "Lehenagotik badago " + nif + " zk.ko IFZ duen aitortzaile bat\nGainidatzi nahi duzu?"}}) {
        SCOPED_TRACE(c.offset);
        OffsetIdioma = c.offset;
        QString mensaje;
        // Answering 2 leaves the stored declarant alone, so the Basque pass meets the same
        // situation as the Spanish one.
        cImportacion::FijarPregunta([&](const QString& m, const QString&) {
            mensaje = m;
            return std::int16_t(2);
        });
        MostrarAviso = true;
        importar(TipoImportacion::Declarantes, fichero);
        EXPECT_EQ(mensaje, c.esperado);
    }
}

TEST_F(Importacion, DeclarantLineWithFieldErrorsIsPrefixedWithItsNif)
{
    // Two faults in one line: a wrong control letter and no name. The NIF is shown as it was read,
    // even though it is not valid, so that the user can find the line.
    const QString fichero =
        lineas::escribir(ruta("malo.txt"), {lineas::ficheroDeclarantes(QStringLiteral("12345678A"), QString())});
    RecorridoImportacion& r = importar(TipoImportacion::Declarantes, fichero);
    EXPECT_EQ(r.contadores().at(FilaDte, ColErr), 1);
    EXPECT_TRUE(ErroresImportacion().startsWith(QStringLiteral("Linea  --- 1** DECLARANTE - 12345678A ** : --- ")))
        << ErroresImportacion().toStdString();
}

// A file an editor saved with a UTF-8 byte-order mark imports as without
// it: its first line is the declarant, not a line that is no record
// followed by parties refused as of no declaration.
TEST_F(Importacion, AByteOrderMarkBeforeTheFirstLineIsNoText)
{
    const QString fichero = lineas::escribir(ruta("marca.txt"), {lineas::declarante(), lineas::declarado(1)});
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The mark goes in as three raw bytes ahead of the file the helper wrote, so the rest is byte
    // for byte what an ordinary import would read.
    f.write("\xEF\xBB\xBF" + bytes);
    f.close();
    RecorridoImportacion& r = importar(TipoImportacion::Soporte, fichero);
    EXPECT_EQ(r.contadores().at(FilaDte, ColImp), 1);
    EXPECT_EQ(r.contadores().at(FilaOpe, ColImp), 1);
    EXPECT_FALSE(r.hayErrores());
    EXPECT_EQ(ErroresImportacion(), QString());
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tOperadores"), 1);
}

// The screen upper-cases a line a character at a time: "ß" stays one
// character, replaced by its asterisk where it stands, and every column
// after it keeps its place.
TEST_F(Importacion, SharpSKeepsEveryColumnInItsPlace)
{
    // The twelve characters put in replace twelve, so the line keeps its length. Were ß to become
    // SS, the name would take thirteen and the province and amount would be read one column off
    // instead of as 48 and 100001.
    const QString parte = lineas::declarado(1).replace(29, 12, QStringLiteral("Weißbier SA "));
    const QString fichero = lineas::escribir(ruta("eszett.txt"), {lineas::declarante(), parte});
    RecorridoImportacion& r = importar(TipoImportacion::Soporte, fichero);
    EXPECT_EQ(r.contadores().at(FilaOpe, ColImp), 1);
    EXPECT_TRUE(r.asteriscos());
    EXPECT_EQ(layout.valor(RutaMdbMod, "SELECT trim(razon) || '|' || provo || '|' || importe FROM tOperadores"),
              "WEI*BIER SA|48|100001");

    // The address is padded to its 20 characters for the same reason. It holds two ß, so a widened
    // line would be off by two when the fields after it are read.
    const QString dte = lineas::ficheroDeclarantes(lineas::dni(33333333), QStringLiteral("STRASSE SL"))
                            .replace(51, 20, QStringLiteral("Große Straße").leftJustified(20));
    RecorridoImportacion& d = importar(TipoImportacion::Declarantes, lineas::escribir(ruta("dtes.txt"), {dte}));
    EXPECT_EQ(d.contadores().at(FilaDte, ColImp), 1);
    EXPECT_EQ(layout.valor(RutaMdbMod, "SELECT trim(domiciliod) || '|' || cod || '|' || codpostald || '|' || "
                                       "trim(municipiod) FROM TDeclarante WHERE nombred = 'STRASSE SL'"),
              "GRO*E STRA*E|48|1|BILBAO");
}

// A declarants-file line that does not hold its whole record never replaces
// the stored declarant, however the question would be answered: it is
// counted as a faulty line and the stored one stays as it was.
TEST_F(Importacion, ACutDeclarantsLineNeverReplacesTheStoredOne)
{
    const QString nif = lineas::dni(44444444);
    QString completa = lineas::ficheroDeclarantes(nif, QStringLiteral("EMPRESA GUARDADA"));
    // The ten characters at offset 102 are a prefix of three and a phone of seven, and the twenty
    // after them a contact name. They are filled in so that a cut line would have something to
    // lose.
    completa.replace(102, 10, QStringLiteral("9441234567")).replace(112, 20, QStringLiteral("PERSONA DE CONTACTO "));
    importar(TipoImportacion::Declarantes, lineas::escribir(ruta("guardado.txt"), {completa}));
    const char* fila = "SELECT nombred || '|' || domiciliod || '|' || cod || '|' || codpostald || '|' || municipiod "
                       "|| '|' || prefijod || '|' || telefonod || '|' || nombrepd FROM TDeclarante";
    // The whole row is taken as one string, so that a change in any of its fields shows in the
    // comparison at the end.
    const std::string antes = layout.valor(RutaMdbMod, fila);
    ASSERT_FALSE(antes.empty());

    int preguntas = 0;
    // Would say yes to overwriting. With MostrarAviso raised as well, a count of zero shows that
    // the line is refused before the question is reached.
    cImportacion::FijarPregunta([&](const QString&, const QString&) {
        ++preguntas;
        return std::int16_t(1);
    });
    MostrarAviso = true;
    // The new name has the same 16 characters as the stored one, so only the cut, and no shifted
    // column, can spoil the line.
    const QString otra = QString(completa).replace(9, 16, QStringLiteral("EMPRESA CAMBIADA"));
    // 30 and 95 stop well before the prefix and 102 right in front of it, 112 keeps the phone but
    // no contact, and 130 cuts the contact name two characters short.
    for (int largo : {30, 95, 102, 112, 130}) {
        SCOPED_TRACE(largo);
        RecorridoImportacion& r =
            importar(TipoImportacion::Declarantes, lineas::escribir(ruta("cortado.txt"), {otra.left(largo)}));
        EXPECT_EQ(r.contadores().at(FilaDte, ColErr), 1);
        EXPECT_EQ(r.contadores().at(FilaDte, ColSus), 0);
        EXPECT_TRUE(ErroresImportacion().startsWith(QStringLiteral("Linea  --- 1** DECLARANTE - ") + nif))
            << ErroresImportacion().toStdString();
    }
    EXPECT_EQ(preguntas, 0);
    EXPECT_EQ(layout.valor(RutaMdbMod, fila), antes);
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TDeclarante"), 1);
}

// A prefix holding a non-digit is a faulty line through the import screen
// too, with the prefix as read in the error file; nothing is stored.
TEST_F(Importacion, APrefixWithANonDigitIsAFaultyLine)
{
    // The prefix is the three characters from offset 102; the rest of the line is a well-formed
    // declarant, so the letter is its one fault.
    const QString linea = lineas::ficheroDeclarantes(lineas::dni(55555555), QStringLiteral("EMPRESA"))
                              .replace(102, 3, QStringLiteral("A44"));
    RecorridoImportacion& r = importar(TipoImportacion::Declarantes, lineas::escribir(ruta("prefijo.txt"), {linea}));
    EXPECT_EQ(r.contadores().at(FilaDte, ColErr), 1);
    EXPECT_TRUE(ErroresImportacion().contains(QStringLiteral("A44"))) << ErroresImportacion().toStdString();
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM TDeclarante"), 0);
}

// Checks Contar alone, without a file. Its first number is the kind of line (0 presenter, 1
// declarant, 3 party, 4 lease, 5 no record) and the second the outcome. The same outcome may count
// differently by type of file: 4 on a party is ignored in a submission, where its declarant was
// already told, while 4 on a lease in a parties file is an error.
TEST_F(Importacion, CountingGrid)
{
    struct Caso
    {
        const char* name;
        TipoImportacion tipo;
        int impAct;
        int resultado;
        FilaImportacion fila;
        int columna; // -1: only the row's total; -2: no row
    };
    const Caso casos[] = {
        {"submission declarant imported", TipoImportacion::Soporte, 1, 0, FilaDte, ColImp},
        {"submission declarant replaced", TipoImportacion::Soporte, 1, 1, FilaDte, ColSus},
        {"submission declarant kept", TipoImportacion::Soporte, 1, 2, FilaDte, ColIgn},
        {"submission declarant no declaration", TipoImportacion::Soporte, 1, 4, FilaDte, ColErr},
        {"submission party of a rejected declaration", TipoImportacion::Soporte, 3, 4, FilaOpe, ColIgn},
        {"submission lease with bad characters", TipoImportacion::Soporte, 4, 6, FilaArr, ColErr},
        {"submission presenter", TipoImportacion::Soporte, 0, 0, FilaDte, -2},
        {"submission not a record", TipoImportacion::Soporte, 5, 0, FilaDte, -2},
        {"declarants kept", TipoImportacion::Declarantes, 1, 2, FilaDte, ColIgn},
        {"declarants characters", TipoImportacion::Declarantes, 1, 6, FilaDte, ColErr},
        {"parties file: declarant line", TipoImportacion::OpeArr, 1, 4, FilaDte, -2},
        {"parties file: kind not chosen", TipoImportacion::OpeArr, 3, 2, FilaOpe, -1},
        {"parties file: lease rejected", TipoImportacion::OpeArr, 4, 4, FilaArr, ColErr},
        {"parties file: lease imported", TipoImportacion::OpeArr, 4, 0, FilaArr, ColImp},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ContadoresImportacion k;
        RecorridoImportacion::Contar(c.tipo, c.impAct, c.resultado, k);
        EXPECT_EQ(k.total, 1);
        // Adds up the outcome cells and leaves out the total, which relies on ColTotal coming
        // after the outcome columns.
        int suma = 0;
        for (const auto& fila : k.celdas)
            for (int i = 0; i < ColTotal; ++i)
                suma += fila[i];
        // Such a line raises the overall total and nothing else.
        if (c.columna == -2) {
            EXPECT_EQ(suma, 0);
            EXPECT_EQ(k.at(c.fila, ColTotal), 0);
        } else {
            EXPECT_EQ(k.at(c.fila, ColTotal), 1);
            // A sum of 1 together with a 1 in the expected cell shows that no other cell was
            // touched. A kind the user did not choose raises its row's total but no outcome.
            EXPECT_EQ(suma, c.columna >= 0 ? 1 : 0);
            if (c.columna >= 0) {
                EXPECT_EQ(k.at(c.fila, ColumnaImportacion(c.columna)), 1);
            }
        }
    }
}

TEST_F(Importacion, StateFormatKinds)
{
    QString parte = lineas::columnas(250, {{1, QStringLiteral("2")}});
    struct Caso
    {
        const char* name;
        QString linea;
        QString tipo;
    };
    const Caso casos[] = {
        {"declarant", QStringLiteral("1347"), QStringLiteral("1")},
        {"party", QString(parte).replace(75, 1, QStringLiteral("D")), QStringLiteral("2")},
        {"lease", QString(parte).replace(75, 1, QStringLiteral("I")), QStringLiteral("3")},
        {"kind 2 without a letter", parte, QString()},
        {"presenter", QStringLiteral("0347"), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cImportacion::ConvertirLinea(c.linea), c.tipo);
    }
    // The lease is put before the party, so the counts below do not lean on the order of the file.
    const QString estatal = lineas::escribir(ruta("estatal.txt"), {casos[0].linea, casos[2].linea, casos[1].linea});
    EXPECT_TRUE(PareceFormatoEstatal(estatal));
    const RecuentoLineas r = ContarLineas(estatal, true);
    EXPECT_EQ(r.declarados, 1);
    EXPECT_EQ(r.arrendamientos, 1);
    EXPECT_FALSE(PareceFormatoEstatal(lineas::escribir(ruta("provincial.txt"), {lineas::declarado(1)})));
}

} // namespace

namespace {

TEST_F(Importacion, PartiesAndLeasesGoIntoTheChosenDeclarationByKind)
{
    importar(TipoImportacion::Soporte, lineas::escribir(ruta("alta.txt"), {lineas::declarante()}));
    // The highest code is that of the declaration just created, the one the parties are sent into.
    const int declaracion = cuenta("SELECT MAX(coddecla) FROM TDeclaraciones");
    ASSERT_GT(declaracion, 0);
    const QString fichero = lineas::escribir(
        ruta("partes.txt"), {lineas::declarante(), lineas::declarado(1), lineas::declarado(2), QStringLiteral("Z")});
    struct Caso
    {
        const char* name;
        int arrOpe;
        int importados;
        int guardados;
    };
    // The case that takes nothing comes first, so that the second finds an empty table and can
    // expect exactly two rows.
    const Caso casos[] = {{"leases only: parties are not taken", 1, 0, 0}, {"parties", 0, 2, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        RecorridoImportacion& r = importar(TipoImportacion::OpeArr, fichero, c.arrOpe, declaracion);
        EXPECT_EQ(r.contadores().at(FilaOpe, ColImp), c.importados);
        // Parties count in their row's total even when only leases were asked for. The declarant
        // line raises no row, yet the total of 4 includes it and the line that is no record.
        EXPECT_EQ(r.contadores().at(FilaOpe, ColTotal), 2);
        EXPECT_EQ(r.contadores().at(FilaDte, ColTotal), 0);
        EXPECT_EQ(r.contadores().total, 4);
        EXPECT_EQ(cuenta(("SELECT COUNT(*) FROM tOperadores WHERE coddeclar = " + std::to_string(declaracion)).c_str()),
                  c.guardados);
        EXPECT_TRUE(r.hayErrores()); // the line that is not a record
    }
}

// Why the import of a line failed, told for its kind of record in the
// program's language: the system's reason where the system refused a write,
// else the error's own words.
TEST_F(Importacion, AFailedLineIsToldByItsKindOfRecordAndTheSystemsReason)
{
    struct Caso
    {
        const char* name;
        int tipo;
        int numero;
        const char* descripcion;
        int registro;
        int motivo; // 0: not the system's
    };
    // The first error carries its source on a line ahead of the database's words, so the reason
    // has to be found within the text. That case must give text 640, a line break and text 424, or
    // 10640 and 10424 in Basque. An error that is not the system's, like number 5, keeps its own
    // description.
    const Caso casos[] = {
        {"party, full disk", LineaDeclarado, 3000, "cImpExp.importSpte\r\ndatabase or disk is full", 640, 424},
        {"lease, read-only data", LineaArrendamiento, 3000, "attempt to write a readonly database", 641, 426},
        {"declarant, failed write", LineaDeclarante, 3000, "disk I/O error", 268, 427},
        {"party, not the system's", LineaDeclarado, 5, "Invalid procedure call", 640, 0},
    };
    for (const int offset : {0, 10000}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.name) + (offset ? ", Basque" : ", Spanish"));
            OffsetIdioma = offset;
            const QString descripcion = QString::fromLatin1(c.descripcion);
            const RecorridoImportacion::Fallo f = RecorridoImportacion::DescribirFallo(
                c.tipo, automation::Error(c.numero, QStringLiteral("cImpExp"), descripcion));
            const auto cadena = [offset](int id) { return TablaCadenas::instancia().texto(id + offset); };
            // Text 427 has a place for the description, which is filled in; the other reasons
            // stand as they are.
            const QString motivo = c.motivo == 0     ? descripcion
                                   : c.motivo == 427 ? cadena(427).replace(QStringLiteral("%1"), descripcion)
                                                     : cadena(c.motivo);
            EXPECT_EQ(f.texto, cadena(c.registro).trimmed() + QLatin1Char('\n') + motivo);
            EXPECT_EQ(f.sistema, c.motivo != 0);
        }
    }
}

// Parties of a state-format file going into a chosen declaration, stopped
// by a full disk: the line that failed is an erroneous party, the error file
// tells it, and the run has errors to show.
TEST_F(Importacion, APartyLineTheDiskRefusesInAStateFormatFileIsAnErroneousParty)
{
    importar(TipoImportacion::Soporte, lineas::escribir(ruta("alta.txt"), {lineas::declarante()}));
    const int declaracion = cuenta("SELECT MAX(coddecla) FROM TDeclaraciones");
    ASSERT_GT(declaracion, 0);
    // Far more parties than the room left below can take, so the limit is sure to fall among them
    // and not at the declarant.
    QStringList lineasFichero{lineas::declaranteEstatal()};
    for (int i = 1; i <= 300; ++i)
        lineasFichero << lineas::declaradoEstatal(i);
    const QString fichero = lineas::escribir(ruta("estatal.txt"), lineasFichero);
    ASSERT_TRUE(PareceFormatoEstatal(fichero));
    // The run is driven by hand to keep it at the point of failure, so the preparation is done
    // here, and Estatal is raised before the run is built.
    cImportacion::instancia().IniciarEjecucion();
    cImportacion::instancia().Estatal = true;
    RecorridoImportacion r(TipoImportacion::OpeArr, fichero, 0, declaracion);
    bool detenido = false;
    {
        // Measured from the present size of the database, so the declaration already stored fits
        // and the room left is for parties.
        DiscoLleno lleno(QFileInfo(RutaMdbMod).size() + 64 * 1024);
        ASSERT_TRUE(lleno.puesto());
        try {
            // Paso returns false at the end of the file; leaving the loop that way keeps detenido
            // false and fails the assertion below.
            while (r.Paso()) {
            }
        } catch (const automation::Error&) {
            detenido = true;
        }
    }
    // Called after the limit has been lifted, so that finishing the run can write again.
    r.Terminar();
    ASSERT_TRUE(detenido) << "the limit never stopped the run";
    const int guardados = cuenta("SELECT COUNT(*) FROM tOperadores");
    ASSERT_GT(guardados, 0);
    EXPECT_EQ(r.contadores().at(FilaOpe, ColImp), guardados);
    EXPECT_EQ(r.contadores().at(FilaOpe, ColErr), 1);
    EXPECT_EQ(r.contadores().at(FilaOpe, ColTotal), guardados + 1);
    EXPECT_EQ(r.contadores().total, guardados + 2);
    ASSERT_TRUE(r.fallo().has_value());
    EXPECT_EQ(r.fallo()->linea, guardados + 2);
    EXPECT_TRUE(r.fallo()->sistema);
    EXPECT_TRUE(r.hayErrores());
    EXPECT_TRUE(ErroresImportacion().startsWith(QStringLiteral("Linea %1: ").arg(guardados + 2)
                                                + TablaCadenas::instancia().texto(640)))
        << ErroresImportacion().toStdString();
}

// A run that a full disk stops midway (files kept from growing) keeps what
// it stored before the failing line and counts it; the failing line is an
// erroneous one of its kind, in the counters and in the error file, whose
// button is left enabled. The message, with the critical sign, names the
// line, the kind of record and why, in the program's language.
TEST_F(Importacion, ARunStoppedByAFullDiskCountsWhatItStoredAndTheLineThatFailed)
{
    struct Caso
    {
        const char* name;
        int offset;
        bool estatal;
    };
    const Caso casos[] = {
        {"submission file", 0, false},
        {"submission file, Basque", 10000, false},
        {"submission file in the state format", 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // A new layout for each case also gives an empty table, so guardados counts the rows of
        // this case alone.
        ShellmainLayout propio; // a database as small as the first
        QDir().mkpath(RutaTelematica);
        OffsetIdioma = c.offset;
        QStringList lineasFichero{c.estatal ? lineas::declaranteEstatal() : lineas::declarante()};
        for (int i = 1; i <= 300; ++i)
            lineasFichero << (c.estatal ? lineas::declaradoEstatal(i) : lineas::declarado(i));
        // The form is given no path in this test, so the file has to lie under the name it looks
        // for by itself.
        lineas::escribir(RutaTelematica + QStringLiteral("/347_Telematica.txt"), lineasFichero);
        Modales modales;
        Modales::Caja caja;
        // The message box is recorded in caja with its sign, title and text, so it does not appear
        // among modales.mensajes, which must stay empty.
        modales.ResponderCaja(caja);
        auto f = std::make_unique<frmImpSoporte_347>();
        f->show();
        if (c.estatal)
            f->chkEstatal->click();
        {
            // Room for a few lines past the fresh data, whatever its size.
            DiscoLleno lleno(QFileInfo(RutaMdbMod).size() + 64 * 1024);
            ASSERT_TRUE(lleno.puesto());
            // The click returns once the import has stopped, so the whole run takes place under
            // the limit and the checks after the block do not.
            f->cmdImportar->click();
        }
        const auto texto = [&](const char* nombre) { return f->findChild<QLabel*>(QLatin1String(nombre))->text(); };
        const int guardados = cuenta("SELECT COUNT(*) FROM tOperadores");
        // At least one party stored and fewer than 300 shows that the run stopped midway, which
        // the sums below depend on.
        ASSERT_GT(guardados, 0);
        ASSERT_LT(guardados, 300) << "the limit never stopped the run";
        EXPECT_EQ(texto("labelDteNoImp"), QStringLiteral("1"));
        EXPECT_EQ(texto("labelOpeNoImp"), QString::number(guardados));
        EXPECT_EQ(texto("labelOpeNoErr"), QStringLiteral("1"));
        EXPECT_EQ(texto("labelOpeNoTotal"), QString::number(guardados + 1));
        // The declarant, the stored parties and the failing line; with 40 stored the screen shows
        // 42, which is also the line number expected in the message.
        EXPECT_EQ(texto("labelNoTotal"), QString::number(guardados + 2));
        EXPECT_TRUE(f->cmdEditarErrores->isEnabled());

        const auto cadena = [&](int id) { return TablaCadenas::instancia().texto(id + c.offset).trimmed(); };
        const QString linea = (c.offset ? QStringLiteral("Lerroa ") : QStringLiteral("Linea "))
                              + QString::number(guardados + 2) + QStringLiteral(": ") + cadena(640);
        // The system's reason: files kept from growing fail as a failed write.
        const QString motivo = cadena(427).section(QStringLiteral("%1"), 0, 0);
        // Text 427 is cut at its %1, since the description put there comes from the database and
        // is not compared. The box sets the reason on a line of its own, while the error file
        // keeps it on the same line after a space, so that one failure stays one line.
        EXPECT_EQ(caja.signo, QMessageBox::Critical);
        EXPECT_EQ(caja.titulo, cadena(172));
        EXPECT_TRUE(caja.texto.startsWith(linea + QLatin1Char('\n') + motivo)) << caja.texto.toStdString();
        EXPECT_EQ(modales.mensajes.size(), 0) << modales.mensajes.join(u'|').toStdString();
        const QString errores = ErroresImportacion();
        EXPECT_TRUE(errores.startsWith(linea + QLatin1Char(' ') + motivo)) << errores.toStdString();
        EXPECT_TRUE(errores.endsWith(QStringLiteral("\r\n")));
        f.reset();
    }
}

} // namespace

namespace {

// An import into a declaration another copy of the program deleted midway
// (a second connection, between two lines): the next line tells that the
// declaration is gone, in the program's words, not as a line of another
// year; the run stops there, and the lines it had stored, gone with the
// declaration, no longer count as imported.
TEST_F(Importacion, AnImportIntoADeclarationDeletedMidwayStopsAndSaysItIsGone)
{
    for (const int offset : {0, 10000}) {
        SCOPED_TRACE(offset);
        OffsetIdioma = offset;
        // The count at the end is over the whole table, and the Basque pass must be able to create
        // the declarant afresh, so the data of the pass before goes first.
        layout.sql("DELETE FROM tOperadores; DELETE FROM TDeclaraciones; DELETE FROM TDeclarante;");
        importar(TipoImportacion::Soporte, lineas::escribir(ruta("alta.txt"), {lineas::declarante()}));
        const int declaracion = cuenta("SELECT MAX(coddecla) FROM TDeclaraciones");
        ASSERT_GT(declaracion, 0);
        const QString fichero = lineas::escribir(
            ruta("partes.txt"),
            {lineas::declarante(), lineas::declarado(1), lineas::declarado(2), lineas::declarado(3), lineas::declarado(4)});
        cImportacion::instancia().IniciarEjecucion();
        RecorridoImportacion r(TipoImportacion::OpeArr, fichero, 0, declaracion);
        // Three steps read the declarant line and two parties, which leaves two imported when the
        // declaration disappears.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(r.Paso());
        ASSERT_EQ(r.contadores().at(FilaOpe, ColImp), 2);
        layout.sql(("DELETE FROM tOperadores WHERE coddeclar = " + std::to_string(declaracion)
                    + "; DELETE FROM TDeclaraciones WHERE coddecla = " + std::to_string(declaracion))
                       .c_str());
        EXPECT_THROW(r.Paso(), automation::Error);
        ASSERT_TRUE(r.fallo().has_value());
        EXPECT_EQ(r.fallo()->texto, TablaCadenas::instancia().texto(792 + offset));
        EXPECT_EQ(r.fallo()->linea, 4);
        // The count goes back from 2 to 0, because the rows it stood for no longer exist.
        EXPECT_EQ(r.contadores().at(FilaOpe, ColImp), 0) << "the lines stored went with the declaration";
        EXPECT_TRUE(r.hayErrores());
        r.Terminar();
        EXPECT_EQ(cuenta("SELECT COUNT(*) FROM tOperadores"), 0);
        const QString errores = ErroresImportacion();
        // Text 792 says that the declaration is gone. Text 354 is the one for a line of another
        // year, which would send the user looking for a fault in a file that has none.
        EXPECT_TRUE(errores.contains(TablaCadenas::instancia().texto(792 + offset))) << errores.toStdString();
        EXPECT_FALSE(errores.contains(TablaCadenas::instancia().texto(354 + offset))) << errores.toStdString();
    }
}

} // namespace
