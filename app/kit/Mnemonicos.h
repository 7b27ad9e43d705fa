#pragma once

#include <QChar>
#include <QSet>
#include <QString>

class QWidget;

namespace ulmora::General {

// The letter after a single "&" of a caption, lower-cased; null without one.
QChar Mnemonico(const QString& texto);

// Marks with "&" the first letter or digit of `texto` not in `usadas` and
// adds it there; false, with `texto` unchanged, when every one is taken.
bool PonerMnemonico(QString& texto, QSet<QChar>& usadas);

// Gives every command button of `pantalla` without one an Alt-letter
// mnemonic: the first letter of its caption that no other mnemonic of the
// window (menus, buttons, labels) uses. Captions with their own "&" keep it.
void AsignarMnemonicos(QWidget* pantalla);

} // namespace ulmora::General
