// In every test program of the screens, a modal window that no test planned
// for fails the running test and closes as Esc would, instead of waiting for
// a user who never comes. Each test starts with this guard in place, whatever
// the test before it left: a test plans its windows with Modales (or puts its
// own presentation), which stands in for the guard while it lives.
#include "kit/VentanaModal.h"
#include "kit/frmMsgBox_347.h"

#include "platform/drellwick/gui/cSaveAsRestore.h"

#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using drellwick::cSaveAsRestore;

void noEsperada(const QString& ventana, const QString& titulo, const QString& texto)
{
    ADD_FAILURE() << "A modal window no test expected: " << ventana.toStdString() << " \"" << titulo.toStdString()
                  << "\"" << (texto.isEmpty() ? std::string() : ": " + texto.toStdString())
                  << "; it is closed unanswered";
}

void presentarSinPlan(QDialog& v)
{
    QString texto;
    if (auto* caja = qobject_cast<ulmora::frmMsgBox_347*>(&v))
        texto = caja->txtMensaje->toPlainText();
    else if (auto* caja = qobject_cast<QMessageBox*>(&v))
        texto = caja->text();
    noEsperada(v.objectName().isEmpty() ? QString::fromLatin1(v.metaObject()->className()) : v.objectName(),
               v.windowTitle(), texto);
    v.reject();
}

// The backup component's own windows, answered as a cancel would.
cSaveAsRestore::Dialogos dialogosSinPlan()
{
    cSaveAsRestore::Dialogos d;
    d.guardarComo = [](QWidget*, const QString& titulo, const QString&, const QString&, const QString&) {
        noEsperada(QStringLiteral("save as"), titulo, QString());
        return QString();
    };
    d.abrir = [](QWidget*, const QString& titulo, const QString&, const QString&) {
        noEsperada(QStringLiteral("open"), titulo, QString());
        return QString();
    };
    d.aviso = [](QWidget*, const QString& titulo, const QString& texto, bool) {
        noEsperada(QStringLiteral("notice"), titulo, texto);
    };
    d.pregunta = [](QWidget*, const QString& titulo, const QString& texto, const QString&, const QString&) {
        noEsperada(QStringLiteral("question"), titulo, texto);
        return false;
    };
    return d;
}

class GuardiaModales : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        ulmora::General::FijarPresentadorModal(&presentarSinPlan);
        cSaveAsRestore::instalarDialogos(dialogosSinPlan());
    }
};

const bool instalada = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new GuardiaModales);
    return true;
}();

} // namespace
