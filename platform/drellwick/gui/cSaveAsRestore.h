#pragma once

#include "platform/automation/DispatchObject.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace dao {
class ExclusiveUse;
}

namespace drellwick {

// The outside component's backup and restore of a database file: our own
// save-as and open dialogs and a safe copy through SQLite, which never
// closes a handle that another copy of the program has on the file. A
// restore refuses while another copy of the program has the file in use,
// replaces its content only with a database that passes the checks, and
// keeps the replaced content until the caller confirms (ConfirmarRestore) or
// undoes (DeshacerRestore) it; meanwhile no other copy can start on it.
class cSaveAsRestore : public automation::DispatchObject<cSaveAsRestore>
{
public:
    // The windows the component shows. Tests replace them.
    struct Dialogos
    {
        // The file to write; empty when the user cancels.
        std::function<QString(QWidget* parent, const QString& title, const QString& folder, const QString& name,
                              const QString& filter)>
            guardarComo;
        // The file to read; empty when the user cancels.
        std::function<QString(QWidget* parent, const QString& title, const QString& folder, const QString& filter)>
            abrir;
        std::function<void(QWidget* parent, const QString& title, const QString& text, bool error)> aviso;
        // A question with a button to go on (`yes`) and one to stop; true to
        // go on. Enter and Esc both stop.
        std::function<bool(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                           const QString& no)>
            pregunta;
    };
    // The desktop's own windows, in place until others are installed.
    static Dialogos dialogosDeEscritorio();
    // Installs `dialogos` and answers the ones that were in place.
    static Dialogos instalarDialogos(Dialogos dialogos);

    // The program's own texts by string id (the language offset already
    // added), so the component speaks as the program does; without it the
    // component's own Spanish and Basque texts are used.
    using Textos = std::function<QString(int id)>;
    static void instalarTextos(Textos textos);
    // Where technical details of a failure go (the program's error log): the
    // user sees only the message.
    using Registro = std::function<void(const QString& accion, const QString& detalle)>;
    static void instalarRegistro(Registro registro);

    // The name a backup is offered under: `archivo` with the moment added
    // before its extension ("347Mod_bak_2026-12-17_1530.mdb").
    static QString nombreFechado(const QString& archivo, const QDateTime& momento);
    // The folder a backup goes to: `carpeta` when it can be written there,
    // else "backups" in the user's data folder.
    static QString carpetaCopias(const QString& carpeta);

    static const std::vector<automation::Member<cSaveAsRestore>>& members();

    cSaveAsRestore();
    ~cSaveAsRestore() override;

    bool CrearBackup();
    bool CrearRestore();
    // After a restore: forget the replaced file, or put it back.
    void ConfirmarRestore();
    bool DeshacerRestore();

    QString ArchivoOrigen;
    QString ArchivoDestino;
    QString RutaOrigen;
    QString RutaDestino;
    QString Filtro;
    qint32 idioma = 0;
    qintptr Parent = 0;
    QString BDLectura;
    QString BDTabla;
    QString BDCampo;
    // Tables a file must hold to be accepted by a restore.
    QStringList TablasExigidas;

private:
    QString texto(int mensaje) const;
    // The system's reason for a failed copy, in the program's language.
    QString motivo(const QString& problema) const;
    void registrar(const QString& accion, const QString& detalle) const;
    QWidget* ventana() const;

    // True when no other copy of the program has the working file in use;
    // tells the user why not otherwise.
    bool soloEsteUso(const QString& archivo, const QString& titulo, const dao::ExclusiveUse& uso) const;
    void terminarRestore();
    // True when `destino` is one of the files the program keeps beside its
    // data (the working file's journal, log, locks and restore's set-aside
    // file, the catalogue, the upgrade's safety copies), under any name.
    bool esArchivoPropio(const QString& destino) const;

    QString m_restaurado; // the file a restore replaced
    QString m_anterior;   // where the replaced content is kept meanwhile
    std::unique_ptr<dao::ExclusiveUse> m_soloEste; // from the restore to its confirmation or undoing
};

// Turns a filter as callers write it ("description|*.a;*.b|...") into Qt's.
QString filtroQt(const QString& filtro);

} // namespace drellwick
