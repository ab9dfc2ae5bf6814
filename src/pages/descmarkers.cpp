/*
 * Fills the markers of description and watermark texts from an album entry's source file, and
 * updates the size texts of an automatic description. Both CreateNewDesc forms run fillFileMarkers
 * first and fillExifMarkers second, each reading the file only for markers the text holds. The
 * page form replaces line breaks in between, so line breaks inside Exif values are not turned into
 * "<BR>". InOption2 works on the entry's stored description. It replaces only the first size text
 * and the first pixel text that match the source file's numbers.
 */
#include "pages/descmarkers.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "metadata/iptcpicture.h"
#include "pages/entities.h"
#include "platform/filetypes.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/colonpath.h"
#include "settings/vars.h"

namespace {

// Each Exif marker is this prefix, a field key and "-->"; finding the prefix alone is what decides
// whether the file is parsed at all.
const QString kExifPrefix = QStringLiteral("<!--EXIF...");
const QString kWidthMarker = QStringLiteral("<!--PellivoImgWidth-->");
const QString kHeightMarker = QStringLiteral("<!--PellivoImgHeight-->");

bool has(const QString& text, const QString& marker)
{
    // Case-insensitive, so a marker typed in any letter case is found and replaced.
    return text.contains(marker, Qt::CaseInsensitive);
}

void fill(QString& text, const QString& marker, const QString& value)
{
    text.replace(marker, value, Qt::CaseInsensitive);
}

// Only reached when a marker is present, so a text without file markers is filled without error
// even when the file is null.
const FolderItem& needFile(const FolderItem& file)
{
    if (file.isNull())
        throw fw::Failure("no source file");
    return file;
}

// How a value read from the file is put into the text.
using Quote = QString (*)(const QString&);
// Watermarks take values unescaped; pages pass htmlEscape instead.
QString asIs(const QString& s) { return s; }

// The file markers, each filled only when present; the file is read only
// for the markers the text holds. Returns false when the width or height
// markers were present but no picture could be read.
bool fillFileMarkers(QString& text, const FolderItem& file, Quote quote, bool jpegOnly)
{
    static const QString name = QStringLiteral("<!--PellivoFileName-->");
    static const QString bare = QStringLiteral("<!--PellivoFileNameNoExtension-->");
    static const QString size = QStringLiteral("<!--PellivoFileSize-->");
    static const QString type = QStringLiteral("<!--PellivoFileType-->");
    static const QString date = QStringLiteral("<!--PellivoCreationDate-->");

    if (has(text, name))
        fill(text, name, quote(needFile(file).Name()));
    if (has(text, bare))
        fill(text, bare, quote(prefs::GetFileNameNoSuffixWOextension(needFile(file).Name())));
    // A negative length is clamped before the unsigned cast; 0 bytes gives ". kb".
    if (has(text, size))
        fill(text, size, fileSizeText(quint64(std::max<qint64>(0, needFile(file).Length()))));
    // The type text is not passed through `quote`.
    if (has(text, type))
        fill(text, type, FileTypes::typeOf(needFile(file)));
    if (has(text, date)) {
        const QDateTime created = needFile(file).CreationDate();
        // A missing date throws and ends the whole fill; both callers catch it and give "".
        if (!created.isValid())
            throw fw::Failure("no creation date");
        fill(text, date, QLocale::system().toString(created.date(), QLocale::LongFormat));
    }
    // The picture is read only when at least one of the two markers is present.
    const bool width = has(text, kWidthMarker), height = has(text, kHeightMarker);
    if (!width && !height)
        return true;
    const QSize pixels = picture::pictureSize(needFile(file).path(), jpegOnly);
    const bool ok = pixels.isValid();
    // An unreadable picture fills both markers with "" and returns false; only the watermark
    // caller reports it.
    if (width)
        fill(text, kWidthMarker, ok ? QString::number(pixels.width()) : QString());
    if (height)
        fill(text, kHeightMarker, ok ? QString::number(pixels.height()) : QString());
    return ok;
}

void fillExifMarkers(QString& text, const FolderItem& file, Quote quote)
{
    // Unlike the file markers, a null file here just leaves the Exif markers in place.
    if (!has(text, kExifPrefix) || file.isNull())
        return;
    IPTCpicture reader;
    const std::optional<MetaDictionary> fields = reader.Parse(file.path());
    // A file that cannot be parsed leaves every Exif marker unfilled.
    if (!fields)
        return;
    for (int i = 0; i < fields->count(); ++i) {
        // Markers whose key the file lacks stay in the text.
        const QString marker = kExifPrefix + fields->key(i) + QStringLiteral("-->");
        if (has(text, marker))
            fill(text, marker, quote(fields->valueAt(i)));
    }
}

// Replaces the first `before` that no digit precedes.
void replaceFirstNumberText(QString& text, const QString& before, const QString& after)
{
    // The look-behind keeps "640 Pixels by 480 Pixels" from matching inside "1640 Pixels by 480
    // Pixels"; only the first match is replaced.
    static const QString digitBefore = QStringLiteral("(?<![0-9])");
    const QRegularExpression re(digitBefore + QRegularExpression::escape(before));
    const QRegularExpressionMatch m = re.match(text);
    if (m.hasMatch())
        text.replace(m.capturedStart(), m.capturedLength(), after);
}

QString pixelText(int width, int height)
{
    return QString::number(width) + QStringLiteral(" Pixels by ") + QString::number(height) + QStringLiteral(" Pixels");
}

} // namespace

