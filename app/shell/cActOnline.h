#pragma once

#include <QString>

#include <cstdint>

namespace ulmora {

// What the update check knows: the program's own version, the version the
// update service publishes, the outcome of the last check and the setting
// that runs a check at every start. One instance, created on first use.
class cActOnline
{
public:
    static cActOnline& instancia();

    // 1 once a check found the published version different from our own.
    std::int32_t ComVer = 0;
    // Outcome of the last check that reached a verdict: 1 no connection,
    // 3 checked, 4 unusable data; 0 before any.
    std::int32_t SitAct = 0;
    QString ActDescripcion;
    QString ActVer1;
    QString ActVer2;
    QString ActVer3;
    QString ProgVer3;
    QString ProgVer2;
    QString ProgVer1;
    QString ActDownloadURL;
    // The program's executable.
    QString ActFile;
    // 1 check at every start, 0 do not, negative: no choice stored yet.
    std::int16_t ActOnline = 0;
    // The update service's address, a setting of the catalogue database.
    QString URLAct;

    // The library requests below catch nothing: errors reach the caller.
    void ObtenerURLAct();
    void GuardarActOnline();
    void LeerActOnline();

private:
    cActOnline() = default;
};

} // namespace ulmora
