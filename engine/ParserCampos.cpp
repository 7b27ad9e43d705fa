#include "engine/ParserCampos.h"

#include "engine/ValoresRegistro.h"
#include "engine/validators/ComprobacionesCampo.h"

namespace tesmarn {

QString LeerCampo(const QString& linea, const DisenoRegistro& diseno, std::string_view campo)
{
    const CampoRegistro& c = diseno.campo(campo);
    if (c.desplazamiento() >= linea.size())
        return QString();
    return linea.mid(c.desplazamiento(), c.ancho);
}

void LlenarBuffer(const QString& linea, const DisenoRegistro& diseno, std::span<const FilaParser> filas,
                  BufferValores& buffer)
{
    int fila = 1;
    for (const FilaParser& f : filas)
        buffer.Poner(fila++, LeerCampo(linea, diseno, f.campoDiseno), QString::fromLatin1(f.nombre));
}

automation::Variant ImporteEnPesetas(const QString& linea, const DisenoRegistro& diseno, std::string_view campo,
                                     bool convertir)
{
    const QString texto = LeerCampo(linea, diseno, campo);
    if (convertir && texto.size() == diseno.campo(campo).ancho) {
        // Only the field's digits are an amount: a decimal point, a blank or
        // a sign is left for the rules to report, never read as a number.
        if (const std::optional<qint64> pesetas = Importacion::LeerDigitos(texto))
            return automation::Variant(double(PesetasAEuros(*pesetas)));
    }
    return automation::Variant(texto);
}

} // namespace tesmarn
