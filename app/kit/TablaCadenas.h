#pragma once

#include <QHash>
#include <QString>

namespace ulmora {

// The program's numbered texts: Spanish at 101..402, Basque at 10101..10402.
// Screens ask for N + OffsetIdioma; a few ask for fixed ids of either half.
class TablaCadenas
{
public:
    // The table embedded in the program, read once on first use.
    static const TablaCadenas& instancia();

    // Builds a table from the stored form: one "id<TAB>text" per line, with
    // \\, \n, \r and \t escaped inside the text.
    explicit TablaCadenas(const QString& contenido);

    // The text of an id. Every id the program asks for exists, so an unknown
    // one is a programming error (asserted); it gives an empty text otherwise.
    QString texto(int id) const;

    int cantidad() const;

private:
    QHash<int, QString> textos_;
};

} // namespace ulmora
