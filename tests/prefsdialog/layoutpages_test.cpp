// Pages 8, 10, 12, 13, 14 and 15: round trips on an edge album, the index
// preview against ImageMagick's tiling, the spanning and album-type tables,
// the save checks, lookups, hover help, and what a saved dialog gives a build.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QMouseEvent>

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/screenshot.h"
#include "framework/setvalue.h"
#include "platform/pictures.h"
#include "prefsdialog/pages/albumtypepage.h"
#include "prefsdialog/pages/commentspage.h"
#include "prefsdialog/pages/headerfooterpage.h"
#include "prefsdialog/pages/imagespage.h"
#include "prefsdialog/pages/loginpage.h"
#include "prefsdialog/pages/outputpage.h"
#include "prefsdialog/pages/spanningpage.h"
#include "prefsfixture.h"
#include "settings/albumdocument.h"
#include "settings/albummodel.h"
#include "settings/loginpassword.h"
#include "settings/vars.h"

using LayoutPages = PrefsTest;

namespace {

// Four NUL characters, stored as an index file's creator and type; the creator lookup maps this
// value to the last row, 10.
const QString kNul4(4, QChar(0));

// Each accessor returns the page at its fixed stack index: 15 images, 10 spanning, 12 output, 13
// album type.
prefs::ImagesPage& images(MainPrefsWin& w) { return w.page<prefs::ImagesPage>(15); }
prefs::SpanningPage& spanning(MainPrefsWin& w) { return w.page<prefs::SpanningPage>(10); }
prefs::OutputPage& output(MainPrefsWin& w) { return w.page<prefs::OutputPage>(12); }
prefs::AlbumTypePage& albumType(MainPrefsWin& w) { return w.page<prefs::AlbumTypePage>(13); }

// One character per widget in the order given, '1' enabled and '0' disabled, so enabled, disabled,
// enabled reads "101".
QString enabledMap(std::initializer_list<QWidget*> ws)
{
    QString s;
    for (QWidget* w : ws)
        s += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

TEST_F(LayoutPages, EdgeAlbumComesBackAndSafariSurvivesTheAlbumDocument)
{
    // Values at the edges: 16 per row beyond the pop-up's rows, both Basic and Horz set, a NUL
    // creator and type, an upper-case suffix, no spanning row count and a header holding a
    // carriage return.
    vars.RowPop = 16;
    vars.TbBdrPop = 2;
    vars.ImgQualPop = 3;
    vars.imageQuality = 75;
    vars.FScrollPop = 1;
    vars.RadioBasic = true;
    vars.RadioHorz = true;
    vars.indexcreator = kNul4;
    vars.indextype1 = kNul4;
    vars.filesuffix = ".SHTML";
    albumModel.FileMaxIndex = "";
    albumModel.spanningArea = 1;
    albumModel.PNLinks = 1;
    vars.HeaderField = "Top\rline";
    vars.PHPLogin = true;
    vars.PHPLoginPass = "s3cret";
    // Compared after the save to list exactly which stored values the dialog changed.
    const auto before = settingValues();
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // The NUL creator selects row 10, the last of the 11 rows.
    EXPECT_EQ(output(w).IndexType->currentText(), "Safari or (default)");
    EXPECT_EQ(output(w).IndexType->count(), 11);
    // The preview name shows the stored suffix in lower case.
    EXPECT_EQ(output(w).indexText->text(), "index.shtml");
    // With both Basic and Horz stored, Horz is checked and Basic is not.
    EXPECT_TRUE(albumType(w).fRadioHorz->isChecked());
    EXPECT_FALSE(albumType(w).fRadioBasic->isChecked());
    // 16 per row has no row in the pop-up, so nothing is selected, and the save then stores 0.
    EXPECT_EQ(images(w).fRowPop->currentIndex(), -1);
    saveAndWait(w);
    ASSERT_FALSE(MainPrefsWin::exists());
    settle();
    QStringList changed;
    const auto after = settingValues();
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key()) != it.value())
            changed << it.key() + ": " + it.value() + " -> " + after.value(it.key());
    // The listed values follow their controls: no row of 16 per row, the last
    // chosen album type, spanning off keeps its layout pop-ups, the suffix's
    // own spelling, and the table border attribute its pop-up.
    EXPECT_EQ(changed, (QStringList{"Main.PNLinks: 1 -> 0", "Main.spanningArea: 1 -> 2", "vars.RadioBasic: true -> false",
                                    "vars.RowPop: 16 -> 0", "vars.cssA:  -> none", "vars.cssB:  -> none",
                                    "vars.cssD:  -> none", "vars.filesuffix: .SHTML -> .shtml",
                                    "vars.tbBdr:  border=\"0\" ->  border=\"2\""}));
    // Values the dialog does not change keep their exact contents, the four NULs included.
    EXPECT_EQ(vars.indexcreator, kNul4);
    EXPECT_EQ(vars.imageQuality, 75);

