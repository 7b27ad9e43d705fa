#pragma once

namespace ulmora {

namespace General {

// A flag raised for the length of a scope and set to `alSalir` however the
// scope is left, a fault included. Screens raise one while they fill their
// own boxes and lists, so that the change handlers tell that apart from the
// user's input.
class BanderaAlzada
{
public:
    explicit BanderaAlzada(bool& bandera, bool alSalir = false) : m_bandera(bandera), m_alSalir(alSalir)
    {
        m_bandera = true;
    }
    ~BanderaAlzada() { m_bandera = m_alSalir; }
    BanderaAlzada(const BanderaAlzada&) = delete;
    BanderaAlzada& operator=(const BanderaAlzada&) = delete;

private:
    bool& m_bandera;
    bool m_alSalir;
};

} // namespace General

} // namespace ulmora
