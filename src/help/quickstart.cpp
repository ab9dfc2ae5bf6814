/*
 * Builds the fixed-size quick-start window: a bold welcome line, the steps and the pointers as
 * word-wrapped plain-text labels, and a Close button. Both texts end their lines with carriage
 * returns, which become newlines only when the labels are made. Closing hides the window and
 * schedules its deletion.
 */
#include "help/quickstart.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "framework/locks.h"
#include "help/helpfonts.h"
#include "mainwindow/main.h"

QString QStart::stepsText()
{
    // Every line, the last one too, ends in a carriage return, so the label ends with an empty
    // line.
    return QStringLiteral("Make Web albums in three easy steps\r"
                          "1. Add the images or movies with the Add Images button.\r"
                          "2. Choose the folder for the finished album.\r"
                          "3. Click the Create button.\r");
}

QString QStart::pointersText()
{
    return QStringLiteral(
        "Here are some pointers to make more than just a basic web album.\r"
        "* Hold the Shift key while the mouse is over the control-pad buttons: most of them have a "
        "second function.\r"
        "\r"
        "* Header and footer comments put text above and below the images on every page.\r"
        "\r"
        "* Power users: descriptions, headers and footers may hold HTML code such as links and images.\r"
        "\r"
        "* Power users: the Create Thumbnails button under the images tab makes only the thumbnails "
        "of a folder.\r"
        "\r"
        "* Power users: the import options decide what goes into an image's description when it is "
        "added to the list.\r"
        "\r"
        "* Power users: the export options give the index file a name of your choice and set how many "
        "images an index page holds; the album then spans several index pages.");
}

QStart::QStart() : fw::Window(QStringLiteral("Pellivo's Quick Start"), 600, 440)
{
    // No maximize button is offered, to go with the fixed size set next.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(600, 440);
    // The white Window colour is painted only because autoFillBackground is on.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    QFont bold = helpfonts::system(16);
    bold.setBold(true);
    WelcomeText = helpfonts::label(QStringLiteral("Welcome to Pellivo Web Albums"), bold);
    fw::place(WelcomeText, this, 20, 2, 400, 20);
    auto multi = [this](const QString& text, int l, int t, int w, int h) {
        // The labels show plain text, so swapping carriage returns for newlines is what breaks the
        // lines; word wrap breaks the rest within the given width.
        auto* lab = helpfonts::label(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')),
                                     helpfonts::system(12));
        lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lab->setWordWrap(true);
        fw::place(lab, this, l, t, w, h);
        return lab;
    };
    StepsText = multi(stepsText(), 20, 25, 419, 82);
    PointersText = multi(pointersText(), 20, 113, 560, 268);
    CloseButton = new QPushButton(QStringLiteral("Close"));
    CloseButton->setFont(helpfonts::system(12));
    CloseButton->setAutoDefault(false);
    fw::place(CloseButton, this, 511, 14, 69, 20);
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButton_Action(); });
    Event_Open();
}

void QStart::Event_Open()
{
    placeAtTopOf(Main::instance());
}

void QStart::CloseButton_Action()
{
    close();
}

void QStart::closeEvent(QCloseEvent* event)
{
    event->accept();
    hide();
    deleteLater();
}
