// The edit panel's fields: storing what the user typed into the selected
// image, the copy buttons, the name change and the description link.
#include <QLineEdit>
#include <QTextEdit>

#include "framework/guard.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "prefsdialog/mainprefswin.h"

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

void Main::NewNameButton_Action(QLineEdit* field)
{
    fw::guardMessage(QStringLiteral("Error on newName"), [this, field] {
        if (contents.isEmpty())
            return;
        const int p = lb > contents.size() - 1 || lb < 0 ? 0 : lb;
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
