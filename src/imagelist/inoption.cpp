// The automatic description of an added image, made from its description
// order string: name, size, creation date, type, pixel size and custom text.
#include <QLocale>

#include "framework/guard.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "pages/entities.h"
#include "platform/picture.h"
#include "settings/appstate.h"
#include "settings/vars.h"

// The description is built by walking the option string one character at a time. The letters N, S,
// D, T and W, in either case, each add one line ending in appState.KCr, and any other character
// adds nothing.
QString Main::InOption(const FolderItem& file, int index)
{
    try {
        QString o = imagelist::at(albumModel.options, index);
        const QString cr = appState.KCr;
        const QString mark = QStringLiteral("*/*");
        QString r;
        while (!o.isEmpty()) {
            switch (o.at(0).toUpper().unicode()) {
            case 'N':
                // Descriptions are HTML; a file name is text.
                r += htmlEscape(imagelist::at(albumModel.contents, index)) + cr;
                break;
            case 'S':
                // The size is rounded up to whole kilobytes, so 1025 bytes gives "2k".
                r += QStringLiteral("Size: ") + QString::number((file.Length() + 1023) / 1024) + QStringLiteral("k") + cr;
                break;
            case 'D':
                r += QStringLiteral("Create on: ") +
                     QLocale::system().toString(file.CreationDate().date(), QLocale::ShortFormat) + cr;
                break;
            case 'T': {
                const QString type = imagelist::fileType(file);
                const int slash = type.indexOf(QLatin1Char('/'));
                // Only the part after the slash is shown, so "image/jpeg" gives "jpeg"; a type
                // without a slash is shown whole.
                r += QStringLiteral("Image Type: ") + (slash < 0 ? type : type.mid(slash + 1)) + cr;
                break;
            }
            case 'W': {
                const QSize size = picture::headerSize(file.path());
                if (!size.isValid())
                    throw fw::Failure("the file does not open as a picture");
                r += QString::number(size.width()) + QStringLiteral(" Pixels by ") +
                     QString::number(size.height()) + QStringLiteral(" Pixels") + cr;
                break;
            }
            default:
                break;
            }
            if (o.length() > 2 && o.startsWith(mark)) {
                const int close = o.indexOf(mark, 3);
                const QString between = close < 0 ? QString() : o.mid(3, close - 3);
                r += vars.FileCustom + cr;
                o.remove(0, 5 + between.length());
            }
            o.remove(0, 1);
        }
        return r;
    } catch (...) {
        // Any failure gives an empty description and one message counted under the build's limit.
        imagelist::limitedMessage(QStringLiteral("Error in InOptions"));
        return {};
    }
}