    // Through the album document and back.
    Vars::ArraysRedim();
    // The file name is queued as the answer to the save dialog that PrefsSaveAllXML asks.
    const QString album = tempPath("edge.alf");
    fw::Dialogs::get().queue(album);
    albumdoc::PrefsSaveAllXML();
    {
        QFile f(album);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fw::Dialogs::get().messages().join("|").toStdString();
        // The explicit length keeps the NULs: 14 bytes of opening tag, 4 NULs and 15 bytes of
        // closing tag make 33; a plain literal would end at the first NUL.
        EXPECT_TRUE(f.readAll().contains(QByteArray("<indexcreator>\0\0\0\0</indexcreator>", 33)));
    }
    // Other values are set first so the load has to restore the NULs from the file.
    vars.indexcreator = "MSIE";
    vars.indextype1 = "HTML";
    albumdoc::PrefsLoadAllXML1(FolderItem(album));
    EXPECT_EQ(vars.indexcreator, kNul4);
    EXPECT_EQ(vars.indextype1, kNul4);
    EXPECT_EQ(MainPrefsWin::showDialog().page<prefs::OutputPage>(12).IndexType->currentText(), "Safari or (default)");
}

TEST_F(LayoutPages, SuffixAndCreatorLookups)
{
    struct Case {
        QString stored;
        int row;
    };
    // Suffix lookup ignores case (".ASP" is row 2), and an empty or unknown suffix falls back to
    // row 0.
    for (const Case& c : {Case{".html", 0}, Case{".htm", 1}, Case{".ASP", 2}, Case{".php", 3}, Case{".shtml", 4},
                          Case{"", 0}, Case{".xhtml", 0}})
        EXPECT_EQ(prefs::suffixRow(c.stored), c.row) << c.stored.toStdString();
    // Creator lookup ignores case too; unknown and empty values give row 0 and the NUL value gives
    // row 10.
    for (const Case& c : {Case{"MSIE", 0}, Case{"moss", 1}, Case{"icab", 2}, Case{"ICAB", 2}, Case{"R*ch", 8},
                          Case{"ttxt", 9}, Case{kNul4, 10}, Case{"????", 0}, Case{"", 0}})
        EXPECT_EQ(prefs::creatorRow(c.stored), c.row) << c.stored.toStdString();
    // "iCab" is typed TEXT whatever was stored.
    vars.indexcreator = "icab";
    // Whatever type was stored, saving with the iCab row stores type TEXT and the creator spelled
    // iCAB.
    vars.indextype1 = "HTML";
    saveAndWait(MainPrefsWin::showDialog());
    EXPECT_EQ(vars.indextype1 + "/" + vars.indexcreator, "TEXT/iCAB");
}

