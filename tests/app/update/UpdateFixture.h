// What the update tests share: a program layout with its own databases, the
// catalogue's update address pointed at a loopback fake server, a private
// cache folder, and every modal window recorded instead of waiting for a
// user.
#pragma once

#include "kit/Globales.h"
#include "kit/VentanaModal.h"
#include "shell/ActualizacionOnline.h"
#include "shell/FrmVersionCheck_347.h"
#include "shell/cActOnline.h"

#include "platform/system/OpenWithProgram.h"

#include "support/EsperaMaxima.h"
#include "support/FakeHttpServer.h"
#include "support/ShellmainLayout.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <sqlite3.h>

using namespace ulmora;

// What a modal window showed when it appeared: the text, enabled and ticked
// state of each named control.
struct Vista
{
    QString nombre;
    QString titulo;
    std::map<QString, QString> textos;
    std::map<QString, bool> habilitados;
    std::map<QString, bool> marcados;

    QString texto(const char* control) const
    {
        const auto it = textos.find(QLatin1String(control));
        return it == textos.end() ? QStringLiteral("<no control>") : it->second;
    }
};

inline Vista fotografiar(QDialog& ventana)
{
    Vista v;
    v.nombre = ventana.objectName();
    v.titulo = ventana.windowTitle();
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        const QString nombre = w->objectName();
        if (nombre.isEmpty())
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            v.textos[nombre] = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            v.textos[nombre] = e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            v.textos[nombre] = p->toPlainText();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            v.textos[nombre] = b->text();
            v.marcados[nombre] = b->isChecked();
        }
        v.habilitados[nombre] = w->isEnabled();
    }
    return v;
}

class UpdateFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The service speaks TLS with the test certificate, trusted for this
        // process only.
        QSslConfiguration confiando = sslAnterior;
        confiando.addCaCertificate(FakeHttpServer::testCertificate());
        QSslConfiguration::setDefaultConfiguration(confiando);
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        General::Ajustes().esperaPrevia = std::chrono::milliseconds(0);
        // An answer of the local server comes within it however busy the
        // machine; a test of the time-out sets its own.
        General::Ajustes().tiempoMaximo = std::chrono::milliseconds(kEsperaMaxima);
        General::FijarPresentadorModal([this](QDialog& ventana) {
            ventana.show();
            vistas.push_back(fotografiar(ventana));
            if (alMostrar)
                alMostrar(ventana);
            ventana.close();
        });
        General::FijarFuenteVersion([] { return std::optional<std::array<int, 4>>({2, 31, 0, 1}); });
        General::FijarTerminador([this] { ++terminaciones; });
        sys::setOpenHook([this](const QUrl& url) {
            abiertas.push_back(url.toString());
            return navegadorDisponible;
        });
        reiniciarActOnline();
        General::ObtenerVersionPrograma();
        fijarUrlActualizacion(server.url("/version.ini"));
        cActOnline::instancia().ObtenerURLAct();
    }

    void TearDown() override
    {
        General::FijarPresentadorModal({});
        General::FijarFuenteVersion({});
        General::FijarTerminador({});
        sys::setOpenHook({});
        reiniciarActOnline();
        VersionPrograma.clear();
        OffsetIdioma = 0;
        QSslConfiguration::setDefaultConfiguration(sslAnterior);
    }

    static void reiniciarActOnline()
    {
        cActOnline& a = cActOnline::instancia();
        a.ComVer = 0;
        a.SitAct = 0;
        a.ActDescripcion = a.ActVer1 = a.ActVer2 = a.ActVer3 = QString();
        a.ProgVer1 = a.ProgVer2 = a.ProgVer3 = QString();
        a.ActDownloadURL = a.ActFile = a.URLAct = QString();
        a.ActOnline = 0;
    }

    // The library opens the catalogue read-only: the test's copy is changed
    // directly, before the first request reads it.
    void fijarUrlActualizacion(const QString& url) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(RutaMdbLec).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE tgeneral SET URLAct = ?", -1, &st, nullptr), SQLITE_OK);
        const QByteArray texto = url.toUtf8();
        sqlite3_bind_text(st, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    void publicar(const QByteArray& contenido) { server.serve("/version.ini", contenido); }

    std::string actOnlineGuardado() const
    {
        return layout.valor(RutaMdbMod, "SELECT ActOnline FROM tGeneral");
    }

    ShellmainLayout layout;
    const QSslConfiguration sslAnterior = QSslConfiguration::defaultConfiguration();
    FakeHttpServer server{FakeHttpServer::Tls{}};
    QTemporaryDir cache;
    std::vector<Vista> vistas;
    std::function<void(QDialog&)> alMostrar;
    std::vector<QString> abiertas;
    bool navegadorDisponible = true;
    int terminaciones = 0;
};
