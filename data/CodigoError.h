#pragma once

#include <QtGlobal>

#include <array>

// The error codes 0 to 71 that the screens' error lists and the library's
// import error lists share; the program shows each as a message of the
// string table (its id in the comment).
namespace tesmarn::codigo {

enum CodigoError : qint32 {
    NifErroneo = 0, // 158
    FaltaNombre = 1, // 183
    FaltaTipoVia = 2, // 125
    FaltaVia = 3, // 181
    ProvinciaNoAdmisible = 4, // 142
    CodigoPostalIncorrecto = 5, // 144
    CodigoPostalDeOtraProvincia = 6, // 145
    FaltaMunicipio = 7, // 182
    DeclaranteRepetido = 8, // 286
    FaltaEjercicio = 9, // 265
    EjercicioFueraDeRango = 10, // 150
    FaltaProvinciaOPais = 11, // 263
    FaltaClaveOperativa = 12, // 266
    ImporteNoPositivo = 13, // 151
    DeclaradoConEsaOperacion = 14, // 285
    DeclaracionDelAnoExiste = 15, // 287
    FaltaDomicilio = 16, // 262
    FaltaClaveOperacion = 17, // 184
    FaltaMoneda = 18, // 267
    NumeroNoNumerico = 19, // 159
    ProvinciaNoNumerica = 20, // 141
    CodigoPostalNoNumerico = 21, // 143
    PrefijoNoNumerico = 22, // 162
    TelefonoNoNumerico = 23, // 160
    LongitudRegistro = 24, // 164
    ModeloIncorrecto = 25, // 155
    NifDeNoResidente = 26, // 146
    FaltaPais = 27, // 264
    PaisNoNumerico = 28, // 140
    ArrendamientoDeNoResidente = 29, // 214
    DeclaradoRepetido = 30, // 284
    DeclaracionYaExiste = 31, // 232
    NifDeclaradoErroneo = 32, // 226
    ArrendamientoConClaveCDE = 33, // 215
    ClaveRepresentanteNoValida = 34, // 211
    PaisDeResidente = 35, // 161
    ImporteNoNumerico = 36, // 152
    ImporteNegativo = 37, // 154
    ClaveSeguroNoValida = 38, // 217
    ClaveArrendamientoNoValida = 39, // 216
    SeguroYArrendamiento = 40, // 273
    ImporteSinValor = 41, // 153
    RegistroDesconocido = 42, // 259
    EjercicioNoNumerico = 43, // 149
    EjercicioDelRegistroFueraDeRango = 44, // 150
    NifPresentadorErroneo = 45, // 157
    EurosSobrePesetas = 46, // 233
    CaracteresErroneos = 47, // 322
    EjercicioDistintoDeLaDeclaracion = 48, // 354
    PaisNoValido = 49, // 264
    ClaveOperacionNoAdmisible = 50, // 355
    EjercicioMetalicoFueraDeRango = 51, // 366
    MetalicoSinEjercicio = 52, // 367
    TrimestresDeOperacionesNoSuman = 53, // 368
    TrimestresDeInmueblesNoSuman = 54, // 369
    MetalicoYOperacionesACero = 55, // 370
    SignoNegativoNoValido = 56, // 371
    EjercicioMetalicoNoNumerico = 57, // 360
    NifIntracomunitarioErroneo = 58, // 372
    MetalicoOperacionesYDevengadoACero = 59, // 379
    OperacionesACero = 60, // 381
    OperacionesNegativas = 61, // 380
    CopiaAnteriorA2011 = 62, // 382
    DeclaradosNoCopiables = 63, // 383
    CopiaPosteriorA2014 = 64, // 384
    TrimestresEnOperacionDeCaja = 65, // 385
    OperacionDeCajaNoValida = 66, // 386
    InversionSujetoPasivoNoValida = 67, // 387
    RegimenDepositoNoValido = 68, // 388
    DevengadoSinOperacionDeCaja = 69, // 389
    AlgunImporteDistintoDeCero = 70, // 400
    LineaDeOtroDeclarante = 71, // 480
};

// The string table id of each code's message (Spanish; Basque rows follow
// at the language's offset), by code.
inline constexpr std::array<int, LineaDeOtroDeclarante + 1> kCadenaDeCodigo{
    158, 183, 125, 181, 142, 144, 145, 182, 286, 265, // 0-9
    150, 263, 266, 151, 285, 287, 262, 184, 267, 159, // 10-19
    141, 143, 162, 160, 164, 155, 146, 264, 140, 214, // 20-29
    284, 232, 226, 215, 211, 161, 152, 154, 217, 216, // 30-39
    273, 153, 259, 149, 150, 157, 233, 322, 354, 264, // 40-49
    355, 366, 367, 368, 369, 370, 371, 360, 372, 379, // 50-59
    381, 380, 382, 383, 384, 385, 386, 387, 388, 389, // 60-69
    400, 480,                                         // 70-71
};

// The list of an imported line's faults that the library hands out, (0 To 1,
// 0 To n - 1): per entry the code and the offending value.
inline constexpr std::array<const char*, 2> kListaErroresImportacion{"codigo", "valor"};

} // namespace tesmarn::codigo
