/*
 * Gives each build test a fresh album and the helpers that run a build and read what it wrote.
 * SetUp makes the output and source folders, points the album at the output folder, resets the
 * settings, gives the navigation arrows a picture and installs an observer that records each build
 * moment. TearDown drops that observer before the base teardown runs. addImages keeps the album's
 * parallel lists and vars.rotation the same length. createAndWait runs a full build; page, table,
 * uploadList and the file helpers inspect the result.
 */
#include "buildfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>

#include "builder/stages.h"
#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"
#include "platform/folderitem.h"
#include "platform/picture.h"
#include "settings/vars.h"

void BuildTest::SetUp()
{
    PellivoTest::SetUp();
    out = tempPath(QStringLiteral("album out"));
    sources = tempPath(QStringLiteral("sources"));
    QDir().mkpath(out);
    QDir().mkpath(sources);
    Main& m = Main::instance();
    albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
    albumModel.FileIndexName = QStringLiteral("index");
    // As the start-up defaults leave the album after the window opened.
    Vars::ArraysRedim();
    vars = Vars{};
    moments.clear();
    // Each arrow canvas gets a solid picture, so a build has arrow images to write without the
    // window's own artwork.
    QImage arrow(12, 10, QImage::Format_RGB32);
    arrow.fill(Qt::darkBlue);
    vars.upcanvas = vars.rightcanvas = vars.leftcanvas = arrow;
    // The observer captures this fixture, so TearDown must clear it before another test's fixture
    // exists.
    builder::observer = [this](const QString& moment, int index) {
        moments << moment + QLatin1Char(':') + QString::number(index);
    };
}

void BuildTest::TearDown()
{
    builder::observer = nullptr;
    PellivoTest::TearDown();
}

void BuildTest::addImages(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("img%1.jpg").arg(i);
    addImages(names);
}

void BuildTest::addImages(const QStringList& names, const QStringList& shortDescs,
                          const QStringList& longDescs)
{
    Main& m = Main::instance();
    QImage pic(40, 30, QImage::Format_RGB32);
    pic.fill(Qt::darkGreen);
    for (int i = 0; i < names.size(); ++i) {
        // Numbering by the current entry count keeps later calls from overwriting earlier sources:
        // addImages(2) then addImages(1) writes source0, source1, then source2.
        const QString file = sources + QStringLiteral("/source%1.jpg").arg(albumModel.contents.size());
        picture::writeJpeg(pic, file, 80);
        albumModel.contents << names[i];
        // value(i) yields an empty string past the end, so the default empty lists give every
        // image empty descriptions.
        albumModel.desc << longDescs.value(i);
        albumModel.sdesc << shortDescs.value(i);
        albumModel.paths << Vars::GetFullPath(FolderItem(file));
        albumModel.options << QStringLiteral("N");
        vars.rotation << QStringLiteral("0");
    }
    // The order box is rebuilt only after all the lists have grown together.
    m.ReBuildOrderBox();
}

void BuildTest::createAndWait()
{
    Main& m = Main::instance();
    m.StartButton_Action();
    QElapsedTimer t;
    t.start();
    // Pumping events in 20 ms slices lets the build thread's queued signals reach the window;
    // after 60 seconds the loop gives up.
    while (m.BuildThread->isRunning() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A failed assertion returns only from this helper; the calling test keeps running.
    ASSERT_FALSE(m.BuildThread->isRunning());
    if (qEnvironmentVariableIsSet("BUILDER_DEBUG"))
        qWarning() << "messages" << fw::Dialogs::get().messages() << moments;
}

QString BuildTest::page(const QString& name) const
{
    QFile f(out + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString BuildTest::table(const QString& name) const
{
    const QString text = page(name);
    const int start = text.indexOf(QStringLiteral("<table"));
    const int end = text.indexOf(QStringLiteral("</table>"));
    if (start < 0 || end < 0)
        return {};
    // Adding 8, the length of "</table>", keeps the end tag; with start 10 and end 50 the text
    // runs from 10 through 57. The end is the first "</table>" in the page.
    return text.mid(start, end + 8 - start);
}

QStringList BuildTest::uploadList() const
{
    QStringList names;
    const QDir root(out);
    for (const FolderItem& f : WizSocketUtils.FTPmyList)
        names << root.relativeFilePath(f.path());
    return names;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString colon(const QString& path)
{
    return Vars::GetFullPath(FolderItem(path));
}

// Every file under `folder`, relative to it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    // Hidden and System files are included, so a dot file such as .htaccess is listed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Sorting makes the list independent of the order the file system returns.
    files.sort();
    return files;
}
