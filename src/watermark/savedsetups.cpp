// Saved watermark setups: files "<name>.iklss" in the folder "watermark" of
// the support folder, listed by name for the watermark editor's menu.
#include <QDir>
#include <QFileInfo>

#include "framework/dialogs.h"
#include "settings/appstate.h"
#include "settings/watervars.h"

namespace {

FolderItem watermarkFolder()
{
    if (prefs::appStoreFolder.isNull())
        throw std::runtime_error("no support folder");
    return prefs::appStoreFolder.Child(QStringLiteral("watermark"));
}

// A missing item can be made when its folder can be written to.
bool writeable(const FolderItem& item)
{
    if (item.Exists())
        return QFileInfo(item.path()).isWritable();
    const QFileInfo parent(item.Parent().path());
    return parent.isDir() && parent.isWritable();
}

// The extension after the last ".", or the whole name without one.
bool isSetupName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.mid(dot + 1).compare(QLatin1String("iklss"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool WaterVarsModule::CheckForWatermarkFolder()
{
    try {
        const FolderItem folder = watermarkFolder();
        if (folder.isNull())
            throw std::runtime_error("no reference");
        if (folder.Exists())
            return true;
        if (writeable(folder)) {
            folder.CreateAsFolder();
            return true;
        }
        fw::Dialogs::get().message(QStringLiteral("unable to open watermark folder, make sure writeable,  aborting"));
        return false;
    } catch (...) {
        fw::Dialogs::get().message(QStringLiteral("Error in CheckForWatermarkFolder"));
        return false;
    }
}

// The setup name: the file name up to its first ".iklss", in any case.
static QString setupNameOf(const QString& fileName)
{
    const qsizetype cut = fileName.indexOf(QLatin1String(".iklss"), 0, Qt::CaseInsensitive);
    return cut < 0 ? fileName : fileName.left(cut);
}

void WaterVarsModule::SavedSetupsLoad()
{
    try {
        const FolderItem folder = watermarkFolder();
        if (!CheckForWatermarkFolder())
            return;
        WaterVars.SavedSetupList.clear();
        const QFileInfoList items = QDir(folder.path()).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& item : items) {
            const QString name = item.fileName();
            if (!item.isDir() && isSetupName(name))
                WaterVars.SavedSetupList.append(setupNameOf(name));
        }
    } catch (...) {
        fw::Dialogs::get().message(QStringLiteral("error in SavedSetupLoad"));
    }
}
