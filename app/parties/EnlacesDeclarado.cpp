/*
 * Holds the declared-party screen's two constant tables and hands them out as spans.
 * frmDeclarados_347 walks the first to set captions and to connect tick boxes and text boxes to
 * their fields; after a failed check it passes the second to EnfocarPrimeraFalta to reach the box
 * at fault. Both tables name controls by string, so renaming a widget means changing its rows
 * here, and the compiler will not notice a mismatch.
 */
#include "parties/EnlacesDeclarado.h"

#include "data/CodigoError.h"
#include "state/cDeclarado.h"

namespace ulmora {

namespace {

using T = cDeclarado::Texto;
using K = CajaImporte;

// Gives the number stored in the field column for a text field. The screen skips text boxes whose
// number is -1, and also paiso, claveopo and siglaspaisintra, which have handlers of their own.
// Tick boxes are connected whatever the number, so chkNoResidente passes its -1 on to chk_Click.
constexpr int t(T campo)
{
    return int(campo);
}

// Does the same for amount boxes, but counts in another enum, so a number here may equal one from
// t() and mean something else. The kind of control tells them apart: the screen leaves CajaNum
// boxes out before it connects a row as a text field.
constexpr int k(K caja)
{
    return int(caja);
}

// Tab: the list, then the party's fields in reading order (Clave after the
// operation boxes), then the commands as they stand.
constexpr FilaEnlace filas[] = {
    // control              label                  text  tag         field                   tab
    {"txtNifDeclarante",    "lblNifDeclarante",    225, "Cabecera", -1,                     0},
    {"txtNombreDeclarante", "lblNombreDeclarante", 238, "Cabecera", -1,                     0},
    {"txtEjercicio",        "lblEjercicio",        139, "Cabecera", -1,                     0},
    {"txtMoneda",           "lblMoneda",           223, "Cabecera", -1,                     0},
    {"txtDeclarados",       "lblDeclarados",       229, "Cabecera", -1,                     0},
    {"txtArrendamientos",   "lblArrendamiento",    227, "Cabecera", -1,                     0},
    {"lsvDeclarados",       nullptr,               0,   nullptr,    -1,                     1},
    {"chkNoResidente",      "lblNoResidentes",     230, "CLAVEREP", -1,                     2},
    {"txtCodProv",          "lblProvincia",        257, "PROVO",    -1,                     3},
    {"picProvincia",        nullptr,               0,   nullptr,    -1,                     4},
    {"txtNomPro",           nullptr,               0,   "NomPro",   -1,                     0},
    {"txtPais",             "lblPais",             250, "PAISO",    t(T::paiso),            5},
    {"picPais",             nullptr,               0,   nullptr,    -1,                     6},
    {"txtNif",              "lblNif",              225, "NIFO",     t(T::nifo),             7},
    {"txtNombre",           "lblNombre",           238, "RAZON",    t(T::razon),            8},
    {"picPaisSiglas",       "lblPaisIntra",        377, nullptr,    -1,                     9},
    {"txtPaisSiglas",       nullptr,               0,   "PAISO",    t(T::siglaspaisintra),  0},
    {"txtNombrePais",       nullptr,               0,   "NIFO",     -1,                     0},
    {"txtNifIntra",         "lblNifIntra",         378, "NIFO",     t(T::nifpaisintra),     10},
    {"chkRepresentante",    "lblRepresentante",    295, "CLAVEREP", t(T::claverep),         11},
    {"chkSeguro",           nullptr,               297, "OPESEG",   t(T::opeseg),           12},
    {"chkArrendamiento",    nullptr,               298, "OPEARR",   t(T::opearr),           13},
    {"txtClave",            "lblClave",            294, "CLAVEOPO", t(T::claveopo),         14},
    {"picClave",            nullptr,               0,   nullptr,    -1,                     15},
    {"txtClaveDes",         "lblClaveDes",         293, "ClaveDes", -1,                     0},
    {"chkOpeCaja",          nullptr,               373, "OPEARR",   t(T::opeivacaja),       16},
    {"chkOpeInvSP",         nullptr,               374, "OPEARR",   t(T::opeinvsujpas),     17},
    {"chkOpeReg",           nullptr,               375, "OPEARR",   t(T::regposadu),        18},
    {"cnuImpMet",           "lblImpMet",           351, "IMPMET",   k(K::ImpMet),           19},
    {"cnuEjerImp",          "lblEjerImp",          365, "IMPMET",   k(K::EjerImp),          20},
    {"cnuImpDev",           "lblImpDev",           376, "IMPDEV",   k(K::ImpDev),           21},
    {"cnuImpOpeT1",         "lblImpOpeT1",         361, "IMPMET",   k(K::ImpOpeT1),         22},
    {"cnuImpOpeT2",         "lblImpOpeT2",         362, "IMPMET",   k(K::ImpOpeT2),         23},
    {"cnuImpOpeT3",         "lblImpOpeT3",         363, "IMPMET",   k(K::ImpOpeT3),         24},
    {"cnuImpOpeT4",         "lblImpOpeT4",         364, "IMPMET",   k(K::ImpOpeT4),         25},
    {"cnuImporte",          "lblImporte",          206, "IMPORTE",  k(K::Importe),          26},
    {"cnuImpMobT1",         "lblImpMobT1",         356, "IMPMET",   k(K::ImpMobT1),         27},
    {"cnuImpMobT2",         "lblImpMobT2",         357, "IMPMET",   k(K::ImpMobT2),         28},
    {"cnuImpMobT3",         "lblImpMobT3",         358, "IMPMET",   k(K::ImpMobT3),         29},
    {"cnuImpMobT4",         "lblImpMobT4",         359, "IMPMET",   k(K::ImpMobT4),         30},
    {"cnuImpInm",           "lblImpInm",           352, "IMPINM",   k(K::ImpInm),           31},
    {"cmdCrearDeclarado",   nullptr,               118, nullptr,    -1,                     32},
    {"cmdEditar",           nullptr,               136, nullptr,    -1,                     33},
    {"cmdEliminar",         nullptr,               165, nullptr,    -1,                     34},
    {"cmdGuardar",          nullptr,               193, nullptr,    -1,                     35},
    {"cmdCancelar",         nullptr,               111, nullptr,    -1,                     36},
    {"cmdCrearArrendamiento", nullptr,             301, nullptr,    -1,                     37},
    {"cmdCerrar",           nullptr,               112, nullptr,    -1,                     38},
};

// (group, code) of each fault and the box that holds what it names.
using D = cDeclarado;
namespace codigo = tesmarn::codigo;
// Group and code are needed together. GrupoClave alone could mean txtNifIntra or txtClave,
// depending on the code, and FaltaProvinciaOPais appears under two groups. The pair is not unique
// either: GrupoPais with FaltaProvinciaOPais has one row for txtCodProv and one for txtPais, as
// either box can cure the fault. A new validation fault needs a row here to have a box of its own.
constexpr General::CajaDeFalta faltas[] = {
    {D::GrupoNif, codigo::NifErroneo, "txtNif"},
    {D::GrupoClave, codigo::NifIntracomunitarioErroneo, "txtNifIntra"},
    {D::GrupoNombre, codigo::FaltaNombre, "txtNombre"},
    {D::GrupoPais, codigo::FaltaProvinciaOPais, "txtCodProv"},
    {D::GrupoPais, codigo::FaltaProvinciaOPais, "txtPais"},
    {D::GrupoPais, codigo::FaltaPais, "txtPais"},
    {D::GrupoProvincia, codigo::FaltaProvinciaOPais, "txtCodProv"},
    {D::GrupoClave, codigo::FaltaClaveOperativa, "txtClave"},
    {D::GrupoRepetido, codigo::DeclaradoConEsaOperacion, "txtNif"},
    {D::GrupoImportes, codigo::AlgunImporteDistintoDeCero, "cnuImporte"},
    {D::GrupoImportes, codigo::OperacionesACero, "cnuImporte"},
    {D::GrupoImportes, codigo::OperacionesNegativas, "cnuImporte"},
    {D::GrupoImportes, codigo::TrimestresDeOperacionesNoSuman, "cnuImporte"},
    {D::GrupoImportes, codigo::TrimestresDeInmueblesNoSuman, "cnuImpInm"},
    {D::GrupoRepetido, codigo::MetalicoSinEjercicio, "cnuImpMet"},
    {D::GrupoRepetido, codigo::EjercicioMetalicoFueraDeRango, "cnuEjerImp"},
};

} // namespace

// The span points at a constant array with static lifetime, so callers may keep it. Tab places in
// it run from 1 for lsvDeclarados to 38 for cmdCerrar without gap or repeat, and 0 marks a box
// that has no place in the chain. Putting a control in the middle means renumbering the rows after
// it.
std::span<const FilaEnlace> EnlacesDeclarado()
{
    return filas;
}

// Valid for the whole run, like the span above. The screen reads it when ValidarDeclarado returns
// false: a missing name, for example, comes as GrupoNombre with FaltaNombre and leads to
// txtNombre.
std::span<const General::CajaDeFalta> CajasDeFaltaDeclarado()
{
    return faltas;
}

} // namespace ulmora
