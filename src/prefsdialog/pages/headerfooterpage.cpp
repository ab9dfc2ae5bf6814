/*
 * Builds the header and footer page: two text areas for the texts above and below the image table,
 * and beside them a sample index page. On that sample page a header label and a footer label frame
 * a canvas showing a drawn sample table. Each edit of a text area copies it into its label at
 * once, with a placeholder while the area is empty. The constructor also hands both labels to the
 * main window, and bind ties each area to its stored text in the same step and slot.
 */
#include "prefsdialog/pages/headerfooterpage.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

#include "framework/controls.h"
#include "framework/setvalue.h"
#include "platform/pictures.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/outputhelp.h"
#include "settings/vars.h"

namespace prefs {
namespace {

// The mock-up's image table: the sample picture in a table of three columns
// and two rows, filling the canvas as the album's table fills its page.
QImage headerFooterSampleTable(const QSize& size)
{
    const QImage cell = res::normal();
    QImage table(size, QImage::Format_RGB32);
    table.fill(Qt::white);
    // Without the sample picture the canvas still gets a white background, with no cells and no
    // outer frame.
    if (cell.isNull())
        return table;
    const int columns = 3, rows = 2;
    // Gaps are equal shares of the leftover room, one more gap than cells: with a 40-pixel-wide
    // picture on the 167-pixel canvas, gapX is (167 - 120) / 4 = 11.
    const int gapX = (size.width() - columns * cell.width()) / (columns + 1);
    const int gapY = (size.height() - rows * cell.height()) / (rows + 1);
    QPainter p(&table);
    p.setPen(QColor(0x99, 0x99, 0x99));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QPoint at(gapX + c * (cell.width() + gapX), gapY + r * (cell.height() + gapY));
            p.drawImage(at, cell);
            // Frames each cell with a one-pixel grey outline that stands one pixel clear of the
            // picture on every side.
            p.drawRect(QRect(at - QPoint(2, 2), cell.size() + QSize(3, 3)));
        }
    // Shrunk by one, so the outline's right and bottom edges fall on the image's last pixels
    // rather than outside it.
    p.drawRect(table.rect().adjusted(0, 0, -1, -1));
    return table;
}

} // namespace

HeaderFooterPage::HeaderFooterPage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    auto area = [&](const char* group, const char* line, const char* name, int top) {
        auto* g = at(new QGroupBox(QString::fromLatin1(group)), 150, top, 410, 212);
        g->setFont(systemFont(12));
        label(QString::fromLatin1(line), 162, top + 22, 390, 18, 0);
        auto* a = at(new QPlainTextEdit, 162, top + 42, 385, 160);
        a->setObjectName(QString::fromLatin1(name));
        a->setFont(systemFont(12));
        a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return a;
    };
    fHeaderField = area("Enter a Header Description",
                        "This text will go above the table with the images on all the pages.", "fHeaderField", 35);
    fFooterField = area("Enter a Footer Description",
                        "This text will go below the table with the images on all the pages.", "fFooterField", 252);

    label(QStringLiteral("Sample Index Page"), 570, 60, 170, 20, 12)->setAlignment(Qt::AlignHCenter);
    auto preview = [&](const QString& text, int top, int height) {
        QLabel* l = label(text, 572, top, 164, height, 10);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
        return l;
    };
    StaticheadText = preview(QStringLiteral("Header is Empty"), 86, 70);
    SampleCanvas = at(new fw::Canvas, 571, 160, 167, 125);
    SampleCanvas->setBackdrop(headerFooterSampleTable(QSize(167, 125)));
    StaticFootText = preview(QStringLiteral(" Footer is Empty"), 290, 61);
    // The fonts page styles these labels on its way through the save.
    win.StaticheadText = StaticheadText;
    win.StaticFootText = StaticFootText;

    // The placeholders differ from the labels' starting texts, which stay only until this handler
    // first runs.
    fw::bindHandler(fHeaderField, [this] {
        const QString text = fHeaderField->toPlainText();
        StaticheadText->setText(text.isEmpty() ? QStringLiteral("Blank Header  text") : text);
    });
    fw::bindHandler(fFooterField, [this] {
        const QString text = fFooterField->toPlainText();
        StaticFootText->setText(text.isEmpty() ? QStringLiteral("Blank Footer  text") : text);
    });
    installHelp(this, 14, nullptr, nullptr);
}

void HeaderFooterPage::bind(BindingTable& t)
{
    t.text(fHeaderField, &vars.HeaderField, QStringLiteral("fHeaderField"), QStringLiteral("vars.HeaderField"),
           StepHeaderFooter, SlotHeaderFooter);
    t.text(fFooterField, &vars.FooterField, QStringLiteral("fFooterField"), QStringLiteral("vars.FooterField"),
           StepHeaderFooter, SlotHeaderFooter);
}

} // namespace prefs
