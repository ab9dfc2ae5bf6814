// A user's way from the settings dialog to the written album: controls set,
// Save pressed, the album built, and the pages and pictures checked.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>

#include "buildfixture.h"
#include "framework/dialogs.h"
#include "framework/setvalue.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/headerfooterpage.h"
#include "prefsdialog/pages/imagespage.h"
#include "prefsdialog/pages/outputpage.h"
#include "prefsdialog/pages/spanningpage.h"
#include "settings/albummodel.h"
#include "settings/vars.h"

// The link walk of the end-to-end tests (e2e_test.cpp).
QStringList brokenLinks(const QString& root);

namespace {

using SavedSettingsBuild = BuildTest;

QString readText(const QString& file)
{
    QFile f(file);
    // A file that cannot be opened reads as empty text, which the ASSERT on each index page below
    // turns into a failure.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// ImageMagick's estimate of a JPEG's quality.
QString jpegQuality(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%Q"), file});
    // Waits up to 30 seconds; if identify fails or times out, the trimmed output is empty and the
    // quality check fails.
    p.waitForFinished(30000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

} // namespace

TEST_F(SavedSettingsBuild, WhatTheDialogSavesReachesThePagesAndPictures)
{
    if (QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty())
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    fw::Dialogs::get().setScripted(true);
    // Seven images at one row of three per page give three index pages holding 3, 3 and 1.
    addImages(7);

    MainPrefsWin& w = MainPrefsWin::showDialog();
    auto& images = w.page<prefs::ImagesPage>(15);
    fw::setIndex(images.fTbBdrPop, 2);  // a border of 2
    fw::setIndex(images.fImgQualPop, 3); // quality 75
    EXPECT_EQ(images.fTbBdrPop->currentText(), "2");
    EXPECT_EQ(images.fImgQualPop->currentText().contains("75"), true) << images.fImgQualPop->currentText().toStdString();
    auto& output = w.page<prefs::OutputPage>(12);
    fw::setText(output.IndexNameField, "start page");
    // findText picks ".htm" by its text, whatever its position in the list.
    fw::setIndex(output.IndexSuffix, output.IndexSuffix->findText(".htm"));
    auto& spanning = w.page<prefs::SpanningPage>(10);
    // click toggles the box, so it is pressed only when unchecked.
    if (!spanning.SaveOptionBox->isChecked())
        spanning.SaveOptionBox->click();
    fw::setText(spanning.CountField, "1"); // one row of three per index page
    fw::setIndex(spanning.SpanningPop, spanning.SpanningPop->findText("Both"));
    auto& hf = w.page<prefs::HeaderFooterPage>(14);
    hf.fHeaderField->setPlainText("Summer <b>trip</b>");
    hf.fFooterField->setPlainText("Taken by us");

    w.SaveButton_Action();
    // The dialog commits on its timer: let the event loop deliver it.
    QElapsedTimer waited;
    waited.start();
    // The loop ends when the window is gone or 20 seconds have passed.
    while (MainPrefsWin::exists() && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents does not run deleteLater calls posted at this level, and the window only
        // stops existing once it is deleted, so deferred deletions are flushed on each pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // If the window is still open, the messages it showed are printed to explain why.
    ASSERT_FALSE(MainPrefsWin::exists()) << fw::Dialogs::get().messages().join("|").toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
    EXPECT_EQ(albumModel.FileIndexName, "start page");

    createAndWait();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());

    // Seven images at three a page: three index pages, linked both above and below.
    const QStringList indexes = {"start page.htm", "start page1.htm", "start page2.htm"};
    for (const QString& name : indexes) {
        SCOPED_TRACE(name.toStdString());
        const QString text = readText(out + '/' + name);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains("border=\"2\""));
        EXPECT_TRUE(text.contains("Summer <b>trip</b>"));
        EXPECT_TRUE(text.contains("Taken by us"));
        EXPECT_LT(text.indexOf("Summer"), text.indexOf("<table"));
        // The footer must come after the first "</table>", the end of the image table.
        EXPECT_GT(text.indexOf("Taken by us"), text.indexOf("</table>")); // the image table's end
        for (const QString& other : indexes)
            if (other != name)
                EXPECT_GE(text.count(QString(other).replace(' ', "%20")) + text.count(other), 2) << other.toStdString();
    }
    // The ".htm" suffix and the new name replace the defaults, so neither default index file may
    // appear.
    EXPECT_FALSE(QFileInfo::exists(out + "/index.html"));
    EXPECT_FALSE(QFileInfo::exists(out + "/start page.html"));

    int jpegs = 0;
    for (QDirIterator it(out + "/images", {"*.jpg"}, QDir::Files); it.hasNext();) {
        const QString file = it.next();
        EXPECT_EQ(jpegQuality(file), "75") << file.toStdString();
        ++jpegs;
    }
    // Every one of the seven pictures was checked, so none escaped the quality test.
    EXPECT_EQ(jpegs, 7);
    EXPECT_EQ(brokenLinks(out), QStringList());
}
