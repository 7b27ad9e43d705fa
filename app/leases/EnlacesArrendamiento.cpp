/*
 * Describes the lease screen as two constant tables, so that its wiring is data and not code
 * repeated per box. frmArrendamientos_347 walks the first while connecting its signals and hands
 * it to AplicarRotulos for the captions. The second is passed to EnfocarPrimeraFalta when a save
 * fails validation. Both refer to controls by name, so renaming a control on the screen means
 * changing its rows here too.
 */
#include "leases/EnlacesArrendamiento.h"

#include "state/cArrendamiento.h"

namespace ulmora {

namespace {

using C = cArrendamiento;

// Tab: each row of the frame left to right (Municipio after Domicilio, as
// they stand), the list, then the commands as they stand: Guardar and
// Cancelar take the places of Editar and Eliminar.
constexpr FilaEnlace filas[] = {
    // control               label                   text  tag         field         tab
    {"txtNifDeclarante",     "lblNifDeclarante",     225, "Cabecera", -1,             0},
    {"txtNombreDeclarante",  "lblNombreDeclarante",  238, "Cabecera", -1,             0},
    {"txtEjercicio",         "lblEjercicio",         139, "Cabecera", -1,             0},
    {"txtMoneda",            "lblMoneda",            223, "Cabecera", -1,             0},
    {"txtDeclarados",        "lblDeclarados",        229, "Cabecera", -1,             0},
    {"txtArrendamientos",    "lblArrendamiento",     227, "Cabecera", -1,             0},
    {"shpDummy",             nullptr,                0,   "Dummy",    -1,             0},
    {"chkNoResidente",       "lblNoResidentes",      230, "CLAVEREP", -1,             1},
    {"txtCodProva",          "lblProvincia",         257, "PROVA",    -1,             2},
    {"picProvinciaa",        nullptr,                0,   nullptr,    -1,             3},
    {"txtNomProva",          nullptr,                0,   "NomProva", -1,             0},
    {"txtPais",              "lblPais",              250, "PAISO",    C::paiso,       4},
    {"picPais",              nullptr,                0,   nullptr,    -1,             5},
    {"txtNif",               "lblNif",               225, "NIFO",     C::nifa,        6},
    {"txtNombre",            "lblNombre",            238, "RAZON",    C::razon,       7},
    {"txtCodProvi",          "lblInmProvincia",      257, "PROVI",    -1,             8},
    {"picProvinciai",        nullptr,                0,   nullptr,    -1,             9},
    {"txtNomProvi",          nullptr,                0,   "NomProvi", -1,             0},
    {"txtVia",               "lblCodVia",            288, "CLAVEOPO", C::viaa,        10},
    {"picVia",               nullptr,                0,   nullptr,    -1,             11},
    {"txtViaDes",            nullptr,                0,   "ClaveDes", -1,             0},
    {"txtDomicilio",         "lblVia",               237, "RAZON",    C::domicilioa,  12},
    {"txtMunicipio",         "lblMunicipio",         224, "RAZON",    C::municipioa,  13},
    {"txtNumero",            "lblNumero",            241, "NIFO",     -1,             14},
    {"txtEscalera",          "lblEscalera",          175, "NIFO",     C::escaleraa,   15},
    {"txtPiso",              "lblPiso",              253, "NIFO",     C::pisoa,       16},
    {"txtPuerta",            "lblPuerta",            221, "NIFO",     C::puertaa,     17},
    {"txtRefCat",            "lblRefCat",            258, "NIFO",     C::refcat,      18},
    {"cnuImporte",           "lblImporte",           206, "IMPORTE",  -1,             19},
    {"lsvArrendamientos",    nullptr,                0,   nullptr,    -1,             20},
    {"cmdCrearArrendamiento", nullptr,               118, nullptr,    -1,             21},
    {"cmdEditar",            nullptr,                136, nullptr,    -1,             22},
    {"cmdGuardar",           nullptr,                193, nullptr,    -1,             23},
    {"cmdEliminar",          nullptr,                165, nullptr,    -1,             24},
    {"cmdCancelar",          nullptr,                111, nullptr,    -1,             25},
    {"cmdCrearDeclarado",    nullptr,                128, nullptr,    -1,             26},
    {"cmdCerrar",            nullptr,                112, nullptr,    -1,             27},
};

// (group, code) of each fault and the box that holds what it names.
constexpr General::CajaDeFalta faltas[] = {
    {1, 0, "txtNif"},        {2, 1, "txtNombre"},  {3, 11, "txtCodProva"}, {5, 16, "txtDomicilio"},
    {4, 2, "txtVia"},        {6, 7, "txtMunicipio"}, {7, 13, "cnuImporte"}, {4, 4, "txtCodProvi"},
};

} // namespace

// The field column decides how conectar() treats a box. With a field of 0 or more, leaving the box
// during an edit copies its text to that field: txtPiso goes to C::pisoa through CopiarTexto. Such
// a row must name a QLineEdit, because the cast result is used unchecked. Rows with -1 are skipped
// there, so txtNumero and cnuImporte have handlers of their own; txtPais and txtVia are skipped
// despite their fields, as their codes are checked against lists.
std::span<const FilaEnlace> EnlacesArrendamiento()
{
    // The array has static storage, so the span stays valid after the return and nothing is
    // copied.
    return filas;
}

// A box is identified by group and code together, as the group alone is not unique: (4, 2) leads
// to txtVia but (4, 4) to txtCodProvi. Row order here sets no priority; the order of the faults
// listed decides which box comes first.
std::span<const General::CajaDeFalta> CajasDeFaltaArrendamiento()
{
    // The length travels with the span, so a row added to the table needs no count changed.
    return faltas;
}

} // namespace ulmora
