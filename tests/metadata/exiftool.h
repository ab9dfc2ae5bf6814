// Runs the exiftool program for tests: writes tags into files through an
// argument file (one process for many files, commands split by -execute) and
// reads tags back as JSON.
#pragma once
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

namespace exiftool {

inline QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("exiftool"));
}

// Each command is the list of arguments for one file, the file last.
inline bool write(const QList<QStringList>& commands)
{
    QTemporaryFile args;
    if (!args.open())
        return false;
    for (const QStringList& command : commands) {
        args.write("-q\n-m\n-overwrite_original\n");
        for (const QString& a : command)
            args.write(a.toUtf8() + '\n');
        args.write("-execute\n");
    }
    args.flush();
    QProcess p;
    p.start(program(), {QStringLiteral("-@"), args.fileName()});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Tags of every file, numbers as numbers, each under "Group:Name".
inline QJsonArray read(const QStringList& files)
{
    QProcess p;
    p.start(program(), QStringList{"-j", "-n", "-G1", "-a"} + files);
    if (!p.waitForFinished(120000))
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

} // namespace exiftool
