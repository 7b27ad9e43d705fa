#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace sys {

// The help viewer: one window of HTML pages shipped inside the program,
// reused by every request. Links between pages stay in the window; addresses
// outside the program open in the desktop's browser.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows `page` (a "qrc:" address) in the help window, created on first
    // use above `owner`. A page the program does not carry shows nothing and
    // answers false.
    static bool showPage(QWidget* owner, const QUrl& page);

    // The window, when it exists.
    static HelpWindow* current();

    QTextBrowser* browser() const { return m_browser; }

    // Names of the back, forward and home buttons (read aloud and shown as
    // tips), in the caller's language.
    void setButtonNames(const QString& back, const QString& forward, const QString& home);

private:
    explicit HelpWindow(QWidget* owner);
    void follow(const QUrl& link);

    QTextBrowser* m_browser;
    static QPointer<HelpWindow> s_window;
};

} // namespace sys
