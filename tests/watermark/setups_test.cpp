// Saved watermark setups: the folder made when missing, setup files listed by name.
#include <QDir>
#include <QFile>

#include "app/app.h"
#include "framework/dialogs.h"
#include "settings/watervars.h"
#include "support/fixture.h"

namespace {

class SavedSetups : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        fw::Dialogs::get().setScripted(true);
        // Each test gets its own empty support folder as the app store folder. The watermark
        // subfolder inside it is left for SavedSetupsLoad to make.
        support = tempPath("support");
        QDir().mkpath(support);
        prefs::appStoreFolder = FolderItem(support);
    }
    void TearDown() override
    {
        // Resetting to an empty FolderItem keeps the temporary folder out of later tests.
        prefs::appStoreFolder = FolderItem();
        PellivoTest::TearDown();
    }
    // Creates an empty file; a failed open ends only this helper, through ASSERT_TRUE.
    void touch(const QString& name)
    {
        QFile f(support + "/watermark/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString support;
};

} // namespace

TEST_F(SavedSetups, FolderMadeAndNamesListed)
{
    WaterVarsModule::SavedSetupsLoad();
    EXPECT_TRUE(QFileInfo(support + "/watermark").isDir());
    EXPECT_TRUE(WaterVars.SavedSetupList.isEmpty());
    for (const char* name : {"Logo.iklss", "Logo.IKLSS", "a.iklss.iklss", "x.iklss.bak", "iklss", ".iklss", "notes.txt"})
        touch(name);
    QDir().mkpath(support + "/watermark/y.iklss");
    WaterVarsModule::SavedSetupsLoad();
    // Both spellings of Logo appear. The directory and the files not ending in the suffix
    // (notes.txt, x.iklss.bak) give no entry, and the hidden .iklss gives the empty name.
    const QStringList want{"", "Logo", "Logo", "a", "iklss"};
    EXPECT_EQ(WaterVars.SavedSetupList, want);
    WaterVarsModule::SavedSetupsLoad();
    EXPECT_EQ(WaterVars.SavedSetupList, want); // once each, same order
    // QDir::Hidden is needed so the dot file is removed too.
    for (const QString& f : QDir(support + "/watermark").entryList(QDir::Files | QDir::Hidden))
        QFile::remove(support + "/watermark/" + f);
    WaterVarsModule::SavedSetupsLoad();
    EXPECT_TRUE(WaterVars.SavedSetupList.isEmpty());
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(SavedSetups, UnwritableOrMissingSupportFolder)
{
    // The preset list shows that a failed load leaves SavedSetupList untouched.
    WaterVars.SavedSetupList = QStringList{"kept"};
    prefs::appStoreFolder = FolderItem(support + "/not there");
    EXPECT_FALSE(WaterVarsModule::CheckForWatermarkFolder());
    WaterVarsModule::SavedSetupsLoad();
    EXPECT_EQ(WaterVars.SavedSetupList, QStringList{"kept"});
    prefs::appStoreFolder = FolderItem();
    EXPECT_FALSE(WaterVarsModule::CheckForWatermarkFolder());
    // The missing folder gives the not-writeable message on each of its two attempts; the empty
    // FolderItem gives the error message instead.
    const QString notWriteable = "unable to open watermark folder, make sure writeable,  aborting";
    EXPECT_EQ(fw::Dialogs::get().messages(),
              (QStringList{notWriteable, notWriteable, "Error in CheckForWatermarkFolder"}));
}
