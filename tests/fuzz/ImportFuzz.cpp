// libFuzzer target for the import's pure parts: the line checks, the record
// parsers, the state-format converters and every validator (with stand-in
// lookups). Built and run by scripts/fuzz.sh; not part of the CMake tests.
#include "engine/ConversorEstatal.h"
#include "engine/ParserArrendamiento.h"
#include "engine/ParserDeclarado.h"
#include "engine/ParserDeclarante.h"
#include "engine/validators/ComprobacionesLinea.h"
#include "engine/validators/ValidarArrendamiento_2007.h"
#include "engine/validators/ValidarArrendamiento_2008.h"
#include "engine/validators/ValidarArrendamiento_2014.h"
#include "engine/validators/ValidarDeclarado_2007.h"
#include "engine/validators/ValidarDeclarado_2008.h"
#include "engine/validators/ValidarDeclarado_2011.h"
#include "engine/validators/ValidarDeclarado_2014.h"
#include "engine/validators/ValidarDte.h"
#include "platform/text/Windows1252.h"
#include "support/ImportacionServiciosFalsos.h"

#include <cstddef>
#include <cstdint>

using namespace tesmarn;
using namespace tesmarn::Importacion;

namespace {

// Runs one text through the line checks, the declarant cuts and each parser with its validator.
// Results are dropped, so an input counts only when it crashes, hangs, lets an exception out or
// trips a sanitizer.
void probar(const QString& linea)
{
    ServiciosFalsos s;
    ComprobarCaracteres(linea);
    ComprobarEjercicio(linea, QStringLiteral("2015"));
    ValidarDte(CargarBufferDeclarante(linea), 164, s, CamposCortadosDeclarante(linea), CorteDeclaranteFichero(linea));
    ValidarDte(CargarBufferDeclaranteSoporte(linea), 164, s, {}, CorteDeclaranteSoporte(linea));
    CorteDeclaranteEstatal(linea);
    // 2017 and 1996 are the years that the facade target sets as EjercicioMax and EjercicioMin.
    const ParametrosValidacion p180{164, 2017, 1996, 1};
    const ParametrosValidacion p500{500, 2017, 1996, 1};
    const ParametrosValidacion pArr{174, 2017, 1996, 1};
    // The 2007 and 2008 parsers run with the flag both ways; the later ones below take no flag or
    // run with false.
    for (bool convertir : {false, true}) {
        ValidarDeclarado_2007(CargarBufferDeclarado_2007(linea, convertir), p180, s);
        ValidarDeclarado_2008(CargarBufferDeclarado_2008(linea, convertir), p180, s);
        ValidarArrendamiento_2007(CargarBufferArrendamiento_2007(linea, convertir), pArr, s);
        ValidarArrendamiento_2008(CargarBufferArrendamiento_2008(linea, convertir), pArr, s);
    }
    ValidarDeclarado_2011(CargarBufferDeclarado_2011(linea), p500, s);
    ValidarDeclarado_2014(CargarBufferDeclarado_2014(linea), p500, s);
    ValidarArrendamiento_2014(CargarBufferArrendamiento_2014(linea, false), pArr, s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The whole input is one line here: a line break in it reaches the parsers as a character.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The two decodings differ in length, which shifts fixed positions: bytes C3 B1 are two
    // characters in Windows-1252 and one in UTF-8.
    for (const QString& linea : {text::decodeWindows1252(bytes), QString::fromUtf8(bytes)}) {
        probar(linea);
        // Converted records go through the same checks again, so one input makes 2 x (1 + 4) = 10
        // calls of probar.
        for (qint32 anio : {2005, 2009, 2012, 2016}) {
            const QString convertida = ConvertirRegistroEstatal(linea, anio);
            probar(convertida);
        }
    }
    return 0;
}