QString fileSizeText(quint64 bytes)
{
    // Kilobytes rounded to hundredths: 1100 bytes gives 107.42, so 107, whole 1 and fraction 7,
    // which prints "1.07 kb".
    const qint64 hundredths = std::llround(double(bytes) / 1024.0 * 100.0);
    const qint64 whole = hundredths / 100;
    const int fraction = int(hundredths % 100);
    // No leading zero: 512 bytes gives whole 0, hence ".5 kb".
    QString out = whole > 0 ? QString::number(whole) : QString();
    out += QLatin1Char('.');
    // A fraction such as 50 drops its trailing zero ("2.5"), and 0 leaves the bare point ("2.").
    if (fraction % 10 == 0) {
        if (fraction > 0)
            out += QString::number(fraction / 10);
    } else {
        out += QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    }
    return out + QStringLiteral(" kb");
}

QString sizeText(qint64 bytes)
{
    // Rounds up: 1 and 1024 bytes give 1k, 1025 gives 2k, and 0 or less gives 0k.
    const qint64 kilobytes = (std::max<qint64>(0, bytes) + 1023) / 1024;
    return QStringLiteral("Size: ") + QString::number(kilobytes) + QLatin1Char('k');
}

QString CreateNewDesc(int index, const QString& text)
{
    try {
        const AlbumModel& m = albumModel;
        // A bad index throws; it is reported through fw::reportFailure and gives "".
        if (index < 0 || index >= m.paths.size())
            throw fw::Failure("album position out of range");
        const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.paths.at(index));
        QString out = text;
        // Whether the picture size is read as JPEG only follows appState.quick.
        fillFileMarkers(out, file, htmlEscape, appState.quick != 1);
        out.replace(QLatin1Char('\n'), QStringLiteral("<BR>"));
        // Done after "\n", so "\r\n" becomes "<BR><BR>".
        out.replace(QLatin1Char('\r'), QStringLiteral("<BR>"));
        fillExifMarkers(out, file, htmlEscape);
        return out;
    } catch (...) {
        fw::reportFailure(QStringLiteral("Error in CreateNewDesc"));
        return {};
    }
}

QString prefs::CreateNewDesc(const FolderItem& file, const QString& text)
{
    try {
        QString out = text;
        // A picture that cannot be read still gives the filled text, with empty size markers,
        // after the message.
        if (!fillFileMarkers(out, file, asIs, false))
            fw::Dialogs::get().message(QStringLiteral("unable to open picture"));
        fillExifMarkers(out, file, asIs);
        return out;
    } catch (...) {
        fw::Dialogs::get().message(QStringLiteral("Error in CreateNewDesc"));
        return {};
    }
}

QString InOption2(const FolderItem& outputImage, int index, int newWidth, int newHeight, int oldWidth, int oldHeight)
{
    try {
        const AlbumModel& m = albumModel;
        // Only options and desc are bounds-checked. paths.value gives an empty path instead of
        // failing when paths is shorter.
        if (index < 0 || index >= m.options.size() || index >= m.desc.size())
            throw fw::Failure("album position out of range");
        const QString order = m.options.at(index);
        QString description = m.desc.at(index);
        // No options means the description is used unchanged.
        if (order.isEmpty())
            return description;
        if (order.contains(QLatin1Char('S'), Qt::CaseInsensitive)) {
            const FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.paths.value(index));
            if (source.isNull() || outputImage.isNull())
                throw fw::Failure("no file for the size text");
            // Example: a 300000-byte source and a 150000-byte output turn "Size: 293k" into "Size:
            // 147k".
            replaceFirstNumberText(description, sizeText(source.Length()), sizeText(outputImage.Length()));
        }
        // Skipped when the size is unchanged, since the text already holds the right numbers.
        if (order.contains(QLatin1Char('W'), Qt::CaseInsensitive)
            && (newWidth != oldWidth || newHeight != oldHeight))
            replaceFirstNumberText(description, pixelText(oldWidth, oldHeight), pixelText(newWidth, newHeight));
        return description;
    } catch (...) {
        fw::reportFailure(QStringLiteral("Error in InOptions2"));
        return {};
    }
}
