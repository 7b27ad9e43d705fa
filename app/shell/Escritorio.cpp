#include "shell/Escritorio.h"

#include "kit/Globales.h"
#include "kit/TablaCadenas.h"
#include "kit/TablaEnlace.h"
#include "kit/TeclasPrograma.h"
#include "shell/MDI347.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <cstring>

namespace ulmora {

namespace General {

namespace {

// A program text in the language in force; Spanish (the translation Qt has)
// where Basque has no such text.
QString texto(int id, int offset)
{
    return TablaCadenas::instancia().texto(id + (offset == 10000 ? 10000 : 0)).trimmed();
}

void centrar(QDialog& ventana, const QWidget& principal)
{
    const QRect zona = principal.screen() ? principal.screen()->availableGeometry() : QRect();
    QRect r = ventana.frameGeometry();
    r.moveCenter(principal.frameGeometry().center());
    if (zona.isValid()) {
        r.moveRight(std::min(r.right(), zona.right()));
        r.moveBottom(std::min(r.bottom(), zona.bottom()));
        r.moveLeft(std::max(r.left(), zona.left()));
        r.moveTop(std::max(r.top(), zona.top()));
    }
    // Placed now: the dialog's own centring on its parent (or the screen)
    // that follows sees the place as given.
    ventana.move(r.topLeft());
}

// The toolkit's own words in its file dialogs and boxes (the tool buttons,
// the side panel, the file list and its headings, the menus, the question
// before a deletion) come from the string table in the program's language:
// Qt has no Basque, and its Spanish lacks a few. Asked as each word is
// shown, so the language in force is the one they speak.
class TextosDelToolkit : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* contexto, const char* original, const char*, int) const override
    {
        static const struct
        {
            const char* contexto;
            const char* original;
            int fila;
        } textos[] = {
            {"QFileDialog", "Back", 710},
            {"QFileDialog", "Forward", 711},
            {"QFileDialog", "Parent Directory", 712},
            {"QFileDialog", "Create New Folder", 713},
            {"QFileDialog", "List View", 714},
            {"QFileDialog", "Detail View", 715},
            {"QFileDialog", "Go back", 716},
            {"QFileDialog", "Go forward", 717},
            {"QFileDialog", "Go to the parent directory", 718},
            {"QFileDialog", "Create a New Folder", 719},
            {"QFileDialog", "Change to list view mode", 720},
            {"QFileDialog", "Change to detail view mode", 721},
            {"QFileDialog", "Sidebar", 722},
            {"QFileDialog", "List of places and bookmarks", 723},
            {"QFileDialog", "Files", 724},
            {"QFileDialog", "&Rename", 725},
            {"QFileDialog", "&Delete", 726},
            {"QFileDialog", "Show &hidden files", 727},
            {"QFileDialog", "&New Folder", 728},
            {"QFileDialog", "New Folder", 729},
            {"QFileDialog", "Show ", 730},
            // The title of the questions before a deletion; the dialog's
            // other messages carry its own title.
            {"QFileDialog", "Delete", 800},
            {"QFileDialog", "Are you sure you want to delete '%1'?", 731},
            {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?", 732},
            {"QFileDialog", "Could not delete directory.", 733},
            {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.", 734},
            {"QFileSystemModel", "Name", 735},
            {"QFileSystemModel", "Size", 736},
            {"QFileSystemModel", "Type", 737},
            {"QFileSystemModel", "Date Modified", 738},
            {"QFileSystemModel", "Computer", 739},
            {"QAbstractFileIconProvider", "Folder", 740},
            {"QAbstractFileIconProvider", "Drive", 741},
            {"QPlatformTheme", "&Yes", 742},
            {"QPlatformTheme", "&No", 743},
        };
        if (!contexto || !original)
            return QString();
        for (const auto& t : textos) {
            if (std::strcmp(t.contexto, contexto) == 0 && std::strcmp(t.original, original) == 0)
                return TablaCadenas::instancia().texto(t.fila + (OffsetIdioma == 10000 ? 10000 : 0));
        }
        return QString();
    }
};

class Vigilante : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::Show && objeto->isWidgetType()) {
            if (auto* dialogo = qobject_cast<QDialog*>(objeto); dialogo && dialogo->isWindow())
                AjustarVentana(*dialogo);
        }
        return QObject::eventFilter(objeto, e);
    }
};

} // namespace

