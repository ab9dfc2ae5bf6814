/*
 * Builds and runs the help window. The constructor makes one hidden TopicTextLabel per topic from
 * helptopics::text. LoadTopicNames cuts each label's text at its carriage return to get the names
 * for topics and for the TopicsBox rows. Picking a row makes TopicsBox_Change hand its index to
 * LoadTopicInfo, which copies that label's text into ContentField. Event_Open runs last in the
 * constructor: it shows or hides the support line, loads the names and lays out, and only after it
 * has run does resizeEvent pass on later sizes.
 */
#include "help/helpwin.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <cmath>
#include <stdexcept>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/textfit.h"
#include "framework/guard.h"
#include "framework/locks.h"
#include "help/helpfonts.h"
#include "help/helptopics.h"
#include "mainwindow/main.h"
#include "settings/appstate.h"
#include "settings/makeraddress.h"

namespace {

// The tops of the hidden topic labels: three runs down the window's right.
int topicTop(int i)
{
    // Each run spreads its labels evenly from its top to its bottom, rounded to whole pixels.
    // Label 13 gets 6 + round(13 × 398 / 25) = 213, and label 27 gets 420 + round(15.5) = 436,
    // since lround rounds halves away from zero.
    struct Run {
        int first, last, top, bottom;
    };
    static const Run runs[] = {{0, 25, 6, 404}, {26, 28, 420, 451}, {29, 31, 467, 499}};
    for (const Run& r : runs) {
        if (i >= r.first && i <= r.last)
            return r.top + int(std::lround(double(i - r.first) * (r.bottom - r.top) / (r.last - r.first)));
    }
    return 6;
}

} // namespace

HelpLine::HelpLine(QWidget* parent) : QWidget(parent)
{
    // Clicks go through the line to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HelpLine::setEnds(int x, int y1, int y2)
{
    X1 = x;
    Y1 = y1;
    Y2 = y2;
    // The widget is the line itself: one pixel wide, from the smaller y to the larger with both
    // ends included, so ends 549 and 0 give a widget 550 high at y 0.
    setGeometry(x, std::min(y1, y2), 1, std::abs(y1 - y2) + 1);
}

void HelpLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

HelpWin::TopicTextLabel::TopicTextLabel(int i, const QString& text) : QLabel(text), index(i)
{
    setTextFormat(Qt::PlainText);
    setVisible(false);
}

HelpWin::HelpWin() : fw::Window(QStringLiteral("Pellivo Web Albums Help"), 624, 551)
{
    setMinMax(64, 64, 32000, 32000);
    const QFont f12 = helpfonts::system(12);

    SupportLinkCanvas = new fw::Canvas;
    SupportLinkCanvas->setFocusPolicy(Qt::NoFocus);
    SupportLinkCanvas->setCursor(Qt::PointingHandCursor);
    fw::place(SupportLinkCanvas, this, 350, 22, 150, 19);
    QFont underlined = f12;
    underlined.setUnderline(true);
    SupportAddressText = new QLabel(supportAddress(), SupportLinkCanvas);
    SupportAddressText->setTextFormat(Qt::PlainText);
    SupportAddressText->setFont(underlined);
    SupportAddressText->setStyleSheet(QStringLiteral("color: #1822CD"));
    SupportAddressText->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Relative to the canvas, which starts at x 350, so the text sits 9 pixels into it.
    SupportAddressText->setGeometry(359 - 350, 0, 135, 18);
    SupportLinkCanvas->onMouseDown = [this](QPoint) { return SupportLinkCanvas_MouseDown(); };

    DividerLine = new HelpLine(this);
    DividerLine->setEnds(171, 549, 0);

    TopicsBox = new fw::ListBox(1);
    TopicsBox->setHeading({QStringLiteral("Topics")});
    TopicsBox->setFont(helpfonts::system(11));
    TopicsBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TopicsBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TopicsBox->setRootIsDecorated(false);
    fw::place(TopicsBox, this, 7, 13, 160, 527);
    fw::widenToShowRows(TopicsBox);
    connect(TopicsBox, &QTreeWidget::itemSelectionChanged, this, [this] { TopicsBox_Change(); });

    ContentField = new QTextEdit;
    ContentField->setAcceptRichText(false);
    ContentField->setFont(f12);
    ContentField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ContentField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ContentField->setStyleSheet(QStringLiteral("QTextEdit { background: white; color: black; }"));
    ContentField->setPlainText(QStringLiteral(" "));
    fw::place(ContentField, this, 175, 45, 388, 480);

    TitleText = helpfonts::label(QStringLiteral("Pellivo Help"), helpfonts::system(20));
    fw::place(TitleText, this, 176, 14, 124, 20);

    // Labels are made in the same three runs as topicTop's. The widgets made between the runs are
    // siblings, so creation order decides which is drawn above which until the raise calls below.
    auto addTopics = [this, &f12](int first, int last) {
        for (int i = first; i <= last; ++i) {
            auto* l = new TopicTextLabel(i, helptopics::text(i));
            l->setFont(f12);
            fw::place(l, this, 569, topicTop(i), 200, 15);
            l->setVisible(false);
            TopicText.append(l);
        }
    };
    addTopics(0, 25);
    AdditionalHelpText = helpfonts::label(QStringLiteral("For Additional Help:\nEmail"), f12);
    AdditionalHelpText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fw::place(AdditionalHelpText, this, 306, 6, 144, 28);
    addTopics(26, 28);
    CloseButton = new QPushButton(QStringLiteral("Close"));
    CloseButton->setFont(f12);
    CloseButton->setAutoDefault(false);
    fw::place(CloseButton, this, 491, 6, 69, 20);
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButton_Action(); });
    // The address answers a click over all of it: above the caption that
    // reaches over it, under the Close button beside it.
    SupportLinkCanvas->raise();
    CloseButton->raise();
    addTopics(29, 31);
    setTabOrder(TopicsBox, ContentField);
    setTabOrder(ContentField, CloseButton);

    // Has to come after every widget exists, since it fills the address and the topic list and
    // lays them out.
    Event_Open();
}

