#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ulmora {

// The update check's version window: our version, the published one, its
// description and download address. Captions in both languages at once.
class FrmVersionCheck_347 : public QDialog
{
    Q_OBJECT
public:
    explicit FrmVersionCheck_347(QWidget* parent = nullptr);

    // Opens url in the user's browser when it is a valid https:// address.
    // The address goes to the desktop's "open address" function as it is,
    // never into a page or a command line. False when nothing was opened.
    static bool LanzarExplorador(QWidget* padre, const QString& url);

    QLabel* lblTitulo;
    QLabel* LblActual;
    QLabel* LblDisponible;
    QPlainTextEdit* TxtInfo;
    QLineEdit* TxtUrl;
    QLineEdit* TxtPath;
    QPushButton* CmdActualizar;
    QPushButton* CmdContinuar;

    void CmdActualizar_Click();
    // Opens the address, then ends the program at once.
    void TxtUrl_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;
};

namespace General {

// Ends the program at once, with no window's closing handling: the version
// window's address was followed. Replaceable for tests.
using Terminador = std::function<void()>;
Terminador FijarTerminador(Terminador terminador);
void TerminarPrograma();

} // namespace General

} // namespace ulmora
