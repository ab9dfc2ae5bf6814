// A page template file: its decoding, the cut at the marker comments, and the
// album's load of it as the custom template.
#include "pages/template.h"
#include "settings/vars.h"
#include "support/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    const QString text = decodeTemplateText(bytes);
    const TemplatePieces p = splitTemplate(text);
    // The pieces are cut out of the text: together never longer than it.
    const qsizetype total = p.body1.size() + p.Body7.size() + p.body2.size() + p.body3.size() + p.body4.size()
        + p.body5.size() + p.body6.size();
    if (total > text.size()) {
        fprintf(stderr, "pieces hold %lld characters of a %lld-character text\n", (long long)total,
                (long long)text.size());
        abort();
    }

    fuzzsupport::resetAlbum();
    const QString file = fuzzsupport::writeScratch(QStringLiteral("template.html"), bytes);
    vars.BasicBox = false;
    vars.CustomPathField = Vars::GetFullPath(FolderItem(file));
    (void)templateRefusal();
    loadCustom();
    return 0;
}
