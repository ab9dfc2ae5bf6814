#include "mainwindow/main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "framework/dialogs.h"
#include "framework/guard.h"
#include "framework/textfit.h"
#include "help/helpwin.h"
#include "help/openwindow.h"
#include "mainwindow/savebefore.h"
#include "mainwindow/toolbarep.h"
#include "platform/pictures.h"
#include "prefsdialog/mainprefswin.h"
#include "settings/albumdocument.h"
#include "settings/appstate.h"
#include "settings/vars.h"

Main::Main() : fw::Window(QStringLiteral(" Pellivo Web Albums"), 710, 592)
{
    // The toolbar sits above the content area; the controls use the content
    // area's coordinates. A menu bar goes in with attachMenuBar().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    MainToolbar = new ToolbarEP(this);
    MainToolbar->setMaximumWidth(2100);
    column->addWidget(MainToolbar);
    Content = new QWidget(this);
    Content->resize(710, 592);
    Content->setMinimumSize(710, 550);
    Content->setMaximumSize(2100, 2100);
    column->addWidget(Content, 1);

    OutField = new QLabel(Content);
    OutField->setTextFormat(Qt::PlainText);
    OutField->setText(albumModel.OutField);
    CanvasIn = new fw::Canvas(Content);
    CanvasOut = new fw::Canvas(Content);
    PCanvas = new fw::Canvas(Content);
    Leftcustomcanvas = new fw::Canvas(Content);
    Upcustomcanvas = new fw::Canvas(Content);
    Rightcustomcanvas = new fw::Canvas(Content);
    for (fw::Canvas* c : {CanvasIn, CanvasOut, PCanvas, Leftcustomcanvas, Upcustomcanvas, Rightcustomcanvas})
        c->setFocusPolicy(Qt::NoFocus);
    OrderBox = new fw::ListBox(6, Content);
    BuildThread = new fw::Thread(this);

    CreateControls();
    connectStepStrip();
    connect(MainToolbar, &QToolBar::actionTriggered, this,
            [this](QAction* item) { MainToolbar_Action(item->objectName()); });
    setAcceptDrops(true);
    resize(710, 592 + MainToolbar->sizeHint().height());
    column->activate();

    setAlbumView(this);
    builder::setView(this);
    // The unsaved-changes question in this window's form.
    albumdoc::unsavedChangesAsker() = [](const QString& question) { return DirtyWindow::instance().ask(question); };
    closeQuestionPut() = false;
    Event_Open();
}

void Main::attachMenuBar(QMenuBar* bar)
{
    QLayout* column = layout();
    if (!column || column->menuBar() == bar)
        return;
    column->setMenuBar(bar);
    resize(width(), height() + bar->sizeHint().height());
    column->activate();
}

Main::~Main()
{
    albumdoc::unsavedChangesAsker() = nullptr;
    if (albumView() == this)
        setAlbumView(nullptr);
    if (builder::view() == this)
        builder::setView(nullptr);
}

void Main::Event_Open()
{
    fw::guardMessage(QStringLiteral("error in main.open"), [this] {
        QApplication::setQuitOnLastWindowClosed(true);
        VersionText->setText(appState.CurrentVersionZRV);
        // A new album has no name yet; the title still names it.
        showAlbumName(vars.AlbumName.trimmed().isEmpty() ? QStringLiteral("untitled") : vars.AlbumName);
        // The intro animation reveals the step strip again.
        for (fw::Canvas* c : {stepAddImages, stepAddImagesArrow, stepOrganize, stepOrganizeArrow, stepHeaderFooter, stepHeaderFooterArrow,
                              stepCreate, stepCreateArrow})
            c->hide();
        vars.RowPop = 1;
        Vars::followTableBorder();
        // Any file or folder may be dropped ("anytype" and "special/folder"
        // are among the accepted types); the drop handler decides what is taken.
        setAcceptDrops(true);
        animTimer->setSingleShot(false);
        animTimer->start();
        // The rating prompt's entry point does nothing.
    });
}

bool Main::Event_CancelClose()
{
    // A named album with changes is offered for saving in the save-before-close
    // form; that answer is the only question of this close.
    const QString name = vars.AlbumName;
    if (!name.isEmpty() && name.compare(QStringLiteral("untitled"), Qt::CaseInsensitive) != 0
        && albumdoc::unsavedChanges()) {
        closeQuestionPut() = true;
        // Save chosen and nothing saved: the window, and the album, stay.
        return !SaveBeforeCloseWin::instance().ShowModal();
    }
    return false;
}

bool Main::Event_Close()
{
    // Asked only when something is unsaved and no question was put yet.
    if (closeQuestionPut())
        return true;
    const albumdoc::SaveAnswer answer = albumdoc::askToSaveChanges();
    closeQuestionPut() = answer != albumdoc::SaveAnswer::NotAsked;
    return answer != albumdoc::SaveAnswer::Stop;
}

