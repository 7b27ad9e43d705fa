// PDF files written by the paper back end on real disks: whole under their
// name, or the file that was there left as it was.
#include "platform/printer/PaperBackend.h"

#include "support/DiscoLleno.h"
#include "support/DiscoPequeno.h"
#include "support/OrdinaryUser.h"
#include "support/PdfRechazado.h"
#include "support/ShellkitApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>

namespace {

std::unique_ptr<printer::PaperBackend> pdf(const QString& ruta)
{
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setPageSize(QPageSize(QPageSize::A4));
    impresora->setOutputFormat(QPrinter::PdfFormat);
    impresora->setOutputFileName(ruta);
    return std::make_unique<printer::PaperBackend>(std::move(impresora), [](const printer::OutputFailure& f) {
        return QStringLiteral("told: ") + f.file;
    });
}

// Pages of text enough for some hundred kilobytes of PDF.
void dibujar(printer::Backend& b, int hojas)
{
    printer::Pen pen;
    for (int h = 0; h < hojas; ++h) {
        for (int i = 0; i < 60; ++i) {
            pen.fontSize = 6 + i % 5;
            pen.bold = i % 2;
            b.text(10, 4.0 * i, QStringLiteral("Hoja %1, línea %2: ÁÉÍÓÚ ñ ü çÇ 0123456789 %3").arg(h).arg(i).arg(h * i), pen);
            b.line(10, 4.0 * i, 190, 4.0 * i, pen);
        }
        b.endDocument();
    }
}

class PaperBackendPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Never destroyed: destroyed among the statics at exit, the
        // application cleared the main thread's data after Qt's own thread
        // storage was gone, and Qt warned of it.
        shellkitApp();
        ASSERT_TRUE(dir.isValid());
        // A step run as a user without privileges reaches the folder.
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777));
        carpeta = dir.filePath(QStringLiteral("telematica"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        destino = QDir(carpeta).filePath(QStringLiteral("347_Impresion_2015.pdf"));
    }

    // A whole PDF from an earlier run, under the name the run writes.
    QByteArray Anterior()
    {
        {
            auto b = pdf(destino);
            dibujar(*b, 1);
            b->finish();
        }
        return ContenidoFichero(destino);
    }

    QTemporaryDir dir;
    QString carpeta;
    QString destino;
};

// A run written whole replaces the earlier file; the file ends as a PDF does
// and nothing else is left in the folder.
TEST_F(PaperBackendPdf, AWholeRunReplacesTheEarlierFile)
{
    const QByteArray antes = Anterior();
    ASSERT_TRUE(antes.trimmed().endsWith("%%EOF"));
    auto b = pdf(destino);
    dibujar(*b, 30);
    b->finish();
    const QByteArray despues = ContenidoFichero(destino);
    EXPECT_GT(despues.size(), antes.size());
    EXPECT_TRUE(despues.startsWith("%PDF-"));
    EXPECT_TRUE(despues.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("347_Impresion_2015.pdf")});
    EXPECT_EQ(b->sheets(), 30);
}

