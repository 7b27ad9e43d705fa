/*
 * Reads the embedded text table into a hash from id to text. The resource is decoded as UTF-8,
 * split into lines, and each line is cut at its first tab, with the escapes undone last. Bad lines
 * are reported and skipped, so one of them does not lose the rest.
 */
#include "kit/TablaCadenas.h"

#include <QFile>
#include <QStringView>
#include <QtGlobal>

namespace ulmora {

namespace {

const char* const rutaRecurso = ":/cadenas/cadenas.tsv";

// An escape we do not know is kept as written, so no character is lost.
QString desescapar(QStringView escrito)
{
    QString texto;
    texto.reserve(escrito.size());
    for (qsizetype i = 0; i < escrito.size(); ++i) {
        const QChar c = escrito[i];
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == escrito.size()) {
            texto.append(c);
            continue;
        }
        const QChar siguiente = escrito[i + 1];
        switch (siguiente.unicode()) {
        case u'\\': texto.append(u'\\'); break;
        case u'n': texto.append(u'\n'); break;
        case u'r': texto.append(u'\r'); break;
        case u't': texto.append(u'\t'); break;
        default: texto.append(c).append(siguiente); break;
        }
        // Steps over the escaped character, so that two backslashes and an n give one backslash
        // and an n, not a line break.
        ++i;
    }
    return texto;
}

QString leerRecurso()
{
    QFile archivo(QString::fromLatin1(rutaRecurso));
    if (!archivo.open(QIODevice::ReadOnly)) {
        qWarning("TablaCadenas: cannot open %s", rutaRecurso);
        return {};
    }
    return QString::fromUtf8(archivo.readAll());
}

} // namespace

const TablaCadenas& TablaCadenas::instancia()
{
    // Built once: if the resource cannot be opened, the table stays empty for the whole run.
    static const TablaCadenas tabla(leerRecurso());
    return tabla;
}

TablaCadenas::TablaCadenas(const QString& contenido)
{
    const QStringView todo(contenido);
    qsizetype numeroLinea = 0;
    // Splitting comes before unescaping, so an escaped \n inside a text does not end its line.
    // Blank lines are counted too, which keeps the reported numbers true to the resource.
    for (QStringView linea : todo.split(u'\n')) {
        ++numeroLinea;
        // A raw CR can only be a line ending left by an editor; real ones are escaped.
        if (linea.endsWith(u'\r'))
            linea.chop(1);
        if (linea.isEmpty())
            continue;
        const qsizetype tab = linea.indexOf(u'\t');
        bool esNumero = false;
        // `tab > 0` turns away both a line with no tab (-1) and one with nothing before it (0).
        const int id = tab > 0 ? linea.first(tab).toInt(&esNumero) : 0;
        if (!esNumero) {
            qWarning("TablaCadenas: line %lld has no id", static_cast<long long>(numeroLinea));
            continue;
        }
        if (textos_.contains(id)) {
            qWarning("TablaCadenas: id %d repeated at line %lld, first text kept", id,
                     static_cast<long long>(numeroLinea));
            continue;
        }
        // Only the first tab separates; later ones belong to the text, which may also be empty.
        textos_.insert(id, desescapar(linea.sliced(tab + 1)));
    }
}

QString TablaCadenas::texto(int id) const
{
    const auto it = textos_.constFind(id);
    if (it == textos_.constEnd()) {
        Q_ASSERT_X(false, "TablaCadenas::texto", qPrintable(QString::number(id)));
        return {};
    }
    return *it;
}

int TablaCadenas::cantidad() const
{
    return static_cast<int>(textos_.size());
}

} // namespace ulmora
