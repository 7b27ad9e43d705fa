#include "kit/Mnemonicos.h"

#include "kit/Idioma.h"
#include "kit/TablaEnlace.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ulmora::General {

QWidget* PantallaDe(QWidget* control)
{
    QWidget* w = control;
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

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

// The commands the working screens share, in the order they choose letters.
constexpr int kComunes[] = {118, 136, 165, 193, 111, 112, 128, 301};

// A button whose letter this file gave keeps its caption without it here,
// and the marked caption it was given, so that a later pass can move the
// letter and a caption the screen set meanwhile is taken as it stands.
constexpr const char* kSinLetra = "ulmoraRotuloSinLetra";
constexpr const char* kConLetra = "ulmoraRotuloConLetra";
// The screen was given its letters.
constexpr const char* kRepartidos = "ulmoraMnemonicosRepartidos";
// A pass is already asked for.
constexpr const char* kPedidos = "ulmoraMnemonicosPedidos";

void Anotar(QSet<QChar>& usadas, const QString& texto)
{
    const QChar letra = Mnemonico(texto);
    if (!letra.isNull())
        usadas.insert(letra);
}

// The letter of each shared command: the same on every screen and dialog.
QHash<QString, QChar> LetrasComunes()
{
    QSet<QChar> usadas;
    QHash<QString, QChar> letras;
    for (int id : kComunes) {
        QString texto = Idioma::Texto(id).trimmed();
        const QString clave = texto.toLower();
        if (letras.contains(clave) || !PonerMnemonico(texto, usadas))
            continue;
        letras.insert(clave, Mnemonico(texto));
    }
    return letras;
}

// The caption of `boton` without a letter this file gave it.
QString RotuloPropio(const QPushButton* boton)
{
    const QVariant conLetra = boton->property(kConLetra);
    if (conLetra.isValid() && conLetra.toString() == boton->text())
        return boton->property(kSinLetra).toString();
    return boton->text();
}

// A caption of signs only (">>", "..."): no letter to mark.
bool SinLetras(const QString& rotulo)
{
    return std::none_of(rotulo.cbegin(), rotulo.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A button whose caption has no letter takes one of its name: it answers
// Alt and that letter, and its tip tells the key the caption cannot show.
bool PorNombre(const QPushButton* boton, const QString& rotulo)
{
    return SinLetras(rotulo) && !boton->accessibleName().isEmpty();
}

void Atajar(QPushButton* boton, QChar letra)
{
    const QKeySequence atajo = letra.isNull() ? QKeySequence() : QKeySequence(QStringLiteral("Alt+") + letra.toUpper());
    if (boton->shortcut() != atajo)
        boton->setShortcut(atajo);
    const QString nombre = boton->accessibleName();
    boton->setToolTip(atajo.isEmpty() ? nombre
                                      : nombre + QStringLiteral(" (") + atajo.toString(QKeySequence::NativeText)
                                            + QLatin1Char(')'));
}

void Rotular(QPushButton* boton, const QString& rotulo, QChar letra)
{
    if (PorNombre(boton, rotulo)) {
        Atajar(boton, letra);
        return;
    }
    QString texto = rotulo;
    for (qsizetype i = 0; !letra.isNull() && i < texto.size(); ++i) {
        if (texto.at(i).toLower() == letra) {
            texto.insert(i, u'&');
            break;
        }
    }
    boton->setProperty(kSinLetra, rotulo);
    boton->setProperty(kConLetra, texto);
    if (boton->text() != texto)
        boton->setText(texto);
}

// Letters for buttons by their captions, as many buttons served as the
// captions allow: a button may give its letter up for another of its own.
class Reparto
{
public:
    explicit Reparto(std::vector<std::vector<QChar>> candidatas)
        : m_candidatas(std::move(candidatas)), m_letra(m_candidatas.size())
    {
    }

    // Serves each button without a letter; `vetadas` are used by none.
    void Repartir(const QSet<QChar>& vetadas)
    {
        for (std::size_t i = 0; i < m_candidatas.size(); ++i) {
            if (!m_letra[i].isNull())
                continue;
            QSet<QChar> vistas;
            Buscar(i, vistas, vetadas);
        }
    }

    QChar Letra(std::size_t i) const { return m_letra[i]; }

private:
    bool Buscar(std::size_t i, QSet<QChar>& vistas, const QSet<QChar>& vetadas)
    {
        for (QChar letra : m_candidatas[i]) {
            if (vetadas.contains(letra) || vistas.contains(letra))
                continue;
            vistas.insert(letra);
            const auto duenno = m_duenno.constFind(letra);
            if (duenno == m_duenno.cend() || Buscar(*duenno, vistas, vetadas)) {
                m_duenno.insert(letra, i);
                m_letra[i] = letra;
                return true;
            }
        }
        return false;
    }

    std::vector<std::vector<QChar>> m_candidatas;
    std::vector<QChar> m_letra;
    QHash<QChar, std::size_t> m_duenno;
};

} // namespace

void AsignarMnemonicos(QWidget* pantalla)
{
    pantalla->setProperty(kRepartidos, true);
    // Only what answers Alt now: the screen's shown controls (a hidden button
    // gets its letter when it shows) and its window's menu bar.
    const auto propio = [pantalla](QWidget* w) { return PantallaDe(w) == pantalla; };
    const auto enVista = [pantalla](const QWidget* w) { return w->isVisibleTo(pantalla); };
    std::vector<QPushButton*> botones;
    std::vector<QString> rotulos;
    QSet<QChar> usadas;
    for (QPushButton* b : pantalla->findChildren<QPushButton*>()) {
        if (!propio(b))
            continue;
        const QString rotulo = RotuloPropio(b);
        if (!rotulo.isEmpty() && Mnemonico(rotulo).isNull()) {
            botones.push_back(b);
            continue;
        }
        if (enVista(b))
            Anotar(usadas, rotulo);
    }
    for (QAbstractButton* b : pantalla->findChildren<QAbstractButton*>())
        if (!qobject_cast<QPushButton*>(b) && propio(b) && enVista(b))
            Anotar(usadas, b->text());
    for (QLabel* l : pantalla->findChildren<QLabel*>())
        if (l->buddy() && propio(l) && enVista(l))
            Anotar(usadas, l->text());
    for (QGroupBox* g : pantalla->findChildren<QGroupBox*>())
        if (propio(g) && enVista(g))
            Anotar(usadas, g->title());
    for (const QMenuBar* barra : pantalla->window()->findChildren<QMenuBar*>())
        for (const QAction* a : barra->actions())
            Anotar(usadas, a->text());

    // In reading order, so that the first buttons of the screen get their
    // first letters.
    std::stable_sort(botones.begin(), botones.end(), [pantalla](QPushButton* a, QPushButton* b) {
        const QPoint pa = a->mapTo(pantalla, QPoint());
        const QPoint pb = b->mapTo(pantalla, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });

    // The shared commands first, each with its own letter.
    const QHash<QString, QChar> comunes = LetrasComunes();
    std::vector<QPushButton*> resto;
    bool conComunes = false;
    for (QPushButton* b : botones) {
        const QString rotulo = RotuloPropio(b);
        if (!enVista(b)) {
            Rotular(b, rotulo, QChar());
            continue;
        }
        const QChar letra = comunes.value(SinMnemonico(rotulo).toLower());
        conComunes = conComunes || !letra.isNull();
        if (!letra.isNull() && !usadas.contains(letra)) {
            usadas.insert(letra);
            Rotular(b, rotulo, letra);
        } else {
            resto.push_back(b);
        }
    }
    // On a working screen of shared commands, the letters of those it does
    // not show are left to them where the other captions allow it; a dialog
    // keeps its captions' first letters.
    QSet<QChar> reservadas;
    if (conComunes && !pantalla->isWindow())
        for (QChar letra : comunes)
            if (!usadas.contains(letra))
                reservadas.insert(letra);

    std::vector<std::vector<QChar>> candidatas;
    for (const QPushButton* b : resto) {
        std::vector<QChar> letras;
        const QString rotulo = RotuloPropio(b);
        for (QChar c : PorNombre(b, rotulo) ? b->accessibleName() : rotulo) {
            const QChar letra = c.toLower();
            if (letra.isLetterOrNumber() && !usadas.contains(letra)
                && std::find(letras.begin(), letras.end(), letra) == letras.end())
                letras.push_back(letra);
        }
        candidatas.push_back(std::move(letras));
    }
    Reparto reparto(std::move(candidatas));
    reparto.Repartir(reservadas);
    reparto.Repartir({});
    for (std::size_t i = 0; i < resto.size(); ++i)
        Rotular(resto[i], RotuloPropio(resto[i]), reparto.Letra(i));
}

void PedirMnemonicos(QWidget* pantalla)
{
    if (!pantalla || pantalla->property(kPedidos).toBool())
        return;
    // Pop-up lists and tips answer no Alt letters.
    if (pantalla->windowType() == Qt::Popup || pantalla->windowType() == Qt::ToolTip)
        return;
    pantalla->setProperty(kPedidos, true);
    QTimer::singleShot(0, pantalla, [pantalla] {
        pantalla->setProperty(kPedidos, false);
        if (pantalla->isVisible())
            AsignarMnemonicos(pantalla);
    });
}

void AjustarBarraMenus(QMenuBar* barra)
{
    for (QAction* a : barra->actions()) {
        const QString texto = a->text();
        const QVariant quitada = a->property(kSinLetra);
        const bool nuestra = quitada.isValid() && quitada.toString() == texto;
        if (!a->isEnabled()) {
            if (nuestra || Mnemonico(texto).isNull())
                continue;
            QString sinLetra = texto;
            for (qsizetype i = 0; i + 1 < sinLetra.size(); ++i) {
                if (sinLetra.at(i) == u'&' && sinLetra.at(i + 1) != u'&') {
                    sinLetra.remove(i, 1);
                    break;
                }
                if (sinLetra.at(i) == u'&')
                    ++i;
            }
            a->setProperty(kConLetra, texto);
            a->setProperty(kSinLetra, sinLetra);
            a->setText(sinLetra);
        } else if (nuestra) {
            const QString conLetra = a->property(kConLetra).toString();
            a->setProperty(kSinLetra, QVariant());
            a->setProperty(kConLetra, QVariant());
            a->setText(conLetra);
        }
    }
}

void CambiarRotulo(QAbstractButton* boton, const QString& texto)
{
    if (auto* pulsador = qobject_cast<QPushButton*>(boton); pulsador && RotuloPropio(pulsador) == texto)
        return;
    boton->setText(texto);
    // Only a screen that was given its letters keeps them up to date.
    if (QWidget* pantalla = PantallaDe(boton); pantalla && pantalla->property(kRepartidos).toBool())
        PedirMnemonicos(pantalla);
}

} // namespace ulmora::General
