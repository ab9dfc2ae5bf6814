// Helpers for the FTP window tests: the album's account pointed at a test
// server, the browser's connection aimed at its port, and local trees.
#pragma once
#include <QString>
#include <QStringList>

class FtpServerProcess;
class QWidget;

// Fills the album's FTP settings for `server` and makes the browser window,
// its connection aimed at the server's port.
void pointAccountAt(const FtpServerProcess& server, bool passive = false, const QString& folder = {});
// Every file below `root`, as relative paths, sorted.
QStringList treeFiles(const QString& root);
// True when both trees hold the same files with the same bytes.
bool sameTree(const QString& a, const QString& b);
// Lines of a log that begin with `command` and a blank.
QStringList commandsIn(const QString& log, const QString& command);
// The geometry of each named child, "name x,y wxh".
QString placeOf(QWidget* window, const char* name);