void Main::NewAlbum()
{
    commitEditPanel();
    // A Save that saved nothing keeps the album it was asked about.
    if (!SaveBeforeNewWin::instance().ShowModal())
        return;
    albumdoc::startNewAlbum();
    showAlbumName(vars.AlbumName);
    OrderBox->DeleteAllRows();
    showEmptyAlbum();
}

void Main::closeEvent(QCloseEvent* event)
{
    commitEditPanel();
    closeQuestionPut() = false;
    if (Event_CancelClose() || !Event_Close()) {
        // The questions of a close that did not happen are asked again next time.
        closeQuestionPut() = false;
        event->ignore();
        return;
    }
    event->accept();
}

void Main::OutButton_Action()
{
    QString start;
    if (!albumModel.OutField.isEmpty()) {
        const FolderItem current = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
        if (!current.isNull() && current.Exists())
            start = current.path();
    }
    const QString chosen = fw::Dialogs::get().selectFolder(QStringLiteral("Select the output folder"), start);
    if (chosen.isEmpty())
        return;
    const QString path = Vars::GetFullPath(FolderItem(chosen));
    if (path != albumModel.OutField)
        albumChanged();
    albumModel.OutField = path;
    OutField->setText(path);
    CanvasOut->setBackdrop(res::check());
}

void Main::MainToolbar_Action(const QString& itemName)
{
    fw::guardMessage(QStringLiteral("Error in Toolbar1.action"), [&] {
        // A toolbar click takes no focus from the field being typed into.
        commitEditPanel();
        const QString name = itemName.toLower();
        if (name == QLatin1String("toolitemnew")) {
            NewAlbum();
        } else if (name == QLatin1String("toolitemsave")) {
            albumdoc::SaveAlbum();
        } else if (name == QLatin1String("toolitemload")) {
            albumdoc::PrefsLoadAllXML();
        } else if (name == QLatin1String("toolitemoptions")) {
            MainPrefsWin::showDialog();
        } else if (name == QLatin1String("toolitemhelp")) {
            help::showWindow<HelpWin>();
        }
    });
}

void Main::AdvancedEditButton_Action()
{
    EditPagePanel->setCurrentIndex(AdvancedEditButton->isChecked() ? 1 : 0);
}

void Main::showHint(const QString& hint)
{
    // The line grows for words longer than the hints it was made for; the
    // Shift hint it stands over steps aside while it speaks.
    fw::makeRoomFor(creatingthumbnailtext, {hint});
    creatingthumbnailtext->setText(hint);
    ShiftHintText->setVisible(hint.isEmpty());
    creatingthumbnailtext->repaint();
}

void Main::clearHint()
{
    creatingthumbnailtext->setText(note_);
    ShiftHintText->setVisible(note_.isEmpty());
    creatingthumbnailtext->repaint();
}

void Main::showNote(const QString& note)
{
    note_ = note;
    if (!note.isEmpty())
        fw::makeRoomFor(creatingthumbnailtext, {note});
    clearHint();
}

void Main::keyPressEvent(QKeyEvent* event)
{
    Event_KeyDown(event->key(), event->modifiers());
    // Return presses Create when no control took the key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        StartButton->click();
        return;
    }
    fw::Window::keyPressEvent(event);
}

void Main::dragEnterEvent(QDragEnterEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void Main::dropEvent(QDropEvent* event)
{
    QList<FolderItem> items;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            items << FolderItem(url.toLocalFile());
    event->acceptProposedAction();
    Event_DropObject(items);
}

bool Main::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter: {
        const QVariant hint = watched->property("hint");
        if (hint.isValid()) {
            const QVariant shiftHint = watched->property("shiftHint");
            const bool shift = QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
            showHint(shift && shiftHint.isValid() ? shiftHint.toString() : hint.toString());
        }
        break;
    }
    case QEvent::Leave:
        if (watched->property("hint").isValid())
            clearHint();
        break;
    case QEvent::FocusOut:
        if (watched == DescField)
            DescField_LostFocus();
        else if (watched == SDescField)
            SDescField_LostFocus();
        else if (watched == DescField1)
            DescField1_LostFocus();
        else if (watched == OrderBox)
            OrderBox_LostFocus();
        break;
    case QEvent::KeyPress:
        if (watched == DescField || watched == DescField1) {
            auto* key = static_cast<QKeyEvent*>(event);
            DescField_KeyDown(key->key(), key->modifiers());
        }
        break;
    case QEvent::Resize:
        if (watched == OrderBox) // the name column takes 30% of the width
            OrderBox->header()->resizeSection(0, OrderBox->viewport()->width() * 3 / 10);
        break;
    default:
        break;
    }
    return fw::Window::eventFilter(watched, event);
}
