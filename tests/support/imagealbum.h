// A small album of generated pictures in a temporary output folder, with
// recognisable template pieces around every part of a page: the fixture of
// the image step's and the image page's tests.
#pragma once
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "support/fixture.h"

// White with a dark green top-left quarter, so turns and scales show.
inline QImage testPattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w, h, Qt::white);
    p.fillRect(0, 0, w / 2, h / 2, Qt::darkGreen);
    return img;
}

// A one-second 320x240 movie made by ffmpeg; false when it could not be made.
inline bool makeTestMovie(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                       "testsrc=size=320x240:rate=25:duration=1", "-pix_fmt", "yuv420p", path});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

class ImageAlbumTest : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        out = tempPath(QStringLiteral("out"));
        src = tempPath(QStringLiteral("src"));
        for (const char* sub : {"images", "thumbnails"})
            QDir().mkpath(out + QLatin1Char('/') + QLatin1String(sub));
        QDir().mkpath(src);
        AlbumModel& m = albumModel;
        albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
        m.FileIndexName = QStringLiteral("index");
        Vars::ArraysRedim();
        // Recognisable template pieces around every part of the page.
        m.body1 = "[1]";
        m.Body7 = "[7]";
        m.body2 = "[2]";
        m.body3 = "[3]";
        m.body4 = "[4]";
        m.body5 = "[5]";
        m.body6 = "[6]";
        m.headHTML = "[head]";
        m.BodyField = "<body>";
        m.DescriptionsFound = true;
        fw::Dialogs::get().reset();
    }

    void add(const QString& name, const QString& file, const QString& rotation = "0", const QString& desc = {})
    {
        AlbumModel& m = albumModel;
        m.contents << name;
        m.desc << desc;
        m.sdesc << QString();
        m.paths << Vars::GetFullPath(FolderItem(file));
        m.options << QString();
        vars.rotation << rotation;
    }

    QString jpeg(const QString& name, int w, int h)
    {
        const QString path = src + QLatin1Char('/') + name;
        EXPECT_TRUE(picture::writeJpeg(testPattern(w, h), path, 90));
        return path;
    }

    QStringList uploads() const
    {
        QStringList names;
        for (const FolderItem& f : WizSocketUtils.FTPmyList)
            names << QDir(out).relativeFilePath(f.path());
        return names;
    }

    QString out, src;
};
