#include "platform/drellwick/gui/cSaveAsRestore.h"

#include "platform/automation/ClassRegistry.h"
#include "platform/drellwick/gui/SafeDatabaseCopy.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

#include <cstdio>

namespace drellwick {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cSaveAsRestore, "Drellwick.cSaveAsRestore");

namespace {

enum Mensaje {
    TituloCopia,
    TituloRestaurar,
    CopiaHecha,
    CopiaFallida,
    OrigenFalta,
    MismoArchivo,
    NoValido,
    RestauracionFallida,
    RestauracionHecha,
};

struct Texto
{
    const char* castellano;
    const char* euskera;
};

// The component's own texts, in the language the program passes (0 Spanish,
// 10000 Basque).
const Texto kTextos[] = {
    {"Crear copia de seguridad", "Segurtasun-kopia sortu"},
    {"Restaurar copia de seguridad", "Segurtasun-kopia leheneratu"},
    {"La copia de seguridad se ha creado en:\n%1", "Segurtasun-kopia hemen sortu da:\n%1"},
    {"No se ha podido crear la copia de seguridad.\n%1", "Ezin izan da segurtasun-kopia sortu.\n%1"},
    {"No se encuentra el archivo de datos:\n%1", "Ez da datu-fitxategia aurkitu:\n%1"},
    {"El archivo elegido es el propio archivo de datos.", "Aukeratutako fitxategia datu-fitxategia bera da."},
    {"El archivo elegido no es una copia de seguridad válida de este programa.\nNo se ha modificado nada.\n%1",
     "Aukeratutako fitxategia ez da programa honen segurtasun-kopia baliozkoa.\nEz da ezer aldatu.\n%1"},
    {"No se ha podido restaurar la copia de seguridad. Los datos no se han modificado.\n%1",
     "Ezin izan da segurtasun-kopia leheneratu. Datuak ez dira aldatu.\n%1"},
    {"La copia de seguridad se ha restaurado.", "Segurtasun-kopia leheneratu da."},
};

cSaveAsRestore::Dialogos dialogosDeEscritorio()
{
    cSaveAsRestore::Dialogos d;
    d.guardarComo = [](QWidget* parent, const QString& title, const QString& folder, const QString& name,
                       const QString& filter) {
        return QFileDialog::getSaveFileName(parent, title, QDir(folder).filePath(name), filter, nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    d.abrir = [](QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, title, folder, filter, nullptr, QFileDialog::DontUseNativeDialog);
    };
    d.aviso = [](QWidget* parent, const QString& title, const QString& text, bool error) {
        if (error)
            QMessageBox::warning(parent, title, text);
        else
            QMessageBox::information(parent, title, text);
    };
    return d;
}

cSaveAsRestore::Dialogos& dialogos()
{
    static cSaveAsRestore::Dialogos d = dialogosDeEscritorio();
    return d;
}

bool mismoArchivo(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

bool renombrar(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

QString filtroQt(const QString& filtro)
{
    const QStringList parts = filtro.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QStringList patterns;
        for (const QString& p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (pattern.contains(QLatin1Char('*')) && !patterns.contains(pattern))
                patterns << pattern;
        }
        if (!patterns.isEmpty())
            filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

cSaveAsRestore::Dialogos cSaveAsRestore::instalarDialogos(Dialogos nuevos)
{
    Dialogos previos = dialogos();
    dialogos() = std::move(nuevos);
    return previos;
}

QString cSaveAsRestore::texto(int mensaje) const
{
    const Texto& t = kTextos[mensaje];
    return QString::fromUtf8(idioma == 10000 ? t.euskera : t.castellano);
}

QWidget* cSaveAsRestore::ventana() const
{
    return Parent ? QWidget::find(WId(Parent)) : nullptr;
}

bool cSaveAsRestore::CrearBackup()
{
    const QString titulo = texto(TituloCopia);
    const QString origen = QDir(RutaOrigen).filePath(ArchivoOrigen);
    if (!QFileInfo(origen).isFile()) {
        dialogos().aviso(ventana(), titulo, texto(OrigenFalta).arg(QDir::toNativeSeparators(origen)), true);
        return false;
    }
    QDir().mkpath(RutaDestino);
    QString destino = dialogos().guardarComo(ventana(), titulo, RutaDestino, ArchivoDestino, filtroQt(Filtro));
    if (destino.isEmpty())
        return false;
    if (QFileInfo(destino).suffix().isEmpty())
        destino += QStringLiteral(".mdb");
    if (mismoArchivo(origen, destino)) {
        dialogos().aviso(ventana(), titulo, texto(MismoArchivo), true);
        return false;
    }

    closeAllDatabaseHandles();
    QString problema;
    if (!copyDatabase(origen, destino, &problema)) {
        dialogos().aviso(ventana(), titulo, texto(CopiaFallida).arg(problema), true);
        return false;
    }
    dialogos().aviso(ventana(), titulo, texto(CopiaHecha).arg(QDir::toNativeSeparators(destino)), false);
    return true;
}

bool cSaveAsRestore::CrearRestore()
{
    const QString titulo = texto(TituloRestaurar);
    const QString destino = QDir(RutaDestino).filePath(ArchivoDestino);
    const QString elegido = dialogos().abrir(ventana(), titulo, RutaOrigen, filtroQt(Filtro));
    if (elegido.isEmpty())
        return false;
    if (mismoArchivo(elegido, destino)) {
        dialogos().aviso(ventana(), titulo, texto(MismoArchivo), true);
        return false;
    }
    QString problema;
    if (!isUsableDatabase(elegido, TablasExigidas, &problema)) {
        dialogos().aviso(ventana(), titulo, texto(NoValido).arg(problema), true);
        return false;
    }

    closeAllDatabaseHandles();
    // The replaced file is kept whole under another name until the caller
    // knows the restored one works.
    QString anterior;
    if (QFileInfo::exists(destino)) {
        anterior = destino + QStringLiteral(".anterior");
        QFile::remove(anterior);
        // A damaged working file is the usual reason to restore: keep its
        // bytes as they are when SQLite cannot read it.
        if (!copyDatabase(destino, anterior, &problema) && !QFile::copy(destino, anterior)) {
            dialogos().aviso(ventana(), titulo, texto(RestauracionFallida).arg(problema), true);
            return false;
        }
    }
    if (!copyDatabase(elegido, destino, &problema)) {
        if (!anterior.isEmpty())
            QFile::remove(anterior);
        dialogos().aviso(ventana(), titulo, texto(RestauracionFallida).arg(problema), true);
        return false;
    }
    // The old file's log must not be replayed into the new one.
    removeDatabaseCompanions(destino);
    m_restaurado = destino;
    m_anterior = anterior;
    return true;
}

void cSaveAsRestore::ConfirmarRestore()
{
    if (!m_anterior.isEmpty())
        QFile::remove(m_anterior);
    m_anterior.clear();
    m_restaurado.clear();
}

bool cSaveAsRestore::DeshacerRestore()
{
    if (m_restaurado.isEmpty())
        return false;
    closeAllDatabaseHandles();
    bool vuelto;
    if (m_anterior.isEmpty()) {
        vuelto = QFile::remove(m_restaurado);
    } else {
        vuelto = renombrar(m_anterior, m_restaurado);
    }
    removeDatabaseCompanions(m_restaurado);
    if (vuelto) {
        m_anterior.clear();
        m_restaurado.clear();
    }
    return vuelto;
}

const std::vector<automation::Member<cSaveAsRestore>>& cSaveAsRestore::members()
{
    using Self = cSaveAsRestore;
#define TEXTO(campo)                                                                                                   \
    {#campo, CallKind::PropertyPut, [](Self& s, Arguments& a) {                                                        \
         s.campo = requiredArgument(a, 0).toString();                                                                  \
         return Variant();                                                                                             \
     }},                                                                                                               \
        {#campo, CallKind::PropertyGet, [](Self& s, Arguments&) { return Variant(s.campo); }}
    static const std::vector<automation::Member<Self>> list{
        TEXTO(ArchivoOrigen),
        TEXTO(ArchivoDestino),
        TEXTO(RutaOrigen),
        TEXTO(RutaDestino),
        TEXTO(Filtro),
        TEXTO(BDLectura),
        TEXTO(BDTabla),
        TEXTO(BDCampo),
        {"idioma", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             s.idioma = requiredArgument(a, 0).toLong();
             return Variant();
         }},
        {"Parent", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             s.Parent = qintptr(requiredArgument(a, 0).toDouble());
             return Variant();
         }},
        {"TablasExigidas", CallKind::PropertyPut,
         [](Self& s, Arguments& a) {
             s.TablasExigidas = requiredArgument(a, 0).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
             return Variant();
         }},
        {"CrearBackup", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.CrearBackup()); }},
        {"CrearRestore", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.CrearRestore()); }},
        {"ConfirmarRestore", CallKind::Method,
         [](Self& s, Arguments&) {
             s.ConfirmarRestore();
             return Variant();
         }},
        {"DeshacerRestore", CallKind::Method, [](Self& s, Arguments&) { return Variant(s.DeshacerRestore()); }},
    };
#undef TEXTO
    return list;
}

} // namespace drellwick
