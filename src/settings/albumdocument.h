// Album documents and their settings: Save Album / Save Album As, Open Album,
// the read of one document and of the older formats, the factory defaults,
// the arrow sets. The model they fill is `albumModel` and `vars`.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include "settings/albummodel.h"

class FolderItem;

namespace albumdoc {

void CreateLoadSettingXMLonOpen();   // factory defaults, once at start-up
void CreateLoadSettingXMLDefault();  // fills empty text styles and title
// Every setting an album document holds (settings part, watermark and frame
// sections) back at the value a fresh start of the program gives it, through
// the dispatcher as if a document held those values.
void applyFactorySettings();
QString XMLCreateName(const QString& key, const QString& value);
// The parts of a document; `ok` turns false when a part could not be made
// (its message was shown) and the text is then empty.
QString CreateSaveProductXML(bool* ok = nullptr);  // image-list part of the document
QString CreateSaveSettingXML(bool* ok = nullptr);  // settings part + watermark section
// Writes the whole document to `file` at once (a failed write leaves the
// former file as it was); throws fw::Failure with the reason when it could not.
bool writeAlbumDocument(const FolderItem& file);
// What Save As did: wrote the album, was cancelled in its dialog, or failed
// (and said why).
enum class SaveAsResult { Written, Cancelled, Failed };
SaveAsResult PrefsSaveAllXML();      // Save Album As
// True when they wrote the album into its file; false when a dialog was
// cancelled or the write failed (and said why).
bool PrefsSaveAllXML1();             // Save Album
bool SaveAlbum();                    // Save Album or Save Album As, by the album's name
// The album as its document keeps it, less its own name and place: two equal
// digests mean there is nothing to save.
QByteArray albumDigest();
// The album as it stands is what its document holds (after a save, an Open,
// New): the unsaved mark is cleared and the digest taken.
void markSaved();
// True when the album has changes its document does not hold: the mark is
// set, or the album differs from the digest taken when it was last saved.
bool unsavedChanges();
// Forgets the digest: only the mark counts until the next markSaved.
void forgetSavedDigest();
// What the album is about to give way to, which the question names.
enum class Before { Quitting, Opening };
// What came of the question: not asked (nothing unsaved); answered, and the
// caller goes on (saved, or Don't Save); or the caller stops, leaving the
// album as it is: the question was closed without an answer (its close box,
// Escape), or Save was chosen and nothing saved (the save dialog cancelled,
// the write failed).
enum class SaveAnswer { NotAsked, GoOn, Stop };
// What the user did with the question: a button, or closed it unanswered.
enum class UnsavedChoice { Save, DontSave, Closed };
// The one unsaved-changes question (quit, closing the window, Open): asked
// only when there are unsaved changes; Save applies the Save Album rule.
SaveAnswer askToSaveChanges(Before before = Before::Quitting);
// The question's text, and who puts it: the window that shows the album
// fills this in with its own form; with none, the program's dialogs ask.
QString unsavedChangesQuestion(Before before = Before::Quitting);
std::function<UnsavedChoice(const QString& question)>& unsavedChangesAsker();
// New: the album keeps its settings and output folder and loses its images
// and its file; it is untitled, so its first Save asks where to write it.
// Nothing to save.
void startNewAlbum();
void PrefsLoadAllXML();              // Open Album
bool PrefsLoadAllXML1(const FolderItem& file); // reads one album document; true when it was opened
void CreateLoadSettingXML(const QString& key, const QString& value);
QString LoadPicListCheck(const QString& name, const QString& path);
// The picture of a file the album names for its `what` ("logo", "watermark",
// "frame"), read as the album opens: JPEG only with `jpegOnly`, null when it
// reads as none, after a message naming the file and why. A pipe, a device
// or a folder at that path is never opened.
QImage namedPicture(const FolderItem& file, const QString& what, bool jpegOnly = false);
// What namedPicture says of the file before it decodes it, from its kind and
// its header ("" when it declares a picture the readers take): the check the
// windows make as such a picture is chosen.
QString pictureRefusal(const FolderItem& file, const QString& what, bool jpegOnly = false);
void LoadArrows();
// The pictures of built-in arrow set 0 ("Default") to 10; none for other sets.
struct ArrowSet {
    QImage left, up, right;
};
ArrowSet arrowSet(int set);
// Older album formats and Restore Defaults.
// Version-2 album import; its open dialog starts at `startAt` (a folder, or
// a file it then has chosen) when given.
void LoadPrefsAs(const QString& startAt = {});
void createPrefs();                  // writes the default configuration file
void LoadPrefsasV1();                // version-1 layout import
void LoadPicListv1();                // version-1 image-list import

} // namespace albumdoc
