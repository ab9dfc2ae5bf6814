// What every fuzz target shares: the application object the readers expect,
// scripted dialogs, Qt's warnings kept out of the fuzzer's output, the album's
// globals at their start-up values, and scratch files for readers that take a
// path.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// Once, from LLVMFuzzerInitialize: a QGuiApplication on the offscreen
// platform, the picture readers' limits, scripted dialogs.
void start();

// The album's globals as the program has them after start-up, and an empty
// dialog script.
void resetAlbum();

// The folder of this process's scratch files (in memory where the system
// offers it: the album writer syncs every file it writes).
QString scratchFolder();
// Writes `bytes` to the scratch file `name` and returns its path.
QString writeScratch(const QString& name, const QByteArray& bytes);
// Reads a scratch file back.
QByteArray readScratch(const QString& name);

// Dialog answers for a read: `reopen` first (the file a version-2 album is
// chosen again as, when not empty), then the scratch folder, which holds the
// picture "photo.jpg", for the relocation of missing images, so a read goes
// past its image list.
void answerDialogs(const QString& reopen = {});

QByteArray bytesOf(const uint8_t* data, size_t size);

} // namespace fuzzsupport