TEST_F(LayoutPages, LoginTurnsTheSuffixOnlyAfterTheLoad)
{
    vars.PHPLogin = true;
    vars.filesuffix = ".htm";
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& login = w.page<prefs::LoginPage>(8);
    // The load keeps .htm although the login is on; only the clicks below switch the suffix.
    EXPECT_EQ(output(w).IndexSuffix->currentText(), ".htm"); // the load leaves it
    // While the login is on, the password field is enabled and masked.
    EXPECT_TRUE(login.fphploginpass->isEnabled());
    EXPECT_EQ(login.fphploginpass->echoMode(), QLineEdit::Password);
    auto& comments = w.page<prefs::CommentsPage>(9);
    // Each click, then the suffix shown: ".php" while the gate or the
    // comments are on, the choice from before once both are off.
    struct Click {
        QCheckBox* box;
        const char* suffix;
    };
    // Seven clicks starting from gate on and comments off; each line gives the suffix expected
    // after that click.
    const Click clicks[] = {
        {login.fphploginbox, ".htm"},       // cleared: the pages need no PHP
        {login.fphploginbox, ".php"},       // ticked
        {login.fphploginbox, ".htm"},       // cleared again: the choice before
        {comments.UserCommentsBox, ".php"}, // comments ticked
        {login.fphploginbox, ".php"},       // gate on too
        {comments.UserCommentsBox, ".php"}, // gate still on
        {login.fphploginbox, ".htm"},       // both off
    };
    for (const Click& c : clicks) {
        c.box->click();
        EXPECT_EQ(output(w).IndexSuffix->currentText(), c.suffix) << c.box->text().toStdString();
    }
    // The index preview and the password field follow the last state: suffix .htm, gate off.
    EXPECT_EQ(output(w).indexText->text(), "index.htm");
    EXPECT_FALSE(login.fphploginpass->isEnabled());
    // A suffix chosen by hand while the gate is on stays when it goes off.
    login.fphploginbox->click();
    output(w).IndexSuffix->setCurrentIndex(4);
    login.fphploginbox->click();
    EXPECT_EQ(output(w).IndexSuffix->currentText(), ".shtml");
    // ".php" stored with nothing remembered goes back to ".html".
    fw::setIndex(output(w).IndexSuffix, 3);
    login.fphploginbox->click();
    login.fphploginbox->click();
    EXPECT_EQ(output(w).IndexSuffix->currentText(), ".html");
    login.fphploginbox->click();
    EXPECT_EQ(output(w).IndexSuffix->currentText(), ".php");
    // On with an empty password: refused, nothing committed.
    login.fphploginpass->clear();
    saveAndWait(w);
    EXPECT_TRUE(MainPrefsWin::exists());
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{"Please enter a password for the Simple Login\ror turn the Simple Login off."});
    EXPECT_EQ(vars.filesuffix, ".htm");
    // Cancelling afterwards commits nothing either, so the login stays on as stored.
    w.CancelButton1_Action();
    settle();
    EXPECT_EQ(vars.filesuffix, ".htm");
    EXPECT_TRUE(vars.PHPLogin);
}

// A reopened album holds the password's hash: the field never shows it, a
// note says a password is set, an untouched field keeps it, a typed one
// replaces it.
TEST_F(LayoutPages, AStoredHashIsNeverShownAsThePassword)
{
    vars.PHPLogin = true;
    vars.PHPLoginPass = "s3cret";
    // isHash must accept the stored value, so the checks below compare against a hash and not the
    // clear text.
    const QString hash = loginpassword::storedHash();
    ASSERT_TRUE(loginpassword::isHash(hash));

    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& login = w.page<prefs::LoginPage>(8);
    // The field stays empty and the note is shown instead.
    EXPECT_EQ(login.fphploginpass->text(), "");
    EXPECT_FALSE(login.fphploginsetnote->isHidden());
    EXPECT_EQ(login.fphploginsetnote->text(), "A password is set.");
    // Saving with the field untouched keeps the hash and asks for no password.
    saveAndWait(w);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    EXPECT_EQ(vars.PHPLoginPass, hash);

    MainPrefsWin& again = MainPrefsWin::showDialog();
    auto& login2 = again.page<prefs::LoginPage>(8);
    // A typed password replaces the hash and is stored as typed.
    login2.fphploginpass->setText("new one");
    saveAndWait(again);
    EXPECT_EQ(vars.PHPLoginPass, "new one");

    // A clear password typed in this session still shows as it is.
    MainPrefsWin& third = MainPrefsWin::showDialog();
    // Reopened in the same session, the clear password is shown and the note hidden.
    EXPECT_EQ(third.page<prefs::LoginPage>(8).fphploginpass->text(), "new one");
    EXPECT_TRUE(third.page<prefs::LoginPage>(8).fphploginsetnote->isHidden());
    third.CancelButton1_Action();
    settle();
}

