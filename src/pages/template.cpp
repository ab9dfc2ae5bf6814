#include "pages/template.h"

#include <QFile>
#include <QStringDecoder>
#include <array>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "platform/fileread.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/builtintexts.h"
#include "settings/vars.h"

namespace {

constexpr std::array<const char*, 6> kMarkerWords{
    "PellivoTitle", "PellivoHead", "PellivoBody", "PellivoHeader", "PellivoTable", "PellivoFooter"};

const QString kOpen = QStringLiteral("<!--");
const QString kClose = QStringLiteral("-->");

// Cuts the first marker `word` out of `rest`: returns the text before its
// comment and leaves in `rest` the text after it, and counts it in `found`.
// Without the word, returns "" and leaves `rest` alone.
QString cutAtMarker(QString& rest, const QString& word, int& found)
{
    const qsizetype p = rest.indexOf(word, 0, Qt::CaseInsensitive);
    if (p < 0)
        return {};
    ++found;
    const qsizetype wordEnd = p + word.size();

    // The word belongs to the comment opened by the last "<!--" before it,
    // unless that comment was closed again before the word; such a comment
    // goes whole, through the first "-->" after the word. A word outside
    // any comment goes alone.
    qsizetype start = p, end = wordEnd;
    if (p >= kOpen.size()) {
        const qsizetype c = rest.lastIndexOf(kOpen, p - kOpen.size());
        const qsizetype closed = c >= 0 ? rest.indexOf(kClose, c + kOpen.size()) : -1;
        if (c >= 0 && (closed < 0 || closed >= p)) {
            start = c;
            const qsizetype d = rest.indexOf(kClose, wordEnd);
            if (d >= 0)
                end = d + kClose.size();
        }
    }
    const QString piece = rest.left(start);
    rest = rest.mid(end);
    return piece;
}

} // namespace

bool templateRefused(const TemplatePieces& pieces)
{
    return pieces.markers < int(kMarkerWords.size()) || (pieces.body1.isEmpty() && pieces.body2.isEmpty());
}

QString templateRefusalMessage()
{
    return QStringList{
        QStringLiteral("Make sure that the following comments are in your custom template"),
        QStringLiteral("PellivoTitle"),
        QStringLiteral("PellivoHead"),
        QStringLiteral("PellivoBody"),
        QStringLiteral("PellivoHeader"),
        QStringLiteral("PellivoTable"),
        QStringLiteral("PellivoFooter"),
        QStringLiteral("See the Readme for more information."),
        QStringLiteral("Insert the above tags and choose try again."),
    }.join(appState.KCr);
}

namespace {

// A template that names something other than a file: the message says what.
struct NoFile {
    QString why;
};

// The template's text; throws when an existing file cannot be read.
QString templateText()
{
    if (vars.BasicBox)
        return builtin::Template();
    const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(vars.CustomPathField);
    if (file.isNull() || !file.Exists())
        return {};
    if (const QString why = fileread::refusal(file.path()); !why.isEmpty())
        throw NoFile{why};
    QFile in;
    if (!fileread::open(in, file.path()))
        throw fw::Failure("template file cannot be opened");
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw fw::Failure("template file cannot be read");
    return decodeTemplateText(bytes);
}

} // namespace

TemplatePieces splitTemplate(const QString& text)
{
    QString rest = text;
    TemplatePieces t;
    QString* pieces[6] = {&t.body1, &t.Body7, &t.body2, &t.body3, &t.body4, &t.body5};
    for (int i = 0; i < 6; ++i)
        *pieces[i] = cutAtMarker(rest, QLatin1String(kMarkerWords[i]), t.markers);
    t.body6 = rest;
    return t;
}

QString decodeTemplateText(const QByteArray& bytes)
{
    if (auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decode(*encoding, QStringDecoder::Flag::Stateless);
        return decode(bytes); // drops the byte-order mark
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Not UTF-8: an 8-bit page, read as Windows-1252 (Latin-1 with the
    // typographic signs editors put in 0x80..0x9F) where Qt knows it.
    QStringDecoder windows("windows-1252", QStringDecoder::Flag::Stateless);
    if (windows.isValid())
        return windows(bytes);
    return QString::fromLatin1(bytes);
}

QString templateRefusal()
{
    try {
        if (templateRefused(splitTemplate(templateText())))
            return templateRefusalMessage();
        return {};
    } catch (const NoFile& refused) {
        return QStringLiteral("The custom template was not read: ") + refused.why + QLatin1Char('.');
    } catch (...) {
        return templateRefusalMessage();
    }
}

void loadCustom()
{
    try {
        const TemplatePieces t = splitTemplate(templateText());
        AlbumModel& m = albumModel;
        m.body1 = t.body1;
        m.Body7 = t.Body7;
        m.body2 = t.body2;
        m.body3 = t.body3;
        m.body4 = t.body4;
        m.body5 = t.body5;
        m.body6 = t.body6;
        if (templateRefused(t)) {
            fw::Dialogs::get().message(templateRefusalMessage());
            vars.CustomPathField.clear();
            vars.BasicBox = true;
            // The built-in template has no body tag of its own: pages must
            // get theirs from the body-tag step again.
            vars.CustomBox = false;
        }
    } catch (...) {
        fw::Dialogs::get().message(QStringLiteral("An Error occured in Load Custom"));
    }
}
