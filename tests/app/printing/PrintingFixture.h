// What the printing tests share: a fresh working database that the program's
// requests use, and a hand that answers the program's message boxes.
#pragma once

#include "kit/Globales.h"
#include "kit/frmMsgBox_347.h"

#include "support/ShellkitApp.h"
#include "support/StoreFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

// Accepts (or cancels) every program message box as it opens, keeping texts.
class RespuestaMensajes
{
public:
    explicit RespuestaMensajes(bool aceptar = true) : m_aceptar(aceptar)
    {
        m_temporizador = std::make_unique<QTimer>();
        m_temporizador->setInterval(10);
        QObject::connect(m_temporizador.get(), &QTimer::timeout, [this] {
            auto* caja = qobject_cast<ulmora::frmMsgBox_347*>(QApplication::activeModalWidget());
            if (!caja || !caja->isVisible())
                return;
            mensajes << caja->txtMensaje->toPlainText();
            titulos << caja->lblTitulo->text();
            (m_aceptar || !caja->cmdCancelar->isVisible() ? caja->cmdAceptar : caja->cmdCancelar)->click();
        });
        m_temporizador->start();
    }

    QStringList mensajes;
    QStringList titulos;

private:
    bool m_aceptar;
    std::unique_ptr<QTimer> m_temporizador;
};

class PrintingFixture : public StoreFixture
{
protected:
    void SetUp() override
    {
        shellkitApp();
        StoreFixture::SetUp();
        ulmora::RutaMdbMod = m_bases.mod();
        ulmora::RutaMdbLec = m_bases.lec();
        ulmora::RutaTelematica = m_bases.folder().chopped(1);
        ulmora::OffsetIdioma = 0;
    }
    void TearDown() override { ulmora::OffsetIdioma = 0; }

    // A declarant with a declaration of that year and currency; its key.
    qint32 ConDeclaracion(const QString& nif, const QString& nombre, qint32 ejercicio = 2002,
                          const QString& moneda = QStringLiteral("E"))
    {
        const qint32 dte = NuevoDeclarante(nif, nombre);
        NuevaDeclaracion(dte, ejercicio, moneda);
        return dte;
    }
};
