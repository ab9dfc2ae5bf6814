// The custom template wizard's check, its two saves and its preview build.
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

#include "builder/driver.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "pages/template.h"
#include "platform/filetypes.h"
#include "platform/filewriter.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/plainnames.h"
#include "settings/vars.h"
#include "wizards/customwiz.h"

namespace {

// The album's template: its seven pieces and the three settings that name
// where every build takes them from.
struct AlbumTemplate {
    QString body1, Body7, body2, body3, body4, body5, body6;
    QString CustomPathField;
    bool CustomBox = false, BasicBox = true;

    static AlbumTemplate current()
    {
        const AlbumModel& m = albumModel;
        return {m.body1, m.Body7, m.body2, m.body3, m.body4, m.body5, m.body6,
                vars.CustomPathField, vars.CustomBox, vars.BasicBox};
    }
    void apply() const
    {
        AlbumModel& m = albumModel;
        m.body1 = body1;
        m.Body7 = Body7;
        m.body2 = body2;
        m.body3 = body3;
        m.body4 = body4;
        m.body5 = body5;
        m.body6 = body6;
        vars.CustomPathField = CustomPathField;
        vars.CustomBox = CustomBox;
        vars.BasicBox = BasicBox;
    }
};

// Puts the album's template back however the preview ends.
class RestoreTemplate {
public:
    RestoreTemplate() : kept_(AlbumTemplate::current()) {}
    ~RestoreTemplate() { kept_.apply(); }
    RestoreTemplate(const RestoreTemplate&) = delete;
    RestoreTemplate& operator=(const RestoreTemplate&) = delete;

private:
    AlbumTemplate kept_;
};

void useWizardPieces(const CustomWiz& w, const QString& path)
{
    AlbumTemplate t{w.Body1, w.Body7, w.Body2, w.Body3, w.Body4, w.Body5, w.Body6, path, true, false};
    t.apply();
}

QString cr()
{
    return appState.KCr;
}

} // namespace

QString CustomWiz::pageText() const
{
    // The raw text keeps every character (a no-break space stays one);
    // only the paragraph ends become the page's line end again.
    QString text = PageField->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, lineEnd_);
    return text;
}

bool CustomWiz::saveTo(const QString& path)
{
    if (filewriter::write(path, pageText().toUtf8()))
        return true;
    fw::Dialogs::get().message(QStringLiteral("The template could not be saved."));
    return false;
}

void CustomWiz::CheckCustom(const QString& text)
{
    FailedtoValidateCustom = false;
    TemplatePieces t;
    try {
        t = splitTemplate(text);
    } catch (...) {
        fw::Dialogs::get().message(QStringLiteral("An Error occured in Load Custom"));
        return;
    }
    Body1 = t.body1;
    Body7 = t.Body7;
    Body2 = t.body2;
    Body3 = t.body3;
    Body4 = t.body4;
    Body5 = t.body5;
    Body6 = t.body6;
    if (templateRefused(t)) {
        fw::Dialogs::get().message(templateRefusalMessage());
        FailedtoValidateCustom = true;
    }
}

void CustomWiz::LoadCustom1()
{
    CheckCustom(pageText());
    if (FailedtoValidateCustom)
        return;
    const QString path = fw::Dialogs::get().saveFile(QString(), filename + QStringLiteral("_template.html"),
                                                     FileTypes::dialogFilter(QStringLiteral("text/html")));
    if (path.isEmpty() || !saveTo(path))
        return;
    close();
}

void CustomWiz::LoadCustom2()
{
    CheckCustom(pageText());
    if (FailedtoValidateCustom)
        return;
    const QString path = fw::Dialogs::get().saveFile(QString(), filename + QStringLiteral("_template.html"),
                                                     FileTypes::dialogFilter(QStringLiteral("text/html")));
    if (path.isEmpty() || !saveTo(path))
        return;
    useWizardPieces(*this, Vars::GetFullPath(FolderItem(path)));
    if (Main::exists())
        Main::instance().albumChanged();
    if (templateUsed)
        templateUsed();
    close();
}

void CustomWiz::setBusy(bool busy)
{
    for (QPushButton* b : {OpenButton, VCUButton, CancelButton, VCButton, PreviewButton})
        b->setEnabled(!busy);
}

void CustomWiz::loadcustom3()
{
    fw::Dialogs& ask = fw::Dialogs::get();
    Main& main = Main::instance();
    // The preview swaps the template pieces a running build reads.
    if (previewing_ || main.buildActive()) {
        ask.message(QStringLiteral("The album is being built. Preview the template when the build has finished."));
        return;
    }
    if (albumModel.OutField.isEmpty()) {
        ask.message(QStringLiteral("Select the Output folder") + cr()
                    + QStringLiteral("This folder will include the a copy of the graphics and the new html files."));
        main.OutButton_Action();
        return;
    }
    if (albumModel.contents.isEmpty()) {
        ask.message(QStringLiteral("Select the folder containing the graphic files") + cr()
                    + QStringLiteral("This can include .jpg, .gif, or others. See the Readme."));
        main.show();
        main.raise();
        main.IFButton_Action();
        return;
    }
    CheckCustom(pageText());
    if (FailedtoValidateCustom)
        return;

    // The preview file lives in a folder of its own, named by a colon path
    // the template reader resolves to the same file; the folder goes after.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/pellivo-preview-XXXXXX"));
    QString name = filename + QStringLiteral("_template(test).html");
    if (!plainnames::isPlainName(name))
        name = QStringLiteral("_template(test).html");
    const QString path = folder.path() + QLatin1Char('/') + name;
    if (!folder.isValid() || !saveTo(path))
        return;

    previewing_ = true;
    setBusy(true);
    {
        RestoreTemplate restore;
        useWizardPieces(*this, Vars::GetFullPath(FolderItem(path)));
        albumModel.FMaxWidth = 0;
        albumModel.FMaxHeight = 0;
        vars.cancelEverything = false;
        try {
            // A trial of the template, to be looked at here: it never
            // replaces the album on the server.
            builder::CreatePageRegular(builder::AfterBuild::ShowOnly);
        } catch (...) {
            // The build reports its own failures; the template goes back all the same.
        }
    }
    previewing_ = false;
    setBusy(false);
    if (closeWanted_) {
        close();
        return;
    }
    bringForward();
}
