#pragma once

#include "exchange/EnvioContraste.h"

#include <QString>

#include <functional>

namespace ulmora {

// The verification and submission screen without its widgets: the field
// map, the pending replacement and what each label and button shows.
class cContraste
{
public:
    // Screen as it opens.
    void Inicializar();

    // A press of the main button, up to the verification request.
    void IniciarPulsacion(const QString& nif, const QString& nombre, const QString& ejercicio,
                          const QString& importe);
    // The verification answer (`respondio` false when none came).
    void ProcesarRespuestaContraste(const EnvioContraste::Intercambio& respuesta);

    enum class Siguiente { Nada, Presentar };
    // After the verification: whether the submission goes ahead now.
    Siguiente DespuesDeContraste();

    // Before the submission: accion, the stale reference cleared, buttons.
    void PrepararPresentacion();
    // The file could not be read or is empty: stop with string 393 and,
    // below it, `motivo` (which file, and why).
    void PresentacionSinFichero(const QString& motivo);
    // The submission answer; an accepted one stores its reference.
    bool ProcesarRespuestaPresentacion(const EnvioContraste::Intercambio& respuesta);

    // A whole press of the main button: the verification and, when it is
    // due, the submission of the file. `refrescar` runs whenever what the
    // screen shows changes. True when a submission was accepted.
    bool Pulsar(EnvioContraste::Cliente& cliente, const QString& url, const QString& rutaFichero, const QString& nif,
                const QString& nombre, const QString& ejercicio, const QString& importe,
                const std::function<void()>& refrescar);

    EnvioContraste::MapaCampos campos;
    bool sustituir = false;

    // Which request of a press runs, if any.
    enum class Fase { Quieta, Verificando, Enviando };
    Fase fase = Fase::Quieta;
    // The button Enter presses, which also gets the keyboard when a press
    // ends on an offer. None while a request runs: a second Enter meant for
    // the button that started it would stop it. Cancelar while the
    // replacement of an earlier submission is offered: a replacement cannot
    // be undone, so it goes out only by a press of its own.
    enum class Boton { Ninguno, Post, Cancelar, Cerrar };
    Boton predeterminado() const;
    // The replacement of an earlier submission is offered and waits for
    // the user.
    bool ofreceSustitucion() const { return marcoVisible && sustituir && postVisible && !errorVisible; }
    // Closing while the submission runs asks first, since the declaration
    // may reach the service all the same; a verification stops at once.
    bool preguntarAlCerrar() const { return fase == Fase::Enviando; }
    // The screen is closing: no request starts any more, and a press that
    // had not sent the file yet stops and says so.
    bool cerrando = false;

    // What the screen shows.
    bool errorVisible = false;
    QString errorTexto;
    bool okVisible = false;
    QString aviso;        // wait text; empty when hidden
    QString falloFichero; // why the file could not be sent; empty when it could
    bool marcoVisible = false; // Frame1
    QString fecha, estado, numero;
    QString textoPost;
    bool postVisible = true;
    bool cancelarVisible = true;
    bool cerrarVisible = false;

private:
    void mostrarError(const QString& texto);
    // String 393, with the reason on a second line when there is one.
    void mostrarFallo(const QString& motivo);
};

} // namespace ulmora