QString HelpWin::supportAddress()
{
    QString host = QUrl(maker::webAddress()).host();
    if (host.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        host = host.mid(4);
    return host.isEmpty() ? QString() : QStringLiteral("support@") + host;
}

void HelpWin::Event_Open()
{
    placeAtTopOf(Main::instance());
    // Without the maker's address there is nobody to write to: the line
    // asking for mail would only lead to a message saying so.
    const QString address = supportAddress();
    SupportAddressText->setText(address);
    AdditionalHelpText->setVisible(!address.isEmpty());
    SupportLinkCanvas->setVisible(!address.isEmpty());
    LoadTopicNames();
    Event_Resized();
    ContentField->setPlainText(QStringLiteral(" Select the topic from the left to get more help"));
    opened_ = true;
}

void HelpWin::Event_Resized()
{
    // Sizes below zero (the window can be 64 x 64) become 0.
    const int H = height(), W = width();
    // The line and the topic text stand right of the topics list, which
    // may have widened to show its topics.
    const int listRight = TopicsBox->geometry().right() + 1;
    // Runs from y -1 to the window's height, so the line passes both edges; with the list's right
    // edge at 167 it stands at x 171.
    DividerLine->setEnds(listRight + 4, H, -1);
    // The field reaches from its own left edge to the window's right edge and is 65 less than the
    // window's height: a 551-high window gives a field 486 high and a list 516 high.
    ContentField->resize(std::max(0, W - ContentField->x()), std::max(0, H - 65));
    TopicsBox->resize(TopicsBox->width(), std::max(0, H - 35));
}

void HelpWin::resizeEvent(QResizeEvent* event)
{
    fw::Window::resizeEvent(event);
    if (opened_)
        Event_Resized();
}

void HelpWin::LoadTopicNames()
{
    fw::guard(QStringLiteral("LoadTopicNames"), [this] {
        topics.clear();
        for (int n = 0; n < helptopics::kCount; ++n) {
            const QString text = TopicText.at(n)->text();
            const qsizetype cr = text.indexOf(QLatin1Char('\r'));
            // The name keeps its carriage return. A text without one gives an empty name, so each
            // index still matches TopicText.
            topics.append(cr < 0 ? QString() : text.left(cr + 1));
        }
        for (const QString& row : topics) {
            TopicsBox->AddRow({row});
            // The row's carriage return is kept in its text; the list shows the name.
            QTreeWidgetItem* item = TopicsBox->topLevelItem(TopicsBox->topLevelItemCount() - 1);
            item->setText(0, QString(row).remove(QLatin1Char('\r')));
            // The row shows the name without the carriage return, while UserRole keeps the row
            // text exactly as topics holds it.
            item->setData(0, Qt::UserRole, row);
        }
    });
}

void HelpWin::LoadTopicInfo(int index)
{
    fw::guard(QStringLiteral("LoadTopicInfo"), [this, index] {
        // The field is cleared before the index check, so a bad index leaves it empty when
        // out_of_range is thrown inside the block given to fw::guard.
        ContentField->clear();
        if (index < 0 || index >= TopicText.size())
            throw std::out_of_range("no such topic");
        QString text = TopicText.at(index)->text();
        if (text.isEmpty() || text == QLatin1String(" "))
            text = QStringLiteral("No matches found. Please try again");
        if (index == helptopics::kSpecialCharactersTopic) {
            // Adds two appState.KCr, then the 74 characters, each followed by a space.
            text += appState.KCr + appState.KCr;
            for (const QString& c : helptopics::specialCharacters())
                text += c + QLatin1Char(' ');
        }
        // The stored text breaks lines with carriage returns; the field shows them as newlines,
        // and contentText turns them back.
        ContentField->setPlainText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    });
}

QString HelpWin::contentText() const
{
    return ContentField->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

void HelpWin::TopicsBox_Change()
{
    // When no row is selected, topic 0 is shown.
    int n = 0;
    for (int row = 0; row < topics.size() && row < TopicsBox->topLevelItemCount(); ++row) {
        if (TopicsBox->topLevelItem(row)->isSelected()) {
            n = row;
            break;
        }
    }
    LoadTopicInfo(n);
}

void HelpWin::CloseButton_Action()
{
    close();
}

bool HelpWin::SupportLinkCanvas_MouseDown()
{
    const QString address = supportAddress();
    if (address.isEmpty())
        fw::Dialogs::get().message(QStringLiteral("No web address is configured for Pellivo Web Albums."));
    else
        fw::Dialogs::get().openUrl(QStringLiteral("mailto:") + address);
    return false;
}

void HelpWin::closeEvent(QCloseEvent* event)
{
    // The window is hidden and deleted on a later pass of the event loop; help::showWindow treats
    // an instance that is still hidden as closed and replaces it.
    event->accept();
    hide();
    deleteLater();
}