// A run the system refuses fails with the file and the system's reason,
// described by the back end's owner, and leaves the earlier whole file as it
// was and nothing else: on a full disk (files of the process cannot grow past
// a few kilobytes, the superuser held to it too), on a disk that fills just
// as the file's last bytes go out, in a folder the user may not write, and in
// a folder that is not there.
TEST_F(PaperBackendPdf, ARunTheSystemRefusesLeavesTheEarlierFileAndSaysWhy)
{
    const QByteArray antes = Anterior();
    ASSERT_FALSE(antes.isEmpty());

    struct Caso
    {
        const char* name;
        std::function<void(printer::Backend&)> correr; // throws what the run met
        int motivo;                                    // errno the failure carries, 0 for its text only
        const char* texto;                             // or the system's text it carries
    };
    const auto lleno = [](printer::Backend& b) {
        DiscoLleno lleno(40 * 1024);
        ASSERT_TRUE(lleno.puesto());
        dibujar(b, 60);
        b.finish();
    };
    const auto completo = [](printer::Backend& b) {
        dibujar(b, 2);
        b.finish();
    };
    // Room for all the run writes but its last byte: every write goes
    // through until the last one, the flush of what the writer's end left
    // in the file's buffer, which the system cuts short.
    const auto llenoAlFinal = [this](printer::Backend& b) {
        const QString medida = dir.filePath(QStringLiteral("medida.pdf"));
        {
            auto m = pdf(medida);
            dibujar(*m, 2);
            m->finish();
        }
        const qint64 tamano = QFileInfo(medida).size();
        ASSERT_TRUE(QFile::remove(medida));
        ASSERT_GT(tamano, 0);
        dibujar(b, 2);
        DiscoLleno lleno(rlim_t(tamano - 1));
        ASSERT_TRUE(lleno.puesto());
        b.finish();
    };
    const Caso casos[] = {
        {"full disk", lleno, 0, nullptr},
        {"full disk at the last write", llenoAlFinal, 0, nullptr},
        {"folder that is not there", completo, ENOENT, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString ruta = c.motivo == ENOENT ? dir.filePath(QStringLiteral("no/existe.pdf")) : destino;
        auto b = pdf(ruta);
        try {
            c.correr(*b);
            ADD_FAILURE() << "the run did not fail";
        } catch (const printer::OutputError& e) {
            EXPECT_EQ(e.failure().file, ruta);
            EXPECT_EQ(e.description(), QStringLiteral("told: ") + ruta);
            if (c.motivo != 0)
                EXPECT_EQ(e.failure().systemError, c.motivo);
            else
                EXPECT_TRUE(e.failure().systemText.contains(qt_error_string(EFBIG)) || e.failure().systemError == EFBIG)
                    << e.failure().systemText.toStdString() << " " << e.failure().systemError;
        }
        b.reset();
        QuedaSoloElAnterior(destino, antes);
    }

    // A folder the user may not write, as a user without privileges.
    ASSERT_TRUE(QFile::setPermissions(destino, QFileDevice::Permissions(0x6644)));
    ASSERT_TRUE(QFile::setPermissions(carpeta, QFileDevice::Permissions(0x5555)));
    const bool dicho = asOrdinaryUser([this] {
        auto b = pdf(destino);
        try {
            dibujar(*b, 2);
            b->finish();
        } catch (const printer::OutputError& e) {
            return e.failure().file == destino && e.failure().systemError == EACCES;
        }
        return false;
    });
    QFile::setPermissions(carpeta, QFileDevice::Permissions(0x7755));
    EXPECT_TRUE(dicho) << "the failure names the file and the permission";
    QuedaSoloElAnterior(destino, antes);
}

// A real disk with no room left: the folder, in a child process, a small file
// system of its own that holds the earlier file and little more. The run
// fails with the file and the system's reason, and leaves the earlier file
// as it was and nothing else. What fails is told on the child's output.
TEST_F(PaperBackendPdf, ARunOnADiskWithNoRoomLeftLeavesTheEarlierFileAndSaysWhy)
{
    const QByteArray antes = Anterior();
    ASSERT_FALSE(antes.isEmpty());
    const auto en = enDiscoPequeno(QFile::encodeName(carpeta).toStdString(), std::size_t(antes.size()) + 16 * 1024, [&] {
        bool bien = true;
        const auto comprobar = [&bien](bool cierto, const QString& que) {
            if (!cierto)
                std::fprintf(stderr, "disk with no room left: %s\n", qPrintable(que));
            bien = bien && cierto;
        };
        QFile anterior(destino);
        comprobar(anterior.open(QIODevice::WriteOnly) && anterior.write(antes) == antes.size() && anterior.flush(),
                  QStringLiteral("the earlier file does not fit"));
        anterior.close();
        auto b = pdf(destino);
        try {
            dibujar(*b, 60);
            b->finish();
            comprobar(false, QStringLiteral("the run did not fail"));
        } catch (const printer::OutputError& e) {
            comprobar(e.failure().file == destino, QStringLiteral("the failure names ") + e.failure().file);
            comprobar(e.description() == QStringLiteral("told: ") + destino, QStringLiteral("told ") + e.description());
            comprobar(e.failure().systemError == ENOSPC, QStringLiteral("the system's reason is %1, %2")
                                                             .arg(e.failure().systemError)
                                                             .arg(e.failure().systemText));
        }
        b.reset();
        comprobar(ContenidoFichero(destino) == antes, QStringLiteral("the earlier file changed"));
        const QStringList quedan = QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System);
        comprobar(quedan == QStringList{QFileInfo(destino).fileName()}, QStringLiteral("left: ") + quedan.join(u' '));
        return bien;
    });
    if (en == EnDiscoPequeno::SinDisco)
        GTEST_SKIP() << "the system gives no process a file system of its own here";
    EXPECT_EQ(en, EnDiscoPequeno::Cierto) << "what failed is on the output above";
    // The test's own view of the folder never saw that disk.
    QuedaSoloElAnterior(destino, antes);
}

} // namespace
