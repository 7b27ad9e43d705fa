#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <concepts>
#include <functional>

namespace ui {
class ListView;
}

namespace ulmora {

// A screen that opens the pick list and takes the row chosen in it.
class AnfitrionLista
{
public:
    virtual void SelValorLista(ui::ListView* lsvLista) = 0;

protected:
    AnfitrionLista() = default;
    ~AnfitrionLista() = default;
    AnfitrionLista(const AnfitrionLista&) = default;
    AnfitrionLista& operator=(const AnfitrionLista&) = default;
};

// The pop-up pick list of the entry screens: one column of catalogue
// descriptions chosen by tag. A click or Enter hands the list to the
// caller's SelValorLista, inside the error boundary; Esc closes it.
class frmContenedorLista_347 : public QDialog
{
    Q_OBJECT
public:
    // The one window, created on first use.
    static frmContenedorLista_347* instancia();
    // Closes the window and forgets its caller (the callers' "unload").
    static void Descargar();

    void InicializarLista(const QString& strNombreColumna);
    QString ListValue(const QString& strValue) const;
    // Sizes in twips, 16-bit: a sum past 32767 raises Overflow (6).
    void RedimensionarLista(const QString& strNombreColumna, std::int16_t intAnchoColumna,
                            std::int16_t intAnchoLista, std::int16_t intAltoLista, const QString& strRegAct);

    // The caller while the list is open; its choice goes to `anfitrion`.
    QPointer<QWidget> frmFormulario;
    AnfitrionLista* anfitrion = nullptr;
    ui::ListView* lsvLista;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit frmContenedorLista_347(QWidget* parent = nullptr);
    void devolverSeleccion();

    QString m_regAct;
};

namespace General {

// What a screen's pick list shows: the catalogue by tag, its column, sizes in
// twips, and the code of the row shown selected.
struct PeticionLista
{
    QString etiqueta;
    QString columna; // the tag when empty
    std::int16_t anchoColumna = 0;
    std::int16_t anchoExtra = 250;
    std::int16_t alto = 1050;
    QString actual;
};

// Opens the pick list for a screen (whose SelValorLista gets the choice)
// at `sitio` in screen coordinates, kept inside the screen, and returns once
// it is closed and unloaded, with the caller's window active again so that
// its boxes see their focus changes. `ajustar` may change the rows before the
// list is shown.
void AbrirListaSeleccion(QWidget* formulario, AnfitrionLista* anfitrion, const PeticionLista& peticion, QPoint sitio,
                         const std::function<void(frmContenedorLista_347&)>& ajustar = {});

template <class Pantalla>
    requires std::derived_from<Pantalla, QWidget> && std::derived_from<Pantalla, AnfitrionLista>
void AbrirListaSeleccion(Pantalla* formulario, const PeticionLista& peticion, QPoint sitio,
                         const std::function<void(frmContenedorLista_347&)>& ajustar = {})
{
    AbrirListaSeleccion(formulario, static_cast<AnfitrionLista*>(formulario), peticion, sitio, ajustar);
}

} // namespace General

} // namespace ulmora
