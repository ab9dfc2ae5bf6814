// The control connection's reply handling on anything a server may send: the
// reply lines cut as they arrive, multi-line replies, the status machine in
// whatever step it stands, and the data port named in a reply to PASV.
// The first two bytes choose the step and the modes; the rest is what the
// server sends.
#include "ftp/wizsocketftpcontrol.h"
#include "ftp/wizsocketutils.h"
#include "support/fuzzsupport.h"

namespace {

// Every step that awaits a reply.
const int kSteps[] = {2,    2101, 2102, 2103, 2104, 2105, 2106, 2107, 2108, 2109, 2110,
                      2111, 2112, 2113, 2114, 2115, 2116, 2117, 2188, 2308, 2309, 99};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    fuzzsupport::resetAlbum();
    const uint8_t step = data[0], modes = data[1];
    WizSocketUtils.FTPBrowseMode = modes & 1;
    WizSocketUtils.FTPUploadMode = modes & 2;
    WizSocketUtils.FTPUploadFolderProcess = modes & 4;
    WizSocketFTPControl control;
    control.usePassiveMode = modes & 8;
    control.currentAction = (modes >> 4) & 3;
    control.Status = kSteps[step % std::size(kSteps)];

    // Cut into lines as the socket's reader does.
    QByteArray buffer = fuzzsupport::bytesOf(data + 2, size - 2);
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n");
        if (end < 0 || end > WizSocketFTPControl::kMaxReplyLine)
            break;
        const QString line = QString::fromUtf8(buffer.constData(), end);
        buffer.remove(0, end + 2);
        control.ProcessData(line);
        // An ended connection: the next line meets the session anew in
        // another step.
        if (control.Status <= 0)
            control.Status = kSteps[size_t(line.size()) % std::size(kSteps)];
        control.ParsePassivePort(line.mid(4));
    }
    return 0;
}
