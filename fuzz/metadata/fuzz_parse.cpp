// The metadata reader and the orientation reader on any file's bytes.
#include <QBuffer>
#include <QByteArray>

#include "metadata/iptcpicture.h"
#include "support/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    IPTCpicture reader;
    try {
        const std::optional<MetaDictionary> dict = reader.Parse(buffer);
        if (dict)
            for (int i = 0; i < dict->count(); ++i)
                (void)dict->hasKey(dict->key(i));
    } catch (const std::exception&) {
        // A read failure of the device is an error the caller reports.
    }
    IPTCpicture orientation;
    (void)orientation.ProcessHeader_orienation(buffer);
    return 0;
}
