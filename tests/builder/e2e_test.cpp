// The sample album, opened from its document as a user opens it and built in
// each layout: the pages the build writes must exist, read as text, and lead
// only to files that are there.
#include <QImageReader>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include "app/app.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "pages/entities.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"

namespace {

using SampleAlbumTest = BuildTest;

const QString kPhotos = QStringLiteral(PELLIVO_SOURCE_ROOT "/examples/Sample album photos");
const QString kTemplate = QStringLiteral(PELLIVO_SOURCE_ROOT "/examples/Sample album.alf.in");

// The sample document, filled in for this clone's photos as scripts/run does.
QString writeSampleDocument(const QString& folder)
{
    QFile in(kTemplate);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QStringLiteral("@PHOTOS@"), Vars::GetFullPath(FolderItem(kPhotos)));
    const QString file = folder + QStringLiteral("/Sample album.alf");
    QFile outFile(file);
    if (!outFile.open(QIODevice::WriteOnly))
        return {};
    outFile.write(text.toUtf8());
    return file;
}

QString readText(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// An attribute value or script argument as the browser reads it: character
// references turned back into characters.
QString decodeEntities(QString text)
{
    int count = 0;
    const NamedEntity* table = namedEntityTable(&count);
    for (int i = 0; i < count; ++i)
        text.replace(QLatin1String(table[i].entity), QString(QChar(table[i].character)));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// A JavaScript string's inside as the script reads it.
QString jsUnescape(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\\') || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar c = s[++i];
        if (c == QLatin1Char('u') && i + 4 < s.size()) {
            out += QChar(char16_t(s.mid(i + 1, 4).toUShort(nullptr, 16)));
            i += 4;
        } else if (c == QLatin1Char('n')) {
            out += QLatin1Char('\n');
        } else if (c == QLatin1Char('r')) {
            out += QLatin1Char('\r');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// Local targets of href, src and pop-up links in every page under `root`
// that lead nowhere, as "page -> target".
QStringList brokenLinks(const QString& root)
{
    static const QRegularExpression link(QStringLiteral("(?:href|src)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression popup(QStringLiteral("Pellivo_OpenFloater\\('((?:[^'\\\\]|\\\\.)*)'"));
    static const QRegularExpression slideList(QStringLiteral("PicList\\[\\d+\\] = '((?:[^'\\\\]|\\\\.)*)'"));
    QStringList broken;
    // Every suffix an index page may be given.
    QDirIterator it(root,
                    {QStringLiteral("*.html"), QStringLiteral("*.htm"), QStringLiteral("*.asp"), QStringLiteral("*.php"),
                     QStringLiteral("*.shtml")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString text = readText(file);
        QStringList targets;
        for (const auto* re : {&link, &popup}) {
            auto matches = re->globalMatch(text);
            while (matches.hasNext()) {
                const auto match = matches.next();
                targets << (match.hasCaptured(1) ? match.captured(1) : match.captured(2));
            }
        }
        // The slide show's picture list: 'images/' + each entry.
        for (auto matches = slideList.globalMatch(text); matches.hasNext();)
            targets << QStringLiteral("images/") + jsUnescape(matches.next().captured(1));
        for (const QString& t : targets) {
            QString target = decodeEntities(t);
            target.replace(QStringLiteral("\\'"), QStringLiteral("'"));
            if (target.isEmpty() || target.contains(QLatin1Char(':')) || target.startsWith(QLatin1Char('#')))
                continue; // javascript:, mailto:, web addresses, anchors
            // What the browser asks for: the part before any "#" or "?", percent-decoded.
            target = QUrl::fromPercentEncoding(target.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0).toUtf8());
            if (!QFileInfo::exists(QFileInfo(file).dir().filePath(target)))
                broken << QDir(root).relativeFilePath(file) + QStringLiteral(" -> ") + t;
        }
    }
    return broken;
}

namespace {

struct Layout {
    const char* name;
    bool basic, horizontal, vertical;
    QString thumbnailPage; // the index page whose table holds the thumbnails
};
const Layout kLayouts[] = {
    {"regular", true, false, false, QStringLiteral("index.html")},
    {"horizontal frames", false, true, false, QStringLiteral("index1.html")},
    {"vertical frames", false, false, true, QStringLiteral("index1.html")},
};

// Builds into `keep`/`name` instead of a temporary folder when the
// PELLIVO_E2E_KEEP variable names a folder, so the pages can be looked at.
QString outputFolder(const QString& fallback, const QString& name)
{
    const QString keep = qEnvironmentVariable("PELLIVO_E2E_KEEP");
    if (keep.isEmpty())
        return fallback;
    const QString folder = keep + QLatin1Char('/') + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

TEST_F(SampleAlbumTest, SampleAlbumBuildsInEveryLayout)
{
    const QStringList photos = {QStringLiteral("Harbour at dawn.jpg"), QStringLiteral("Old town.jpg"),
                                QStringLiteral("Lighthouse.jpg"), QStringLiteral("Market day.jpg"),
                                QStringLiteral("Postcard.png")};
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        resetPellivoState();
        SetUp();
        out = outputFolder(out, QString::fromLatin1(l.name));
        const QString doc = writeSampleDocument(sources);
        ASSERT_FALSE(doc.isEmpty());
        // As the program starts and then opens the document handed to it.
        albumdoc::CreateLoadSettingXMLonOpen();
        App.Event_OpenDocument(FolderItem(doc));
        Main& m = Main::instance();
        ASSERT_EQ(albumModel.contents, photos);
        ASSERT_EQ(fw::Dialogs::get().messages(), QStringList());
        albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
        vars.RadioBasic = l.basic;
        vars.RadioHorz = l.horizontal;
        vars.RadioVert = l.vertical;

        createAndWait();
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
        // The finished album is shown in the browser.
        ASSERT_EQ(fw::Dialogs::get().opened().size(), 1);
        EXPECT_EQ(QUrl(fw::Dialogs::get().opened().first()).toLocalFile(), out + QStringLiteral("/index.html"));

        const QString index = readText(out + QStringLiteral("/index.html"));
        EXPECT_TRUE(index.contains(QStringLiteral("<title>Sample album - a week by the sea</title>")));
        EXPECT_TRUE(index.trimmed().endsWith(QStringLiteral("</html>")));
        const QString thumbs = table(l.thumbnailPage);
        for (const QString& photo : photos) {
            SCOPED_TRACE(photo.toStdString());
            const QString html = FixName(photo + QStringLiteral(".html"));
            EXPECT_TRUE(thumbs.contains(QStringLiteral("<a href=\"") + QString::fromUtf8(QUrl::toPercentEncoding(html))));
            EXPECT_TRUE(QImage(out + QStringLiteral("/images/") + photo).width() > 0);
            EXPECT_TRUE(QImage(out + QStringLiteral("/thumbnails/") + photo).height() == 160);
            // A file's bytes are what its name says.
            const QByteArray format = photo.endsWith(QStringLiteral(".png")) ? "png" : "jpeg";
            EXPECT_EQ(QImageReader::imageFormat(out + QStringLiteral("/images/") + photo), format);
            EXPECT_EQ(QImageReader::imageFormat(out + QStringLiteral("/thumbnails/") + photo), format);
            const QString pageText = readText(out + QLatin1Char('/') + html);
            EXPECT_TRUE(pageText.startsWith(QStringLiteral("<!DOCTYPE")));
            EXPECT_TRUE(pageText.contains(QStringLiteral("</html>")));
        }
        // A description with a line break, markup and a bare ampersand reaches
        // its page as the author wrote it.
        EXPECT_TRUE(readText(out + QStringLiteral("/Harbour at dawnjpg.html"))
                        .contains(QStringLiteral("the first boats<BR>go out to sea.")));
        EXPECT_TRUE(readText(out + QStringLiteral("/Old townjpg.html"))
                        .contains(QStringLiteral("Narrow streets & red roofs of the <b>old town</b>.")));
        EXPECT_EQ(brokenLinks(out), QStringList());
    }
}

// File names with characters that mean something in a link or in HTML: every
// page must still lead to its neighbours, its index page and its pictures.
TEST_F(SampleAlbumTest, NamesWithLinkCharactersStillLinkUp)
{
    const QStringList names = {QStringLiteral("Café #1.jpg"), QStringLiteral("Fish & chips.jpg"),
                               QStringLiteral("50% off.jpg"), QStringLiteral("Why?.jpg"),
                               QStringLiteral("it's \"it\".jpg")};
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.name);
        resetPellivoState();
        SetUp();
        out = outputFolder(out, QStringLiteral("names ") + QString::fromLatin1(l.name));
        albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
        albumdoc::LoadArrows();
        vars.RadioBasic = l.basic;
        vars.RadioHorz = l.horizontal;
        vars.RadioVert = l.vertical;
        addImages(names, names);
        createAndWait();
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList());
        for (const QString& name : names)
            EXPECT_TRUE(QFile::exists(out + QLatin1Char('/') + FixName(name + QStringLiteral(".html")))) << name.toStdString();
        EXPECT_EQ(brokenLinks(out), QStringList());
    }
}
