// metadump [-v] [-o] FILE...: prints the metadata dictionary of each file as
// "name = value" lines (or "(no fields)"), with -o the orientation text, and
// with -v the reader's overview text as well.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "metadata/iptcpicture.h"

namespace {
void print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool verbose = args.removeAll(QStringLiteral("-v")) > 0;
    const bool orientation = args.removeAll(QStringLiteral("-o")) > 0;
    if (args.isEmpty()) {
        std::fputs("usage: metadump [-v] [-o] FILE...\n", stderr);
        return 2;
    }
    int status = 0;
    for (const QString& path : args) {
        if (args.size() > 1)
            print(QStringLiteral("== ") + path);
        IPTCpicture reader;
        try {
            const std::optional<MetaDictionary> dict = reader.Parse(path);
            if (!dict)
                print(QStringLiteral("(no fields)"));
            else
                for (int i = 0; i < dict->count(); ++i)
                    print(dict->key(i) + QStringLiteral(" = ") + dict->valueAt(i));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "metadump: %s\n", e.what());
            status = 1;
        }
        if (verbose)
            print(QStringLiteral("-- overview\n") + reader.EXIFOverview);
        if (orientation) {
            IPTCpicture o;
            print(QStringLiteral("-- orientation: ") + o.ProcessHeader_orienation(path));
        }
    }
    return status;
}
