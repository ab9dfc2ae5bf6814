// The operations of other parts of the program that the album build calls, in
// one place: the page writer's head, body and template steps, the per-image
// step, description markers, movie detection, the password gate and the slide
// show. Also the observer tests use to follow a build and press Cancel at a
// chosen moment.
#pragma once
#include <QImage>
#include <QString>
#include <functional>

#include "platform/folderitem.h"

namespace builder {

// Called at the build's named moments ("image" before each image's step with
// its album position, "page" after each index page is written with its page
// number, "frameset", "preview", "upload", "slideshow"). Empty in the program.
inline std::function<void(const QString& moment, int index)> observer;
void notify(const QString& moment, int index = -1);

// Gives the event loop a turn (rate-limited) from whichever thread builds.
void yield();

namespace stage {
void CreatePreprocessingText();
void CreateHead();
void htmlFormat();
void loadCustom();
void CreateBody();
void CreateBody2();
void updateOrderBox();
void pushOutButton();
void commitEditPanel();
void showSelection(int index);
QString CreateNewDesc(int index, const QString& text);
QString ReplaceUmlate(const QString& text);
QString FixName(const QString& name);
QString RemoveAllCharacter(const QString& name);
QString UrlEncode(const QString& text);
bool IsaMovie(const FolderItem& file);
QImage CreateIndMovie1stFrame(const FolderItem& movie);
void imgCreate(int index, QString& description, const QString& name, int page);
void CreateSlideShow();
QImage picture(const QString& name); // "SSiconPic", "arrow10up", "pellivocreated"
} // namespace stage

} // namespace builder
