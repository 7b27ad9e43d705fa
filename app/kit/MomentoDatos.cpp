#include "kit/MomentoDatos.h"

#include "kit/Automatizacion.h"

namespace ulmora {

MomentoDatos::MomentoDatos()
    : m_instantanea(CrearObjetoBiblioteca(QStringLiteral("cInstantanea"), RutasPeticion::Mod))
{
    m_instantanea.call(QStringLiteral("Iniciar"));
}

MomentoDatos::~MomentoDatos()
{
    try {
        m_instantanea.call(QStringLiteral("Terminar"));
    } catch (...) {
        // Ending a moment that only read cannot lose anything; a scope left
        // by a fault must not end the program here.
    }
}

} // namespace ulmora
