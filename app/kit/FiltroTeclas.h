#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace ulmora {

// The key filter of an entry screen: every key typed in one of its controls
// passes General::ValidarTecla first (accepted characters arrive in
// capitals, others are dropped); Enter moves the focus on from a box as Tab
// does (a focused button is pressed by the program-wide keys first).
// A control whose "EnterPropio" property is true receives Enter itself (a
// picker button, a code box that opens its list). Keys with Ctrl or Alt
// (shortcuts, mnemonics) and keys without text pass untouched.
class FiltroTeclas : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on every control of `pantalla` (call it once the
    // controls exist).
    static FiltroTeclas* Instalar(QWidget* pantalla);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit FiltroTeclas(QWidget* pantalla);
};

namespace General {
// Pasted text made what typing could have given: characters that the key
// filter drops are removed, the rest put in capitals.
QString TextoTecleado(const QString& texto);
} // namespace General

} // namespace ulmora