TEST_F(LayoutPages, IndexNameChecks)
{
    // Refused names: empty, blanks only, a leading dot, a slash and a parent folder.
    for (const QString& name : {QString(""), QString("   "), QString(".hidden"), QString("a/b"), QString("../up")}) {
        SCOPED_TRACE(name.toStdString());
        // Messages are cleared on each pass so the count below holds for this name alone.
        fw::Dialogs::get().reset();
        MainPrefsWin& w = MainPrefsWin::showDialog();
        fw::setText(output(w).IndexNameField, name);
        // The preview follows any typed name, even one the save will refuse.
        EXPECT_EQ(output(w).indexText->text(), name + ".html");
        saveAndWait(w);
        // Each refusal keeps the dialog open and the stored name "index", shows one message and
        // turns to the output page, 12.
        ASSERT_TRUE(MainPrefsWin::exists());
        EXPECT_EQ(albumModel.FileIndexName, "index");
        EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
        EXPECT_EQ(w.PageStack->currentIndex(), 12);
        w.CancelButton1_Action();
        settle();
    }
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // A name holding a space passes the check and is stored as typed.
    fw::setText(output(w).IndexNameField, "start page");
    saveAndWait(w);
    EXPECT_EQ(albumModel.FileIndexName, "start page");
}

TEST_F(LayoutPages, SpanningStatesAndImagesPerPage)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& s = spanning(w);
    // Factory: on, 5 rows of 3.
    EXPECT_TRUE(s.SaveOptionBox->isChecked());
    EXPECT_EQ(s.NumImages->text(), "15");
    // Box state, SpanningPop and PNPop rows, the enabled map of Previous, Page and Next, and the
    // expected numbers sample.
    struct Case {
        bool on;
        int where, pn;
        const char* links; // previous, page, next enabled
        const char* numbers;
    };
    QLineEdit* prev = w.LinkPreviousText;
    QLineEdit* page = w.LinkPageText;
    QLineEdit* next = w.LinkNextText;
    // The sample reads as the pages' links do: Previous, Page, the numbers, Next, on one row.
    const QWidget* sample[] = {prev, page, s.PNText, next};
    for (int i = 0; i + 1 < 4; ++i) {
        EXPECT_LT(sample[i]->geometry().right(), sample[i + 1]->geometry().left()) << i;
        EXPECT_EQ(sample[i]->geometry().center().y(), sample[i + 1]->geometry().center().y()) << i;
    }
    EXPECT_EQ(prev->text(), "Previous");
    EXPECT_EQ(page->text(), "Page");
    // Box off disables all three links; row 2 enables them all; row 1 with PNPop row 1 enables
    // only Page; row 3 disables all and empties the numbers.
    for (const Case& c : {Case{false, 0, 0, "000", "1 2 3 4 5"}, Case{true, 2, 0, "111", "1 2 3 4 5"},
                          Case{true, 1, 1, "010", "1 2 3 4 5"}, Case{true, 3, 0, "000", ""},
                          Case{true, 3, 1, "000", ""}}) {
        // Clicked only when the box differs, so each case starts from the wanted state.
        if (s.SaveOptionBox->isChecked() != c.on)
            s.SaveOptionBox->click();
        fw::setIndex(s.SpanningPop, c.where);
        fw::setIndex(s.PNPop, c.pn);
        EXPECT_EQ(enabledMap({prev, page, next}), c.links) << c.on << c.where << c.pn;
        EXPECT_EQ(s.PNText->text(), c.numbers);
        EXPECT_EQ(enabledMap({s.CountField, s.SpanningPop, s.PNPop}), c.on ? "111" : "000");
    }
    // 4 rows of 3 per row give 12; text that is not a number counts as 0.
    fw::setText(s.CountField, "4");
    EXPECT_EQ(s.NumImages->text(), "12");
    fw::setText(s.CountField, "abc");
    EXPECT_EQ(s.NumImages->text(), "0");
    w.CancelButton1_Action();
    settle();

    // The row count check, box on and off.
    for (const QString& count : {"", "abc", "0", "0.5", "-2", "3.7"}) {
        for (bool on : {true, false}) {
            SCOPED_TRACE(count.toStdString() + (on ? " on" : " off"));
            fw::Dialogs::get().reset();
            // The stored count 5 and the stored link text show whether a refused save committed
            // anything.
            albumModel.FileMaxIndex = "5";
            MainPrefsWin& d = MainPrefsWin::showDialog();
            auto& sp = spanning(d);
            sp.CountField->setText(count);
            if (!on)
                sp.SaveOptionBox->click();
            d.LinkNextText->setText("Onward");
            saveAndWait(d);
            const bool passes = !on || count == "3.7";
            EXPECT_EQ(MainPrefsWin::exists(), !passes);
            if (passes) {
                // A passing save stores the typed count as text, "3.7" included, or an empty count
                // when spanning is off.
                EXPECT_EQ(albumModel.FileMaxIndex, on ? count : QString());
                EXPECT_EQ(vars.LinkNext, "Onward");
            } else {
                EXPECT_EQ(fw::Dialogs::get().messages(),
                          QStringList{"This is not a valid number\rThe number must be greater than zero"});
                EXPECT_EQ(albumModel.FileMaxIndex, "5");
                EXPECT_EQ(vars.LinkNext, "Next");
                d.CancelButton1_Action();
            }
            settle();
            // Reset so the next pass starts from the stored Next again.
            vars.LinkNext = "Next";
        }
    }

    // A stored 7 rows with 2 per row, and an album without spanning.
    albumModel.FileMaxIndex = "7";
    vars.RowPop = 2;
    EXPECT_EQ(spanning(MainPrefsWin::showDialog()).NumImages->text(), "14");
    MainPrefsWin::instance().CancelButton1_Action();
    settle();
    // An empty stored count means spanning off: the field shows 3, the pop-up Both, and the field
    // and Page link are disabled.
    albumModel.FileMaxIndex = "";
    MainPrefsWin& off = MainPrefsWin::showDialog();
    EXPECT_EQ(spanning(off).CountField->text(), "3");
    EXPECT_EQ(spanning(off).SpanningPop->currentText(), "Both");
    EXPECT_EQ(enabledMap({spanning(off).CountField, off.LinkPageText}), "00");
}

