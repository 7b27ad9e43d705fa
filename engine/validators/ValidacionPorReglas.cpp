/*
 * Decides whether a field still held as text was cut short by the line, and records its
 * missing-field code so that ValidarPorReglas skips the row's own rule.
 */
#include "engine/validators/ValidacionPorReglas.h"

namespace tesmarn::Importacion {

bool CampoIncompleto(const BufferValores& buffer, int fila, const CampoRegistro* campo, qint32 incompleto,
                     ListaErroresImportacion& lista)
{
    if (!campo || buffer.Valor(fila).type() != automation::VarType::String)
        return false;
    const bool importe = campo->forma == FormaCampo::Importe || campo->forma == FormaCampo::ImporteSigno;
    // -1 stands for no code: text fields, and digits fields whose rule gave none, are left to
    // their own rule.
    const qint32 codigoFalta = importe ? qint32(codigo::ImporteSinValor)
                                       : campo->forma == FormaCampo::Digitos ? incompleto : -1;
    const QString valor = buffer.Texto(fila);
    if (codigoFalta < 0 || valor.size() >= campo->ancho)
        return false;
    lista.Agregar(codigoFalta, valor);
    return true;
}

} // namespace tesmarn::Importacion
