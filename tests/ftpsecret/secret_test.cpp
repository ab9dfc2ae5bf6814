// The FTP password in the secret store: the album document holds it empty,
// the store (gnome-keyring on a session bus of the test program's own) holds
// it; without a secret service it is kept in memory until quit.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <optional>
#include <sys/types.h>

#include "app/app.h"
#include "framework/textfit.h"
#include "ftp/ftpsecret.h"
#include "ftp/windows/startuploadwin.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "support/groupedprocess.h"

namespace {

// A session bus and an unlocked keyring of the test program's own, started by
// the first test that needs them and kept until the program ends: GLib's bus
// client keeps the first bus it reaches for the life of the process and ends
// the process when that bus goes away. Their groups end once the program has.
struct Store {
    GroupedProcess bus, keyring;
    QString why; // empty when they run, otherwise why not
};

// `withLogin`: the keyring has its login collection, unlocked; without it the
// service answers but refuses every write, as on a desktop whose login
// keyring was never made.
QString startStore(Store& store, const QString& home, const QString& runtime, bool withLogin = true)
{
    for (const char* tool : {"dbus-daemon", "gnome-keyring-daemon"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 is missing (Debian packages dbus, gnome-keyring)").arg(QLatin1String(tool));
    QDir().mkpath(home + "/data");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    store.bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!store.bus.waitForStarted(10000) || !store.bus.waitForReadyRead(10000))
        return QStringLiteral("dbus-daemon did not start");
    const QByteArray address = store.bus.readLine().trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(address));
    env.insert("HOME", home);
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("XDG_DATA_HOME", home + "/data");
    store.keyring.setProcessEnvironment(env);
    if (withLogin)
        store.keyring.start(QStringLiteral("gnome-keyring-daemon"), {"--foreground", "--unlock", "--components=secrets"});
    else
        store.keyring.start(QStringLiteral("gnome-keyring-daemon"), {"--foreground", "--components=secrets"});
    if (!store.keyring.waitForStarted(10000))
        return QStringLiteral("gnome-keyring-daemon did not start");
    if (withLogin)
        store.keyring.write("keyring password");
    store.keyring.waitForBytesWritten(5000);
    store.keyring.closeWriteChannel();
    // Ready once it owns the Secret Service's name on the bus.
    bool ready = false;
    QString lastAnswer;
    for (int i = 0; i < 100 && !ready && store.keyring.state() == QProcess::Running; ++i) {
        QProcess ask;
        ask.setProcessEnvironment(env);
        ask.start(QStringLiteral("dbus-send"),
                  {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                   "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"});
        ask.waitForFinished(5000);
        ready = ask.readAllStandardOutput().contains("boolean true");
        lastAnswer = QString::fromLocal8Bit(ask.readAllStandardError());
        if (!ready)
            QThread::msleep(100);
    }
    if (!ready)
        return QStringLiteral("gnome-keyring-daemon did not come up: ") + lastAnswer
               + QString::fromLocal8Bit(store.keyring.readAllStandardError()) + QString::fromLatin1(address);
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    return {};
}

Store* startedStore = nullptr;

// Never destroyed: the bus must outlast the last turn of the event loop.
const Store& sharedStore()
{
    if (!startedStore) {
        startedStore = new Store;
        static QTemporaryDir place;
        startedStore->why = startStore(*startedStore, place.filePath(QStringLiteral("home")),
                                       place.filePath(QStringLiteral("run")));
    }
    return *startedStore;
}

using SecretTest = PellivoTest;

// Runs the event loop until `done` holds or `ms` have passed.
bool waitFor(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return done();
}

// The store's answer for `user` at `host`, waited for on the event loop.
ftpsecret::Answer readBack(const QString& host, const QString& user)
{
    QObject context;
    std::optional<ftpsecret::Answer> answer;
    ftpsecret::read(host, user, &context, [&](const ftpsecret::Answer& a) { answer = a; });
    waitFor([&] { return answer.has_value(); });
    return answer.value_or(ftpsecret::Answer{});
}

// The keyring stops answering (as a paused or hung one does) from its
// construction until resume() or the end of the test, whatever way it ends;
// the FTP window waits only a short while for it meanwhile.
struct PausedKeyring {
    pid_t keyring;
    explicit PausedKeyring(const Store& store) : keyring(pid_t(store.keyring.processId()))
    {
        EXPECT_EQ(::kill(keyring, SIGSTOP), 0);
        ftpsecret::readLimitMs = 300;
    }
    ~PausedKeyring()
    {
        resume();
        ftpsecret::readLimitMs = 5000;
    }
    void resume() const { ::kill(keyring, SIGCONT); }
};

// Stores `password` for "me" at ftp.example.invalid, read back once, and
// leaves no session copy, so the FTP window has to ask the keyring.
void storeForMe(const char* password)
{
    ftpsecret::store("ftp.example.invalid", "me", QString::fromUtf8(password));
    ftpsecret::forgetSessionCopies();
    EXPECT_EQ(readBack("ftp.example.invalid", "me").password, QString::fromUtf8(password));
    ftpsecret::forgetSessionCopies();
    vars.ftpHost = "ftp.example.invalid";
    vars.ftpUser = "me";
}

TEST_F(SecretTest, WithoutASecretServiceItIsKeptUntilQuit)
{
    if (startedStore)
        GTEST_SKIP() << "this program's own keyring answers already";
    // The test main's bus address leads nowhere.
    ftpsecret::store("h", "u", "pw");
    EXPECT_EQ(readBack("h", "u").password, "pw");
    ftpsecret::forgetSessionCopies(); // as after a quit
    const ftpsecret::Answer later = readBack("h", "u");
    EXPECT_EQ(later.password, "");
    EXPECT_FALSE(later.answered);

    // The FTP window says so, once.
    vars.ftpHost = "h";
    vars.ftpUser = "u";
    StartUploadWin& s = StartUploadWin::instance();
    ASSERT_TRUE(waitFor([&] { return !s.passwordPending(); }));
    EXPECT_TRUE(s.secretNote->isVisible());
    EXPECT_EQ(s.secretNote->text(), "No keyring answered, so the password is kept only until the program quits.");
    StartUploadWin::destroyInstance();
    StartUploadWin& again = StartUploadWin::instance();
    ASSERT_TRUE(waitFor([&] { return !again.passwordPending(); }));
    EXPECT_FALSE(again.secretNote->isVisible());
}

TEST_F(SecretTest, APausedKeyringHoldsNothingAndLosesNothing)
{
    const Store& store = sharedStore();
    if (!store.why.isEmpty())
        GTEST_SKIP() << store.why.toStdString();
    storeForMe("kept safe");
    const PausedKeyring paused(store);
    StartUploadWin& s = StartUploadWin::instance();
    EXPECT_TRUE(s.passwordPending()); // the window is there at once, not after the store
    ASSERT_TRUE(waitFor([&] { return !s.passwordPending(); }));
    EXPECT_EQ(s.pfldPassword->text(), "");
    EXPECT_TRUE(s.secretNote->isVisible());
    // Save with the field blank only because the store did not answer.
    s.saveButton->click();

    paused.resume();
    ftpsecret::readLimitMs = 5000;
    ftpsecret::forgetSessionCopies();
    EXPECT_EQ(readBack("ftp.example.invalid", "me").password, "kept safe");
}

// A keyring that answers only after the window stopped waiting (unlocked
// late): the password still reaches the field, and the note goes.
TEST_F(SecretTest, AKeyringThatAnswersAfterTheLimitStillFillsThePassword)
{
    const Store& store = sharedStore();
    if (!store.why.isEmpty())
        GTEST_SKIP() << store.why.toStdString();
    storeForMe("late but kept");
    const PausedKeyring paused(store);
    StartUploadWin& s = StartUploadWin::instance();
    ASSERT_TRUE(waitFor([&] { return !s.passwordPending(); }));
    EXPECT_EQ(s.pfldPassword->text(), "");
    EXPECT_TRUE(s.secretNote->isVisible());

    paused.resume();
    EXPECT_TRUE(waitFor([&] { return s.pfldPassword->text() == "late but kept"; }))
        << "the field holds \"" << s.pfldPassword->text().toStdString() << '"';
    EXPECT_FALSE(s.secretNote->isVisible());
}

TEST_F(SecretTest, SavedPasswordGoesToTheStoreNotTheAlbum)
{
    if (const QString why = sharedStore().why; !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    StartUploadWin& s = StartUploadWin::instance();
    s.pfldHost->setText("ftp.example.invalid");
    s.pfldUser->setText("me");
    s.pfldPassword->setText("top \"secret\" <pass>");
    s.saveButton->click();
    EXPECT_EQ(albumdoc::CreateSaveSettingXML().count("top \"secret\""), 0);
    EXPECT_FALSE(albumdoc::CreateSaveSettingXML().contains("<pass>"));

    // A later session: nothing in memory, the store gives it back.
    ftpsecret::forgetSessionCopies();
    vars.ftpPass.clear();
    EXPECT_EQ(readBack("ftp.example.invalid", "me").password, "top \"secret\" <pass>");
    ftpsecret::forgetSessionCopies();
    StartUploadWin::destroyInstance();
    StartUploadWin& later = StartUploadWin::instance();
    ASSERT_TRUE(waitFor([&] { return !later.passwordPending(); }));
    EXPECT_EQ(later.pfldPassword->text(), "top \"secret\" <pass>");
    EXPECT_FALSE(later.secretNote->isVisible());

    // A clear password from an older album moves into the store.
    StartUploadWin::destroyInstance();
    vars.ftpHost = "old.example.invalid";
    vars.ftpUser = "them";
    vars.ftpPass = "from an old album";
    StartUploadWin::instance();
    ftpsecret::forgetSessionCopies();
    EXPECT_EQ(readBack("old.example.invalid", "them").password, "from an old album");
}

// A keyring that answers but refuses the write (no login collection): the
// settings window says the password is kept only until the program quits,
// on the Save that was refused and on every later opening of the window.
// GLib keeps the first bus a process reaches, so this keyring runs for a
// copy of the test program of its own.
TEST_F(SecretTest, AKeyringThatRefusesTheWriteSaysSo)
{
    if (qEnvironmentVariableIsEmpty("PELLIVO_REFUSING_KEYRING")) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PELLIVO_REFUSING_KEYRING", "1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SecretTest.AKeyringThatRefusesTheWriteSaysSo")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        if (out.contains("[  SKIPPED ]"))
            GTEST_SKIP() << out.toStdString();
        return;
    }
    Store* store = new Store; // never destroyed, as the shared one
    static QTemporaryDir place;
    const QString why = startStore(*store, place.filePath(QStringLiteral("home")), place.filePath(QStringLiteral("run")),
                                   false);
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString note = QStringLiteral("The keyring did not store the password, so it is kept only until the program quits.");

    StartUploadWin& s = StartUploadWin::instance();
    ASSERT_TRUE(waitFor([&] { return !s.passwordPending(); }));
    s.pfldHost->setText("ftp.example.invalid");
    s.pfldUser->setText("me");
    s.pfldPassword->setText("not kept");
    s.saveButton->click(); // the window closes
    ASSERT_TRUE(waitFor([] { return !StartUploadWin::exists(); }));

    // Opened again at once, while the keyring still works on the write, and
    // once more after it refused: each time the note is there.
    for (int opening = 0; opening < 2; ++opening) {
        StartUploadWin& again = StartUploadWin::instance();
        ASSERT_TRUE(waitFor([&] { return !again.passwordPending(); }));
        EXPECT_EQ(again.pfldPassword->text(), "not kept");
        EXPECT_TRUE(waitFor([&] { return again.secretNote->isVisible(); }, 10000))
            << "opening " << opening << ": nothing says the password is not kept";
        EXPECT_EQ(again.secretNote->text().toStdString(), note.toStdString());
        const QStringList unfit = fw::textFitProblems(&again);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(QLatin1Char('\n')).toStdString();
        StartUploadWin::destroyInstance();
    }
}

} // namespace
