/*
 * Shows help pages from the program's resources in a single window with back, forward and home
 * buttons. showPage() reuses the window while its owner stays the same, or replaces it. Links
 * clicked come to follow(), which shows resource pages here and hands other addresses to
 * openWithProgram().
 */
#include "platform/system/HelpWindow.h"

#include "platform/system/OpenWithProgram.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace sys {

// Becomes null by itself when the window is destroyed, which closing it brings about.
QPointer<HelpWindow> HelpWindow::s_window;

namespace {
bool isInside(const QUrl& url)
{
    return url.scheme() == QLatin1String("qrc");
}

// Turns qrc:/help/a.html into :/help/a.html, the form QFile reads. A fragment such as #top is not
// part of path(), so it does not disturb the existence check.
QString resourcePath(const QUrl& url)
{
    return QLatin1Char(':') + url.path();
}
} // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("frmAyuda"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName(QStringLiteral("brwAyuda"));
    // The browser must not open links itself; it still emits anchorClicked, and follow() decides.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(m_browser->documentTitle()); });

    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("cmdAtras"));
    back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    auto* forward = new QToolButton(this);
    forward->setObjectName(QStringLiteral("cmdAdelante"));
    forward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    auto* home = new QToolButton(this);
    home->setObjectName(QStringLiteral("cmdInicio"));
    home->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    // Named in English until the program names them in its language.
    setButtonNames(QStringLiteral("Back"), QStringLiteral("Forward"), QStringLiteral("Home"));
    // There is no history yet; the browser's availability signals switch these two on and off
    // later.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, m_browser, &QTextBrowser::home);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    // Esc closes the help as it closes every dialog of the program.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // Never larger than the screen it opens on.
    QSize size(720, 560);
    // At most nine tenths of the usable screen: on 1000 by 600, the window becomes 720 by 540.
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(size);
}

void HelpWindow::setButtonNames(const QString& back, const QString& forward, const QString& home)
{
    // Buttons are found by object name, so these names must match those set in the constructor.
    const std::pair<const char*, const QString*> buttons[] = {
        {"cmdAtras", &back}, {"cmdAdelante", &forward}, {"cmdInicio", &home}};
    for (const auto& [name, text] : buttons) {
        if (auto* button = findChild<QToolButton*>(QLatin1String(name))) {
            button->setAccessibleName(*text);
            button->setToolTip(*text);
        }
    }
}

void HelpWindow::follow(const QUrl& link)
{
    // Relative links are resolved against the current page: b.html on qrc:/help/a.html leads to
    // qrc:/help/b.html.
    const QUrl target = m_browser->source().resolved(link);
    if (isInside(target)) {
        // A link to a resource page that does not exist is ignored, and the current page stays.
        if (QFile::exists(resourcePath(target)))
            m_browser->setSource(target);
        return;
    }
    openWithProgram(target);
}

bool HelpWindow::showPage(QWidget* owner, const QUrl& page)
{
    // Checked before any window is touched, so a refused page leaves an open help window as it
    // was.
    if (!isInside(page) || !QFile::exists(resourcePath(page)))
        return false;
    // A window's owner is its parent, fixed at construction here, so another owner gets a new
    // window.
    if (!s_window || s_window->parentWidget() != owner) {
        if (s_window)
            s_window->close();
        s_window = new HelpWindow(owner);
        // Opens over the middle of its owner, within the screen.
        if (owner && owner->isVisible()) {
            QRect place = s_window->frameGeometry();
            place.moveCenter(owner->frameGeometry().center());
            if (const QScreen* screen = owner->screen()) {
                const QRect area = screen->availableGeometry();
                // With the area from 0 to 1919 and a width of 720, a left edge of 1500 is pulled
                // back to 1199. The outer max comes last, so a window too wide for the area keeps
                // its left edge visible; the same goes for the top.
                place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() - place.width())));
                place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() - place.height())));
            }
            s_window->move(place.topLeft());
        }
    }
    s_window->m_browser->setSource(page);
    // A reused window may lie minimised or behind others, so it is also raised and activated.
    s_window->show();
    s_window->raise();
    s_window->activateWindow();
    return true;
}

// Null when no help window exists.
HelpWindow* HelpWindow::current()
{
    return s_window.data();
}

} // namespace sys