TEST_F(LayoutPages, AlbumTypeRulesAndHoverOnADisabledControl)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // Shown and turned to page 13 so the hover and mouse events reach the page's controls.
    w.show();
    w.turnToPage(13);
    auto& a = albumType(w);
    // pictures Basic Horz Vert, border, maximum, scrolling, bottom, left
    auto state = [&] {
        return enabledMap({a.CanvasBasic, a.CanvasHorz, a.CanvasVert, a.fFBorderBox, a.fFMaxBox, a.FScrollPop,
                           a.fFBottomField, a.fFLeftField});
    };
    // Factory Basic enables only its own picture.
    EXPECT_EQ(state(), "10000000");
    EXPECT_EQ(a.FScrollPop->currentText(), "Yes");
    struct Case {
        QRadioButton* type;
        bool maximum;
        const char* expected;
    };
    // Horz and Vert each enable their picture, border, maximum and scrolling; Horz adds the bottom
    // field and Vert the left field, each only while maximum is off.
    for (const Case& c : {Case{a.fRadioHorz, true, "01011100"}, Case{a.fRadioHorz, false, "01011110"},
                          Case{a.fRadioVert, false, "00111101"}, Case{a.fRadioVert, true, "00111100"},
                          Case{a.fRadioBasic, true, "10000000"}}) {
        c.type->click();
        if (a.fFMaxBox->isChecked() != c.maximum)
            a.fFMaxBox->click();
        EXPECT_EQ(state(), c.expected) << c.type->text().toStdString() << c.maximum;
    }
    // A release on a disabled picture still chooses its type.
    ASSERT_FALSE(a.CanvasVert->isEnabled());
    // Press and release go straight to the disabled Vert picture, and the release still checks the
    // Vert button.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(20, 20), a.CanvasVert->mapToGlobal(QPointF(20, 20)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(a.CanvasVert, &e);
    }
    EXPECT_TRUE(a.fRadioVert->isChecked());
    // Hovering a disabled control explains it in the bottom line.
    ASSERT_FALSE(a.fFBottomField->isEnabled());
    // Hovering the disabled bottom field shows its help, and Leave clears it.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(a.fFBottomField, &enter);
    EXPECT_TRUE(w.MessText->text().startsWith("Bottom Height allows you"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(a.fFBottomField, &leave);
    EXPECT_EQ(w.MessText->text(), "");
    // The Horz button shows the same help as its picture.
    QCoreApplication::sendEvent(a.CanvasHorz, &enter);
    const QString picture = w.MessText->text();
    QCoreApplication::sendEvent(a.fRadioHorz, &enter);
    EXPECT_EQ(w.MessText->text(), picture);
    // The Vert button has no tooltip, while the scrolling pop-up has one.
    EXPECT_EQ(a.fRadioVert->toolTip(), "");
    EXPECT_EQ(a.FScrollPop->toolTip(), "Show a scroll bar  in the frames?");
    // Page 10's help goes to its own line.
    QCoreApplication::sendEvent(spanning(w).PNPop, &enter);
    EXPECT_EQ(spanning(w).MessageText->text(), "Select to show Next/ previous in the spanning links");
    EXPECT_EQ(w.MessText->text(), picture);
    // Saving stores one type.
    a.FScrollPop->setCurrentIndex(2);
    // After the save only RadioVert is set, and the scrolling row 2 is stored.
    saveAndWait(w);
    EXPECT_EQ(QString("%1%2%3").arg(vars.RadioBasic).arg(vars.RadioHorz).arg(vars.RadioVert), "001");
    EXPECT_EQ(vars.FScrollPop, 2);
}

TEST_F(LayoutPages, HeaderAndFooterLabelsFollowTheirTexts)
{
    vars.FooterField = "Bye";
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& p = w.page<prefs::HeaderFooterPage>(14);
    EXPECT_EQ(p.StaticheadText->text(), "Header is Empty");
    EXPECT_EQ(p.StaticFootText->text(), "Bye");
    // After typing and clearing, the label reads differently from the empty header at load.
    p.fHeaderField->setPlainText("x");
    p.fHeaderField->setPlainText("");
    EXPECT_EQ(p.StaticheadText->text(), "Blank Header  text");
    p.fHeaderField->setPlainText("Hello");
    // The sample image table fills its canvas: picture in every quarter.
    const QImage sample = p.SampleCanvas->backdrop();
    ASSERT_EQ(sample.size(), QSize(167, 125));
    for (const QRect quarter : {QRect(0, 0, 83, 62), QRect(84, 0, 83, 62), QRect(0, 63, 83, 62),
                                QRect(84, 63, 83, 62)}) {
        int drawn = 0;
        for (int y = quarter.top(); y <= quarter.bottom(); ++y)
            for (int x = quarter.left(); x <= quarter.right(); ++x)
                drawn += sample.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_GT(drawn, quarter.width() * quarter.height() / 5) << quarter.x() << "," << quarter.y();
    }
    // Cancel commits nothing typed on this page, so the header stays empty.
    w.CancelButton1_Action();
    EXPECT_EQ(vars.HeaderField, "");
}

TEST_F(LayoutPages, PopupsOnlyRedrawAndTheSaveSetsBorderAndQuality)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    // Choices that are cancelled change only the preview; the stored border and quality stay at
    // their fixture values.
    fw::setIndex(images(w).fTbBdrPop, 5);
    fw::setIndex(images(w).fImgQualPop, 5);
    w.CancelButton1_Action();
    settle();
    EXPECT_EQ(vars.tbBdr, " border=\"0\"");
    EXPECT_EQ(vars.imageQuality, 60);
    MainPrefsWin& again = MainPrefsWin::showDialog();
    // Saving border row 2 and quality row 3 stores border="2", quality 75 and the row 3 itself.
    images(again).fTbBdrPop->setCurrentIndex(2);
    images(again).fImgQualPop->setCurrentIndex(3);
    saveAndWait(again);
    EXPECT_EQ(vars.tbBdr, " border=\"2\"");
    EXPECT_EQ(vars.imageQuality, 75);
    EXPECT_EQ(vars.ImgQualPop, 3);
    // The enabling rules of the size controls.
    MainPrefsWin& d = MainPrefsWin::showDialog();
    auto& i = images(d);
    // A click on the height box disables its field, maximum pop-up and label; one on the thumb box
    // disables its field.
    i.fImgHeightBox->click();
    EXPECT_EQ(enabledMap({i.fImgHeightField, i.fImgHtWdMax, i.fImgHtstatic}), "000");
    i.fThumbBox->click();
    EXPECT_FALSE(i.fThumbField->isEnabled());
}

