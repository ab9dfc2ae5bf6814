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
    if (m.contents.isEmpty() || m.OrderBox->ListIndex() < 0)
        return -1;
    return m.lb >= 0 && m.lb < m.contents.size() ? m.lb : -1;
}
// Stores an edited text of the album; a real change marks the album.
void setText(Main& m, QString& target, const QString& text)
{
    if (target == text)
        return;
    target = text;
    m.albumChanged();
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
    setText(*this, desc[p], imagelist::areaText(DescField));
    OrderBox->setCell(p, 1, desc[p]);
}

void Main::SDescField_LostFocus()
{
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, sdesc[p], SDescField->text());
    OrderBox->setCell(p, 5, sdesc[p]);
}

void Main::DescField1_LostFocus()
{
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    const QString text = imagelist::areaText(DescField1);
    imagelist::setAreaText(DescField, text);
    SDescField->setText(text);
    setText(*this, desc[p], text);
    OrderBox->setCell(p, 1, text);
}

void Main::ShortToLongButton_Action()
{
    imagelist::setAreaText(DescField, SDescField->text());
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, desc[p], imagelist::areaText(DescField));
    OrderBox->setCell(p, 1, desc[p]);
}

void Main::LongToShortButton_Action()
{
    SDescField->setText(imagelist::areaText(DescField));
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, sdesc[p], SDescField->text());
    OrderBox->setCell(p, 5, sdesc[p]);
}

void Main::ExpandDescButton2_Action()
{
    if (editedPosition(*this) < 0)
        return;
    imagelist::setAreaText(DescField, throughEditor(imagelist::areaText(DescField)));
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, desc[p], imagelist::areaText(DescField));
    OrderBox->setCell(p, 1, desc[p]);
}

void Main::ExpandSDescButton_Action()
{
    if (editedPosition(*this) < 0)
        return;
    SDescField->setText(throughEditor(SDescField->text()));
    const int p = editedPosition(*this);
    if (p < 0)
        return;
    setText(*this, desc[p], imagelist::areaText(DescField));
    OrderBox->setCell(p, 1, desc[p]);
    setText(*this, sdesc[p], SDescField->text());
    OrderBox->setCell(p, 5, sdesc[p]);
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
    setText(*this, desc[p], text);
    OrderBox->setCell(p, 1, desc[p]);
    setText(*this, sdesc[p], text);
    OrderBox->setCell(p, 5, sdesc[p]);
}

void Main::ToAllButton_Action()
{
    fw::guardMessage(QStringLiteral("The apply-to-all window could not be opened."), [] { ToAllWindow::Show(); });
}

void Main::NewNameButton_Action(QLineEdit* field)
{
    fw::guardMessage(QStringLiteral("Error on newName"), [this, field] {
        if (contents.isEmpty())
            return;
        // With no image selected there is no image to rename.
        if (lb < 0 || OrderBox->ListIndex() < 0)
            throw fw::Failure("no image is selected");
        const int p = lb > contents.size() - 1 ? 0 : lb;
        setText(*this, contents[p], field->text());
        update();
        OrderBox->setListIndex(lb);
        GetInfo();
        clearHint();
    });
}

bool Main::DescCanvas_MouseDown()
{
    MainPrefsWin::showPage(1);
    return false;
}
