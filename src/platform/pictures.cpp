/*
 * Gives each catalogued picture an accessor that reads its file from one shared folder, which
 * defaults to the compiled-in resources, and caches the result per accessor name in a process-wide
 * State. Every lookup goes through find, which matches names case-insensitively, and then load. On
 * a first read, load applies the entry's mode: white made clear, or alpha taken from a partner
 * picture, which is loaded the same way. A slot whose image is still null is read again on the
 * next call, and each file read is counted for readCount.
 */
#include "platform/pictures.h"

#include "platform/bundled.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>

namespace res {
namespace {

// The Qt resource prefix used as the default folder; resetForTests restores it.
constexpr auto kCompiledIn = ":/pictures";

struct Slot {
    QImage image;
    int reads = 0;
};

struct State {
    QString folder = QString::fromLatin1(kCompiledIn);
    QHash<QString, Slot> cache; // keyed by accessor name
};

State& state()
{
    initBundledFiles();
    static State s;
    return s;
}

const Entry* find(const QString& name)
{
    for (const Entry& e : catalogue())
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QImage readFile(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// White pixels are not drawn.
void makeTransparent(QImage& image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00ffffff) == 0x00ffffff)
                line[x] = 0;
    }
}

// The partner is drawn, unscaled, at the top-left corner of a mask of the
// picture's size; as in a mask, black is opaque, white is clear and grey in
// between. Where the partner does not reach, the picture stays opaque.
void applyMask(QImage& image, const QImage& partner)
{
    QImage mask(image.size(), QImage::Format_Grayscale8);
    mask.fill(Qt::black);
    if (!partner.isNull()) {
        QPainter p(&mask);
        p.drawImage(0, 0, partner.convertToFormat(QImage::Format_RGB32));
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255 - m[x]);
    }
}

QImage load(const Entry& e)
{
    State& s = state();
    const QString name = QLatin1String(e.name);
    Slot& slot = s.cache[name];
    if (!slot.image.isNull())
        return slot.image;
    // Nothing is read and no read is counted when there is no folder, so a later setFolder lets
    // the picture load.
    if (s.folder.isEmpty() || !QFileInfo(s.folder).isDir())
        return {};
    // Counted before reading, so a failed read still counts and is tried again on the next call.
    ++slot.reads;
    QImage image = readFile(s.folder + QLatin1Char('/') + QLatin1String(e.file));
    if (image.isNull())
        return {};
    // Cached before the mode step, so a picture is prepared only at its first load.
    slot.image = image;
    if (e.mode == Mode::Transparent) {
        makeTransparent(image);
    } else if (e.mode == Mode::Masked) {
        // An unknown partner gives a null mask, which leaves the picture fully opaque.
        const Entry* partner = find(QLatin1String(e.partner));
        applyMask(image, partner ? load(*partner) : QImage());
    }
    // Looked up again because the partner's load can insert into the hash, and a rehash may leave
    // the earlier slot reference dangling.
    s.cache[name].image = image;
    return image;
}

} // namespace

const QList<Entry>& catalogue()
{
// Stringifying the name makes each entry's name the same text as the accessor defined below.
#define PELLIVO_PICTURE_ENTRY(name, file, mode, partner) Entry{#name, file, Mode::mode, partner},
    static const QList<Entry> list{PELLIVO_PICTURES(PELLIVO_PICTURE_ENTRY)};
#undef PELLIVO_PICTURE_ENTRY
    return list;
}

#define PELLIVO_PICTURE_DEFINE(name, file, mode, partner) \
    QImage name() { static const Entry* const e = find(QStringLiteral(#name)); return load(*e); }
PELLIVO_PICTURES(PELLIVO_PICTURE_DEFINE)
#undef PELLIVO_PICTURE_DEFINE

QImage byName(const QString& name)
{
    const Entry* e = find(name);
    return e ? load(*e) : QImage();
}

QString folder() { return state().folder; }

void setFolder(const QString& dir) { state().folder = dir; }

void resetForTests()
{
    // A fresh State clears every slot, read counts included, and sets the folder back to
    // kCompiledIn.
    state() = State{};
}

int readCount(const QString& name)
{
    const Entry* e = find(name);
    // value() gives a default Slot, with 0 reads, for a name that has never loaded, without
    // inserting it.
    return e ? state().cache.value(QLatin1String(e->name)).reads : 0;
}

} // namespace res
