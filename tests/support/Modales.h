// The program's modal windows in a test: every window the program shows
// modally passes through General::MostrarModal, and this takes that hook over
// while it lives, so a test plans its answers instead of watching for windows.
// Header only: it needs the program's kit, which only the screen tests link.
#pragma once

#include "kit/VentanaModal.h"
#include "kit/frmContenedorLista_347.h"
#include "kit/frmMsgBox_347.h"

#include "platform/ui/ListView.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// Each window goes to the first answer planned for its kind, in the order
// planned; a window with none goes to `sinPlan`. The texts and titles of all
// message boxes and the names of all windows are kept, in order.
class Modales
{
public:
    using Accion = std::function<void(QDialog&)>;

    explicit Modales(Accion porDefecto = Cerrar) : sinPlan(std::move(porDefecto))
    {
        m_anterior = ulmora::General::FijarPresentadorModal([this](QDialog& v) { presentar(v); });
    }
    ~Modales() { ulmora::General::FijarPresentadorModal(std::move(m_anterior)); }
    Modales(const Modales&) = delete;
    Modales& operator=(const Modales&) = delete;

    // The next window of kind W is shown for real and `accion` runs on it
    // once it is up; the action closes it.
    template <class W = QDialog>
    void AlMostrarse(std::type_identity_t<std::function<void(W&)>> accion)
    {
        m_planes.push_back({[](QDialog& v) { return qobject_cast<W*>(&v) != nullptr; },
                            Mostrada([accion](QDialog& v) { accion(*qobject_cast<W*>(&v)); })});
    }

    // The next message box is shown and answered with Aceptar (or Cancelar,
    // where it has one); `texto` gets its message.
    void ResponderMensaje(bool aceptar = true, QString* texto = nullptr)
    {
        AlMostrarse<ulmora::frmMsgBox_347>([aceptar, texto](ulmora::frmMsgBox_347& caja) {
            if (texto)
                *texto = caja.txtMensaje->toPlainText();
            (aceptar || caja.cmdCancelar->isHidden() ? caja.cmdAceptar : caja.cmdCancelar)->click();
        });
    }

    // What a system box (a QMessageBox) showed.
    struct Caja
    {
        QMessageBox::Icon signo = QMessageBox::NoIcon;
        QString texto;
        QString titulo;
    };
    // The next system box is shown and accepted; `caja` gets what it showed.
    void ResponderCaja(Caja& caja)
    {
        AlMostrarse<QMessageBox>([&caja](QMessageBox& m) {
            caja = {m.icon(), m.text(), m.windowTitle()};
            m.accept();
        });
    }

    // The next pick list is shown and the row of `codigo` chosen with Enter.
    // A code the list lacks fails the test and closes the list as Esc would:
    // Enter would take the row shown selected, or leave the list waiting.
    void ElegirEnLista(const QString& codigo)
    {
        AlMostrarse<ulmora::frmContenedorLista_347>([codigo](ulmora::frmContenedorLista_347& v) {
            auto* lista = v.lsvLista;
            for (int i = 1; i <= lista->itemCount(); ++i) {
                if (ui::ListView::key(lista->item(i)).mid(1) == codigo) {
                    lista->selectItem(lista->item(i));
                    QTest::keyClick(lista, Qt::Key_Return);
                    return;
                }
            }
            v.reject();
            ADD_FAILURE() << "ElegirEnLista: the code \"" << codigo.toStdString() << "\" is not among the "
                          << lista->itemCount() << " rows of the pick list; the list is closed";
        });
    }

    // Answers for `sinPlan`.
    // Not shown: the window closes as Esc would close it.
    static void Cerrar(QDialog& v) { v.reject(); }
    // Shown: its Aceptar button is pressed, or it is closed when it has none.
    static void Aceptar(QDialog& v)
    {
        Mostrada([](QDialog& w) {
            if (auto* b = w.findChild<QPushButton*>(QStringLiteral("cmdAceptar")))
                b->click();
            else
                w.close();
        })(v);
    }
    // Shows the window for real and runs `accion` on it once it is up.
    static Accion Mostrada(Accion accion)
    {
        return [accion](QDialog& v) {
            QTimer::singleShot(0, &v, [&v, accion] { accion(v); });
            v.exec();
        };
    }

    // Answers planned and not yet used.
    std::size_t pendientes() const { return m_planes.size(); }

    Accion sinPlan;
    QStringList mensajes;
    QStringList titulos;
    QStringList ventanas;

private:
    struct Plan
    {
        std::function<bool(QDialog&)> acepta;
        Accion accion;
    };

    void presentar(QDialog& v)
    {
        ventanas << v.objectName();
        if (auto* caja = qobject_cast<ulmora::frmMsgBox_347*>(&v)) {
            mensajes << caja->txtMensaje->toPlainText();
            titulos << caja->lblTitulo->text();
        }
        for (auto it = m_planes.begin(); it != m_planes.end(); ++it) {
            if (it->acepta(v)) {
                // Taken before it runs: the answer may open another window.
                Accion accion = std::move(it->accion);
                m_planes.erase(it);
                accion(v);
                return;
            }
        }
        if (sinPlan)
            sinPlan(v);
    }

    std::vector<Plan> m_planes;
    ulmora::General::PresentadorModal m_anterior;
};
