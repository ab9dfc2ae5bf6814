// Movie options: page 11's radio buttons, the movie preferences window's
// hide/close cycle, and the movie preview opened from the info panel on real
// movies made by ffmpeg.
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QToolButton>

#include "framework/dialogs.h"
#include "framework/movieview.h"
#include "framework/screenshot.h"
#include "mainwindow/main.h"
#include "platform/movie.h"
#include "prefsdialog/movpref.h"
#include "prefsdialog/movpreview.h"
#include "prefsdialog/pages/moviespage.h"
#include "prefsfixture.h"
#include "settings/appstate.h"
#include "settings/vars.h"

using MovieOptions = PrefsTest;

namespace {

// Creates a 2-second ffmpeg test pattern at 320x240 and 10 frames per second, which gives 20
// frames. Extra arguments go before the output path. The result is true only when the process
// finishes within 60 s with a normal exit and code 0; a process that fails to start also yields
// false.
bool makeMovie(const QString& path, const QStringList& extra = {})
{
    QStringList args{"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=10:duration=2",
                     "-pix_fmt", "yuv420p"};
    args << extra << path;
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Puts one item into the album and selects it, as the list would.
void selectItem(const QString& path)
{
    // The album gets exactly one row, with each parallel list of length one, and lb 0 selects it.
    // The listed name is always "clip.mov", while the stored path is the file given.
    Main& m = Main::instance();
    albumModel.contents = {QStringLiteral("clip.mov")};
    albumModel.desc = albumModel.sdesc = albumModel.options = {QString()};
    albumModel.paths = {Vars::GetFullPath(FolderItem(path))};
    vars.rotation = {QStringLiteral("0")};
    albumModel.lb = 0;
}

} // namespace

TEST_F(MovieOptions, PageElevenLoadsAndCommitsByTheSameRule)
{
    // Each case is the stored value, the radio index the page loads, and the value saved back.
    // Stored values 5 and -1 load as 0, and so save as 0.
    struct Case {
        int stored, selected, saved;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        vars.QTMovieType = c.stored;
        MainPrefsWin& w = MainPrefsWin::showDialog();
        EXPECT_EQ(w.page<prefs::MoviesPage>(11).choice.value(), c.selected) << c.stored;
        saveAndWait(w);
        settle();
        EXPECT_EQ(vars.QTMovieType, c.saved) << c.stored;
    }
}

TEST_F(MovieOptions, MovPrefSaveHidesCancelClosesEscapeDoesNothing)
{
    // Value 2 loads BasicEmbedRadio; the rest of the test pairs 1 with MediaPlayerRadio and 0 with
    // QuickTimeRadio.
    vars.QTMovieType = 2;
    MovPref& w = MovPref::showWindow();
    EXPECT_EQ(w.windowTitle(), "Movie Preferences");
    // At least the designed size: a caption at the edge takes the window with it.
    EXPECT_GE(w.width(), 365);
    EXPECT_EQ(w.height(), 272);
    EXPECT_TRUE(w.choice.BasicEmbedRadio->isChecked());
    // Each caption whole, as far from the right edge as the buttons are from the left.
    for (const QRadioButton* b : {w.choice.QuickTimeRadio, w.choice.MediaPlayerRadio, w.choice.BasicEmbedRadio})
        EXPECT_LE(b->x() + b->sizeHint().width(), w.width() - 15) << b->text().toStdString();
    // geometry().right() is x + width - 1, so the left side is the gap to the right of Save. For
    // example, width 365 and a right edge of 349 give 15, so Cancel must sit at x 15.
    EXPECT_EQ(w.width() - w.SaveButton->geometry().right() - 1, w.CancelButton->x());
    fw::saveScreenshot(&w, screenshotPath("movpref.png"));
    w.choice.MediaPlayerRadio->click();
    albumModel.ModifiedMBS = false;
    // Save writes 1, marks the album modified, and only hides the window; it is not destroyed.
    w.SaveButton->click();
    EXPECT_EQ(vars.QTMovieType, 1);
    EXPECT_TRUE(albumModel.ModifiedMBS);
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(MovPref::exists());
    // Hidden, it keeps its own choice though the setting changes elsewhere.
    vars.QTMovieType = 0;
    // Showing again returns the same hidden window, still holding its own choice rather than the
    // new value 0.
    EXPECT_EQ(&MovPref::showWindow(), &w);
    EXPECT_TRUE(w.choice.MediaPlayerRadio->isChecked());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape leaves the window in existence.
    QCoreApplication::sendEvent(&w, &escape);
    EXPECT_TRUE(MovPref::exists());
    // Cancel discards it: the next showing reflects the setting.
    w.choice.BasicEmbedRadio->click();
    // Cancel destroys the window, so the next showWindow builds a fresh one from QTMovieType 0,
    // which is QuickTime.
    w.CancelButton->click();
    settle();
    EXPECT_FALSE(MovPref::exists());
    EXPECT_EQ(vars.QTMovieType, 0);
    EXPECT_TRUE(MovPref::showWindow().choice.QuickTimeRadio->isChecked());
}

TEST_F(MovieOptions, MovPrefSaveAlsoSetsTheOpenDialogsChoice)
{
    MainPrefsWin& dialog = MainPrefsWin::showDialog();
    MovPref& w = MovPref::showWindow();
    // Saving the window also updates the open dialog's page 11 choice; otherwise the dialog's Save
    // would overwrite the 2.
    w.choice.BasicEmbedRadio->click();
    w.SaveButton->click();
    // The dialog's later Save keeps the window's choice.
    saveAndWait(dialog);
    EXPECT_EQ(vars.QTMovieType, 2);
}

TEST_F(MovieOptions, PreviewOfA320x240MovieAndItsControls)
{
    // The test is skipped instead of failed when ffmpeg cannot be found on the PATH.
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
    const QString path = tempPath("clip.mov");
    ASSERT_TRUE(makeMovie(path));
    selectItem(path);
    Main::instance().PreviewMovieButton_Action();
    ASSERT_TRUE(MovPreview::exists());
    MovPreview& w = MovPreview::instance();
    // 370x340 is the 320x240 frame plus 50 in width and 100 in height. The rotated test below gets
    // 290x420 for a 240x320 frame by the same rule.
    EXPECT_EQ(w.size(), QSize(370, 340));
    EXPECT_EQ(w.HeightText->text(), "240");
    EXPECT_EQ(w.WidthText->text(), "320");
    // 340 - 30 + 19 = 329, the Close button's bottom edge.
    EXPECT_EQ(w.CloseButton->geometry().bottom(), 340 - 30 + 19);
    fw::MovieView& player = *w.PreviewPlayer;
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.currentFrame().size(), QSize(320, 240));
    EXPECT_EQ(player.position(), 0);
    // At 10 frames per second, one step moves the position by 0.1 s.
    player.step();
    EXPECT_NEAR(player.position(), 0.1, 0.01);
    player.setPosition(1.5);
    EXPECT_NEAR(player.position(), 1.5, 0.01);
    // The slider counts milliseconds, so 1.5 s reads 1500.
    EXPECT_EQ(player.PositionSlider->value(), 1500);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    player.pause();
    // The speaker: a mute switch and the volume, at the bar's right end, kept as set.
    ASSERT_NE(player.SpeakerButton, nullptr);
    ASSERT_NE(player.VolumeSlider, nullptr);
    EXPECT_TRUE(player.SpeakerButton->isVisible());
    EXPECT_TRUE(player.VolumeSlider->isVisible());
    EXPECT_LT(player.PositionSlider->geometry().right(), player.SpeakerButton->geometry().left());
    EXPECT_LT(player.SpeakerButton->geometry().right(), player.VolumeSlider->geometry().left());
    EXPECT_LE(player.VolumeSlider->geometry().right(), player.width() - 1);
    EXPECT_GE(player.SpeakerButton->geometry().top(), player.height() - fw::MovieView::kBarHeight);
    EXPECT_EQ(player.volume(), 100);
    EXPECT_FALSE(player.muted());
    player.VolumeSlider->setValue(40);
    EXPECT_EQ(player.volume(), 40);
    player.SpeakerButton->click();
    EXPECT_TRUE(player.muted());
    EXPECT_EQ(player.volume(), 40); // muting keeps the volume for when the sound comes back
    player.SpeakerButton->click();
    EXPECT_FALSE(player.muted());
    // Volume is limited to 100, so 250 reads back as 100.
    player.setVolume(250);
    EXPECT_EQ(player.volume(), 100);
    fw::saveScreenshot(&w, screenshotPath("movpreview.png"));
    // Movie Options shows the preferences window; Close leaves it open.
    w.MovieOptionsButton->click();
    ASSERT_TRUE(MovPref::exists());
    // Closing the preview destroys it but leaves the preferences window it opened visible, and no
    // message is shown.
    w.CloseButton->click();
    settle();
    EXPECT_FALSE(MovPreview::exists());
    EXPECT_TRUE(MovPref::instance().isVisible());
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(MovieOptions, RotatedMovieTakesItsDisplaySize)
{
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
    const QString plain = tempPath("plain.mp4"), path = tempPath("turned.mov");
    ASSERT_TRUE(makeMovie(plain));
    // A movie that asks to be shown turned a quarter.
    QProcess p;
    // Copies the streams unchanged and adds rotate=90 metadata, so the stored frames stay 320x240
    // while the display size becomes 240x320.
    p.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-i", plain, "-c", "copy", "-metadata:s:v:0",
                                       "rotate=90", path});
    ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
    ASSERT_EQ(movie::displaySize(path), QSize(240, 320));
    selectItem(path);
    Main::instance().PreviewMovieButton_Action();
    MovPreview& w = MovPreview::instance();
    EXPECT_EQ(w.size(), QSize(290, 420));
    EXPECT_EQ(w.HeightText->text(), "320");
    EXPECT_EQ(w.PreviewPlayer->currentFrame().size(), QSize(240, 320));
}

TEST_F(MovieOptions, ANonMovieAndJpegOnlyModeSayErrorOpeningMovie)
{
    QFile f(tempPath("fake.mov"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A text file with a .mov name, which must not open as a movie.
    f.write("#EXTM3U\nfile:///etc/passwd\n");
    f.close();
    selectItem(tempPath("fake.mov"));
    Main::instance().PreviewMovieButton_Action();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Error opening movie"});
    EXPECT_FALSE(MovPreview::exists());
    // A missing file: nothing at all.
    selectItem(tempPath("gone.mov"));
    Main::instance().PreviewMovieButton_Action();
    // The message count stays at 1, so a missing file adds no message and opens no preview.
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 1);
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
        return;
    ASSERT_TRUE(makeMovie(tempPath("clip.mov")));
    selectItem(tempPath("clip.mov"));
    // With quick at 0, even a valid movie is refused with a second message and no preview.
    appState.quick = 0;
    Main::instance().PreviewMovieButton_Action();
    EXPECT_EQ(fw::Dialogs::get().messages().size(), 2);
    EXPECT_FALSE(MovPreview::exists());
}