TEST_F(LayoutPages, IndexPreviewEqualsImageMagicksTile)
{
    // Skipped unless both ImageMagick tools, convert and compare, are found.
    if (QStandardPaths::findExecutable("convert").isEmpty() || QStandardPaths::findExecutable("compare").isEmpty())
        GTEST_SKIP() << "ImageMagick is not installed (scripts/setup installs it)";
    MainPrefsWin& w = MainPrefsWin::showDialog();
    w.show();
    auto& p = images(w);
    w.turnToPage(15);
    const QString dir = QStringLiteral(PELLIVO_SOURCE_ROOT "/resources/pictures");
    // Rows of the table border, thumb border and alignment pop-ups, and the picture the preview
    // must tile.
    struct Tile {
        int table, thumb, align;
        const char* file;
    };
    const Tile tiles[] = {{0, 0, 1, "img001"}, {0, 0, 2, "img002"}, {0, 0, 3, "img003"}, {0, 1, 1, "img011"},
                          {0, 4, 0, "img012"}, {0, 6, 3, "img013"}, {3, 0, 1, "img101"}, {6, 0, 2, "img102"},
                          {1, 0, 3, "img103"}, {2, 2, 1, "img111"}, {1, 1, 2, "img112"}, {5, 3, 3, "img113"}};
    for (const Tile& t : tiles) {
        // Up to 12 per row the cells keep the tiles' 22 pixels (the walk of
        // the window states checks the narrower ones).
        for (int n : {1, 3, 12}) {
            SCOPED_TRACE(std::string(t.file) + " n=" + std::to_string(n));
            fw::setIndex(p.fTbBdrPop, t.table);
            fw::setIndex(p.fTmbBdrPop, t.thumb);
            fw::setIndex(p.fTmbAlnPop, t.align);
            // Row n-1 gives n pictures per row.
            fw::setIndex(p.fRowPop, n - 1);
            // 22 pixels per picture: n wide and six rows, 132 high, with the canvas top at 33.
            EXPECT_EQ(p.SCanvas->geometry().size(), QSize(22 * n, 132)); // six whole rows
            EXPECT_EQ(p.SCanvas->geometry().top() + 33, 66);
            const QString grab = tempPath("grab.png"), want = tempPath("want.png");
            // Grabbed as RGB32 so the file compares with convert's output pixel by pixel.
            ASSERT_TRUE(p.SCanvas->grab().toImage().convertToFormat(QImage::Format_RGB32).save(grab));
            QProcess convert;
            // convert tiles the picture over 330 by 154, crops the top-left 22n by 132 and resets
            // the page offset with +repage.
            convert.start("convert", {"-size", "330x154", "tile:" + dir + "/" + t.file + ".gif", "-crop",
                                      QString("%1x132+0+0").arg(22 * n), "+repage", want});
            ASSERT_TRUE(convert.waitForFinished(30000) && convert.exitCode() == 0);
            QProcess compare;
            // The AE metric writes the count of differing pixels to standard error; "0" means the
            // grab and the tiling match exactly.
            compare.start("compare", {"-metric", "AE", grab, want, "null:"});
            ASSERT_TRUE(compare.waitForFinished(30000));
            EXPECT_EQ(QString::fromUtf8(compare.readAllStandardError()).trimmed(), "0");
        }
    }
    // No selection in a border pop-up: no tiles.
    fw::setIndex(p.fTmbBdrPop, -1);
    const QImage blank = p.SCanvas->backdrop();
    EXPECT_EQ(blank.pixelColor(5, 5).alpha(), 0);
}

