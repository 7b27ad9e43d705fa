#include "kit/Mnemonicos.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ulmora::General {

QChar Mnemonico(const QString& texto)
{
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != u'&')
            continue;
        if (texto.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return texto.at(i + 1).toLower();
    }
    return QChar();
}

bool PonerMnemonico(QString& texto, QSet<QChar>& usadas)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar letra = texto.at(i).toLower();
        if (!letra.isLetterOrNumber() || usadas.contains(letra))
            continue;
        usadas.insert(letra);
        texto.insert(i, u'&');
        return true;
    }
    return false;
}

namespace {

void Anotar(QSet<QChar>& usadas, const QString& texto)
{
    const QChar letra = Mnemonico(texto);
    if (!letra.isNull())
        usadas.insert(letra);
}

} // namespace

void AsignarMnemonicos(QWidget* pantalla)
{
    QWidget* ventana = pantalla->window();
    // A screen that was just closed may still be there, hidden, until it is
    // deleted: its letters are free again.
    const auto cuenta = [pantalla](const QWidget* w) { return w->isVisible() || pantalla->isAncestorOf(w); };
    QSet<QChar> usadas;
    for (const QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
        if (cuenta(b))
            Anotar(usadas, b->text());
    for (const QLabel* l : ventana->findChildren<QLabel*>())
        if (l->buddy() && cuenta(l))
            Anotar(usadas, l->text());
    for (const QGroupBox* g : ventana->findChildren<QGroupBox*>())
        if (cuenta(g))
            Anotar(usadas, g->title());
    for (const QMenuBar* barra : ventana->findChildren<QMenuBar*>())
        for (const QAction* a : barra->actions())
            Anotar(usadas, a->text());

    // In reading order, so that the first buttons of the screen get their
    // first letters.
    std::vector<QPushButton*> botones;
    for (QPushButton* b : pantalla->findChildren<QPushButton*>())
        if (!b->text().isEmpty() && !b->text().contains(u'&'))
            botones.push_back(b);
    std::stable_sort(botones.begin(), botones.end(), [pantalla](QPushButton* a, QPushButton* b) {
        const QPoint pa = a->mapTo(pantalla, QPoint());
        const QPoint pb = b->mapTo(pantalla, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (QPushButton* b : botones) {
        QString conTecla = b->text();
        if (!PonerMnemonico(conTecla, usadas))
            continue;
        // The accessible name stays the caption without the mark.
        if (b->accessibleName().isEmpty())
            b->setAccessibleName(b->text());
        b->setText(conTecla);
    }
}

} // namespace ulmora::General
