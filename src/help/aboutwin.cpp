/*
 * Builds the fixed-size modal About dialog by hand: each control is created, placed at window
 * coordinates through the local at helper, then wired to its action. The constructor's last step
 * runs Event_Open, which centres the window on the main screen and fills the quick text from the
 * settings. Closing, by the Close button or a press on the window, brings the main window forward
 * and lets the dialog delete itself. The two product buttons open pages built from the maker's web
 * address.
 */
#include "help/aboutwin.h"

#include "framework/textfit.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/window.h"
#include "help/helpfonts.h"
#include "mainwindow/main.h"
#include "platform/pictures.h"
#include "settings/appstate.h"
#include "settings/makeraddress.h"
#include "settings/vars.h"

namespace {

// Places `control` at window coordinates, whatever its parent.
void at(QWidget* control, QWidget* window, int l, int t, int w, int h)
{
    // Subtracts the parent's offset within the window, so a parent must already be placed when its
    // child is. The group sits at (13, 171), so a child asked for at (25, 201) is set to (12, 30)
    // inside it.
    QWidget* parent = control->parentWidget();
    const QPoint origin = parent && parent != window ? parent->mapTo(window, QPoint(0, 0)) : QPoint(0, 0);
    control->setGeometry(l - origin.x(), t - origin.y(), w, h);
}

void openProductSite(const char* path)
{
    // An empty address means none is configured, and a message is shown instead of opening
    // anything.
    const QString address = maker::page(QString::fromLatin1(path));
    if (address.isEmpty())
        fw::Dialogs::get().message(QStringLiteral("No web address is configured for Pellivo Web Albums."));
    else
        fw::Dialogs::get().openUrl(address);
}

} // namespace

QString AboutWin::description()
{
    // Lines are joined with carriage returns; the constructor turns them into newlines before the
    // label shows them.
    const QString cr = QStringLiteral("\r");
    return QStringLiteral("Pellivo Web Albums") + QString(44, QLatin1Char(' ')) + QStringLiteral("By ZRV Design") + cr
        + QString(7, QLatin1Char(' ')) + QStringLiteral("Makes the HTML pages of a web photo album for you.") + cr
        + QStringLiteral("1. Select the folder that holds your images (JPEG or GIF).") + cr
        + QStringLiteral("2. Select the folder that receives the output HTML files.") + cr
        + QStringLiteral("3. Make the web photo album.") + cr
        + QStringLiteral("The read-me explains all other options.");
}

AboutWin::AboutWin()
{
    setWindowTitle(QStringLiteral("About Pellivo Web Albums"));
    fw::keepTextsFitted(this);
    // No close-button hint is set, so the title bar offers no close; the window closes through
    // CloseButton1 or a press on it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setModal(true);
    setFixedSize(597, 325);
    const QFont f12 = helpfonts::system(12);

    DescriptionText = helpfonts::label(QString(description()).replace(QLatin1Char('\r'), QLatin1Char('\n')), f12);
    DescriptionText->setParent(this);
    DescriptionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    at(DescriptionText, this, 13, 6, 450, 92);
    LogoCanvas = new fw::Canvas(this);
    LogoCanvas->setFocusPolicy(Qt::NoFocus);
    // Presses on the logo pass through to the dialog, so they close it just as presses on the bare
    // window do.
    LogoCanvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    at(LogoCanvas, this, 466, 8, 150, 128);
    CloseButton1 = new QPushButton(QStringLiteral("Close"), this);
    CloseButton1->setFont(f12);
    // Neither autoDefault nor default, so Return never presses Close.
    CloseButton1->setAutoDefault(false);
    CloseButton1->setDefault(false);
    at(CloseButton1, this, 92, 284, 69, 20);
    QuickText = helpfonts::label(QString(), f12);
    QuickText->setParent(this);
    QuickText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QuickText->setWordWrap(true);
    at(QuickText, this, 13, 110, 427, 30);
    // The group is placed before its labels and buttons, because at() positions them relative to
    // it.
    OtherProductsGroup = new QGroupBox(QStringLiteral("Also From ZRV Design"), this);
    at(OtherProductsGroup, this, 13, 171, 569, 101);
    NomveraText = helpfonts::label(QStringLiteral("Nomvera - Sell your products online (such as photos)"), f12);
    NomveraText->setParent(OtherProductsGroup);
    at(NomveraText, this, 25, 201, 345, 25);
    InklaceText = helpfonts::label(QStringLiteral("Inklace - Protect your images by watermarking!"), f12);
    InklaceText->setParent(OtherProductsGroup);
    at(InklaceText, this, 25, 235, 345, 25);
    NomveraButton = new QPushButton(QStringLiteral("View Website"), OtherProductsGroup);
    at(NomveraButton, this, 446, 202, 120, 20);
    InklaceButton = new QPushButton(QStringLiteral("View Website"), OtherProductsGroup);
    at(InklaceButton, this, 446, 236, 120, 20);
    for (QPushButton* b : {NomveraButton, InklaceButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    VersionText = new QLabel(this);
    // Plain text, so the version string is never read as markup.
    VersionText->setTextFormat(Qt::PlainText);
    VersionText->setAlignment(Qt::AlignCenter);
    at(VersionText, this, 228, 284, 150, 21);
    setTabOrder(CloseButton1, NomveraButton);
    setTabOrder(NomveraButton, InklaceButton);

    connect(CloseButton1, &QPushButton::clicked, this, [this] { CloseButton1_Action(); });
    connect(NomveraButton, &QPushButton::clicked, this, [this] { NomveraButton_Action(); });
    connect(InklaceButton, &QPushButton::clicked, this, [this] { InklaceButton_Action(); });

    LogoCanvas->setBackdrop(res::pellivonew());
    // The version label's open event.
    VersionText->setText(appState.CurrentVersionZRV);
    // Runs last, since it fills QuickText, which must already exist.
    Event_Open();
}

void AboutWin::Event_Open()
{
    fw::guard(QStringLiteral("AboutOpen"), [this] {
        // The main screen's whole area, not the part left by panels.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(fw::Window::centredAboveMiddle(screen->geometry(), size()));
        QuickText->setText(vars.AboutQuickText);
    });
}

void AboutWin::CloseButton1_Action()
{
    Main& m = Main::instance();
    // The main window is shown and raised first, so it comes forward as this one goes.
    m.show();
    m.raise();
    close();
}

bool AboutWin::Event_MouseDown()
{
    CloseButton1_Action();
    return false;
}

void AboutWin::mousePressEvent(QMouseEvent* event)
{
    // Any press that reaches the dialog itself, rather than one taken by a button, closes it by
    // the Close path.
    Event_MouseDown();
    (void)event;
}

void AboutWin::NomveraButton_Action()
{
    openProductSite("/nomvera/");
}

void AboutWin::InklaceButton_Action()
{
    openProductSite("/inklace/");
}

void AboutWin::closeEvent(QCloseEvent* event)
{
    event->accept();
    // After accepting, the window hides and is deleted once control returns to the event loop, so
    // no pointer to it may be kept past a close.
    hide();
    deleteLater();
}