TEST_F(LayoutPages, Screenshots)
{
    // Shoots each page in turn, and page 13 once per album type, named after the button.
    auto shoot = [](const QString& prefix) {
        MainPrefsWin& w = MainPrefsWin::showDialog();
        w.show();
        for (int page : {8, 10, 12, 13, 14, 15}) {
            w.turnToPage(page);
            if (page == 13) {
                auto& a = albumType(w);
                for (QRadioButton* r : {a.fRadioBasic, a.fRadioHorz, a.fRadioVert}) {
                    r->click();
                    EXPECT_TRUE(fw::saveScreenshot(
                        &w, screenshotPath(QString("prefs-%1-page13-%2.png").arg(prefix, r->objectName()))));
                }
                continue;
            }
            EXPECT_TRUE(fw::saveScreenshot(&w, screenshotPath(QString("prefs-%1-page%2.png").arg(prefix).arg(page))));
        }
        w.CancelButton1_Action();
        settle();
    };
    // Factory values first, then edge values: 16 per row, set borders, no spanning, login on, a
    // two-line marked-up header, no footer, the NUL creator, .php and an underscore name.
    shoot("factory");
    vars.RowPop = 15;
    vars.TbBdrPop = 4;
    vars.TmbBdrPop = 2;
    vars.TmbAlnPop = 3;
    vars.ImgHeightBox = false;
    vars.ThumbBox = true;
    albumModel.FileMaxIndex = "";
    vars.PHPLogin = true;
    vars.PHPLoginPass = "secret";
    vars.HeaderField = "<b>Holiday</b> 2024\rsecond line";
    vars.FooterField = "";
    vars.indexcreator = kNul4;
    vars.filesuffix = ".php";
    albumModel.FileIndexName = "start_page";
    shoot("edge");
}