void InstalarConvencionesEscritorio(QApplication& aplicacion)
{
    auto* traduccion = new QTranslator(&aplicacion);
    if (traduccion->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traduccion);
    // Asked first, before Qt's Spanish.
    QApplication::installTranslator(new TextosDelToolkit(&aplicacion));
    aplicacion.installEventFilter(new Vigilante(&aplicacion));
    TeclasPrograma::Instalar();
}

void AjustarVentana(QDialog& ventana)
{
    if (auto* fichero = qobject_cast<QFileDialog*>(&ventana))
        TextosDialogoFichero(*fichero, OffsetIdioma);
    else if (auto* caja = qobject_cast<QMessageBox*>(&ventana))
        TextosCajaMensaje(*caja, OffsetIdioma);

    // Centred on the main window, unless its caller placed it. Runs
    // before the dialog's own placing, which then keeps this place.
    MDI347* principal = MDI347::actual();
    if (!principal || !principal->isVisible() || &ventana == static_cast<QWidget*>(principal)
        || ventana.testAttribute(Qt::WA_Moved))
        return;
    centrar(ventana, *principal);
    // Some dialogs (message boxes) fit their size to the text only as they
    // show: centred again once that is done.
    QTimer::singleShot(0, &ventana, [v = QPointer<QDialog>(&ventana), tamano = ventana.size()] {
        if (v && v->isVisible() && v->size() != tamano && MDI347::actual())
            centrar(*v, *MDI347::actual());
    });
}

void TextosDialogoFichero(QFileDialog& dialogo, int offset)
{
    dialogo.setLabelText(QFileDialog::LookIn, texto(545, offset));
    dialogo.setLabelText(QFileDialog::FileType, texto(546, offset));
    if (offset == 10000) {
        // Qt has no Basque: the words the string table has.
        dialogo.setLabelText(QFileDialog::FileName, texto(186, offset));
        dialogo.setLabelText(QFileDialog::Accept, dialogo.acceptMode() == QFileDialog::AcceptSave
                                                      ? texto(193, offset)
                                                      : texto(105, offset));
        dialogo.setLabelText(QFileDialog::Reject, texto(111, offset));
        // Qt's own title ("Abrir", "Guardar como") would stay in Spanish; a
        // title the caller gave is its own.
        const QString titulo = dialogo.windowTitle();
        if (titulo.isEmpty() || titulo == QFileDialog::tr("Open") || titulo == QFileDialog::tr("Save As")
            || titulo == QFileDialog::tr("Find Directory"))
            dialogo.setWindowTitle(texto(315, offset));
    } else {
        // Qt's "&Abrir" would take the A that Cancelar has everywhere else:
        // the program gives the letters.
        dialogo.setLabelText(QFileDialog::Accept, SinMnemonico(dialogo.labelText(QFileDialog::Accept)));
    }
    // The columns whole: name, size, kind and date.
    if (auto* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* cabecera = vista->header();
        cabecera->setStretchLastSection(false);
        cabecera->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int i = 1; i < cabecera->count(); ++i)
            cabecera->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    }
    const QRect zona = dialogo.screen() ? dialogo.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    dialogo.resize(dialogo.size().expandedTo(QSize(760, 460)).boundedTo(zona.size() * 0.9));
    // The side panel wide enough for the names of its places (the Basque
    // "Ordenagailua" was cut), within a third of the dialog.
    auto* lateral = dialogo.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* division = lateral ? qobject_cast<QSplitter*>(lateral->parentWidget()) : nullptr;
    if (division && division->count() == 2) {
        QList<int> anchos = division->sizes();
        const int total = anchos.value(0) + anchos.value(1);
        const int necesario = std::min(lateral->sizeHintForColumn(0) + 2 * lateral->frameWidth() + 4,
                                       dialogo.width() / 3);
        if (total > 0 && anchos.value(0) < necesario)
            division->setSizes({necesario, total - necesario});
    }
}

void TextosCajaMensaje(QMessageBox& caja, int offset)
{
    if (offset != 10000)
        return;
    const struct
    {
        QMessageBox::StandardButton boton;
        int id;
    } botones[] = {{QMessageBox::Ok, 105}, {QMessageBox::Cancel, 111}};
    for (const auto& b : botones) {
        if (QAbstractButton* boton = caja.button(b.boton))
            boton->setText(texto(b.id, offset));
    }
}

} // namespace General

} // namespace ulmora
