/*
 * Builds page 13: three album-type radio buttons, a clickable picture for each type, and the
 * frameset options (border, maximum, scrolling, bottom height, left width). Choosing a type, by
 * button or by picture, runs applyType, which enables that type's picture alone and the frame
 * options that apply to it; the Use Maximum box then decides whether the chosen frame type's size
 * field is editable. bind registers the controls with the dialog's binding table so its load and
 * save move them to and from vars.
 */
#include "prefsdialog/pages/albumtypepage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include "framework/controls.h"
#include "framework/setvalue.h"
#include "platform/pictures.h"
#include "prefsdialog/mainprefswin.h"
#include "prefsdialog/pages/outputhelp.h"
#include "settings/vars.h"

namespace prefs {

AlbumTypePage::AlbumTypePage(MainPrefsWin& window, QWidget* panel) : PrefsPage(window, panel)
{
    auto* g = at(new QGroupBox(QStringLiteral("Choose the Album Type")), 150, 35, 594, 400);
    g->setFont(systemFont(12));
    auto radio = [&](const char* text, const char* name, int left) {
        auto* r = at(new QRadioButton(QString::fromLatin1(text)), left, 60, 170, 20);
        r->setObjectName(QString::fromLatin1(name));
        r->setFont(systemFont(12));
        return r;
    };
    fRadioBasic = radio("Regular", "fRadioBasic", 180);
    fRadioHorz = radio("Horizontal Frames", "fRadioHorz", 370);
    fRadioVert = radio("Vertical Frames", "fRadioVert", 560);
    // The group makes the three buttons exclusive, so checking one unchecks the other two.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* r : {fRadioBasic, fRadioHorz, fRadioVert})
        group->addButton(r);
    fRadioBasic->setChecked(true);

    // Each picture's mouse-up chooses the type of index `type`, which has to match the button
    // order in chooseByPicture and applyType.
    auto canvas = [&](QImage (*picture)(), const char* name, int left, int type) {
        auto* c = at(new fw::Canvas, left, 86, 150, 150);
        c->setObjectName(QString::fromLatin1(name));
        c->setBackdrop(picture());
        c->onMouseUp = [this, type](QPoint) { chooseByPicture(type); };
        return c;
    };
    CanvasBasic = canvas(res::regular, "CanvasBasic", 180, 0);
    CanvasHorz = canvas(res::horz, "CanvasHorz", 370, 1);
    CanvasVert = canvas(res::vert, "CanvasVert", 560, 2);

    label(QStringLiteral("Move the mouse over an album type to see what it does."), 180, 242, 540, 18, 12);
    fFBorderBox = at(new QCheckBox(QStringLiteral("Show Frame Border")), 180, 272, 200, 20);
    fFBorderBox->setObjectName(QStringLiteral("fFBorderBox"));
    fFMaxBox = at(new QCheckBox(QStringLiteral("Use Maximum")), 400, 272, 200, 20);
    fFMaxBox->setObjectName(QStringLiteral("fFMaxBox"));
    fFMaxBox->setChecked(true);
    label(QStringLiteral("Scrolling"), 180, 304, 80, 20, 12);
    FScrollPop = popup({QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Auto")}, 262, 302, 90, 22);
    FScrollPop->setObjectName(QStringLiteral("FScrollPop"));
    // Index 2 is "Auto" in the list just above.
    FScrollPop->setCurrentIndex(2);
    label(QStringLiteral("Bottom Height"), 400, 304, 115, 20, 12)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fFBottomField = at(new QLineEdit(QStringLiteral("20%")), 520, 302, 70, 22);
    fFBottomField->setObjectName(QStringLiteral("fFBottomField"));
    label(QStringLiteral("Left Width"), 400, 334, 115, 20, 12)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fFLeftField = at(new QLineEdit(QStringLiteral("20%")), 520, 332, 70, 22);
    fFLeftField->setObjectName(QStringLiteral("fFLeftField"));
    label(QStringLiteral("Move the mouse over the options for an explanation."), 180, 372, 540, 18, 12);
    for (QWidget* w : std::initializer_list<QWidget*>{fFBorderBox, fFMaxBox, FScrollPop, fFBottomField, fFLeftField})
        w->setFont(systemFont(12));

    // The isChecked test leaves the rule to the button that ends up checked, not the one being
    // unchecked.
    fw::bindHandler(fRadioBasic, [this] {
        if (fRadioBasic->isChecked())
            applyType(0);
    });
    fw::bindHandler(fRadioHorz, [this] {
        if (fRadioHorz->isChecked())
            applyType(1);
    });
    fw::bindHandler(fRadioVert, [this] {
        if (fRadioVert->isChecked())
            applyType(2);
    });
    fw::bindHandler(fFMaxBox, [this] { fFMaxBox_Action(); });
}

void AlbumTypePage::applyType(int type)
{
    fw::Canvas* pictures[] = {CanvasBasic, CanvasHorz, CanvasVert};
    for (int i = 0; i < 3; ++i)
        pictures[i]->setEnabled(i == type);
    const bool frames = type != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{fFBorderBox, fFMaxBox, FScrollPop})
        w->setEnabled(frames);
    // A size field is editable just for its own frame type and while Use Maximum is off; type 1
    // with the box unchecked enables Bottom Height and keeps Left Width disabled.
    fFBottomField->setEnabled(type == 1 && !fFMaxBox->isChecked());
    fFLeftField->setEnabled(type == 2 && !fFMaxBox->isChecked());
}

void AlbumTypePage::fFMaxBox_Action()
{
    // Checking disables both size fields; unchecking enables just the field of the checked frame
    // type, and none when Regular is checked.
    if (fFMaxBox->isChecked()) {
        fFBottomField->setEnabled(false);
        fFLeftField->setEnabled(false);
    } else if (fRadioHorz->isChecked()) {
        fFBottomField->setEnabled(true);
    } else if (fRadioVert->isChecked()) {
        fFLeftField->setEnabled(true);
    }
}

void AlbumTypePage::chooseByPicture(int type)
{
    QRadioButton* radios[] = {fRadioBasic, fRadioHorz, fRadioVert};
    // Each button gets true or false by its index, so type 1 checks Horizontal Frames and clears
    // the other two.
    for (int i = 0; i < 3; ++i)
        fw::setState(radios[i], i == type);
}

void AlbumTypePage::mousePressEvent(QMouseEvent* e)
{
    // Accepting the press makes the page the receiver of the matching release, which
    // mouseReleaseEvent needs.
    e->accept();
}

void AlbumTypePage::mouseReleaseEvent(QMouseEvent* e)
{
    fw::Canvas* pictures[] = {CanvasBasic, CanvasHorz, CanvasVert};
    for (int i = 0; i < 3; ++i)
        if (pictures[i]->geometry().contains(e->position().toPoint()))
            chooseByPicture(i);
}

void AlbumTypePage::bind(BindingTable& t)
{
    installHelp(this, 13, nullptr, win.MessText);
    // Set in this order, the last type that is true wins.
    t.state(fRadioBasic, &vars.RadioBasic, QStringLiteral("fRadioBasic"), QStringLiteral("vars.RadioBasic"),
            StepAlbumType, SlotAlbumType);
    t.state(fRadioVert, &vars.RadioVert, QStringLiteral("fRadioVert"), QStringLiteral("vars.RadioVert"),
            StepAlbumType, SlotAlbumType);
    t.state(fRadioHorz, &vars.RadioHorz, QStringLiteral("fRadioHorz"), QStringLiteral("vars.RadioHorz"),
            StepAlbumType, SlotAlbumType);
    t.state(fFBorderBox, &vars.FBorderBox, QStringLiteral("fFBorderBox"), QStringLiteral("vars.FBorderBox"),
            StepAlbumType, SlotAlbumType);
    t.state(fFMaxBox, &vars.FMaxBox, QStringLiteral("fFMaxBox"), QStringLiteral("vars.FMaxBox"), StepAlbumType,
            SlotAlbumType);
    t.text(fFBottomField, &vars.FBottomField, QStringLiteral("fFBottomField"), QStringLiteral("vars.FBottomField"),
           StepAlbumType, SlotFrameSizes);
    t.text(fFLeftField, &vars.FLeftField, QStringLiteral("fFLeftField"), QStringLiteral("vars.FLeftField"),
           StepAlbumType, SlotFrameSizes);
    // The scrolling popup is stored by index: 0 Yes, 1 No, 2 Auto.
    t.index(FScrollPop, &vars.FScrollPop, QStringLiteral("FScrollPop"), QStringLiteral("vars.FScrollPop"),
            StepAlbumType, SlotFrameSizes);
}

} // namespace prefs