TEST_F(LayoutPages, AnAlbumWithAnUnusableIndexNameReadsAsIndex)
{
    // Each unusable name is written into an album file with carriage-return lines and read back.
    for (const QString& name : {QString(""), QString("  "), QString("../x"), QString(".bashrc")}) {
        SCOPED_TRACE(name.toStdString());
        const QString album = tempPath("named.alf");
        QFile f(album);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("\r\r<FileIndexName>" + name + "</FileIndexName>\r<RowPop>3</RowPop>\r").toUtf8());
        f.close();
        // A name unlike "index", so the check shows the read replaced it.
        albumModel.FileIndexName = "kept";
        albumdoc::markSaved(); // nothing to ask about before the read
        albumdoc::PrefsLoadAllXML1(FolderItem(album));
        EXPECT_EQ(albumModel.FileIndexName, "index");
    }
}

// A picture of an album type that cannot be chosen now looks so.
TEST_F(LayoutPages, AlbumTypePicturesLookDisabled)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    w.turnToPage(13);
    auto& a = albumType(w);
    // Basic disables the Horz picture, whose grab must then differ from its grab once Horz is
    // chosen.
    a.fRadioBasic->click();
    ASSERT_FALSE(a.CanvasHorz->isEnabled());
    const QImage disabled = a.CanvasHorz->grab().toImage();
    a.fRadioHorz->click();
    ASSERT_TRUE(a.CanvasHorz->isEnabled());
    const QImage enabled = a.CanvasHorz->grab().toImage();
    EXPECT_NE(disabled, enabled);
}

// The login page says how the password is kept: as a hash, not in the pages.
TEST_F(LayoutPages, LoginPageTellsHowThePasswordIsKept)
{
    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& login = w.page<prefs::LoginPage>(8);
    const QString text = login.fphploginstatic2->text();
    EXPECT_FALSE(text.contains(QStringLiteral("hard coded"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("hash"))) << text.toStdString();
}
