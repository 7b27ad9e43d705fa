/*
 * Creates the library's objects with the database paths they need and gives the library two
 * callbacks, one for the busy cursor and one for its questions. InstalarGanchosBiblioteca finds
 * the library's setters by symbol name and registers both functions.
 */
#include "kit/Automatizacion.h"

#include "kit/Globales.h"
#include "kit/VentanaModal.h"

#include "data/Hooks.h"
#include "platform/automation/CreateObject.h"
#include "platform/ui/BusyCursor.h"

#include <QApplication>
#include <QMessageBox>

#include <vector>

namespace ulmora {

automation::Object CrearObjetoBiblioteca(const QString& clase, RutasPeticion rutas)
{
    auto objeto = automation::CreateObject(QStringLiteral("Tesmarn.") + clase);
    // Ambas passes both tests, so the object then gets the two paths.
    if (rutas == RutasPeticion::Mod || rutas == RutasPeticion::Ambas)
        objeto.put(QStringLiteral("mdbmod"), RutaMdbMod);
    if (rutas == RutasPeticion::Lec || rutas == RutasPeticion::Ambas)
        objeto.put(QStringLiteral("mdblec"), RutaMdbLec);
    return objeto;
}

namespace {

// The library's own questions (schema upgrade) name the buttons by number:
// 0 OK, 4 Yes/No; its answers 1 OK, 6 Yes, 7 No.
int mensajeBiblioteca(const QString& texto, int botones, const QString& titulo)
{
    // Only the low three bits choose the buttons: 36 & 7 is 4, so it still asks Yes/No. Any result
    // but 4 shows a lone OK.
    const bool siNo = (botones & 0x7) == 4;
    QMessageBox caja(QMessageBox::Question, titulo, texto, siNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                     General::VentanaPropietaria());
    General::MostrarModal(caja);
    if (!siNo)
        return 1;
    // Anything but Yes counts as No, closing with Esc included.
    return caja.standardButton(caja.clickedButton()) == QMessageBox::Yes ? 6 : 7;
}

} // namespace

void CursorBiblioteca(bool ocupado)
{
    // Calls may nest, so each busy call pushes a ticket and each release gives back the newest:
    // two busy calls and one release leave one level held. The stack is per thread, and a release
    // with nothing held is ignored.
    thread_local std::vector<ui::CursorTicket> niveles;
    if (ocupado) {
        niveles.push_back(ui::takeCursorLevel(ui::CursorLevel::Step));
    } else if (!niveles.empty()) {
        ui::releaseCursorLevel(niveles.back());
        niveles.pop_back();
    }
}

void InstalarGanchosBiblioteca()
{
    using SetBusy = void (*)(tesmarn::BusyCursorHook);
    using SetMessage = void (*)(tesmarn::MessageHook);
    // The cast must match the setter's real signature, as nothing checks it. A symbol that is not
    // found leaves that hook out without stopping the other.
    if (auto set = reinterpret_cast<SetBusy>(automation::tesmarnSymbol("tesmarn_set_busy_cursor_hook")))
        set(&CursorBiblioteca);
    if (auto set = reinterpret_cast<SetMessage>(automation::tesmarnSymbol("tesmarn_set_message_hook")))
        set(&mensajeBiblioteca);
}

} // namespace ulmora
