#pragma once

// Slot numbers of the load forms the record writers read: the declarant
// (DatosDeclarante, 18 values, also the presenter prepared for the file), the
// declared party (DatosDeclarado, load form, 27 values) and the lease
// (DatosArrendamiento, load form, 15 values).
namespace tesmarn::ranuras {

struct Declarante
{
    enum : int {
        Clave, Nif, Nombre, Via, Domicilio, Numero, Letra, Escalera, Piso, Mano,
        CodProvincia, CodPostal, Municipio, Prefijo, Telefono, NombrePD, PrefijoPD, TelefonoPD,
        Cuenta
    };
};

struct Declarado
{
    enum : int {
        Coddeclar, Provo, Paiso, Nifo, Razon, Claveopo, Importe, Impmet, Impinm, Claverep, Opeseg, Opearr,
        ImpopeT1, ImpopeT2, ImpopeT3, ImpopeT4, ImpmobT1, ImpmobT2, ImpmobT3, ImpmobT4,
        Ejerimpmet, Siglaspaisintra, Nifpaisintra, Opeivacaja, Opeinvsujpas, Operegposadu, Impanudevopecaj,
        Cuenta
    };
};

struct Arrendamiento
{
    enum : int {
        Coddeclar, Provi, Paiso, Nifa, Razon, Importe, Municipioa, Refcat, Viaa, Domicilioa, Numeroa,
        Escaleraa, Pisoa, Puertaa, Prova,
        Cuenta
    };
};

} // namespace tesmarn::ranuras
