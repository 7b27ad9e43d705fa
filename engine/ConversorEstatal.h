#pragma once

#include <QString>

namespace tesmarn {

// Lines of the state agency's form 347 file turned into the provincial
// submission-file record that carries the same data, one generation per
// group of years. The dispatcher answers the line unchanged for a presenter
// ("0"), the converted record for a declarant ("1") or a detail line ("2",
// "D" party or "I" premises in column 76), and the empty text otherwise.

QString ConvertirRegistroEstatal_2007(const QString& linea); // up to 2007
QString ConvertirRegistroEstatal_2008(const QString& linea); // 2008 to 2010
QString ConvertirRegistroEstatal_2011(const QString& linea); // 2011 to 2013
QString ConvertirRegistroEstatal_2014(const QString& linea); // 2014 on

QString ConvertirDeclarante_2007(const QString& linea);
QString ConvertirDeclarante_2008(const QString& linea);
QString ConvertirDeclarante_2011(const QString& linea);
QString ConvertirDeclarante_2014(const QString& linea);
QString ConvertirDeclarado_2007(const QString& linea);
QString ConvertirDeclarado_2008(const QString& linea);
QString ConvertirDeclarado_2011(const QString& linea);
QString ConvertirDeclarado_2014(const QString& linea);
QString ConvertirInmueble_2007(const QString& linea);
QString ConvertirInmueble_2008(const QString& linea);
QString ConvertirInmueble_2011(const QString& linea);
QString ConvertirInmueble_2014(const QString& linea);

// The dispatcher of the generation a year belongs to.
QString ConvertirRegistroEstatal(const QString& linea, qint32 ejercicio);

} // namespace tesmarn
