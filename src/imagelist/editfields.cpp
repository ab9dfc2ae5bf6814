// The edit panel's fields: storing what the user typed into the selected
// image, the copy buttons, the name change and the description link.
#include <QLineEdit>
#include <QTextEdit>

#include "framework/guard.h"
#include "imagelist/edittextwin.h"
#include "imagelist/imagelist.h"
#include "imagelist/toallwindow.h"
#include "mainwindow/main.h"
#include "prefsdialog/mainprefswin.h"
#include "settings/vars.h"

namespace {
// The position the edit panel stores into, or -1 when there is none.
int editedPosition(const Main& m)
{
    if (albumModel.contents.isEmpty() || m.OrderBox->ListIndex() < 0)
        return -1;
    return albumModel.lb >= 0 && albumModel.lb < albumModel.contents.size() ? albumModel.lb : -1;
}
// Stores an edited text of the album; a real change marks the album.
void setText(Main& m, QString& target, const QString& text)
{
    if (target == text)
        return;
    target = text;
    m.albumChanged();
}

// A field whose text is in the album again holds no typed edit any more.
void stored(QTextEdit* area)
{
    area->document()->setModified(false);
}
void stored(QLineEdit* field)
{
    field->setModified(false);
}

// The text editor on `text`: the edited text, or `text` itself when the
// editor was left with "Close".
QString throughEditor(const QString& text)
{
    vars.tmpEditText = text;
    EditTextWin::instance().ShowModal();
    return vars.tmpEditText;
}

} // namespace

void Main::DescField_LostFocus()
{
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, albumModel.desc[p], imagelist::areaText(DescField));
    OrderBox->setCell(p, 1, albumModel.desc[p]);
    stored(DescField);
}

void Main::SDescField_LostFocus()
{
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, albumModel.sdesc[p], SDescField->text());
    OrderBox->setCell(p, 5, albumModel.sdesc[p]);
    stored(SDescField);
}

void Main::DescField1_LostFocus()
{
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    const QString text = imagelist::areaText(DescField1);
    imagelist::setAreaText(DescField, text);
    SDescField->setText(text);
    // The short description takes the text at the panel's next commit,
    // whichever command makes it.
    SDescField->setModified(true);
    setText(*this, albumModel.desc[p], text);
    OrderBox->setCell(p, 1, text);
    stored(DescField1);
}

void Main::commitEditPanel()
{
    // The panel shows image lb whether or not its row is highlighted at this
    // moment (a press on another row clears it before it selects the new one).
    // Only what was typed since the panel was loaded is stored: a field the
    // user left alone must not write back over what a command changed since.
    const int p = albumModel.lb >= 0 && albumModel.lb < albumModel.contents.size() ? albumModel.lb : -1;
    if (p >= 0) {
        if (DescField1->document()->isModified()) {
            const QString text = imagelist::areaText(DescField1);
            imagelist::setAreaText(DescField, text);
            SDescField->setText(text);
            SDescField->setModified(true); // the one description is the short one too
            setText(*this, albumModel.desc[p], text);
            OrderBox->setCell(p, 1, text);
        }
        if (DescField->document()->isModified()) {
            setText(*this, albumModel.desc[p], imagelist::areaText(DescField));
            OrderBox->setCell(p, 1, albumModel.desc[p]);
        }
        if (SDescField->isModified()) {
            setText(*this, albumModel.sdesc[p], SDescField->text());
            OrderBox->setCell(p, 5, albumModel.sdesc[p]);
        }
        // A name typed and not yet applied with "Change"; an emptied field
        // is an edit still under way, and no image goes without a name.
        for (QLineEdit* field : {NewNameField, NewNameField1}) {
            if (!field->isModified() || field->text().isEmpty())
                continue;
            setText(*this, albumModel.contents[p], field->text());
            OrderBox->setCell(p, 0, albumModel.contents[p]);
            NewNameField->setText(albumModel.contents[p]);
            NewNameField1->setText(albumModel.contents[p]);
        }
    }
    stored(DescField);
    stored(DescField1);
    stored(SDescField);
    stored(NewNameField);
    stored(NewNameField1);
}

void Main::typedIntoPanel()
{
    // Typing into the panel changes the album now, not when the field is left.
    if (albumModel.lb >= 0 && albumModel.lb < albumModel.contents.size())
        albumChanged();
}

void Main::ShortToLongButton_Action()
{
    imagelist::setAreaText(DescField, SDescField->text());
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, albumModel.desc[p], imagelist::areaText(DescField));
    OrderBox->setCell(p, 1, albumModel.desc[p]);
}

void Main::LongToShortButton_Action()
{
    SDescField->setText(imagelist::areaText(DescField));
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, albumModel.sdesc[p], SDescField->text());
    OrderBox->setCell(p, 5, albumModel.sdesc[p]);
}

void Main::ExpandDescButton2_Action()
{
    if (editedPosition(*this) < 0)
        return;
    imagelist::setAreaText(DescField, throughEditor(imagelist::areaText(DescField)));
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, albumModel.desc[p], imagelist::areaText(DescField));
    OrderBox->setCell(p, 1, albumModel.desc[p]);
}

void Main::ExpandSDescButton_Action()
{
    if (editedPosition(*this) < 0)
        return;
    SDescField->setText(throughEditor(SDescField->text()));
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, albumModel.desc[p], imagelist::areaText(DescField));
    OrderBox->setCell(p, 1, albumModel.desc[p]);
    setText(*this, albumModel.sdesc[p], SDescField->text());
    OrderBox->setCell(p, 5, albumModel.sdesc[p]);
}

void Main::ExpandSDescButton1_Action()
{
    if (editedPosition(*this) < 0)
        return;
    const QString text = throughEditor(imagelist::areaText(DescField1));
    imagelist::setAreaText(DescField1, text);
    // The advanced fields are what the next commit and "To All" read: they
    // take the edited text too, or the earlier one would come back.
    imagelist::setAreaText(DescField, text);
    SDescField->setText(text);
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, albumModel.desc[p], text);
    OrderBox->setCell(p, 1, albumModel.desc[p]);
    setText(*this, albumModel.sdesc[p], text);
    OrderBox->setCell(p, 5, albumModel.sdesc[p]);
}

void Main::ToAllButton_Action()
{
    fw::guardMessage(QStringLiteral("The apply-to-all window could not be opened."), [] { ToAllWindow::Show(); });
}

void Main::NewNameButton_Action(QLineEdit* field)
{
    fw::guardMessage(QStringLiteral("Error on newName"), [this, field] {
        if (albumModel.contents.isEmpty())
            return;
        // With no image selected there is no image to rename.
        if (albumModel.lb < 0 || OrderBox->ListIndex() < 0)
            throw fw::Failure("no image is selected");
        const int p = albumModel.lb > albumModel.contents.size() - 1 ? 0 : albumModel.lb;
        setText(*this, albumModel.contents[p], field->text());
        update();
        OrderBox->setListIndex(albumModel.lb);
        GetInfo();
        clearHint();
    });
}

bool Main::DescCanvas_MouseDown()
{
    MainPrefsWin::showPage(1);
    return false;
}
