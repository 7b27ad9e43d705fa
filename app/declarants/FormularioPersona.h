#pragma once

#include "kit/frmContenedorLista_347.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace automation {
class Variant;
}

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace ui {
class ListView;
}

namespace ulmora {

class EntidadEnlazada;

namespace declarantes {

// The entry screen of a person with an address, phones and a contact: the
// declarant and presenter screens differ only in their record, their title
// and their commands. Boxes carry their binding tags; every key released
// copies them into the record.
class FormularioPersona : public QWidget, public AnfitrionLista
{
    Q_OBJECT
public:
    struct Config
    {
        const char* nombre;          // the screen's name
        std::int32_t entidad;        // TipoEntidad of the binding
        int titulo;                  // string of the title
        const char* etiquetaNombreContacto;
        const char* etiquetaPrefijoContacto;
        const char* etiquetaTelefonoContacto;
        const char* propiedadNombreContacto;
        const char* propiedadPrefijoContacto;
        const char* propiedadTelefonoContacto;
        bool prefijoTresDigitos; // prefixes shown with leading zeros
        int preguntaSalida;      // string of Cancelar's question after a change
        bool& (*modificado)();   // the record's changed flag
    };

    FormularioPersona(const Config& config, QWidget* parent);

    // The pick list hands back the chosen street type or province.
    void SelValorLista(ui::ListView* lsvLista) override;

    QLabel* labelAlta;
    QLabel* lblTitDeclarante;
    QLabel* lblTitDeclarante1;
    QLineEdit* txtNIF;
    QLineEdit* txtNombre;
    QLineEdit* txtSiglas;
    QToolButton* picSiglas;
    QLineEdit* txtNomVia;
    QLineEdit* txtViaPub;
    QLineEdit* txtNumero;
    QLineEdit* txtLetra;
    QLineEdit* txtEscalera;
    QLineEdit* txtPiso;
    QLineEdit* txtMano;
    QLineEdit* txtProvin;
    QToolButton* picProvin;
    QLineEdit* txtNombreProv;
    QLineEdit* txtCPost;
    QLineEdit* txtMunici;
    QLineEdit* txtTelPre;
    QLineEdit* txtTelNum;
    QLineEdit* txtNomPdc;
    QLineEdit* txtPrePdc;
    QLineEdit* txtTelPdc;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QPushButton* cmdEliminar; // the presenter's only; hidden on the declarant screen

    // Gives the screen the keyboard again after a window shown over it.
    void RecuperarFoco(QWidget* control);
    // After the error list of `faltas` has closed: the keyboard goes to the
    // box its first line names, or to `control` where no box takes it.
    void RecuperarFocoEnFalta(const automation::Variant& faltas, QWidget* control);

    // Opens the pick list of a picker button.
    void AbrirLista(QToolButton* picker);

protected:
    // The screen's own loading: captions, the record into the boxes.
    void Cargar();
    virtual void PonerTextos();
    void MostrarDatos();
    EntidadEnlazada& Registro() const;

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QLineEdit* caja(const char* nombre, int maximo, const char* etiqueta);
    void salirSiglas();
    void salirProvincia();
    void guardarCampos();

    Config m_config;
    QList<QLabel*> m_etiquetas;
    bool m_abriendoLista = false;
    QList<QLineEdit*> m_numeros; // boxes bound to number fields
    QPointer<QWidget> m_siguiente; // where a choice in the pick list moves on to
};

} // namespace declarantes
} // namespace ulmora
