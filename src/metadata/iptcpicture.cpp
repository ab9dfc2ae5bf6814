#include "metadata/iptcpicture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "framework/numbers.h"
#include "metadata/bytesource.h"
#include "platform/fileread.h"

namespace {

constexpr quint16 kSOI = 0xFFD8, kEOI = 0xFFD9, kSOS = 0xFFDA;
constexpr quint16 kAPP1 = 0xFFE1, kAPP13 = 0xFFED;
// No directory is read with more entries than this.
constexpr int kMaxEntries = 1000;
// No Exif value is longer than the APP1 segment that carries it; a longer one
// is read as nothing, so 1000 crafted entries cannot each copy the file.
constexpr qint64 kMaxValue = 65535;
// Values read per file, in all: far more than any camera writes.
constexpr qint64 kValueBudget = 16 << 20;
// Display text made per file, in all (characters, the dictionary and the
// overview both counted): a value's text can be three times its bytes
// ("65535 " for two), so the raw budget alone would let a crafted file make
// hundreds of megabytes of text. Camera files make a few thousand characters.
constexpr qint64 kTextBudget = 1 << 20;
constexpr qint64 kTextPerByte = 3;
// A JPEG file carries one Exif segment; a few more are read, the rest skipped.
constexpr int kMaxExifSegments = 4;
constexpr char kTab = '\t';
const QString kLineEnd = QStringLiteral("\n");

QString banner(const char* directory)
{
    const QString stars(31, u'*');
    return stars + QStringLiteral("End of ") + QLatin1String(directory) + stars + kLineEnd;
}

// A 2-byte code as four upper-case hex digits.
QString hex4(quint16 v)
{
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// One pass over one file: the marker walk, the Exif directories and the IPTC
// datasets, on one ByteSource. Segments are visited strictly forward, so each
// is read at most once, and the walk stops at the start of the image data.
class IPTCpicture::Walk {
public:
    enum Mode { Full, OrientationOnly };

    // The orientation stands in IFD0 among a few short entries: the values
    // before it are read up to one segment's worth in all.
    Walk(IPTCpicture& owner, QIODevice& device, Mode mode)
        : owner_(owner), src_(device), mode_(mode), valueBudget_(mode == OrientationOnly ? kMaxValue : kValueBudget) {}

    std::optional<MetaDictionary> parse();
    QString orientation();

private:
    enum class Reached { App1, FileEnd, ScanEnd };
    enum class Directories { Read, NoSubDirectory, TooManyEntries };
    struct Entry {
        QString name, type, display;
    };

    Reached startWalk();
    Reached walkFrom(quint16 marker);
    Reached laterScan();
    quint16 readIptc();
    void readApp1Header();
    Directories readDirectories();
    bool readDirectory(const char* name);
    Entry decodeEntry();
    void addEntry(const Entry& e);
    bool isExifSegment(qint64 lengthAt);
    bool isXmpSegment(qint64 lengthAt);

    IPTCpicture& owner_;
    ByteSource src_;
    Mode mode_;
    MetaDictionary dict_;
    QString overview_;
    bool jpeg_ = false;
    bool afterExif_ = false; // the walk resumed behind Exif data
    bool exifHeader_ = false; // the APP1 segment starts as Exif and TIFF do
    bool ifd0Whole_ = false;  // every entry IFD0 declares was read
    bool intel_ = false;
    qint64 tiffBase_ = 0;
    qint64 app1At_ = 0;      // the APP1 length field
    quint16 app1Length_ = 0;
    int exifSegments_ = 0;   // APP1 segments read as Exif so far
    qint64 valueBudget_;
    qint64 textBudget_ = kTextBudget;
};

IPTCpicture::Walk::Reached IPTCpicture::Walk::startWalk()
{
    jpeg_ = src_.u16() == kSOI;
    // A file that does not begin with SOI is read as an APP1 header from its
    // third byte on.
    return jpeg_ ? walkFrom(src_.u16()) : Reached::App1;
}

// The marker walk from `marker`, just read: APP13 segments are read, APP1
// stops the walk, every other segment is skipped by its length.
IPTCpicture::Walk::Reached IPTCpicture::Walk::walkFrom(quint16 marker)
{
    for (;;) {
        if (marker == kAPP13) {
            const qint64 at = src_.pos();
            const quint16 length = readIptc();
            if (length < 2)
                return Reached::FileEnd;
            src_.seek(at + length);
            marker = src_.u16();
        }
        // An XMP segment (its header is a namespace address) may stand
        // before the Exif one: it is passed like any other segment.
        if (marker == kAPP1 && exifSegments_ < kMaxExifSegments && !isXmpSegment(src_.pos())
            && (!afterExif_ || isExifSegment(src_.pos())))
            return Reached::App1;
        if (src_.atEnd() || marker == kSOS || marker == kEOI)
            return Reached::FileEnd;
        const quint16 length = src_.u16();
        if (length < 2)
            return Reached::FileEnd;
        src_.skip(length - 2);
        marker = src_.u16();
    }
}

// Behind the Exif data: the following segments are passed by their lengths
// until an APP13 segment, which returns to the marker walk.
IPTCpicture::Walk::Reached IPTCpicture::Walk::laterScan()
{
    if (!jpeg_ || app1Length_ < 2)
        return Reached::ScanEnd;
    src_.seek(app1At_ + app1Length_);
    for (;;) {
        if (src_.atEnd())
            return Reached::ScanEnd;
        const quint16 marker = src_.u16();
        if (marker == kAPP13)
            return walkFrom(marker);
        if (marker == kSOS || marker == kEOI)
            return Reached::ScanEnd;
        const quint16 length = src_.u16();
        if (length < 2)
            return Reached::ScanEnd;
        src_.skip(length - 2);
    }
}

bool IPTCpicture::Walk::isXmpSegment(qint64 lengthAt)
{
    return src_.readAt(lengthAt + 2, 5) == QByteArrayLiteral("http:");
}

bool IPTCpicture::Walk::isExifSegment(qint64 lengthAt)
{
    return src_.readAt(lengthAt + 2, 6) == QByteArrayLiteral("Exif\0\0");
}

// The IPTC-NAA datasets of an APP13 segment, at the fixed offsets of a
// Photoshop resource block whose first resource is the IPTC one.
quint16 IPTCpicture::Walk::readIptc()
{
    const qint64 start = src_.pos();
    const quint16 segmentLength = src_.u16();
    const qint64 segmentEnd = std::min(start + segmentLength, src_.size());
    src_.skip(24);
    const quint16 blockSize = src_.u16();
    qint64 consumed = 0;
    // Datasets are read up to the segment's end: one that claims more is cut
    // there, and the bytes of the segments behind are never taken for datasets.
    while (consumed < blockSize && segmentEnd - src_.pos() >= 5) {
        src_.skip(2); // tag marker and record number
        const QString number = Hex2(src_.byte());
        const quint16 length = src_.u16();
        const QByteArray data = src_.read(std::min<qint64>(length, segmentEnd - src_.pos()));
        QString value = QString::fromUtf8(data);
        if (value.toUtf8() != data)
            value = QString::fromLatin1(data);
        const QString name = LookupIPTCTag(number).trimmed();
        overview_ += QStringLiteral("Tag Name = ") + name + kTab + QStringLiteral(" TagValue = ")
                     + value.trimmed() + kLineEnd;
        if (!name.isEmpty() || mode_ == OrientationOnly)
            dict_.setValue(name, value);
        consumed += 5 + length;
    }
    return segmentLength;
}

// The APP1 header up to IFD0's entry count.
void IPTCpicture::Walk::readApp1Header()
{
    ++exifSegments_;
    app1At_ = src_.pos();
    app1Length_ = src_.u16();
    const QByteArray header = src_.read(6); // "Exif\0\0", not required
    tiffBase_ = src_.pos();
    const QByteArray order = src_.read(2);
    intel_ = order == QByteArrayLiteral("II");
    const quint16 identifier = src_.u16(intel_); // TIFF's 42, not required
    exifHeader_ = header == QByteArray("Exif\0\0", 6) && (intel_ || order == QByteArrayLiteral("MM"))
        && identifier == 42;
    const quint32 ifd0 = src_.u32(intel_);
    if (ifd0 > 8)
        src_.skip(qint64(ifd0) - 8);
}

IPTCpicture::Walk::Entry IPTCpicture::Walk::decodeEntry()
{
    const QString tag = hex4(src_.u16(intel_));
    Entry e;
    e.name = LookupTag(tag);
    const int componentSize = owner_.LookUpType(hex4(src_.u16(intel_)));
    e.type = owner_.JType;
    const qint64 length = qint64(src_.u32(intel_)) * componentSize;
    FieldValue value;
    value.field = src_.read(4);
    if (length > 4) {
        value.atOffset = true;
        const quint32 offset = intel_ ? qFromLittleEndian<quint32>(value.field.constData())
                                      : qFromBigEndian<quint32>(value.field.constData());
        if (length <= kMaxValue && length <= valueBudget_ && length * kTextPerByte <= textBudget_) {
            value.data = src_.readAt(tiffBase_ + offset, length);
            valueBudget_ -= value.data.size();
        }
    } else {
        value.data = value.field.left(length);
    }
    e.display = owner_.FormatData(e.type, tag, intel_, value);
    textBudget_ -= 2 * e.display.size();
    return e;
}

void IPTCpicture::Walk::addEntry(const Entry& e)
{
    overview_ += QStringLiteral("Tag Name = ") + e.name.trimmed() + kTab
                 + QStringLiteral(" Tag type = ") + e.type.trimmed() + kTab
                 + QStringLiteral(" TagValue = ") + e.display.trimmed() + kLineEnd;
    dict_.setValue(e.name, e.display);
}

// One directory at the cursor. False when it declares too many entries.
// Entries that the file does not hold in full are not decoded.
bool IPTCpicture::Walk::readDirectory(const char* name)
{
    const int count = src_.u16(intel_);
    if (count > kMaxEntries)
        return false;
    int read = 0;
    for (; read < count && src_.remaining() >= 12; ++read)
        addEntry(decodeEntry());
    if (std::strcmp(name, "IFD0") == 0)
        ifd0Whole_ = read == count && src_.remaining() >= 4; // and its link onwards
    overview_ += banner(name);
    return true;
}

IPTCpicture::Walk::Directories IPTCpicture::Walk::readDirectories()
{
    if (!readDirectory("IFD0"))
        return Directories::TooManyEntries;
    if (!dict_.hasKey(QStringLiteral("exifoffset")))
        return Directories::NoSubDirectory;
    const quint64 exifOffset = quint64(std::max(0, fw::intAtStart(dict_.value(QStringLiteral("exifoffset")))));
    const quint32 ifd1 = src_.u32(intel_);
    if (exifOffset == 0)
        return Directories::Read;
    src_.seek(tiffBase_ + qint64(exifOffset));
    if (!readDirectory("SubIFD"))
        return Directories::TooManyEntries;
    const quint32 subLink = src_.u32(intel_);
    if (ifd1 == 0)
        return Directories::Read;
    src_.seek(tiffBase_ + qint64(ifd1));
    if (!readDirectory("IFD1"))
        return Directories::TooManyEntries;
    if (subLink == 0)
        return Directories::Read;
    src_.seek(tiffBase_ + qint64(subLink));
    if (!readDirectory("interOperabilityIFD"))
        return Directories::TooManyEntries;
    return Directories::Read;
}

std::optional<MetaDictionary> IPTCpicture::Walk::parse()
{
    QElapsedTimer timer;
    timer.start();
    Reached reached = startWalk();
    for (;;) {
        if (reached == Reached::FileEnd) {
            owner_.EXIFOverview = overview_ + kLineEnd + QStringLiteral("EOF");
            owner_.imgEXIF = dict_;
            return dict_;
        }
        if (reached == Reached::ScanEnd) {
            // Sixtieths of a second since the start.
            owner_.EXIFOverview = overview_ + QString::number(timer.elapsed() * 60 / 1000);
            owner_.imgEXIF = dict_;
            return dict_;
        }
        readApp1Header();
        switch (readDirectories()) {
        case Directories::TooManyEntries:
            owner_.EXIFOverview = QStringLiteral("error");
            return std::nullopt;
        case Directories::NoSubDirectory:
            // Many edited photos keep only the main directory (make, model,
            // a description): when it stands whole in a true Exif segment of
            // a JPEG what it holds is the photo's. Anything else read this
            // way is most likely not Exif at all, and gives nothing.
            if (!jpeg_ || !exifHeader_ || !ifd0Whole_)
                return std::nullopt;
            break;
        case Directories::Read:
            break;
        }
        afterExif_ = true;
        reached = laterScan();
    }
}

QString IPTCpicture::Walk::orientation()
{
    if (startWalk() == Reached::FileEnd) {
        owner_.imgEXIF = dict_;
        owner_.EXIFOverview = overview_ + QStringLiteral("no data");
        return {};
    }
    readApp1Header();
    const int count = src_.u16(intel_);
    if (count > kMaxEntries) {
        owner_.EXIFOverview = QStringLiteral("error");
        return {};
    }
    for (int i = 0; i < count && src_.remaining() >= 12; ++i) {
        const Entry e = decodeEntry();
        if (e.name.trimmed().compare(QLatin1String("Orientation"), Qt::CaseInsensitive) == 0)
            return e.display.trimmed();
        addEntry(e);
    }
    owner_.EXIFOverview = overview_;
    return {};
}

std::optional<MetaDictionary> IPTCpicture::Parse(const QString& path)
{
    imgEXIF.reset();
    if (path.isEmpty()) {
        EXIFOverview.clear();
        return std::nullopt;
    }
    QFile file;
    QString why;
    if (!fileread::open(file, path, &why, QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw std::runtime_error(why.toStdString());
    return Parse(file);
}

std::optional<MetaDictionary> IPTCpicture::Parse(QIODevice& device)
{
    imgEXIF.reset();
    return Walk(*this, device, Walk::Full).parse();
}

QString IPTCpicture::ProcessHeader_orienation(const QString& path)
{
    failure.clear();
    if (path.isEmpty()) {
        EXIFOverview.clear();
        return {};
    }
    QFile file;
    if (!fileread::open(file, path, &failure, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return ProcessHeader_orienation(file);
}

QString IPTCpicture::ProcessHeader_orienation(QIODevice& device)
{
    failure.clear();
    try {
        return Walk(*this, device, Walk::OrientationOnly).orientation();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    return {};
}
