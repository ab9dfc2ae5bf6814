/*
 * Keeps a table of bindings between dialog controls and setting variables, each with a load
 * function, a commit function and a text value. load() runs the load functions of rows with a
 * positive load step, in step order. It calls one process-wide fault hook each time a new step
 * begins. commit() runs the commit functions of rows that have a commit slot, in slot order.
 * Because stable sorts are used, rows sharing a step or slot keep the order they were added.
 * checksPass() runs the named checks in the order they were added and stops at the first one that
 * fails.
 */
#include "prefsdialog/bindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <memory>

#include "framework/setvalue.h"
#include "settings/vars.h"

namespace prefs {
namespace {

// A function-local static, so one hook is shared by every table.
std::function<void(int)>& faultHook()
{
    static std::function<void(int)> hook;
    return hook;
}

QString boolText(const bool* b)
{
    return Vars::BooltoString(*b);
}

} // namespace

void BindingTable::setLoadFaultHook(std::function<void(int step)> hook)
{
    // Passing an empty function turns the hook off.
    faultHook() = std::move(hook);
}

void BindingTable::state(QAbstractButton* control, bool* setting, const QString& controlName,
                         const QString& settingName, int step, int slot)
{
    // The lambdas hold raw pointers, so the control and the setting must outlive every later load,
    // commit or value call.
    add({controlName, settingName, Reading::State, step, slot,
         [control, setting] { fw::setState(control, *setting); },
         [control, setting] { *setting = control->isChecked(); }, [setting] { return boolText(setting); }});
}

void BindingTable::text(QLineEdit* control, QString* setting, const QString& controlName,
                        const QString& settingName, int step, int slot)
{
    add({controlName, settingName, Reading::Text, step, slot, [control, setting] { fw::setText(control, *setting); },
         [control, setting] { *setting = control->text(); }, [setting] { return *setting; }});
}

void BindingTable::text(QPlainTextEdit* control, QString* setting, const QString& controlName,
                        const QString& settingName, int step, int slot)
{
    // A text area gives its line breaks back as line feeds; a text the user
    // left as it was loaded keeps its own line ends (carriage returns).
    auto loaded = std::make_shared<QString>();
    // Load and commit share the loaded text through a shared_ptr, so commit sees what the last
    // load put in the control.
    add({controlName, settingName, Reading::Text, step, slot,
         [control, setting, loaded] {
             *loaded = *setting;
             fw::setText(control, *setting);
         },
         [control, setting, loaded] {
             const QString shown = control->toPlainText();
             QString asShown = *loaded;
             // Line ends are made to match what the widget gives back. For example, "a\r\nb"
             // loaded and shown unchanged as "a\nb" is stored again as "a\r\nb", while any edit
             // stores the widget's line feeds.
             asShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
             *setting = shown == asShown ? *loaded : shown;
         },
         [setting] { return *setting; }});
}

void BindingTable::index(QComboBox* control, int* setting, const QString& controlName,
                         const QString& settingName, int step, int slot)
{
    add({controlName, settingName, Reading::Index, step, slot, [control, setting] { fw::setIndex(control, *setting); },
         [control, setting] { *setting = control->currentIndex(); },
         [setting] { return QString::number(*setting); }});
}

void BindingTable::item(QComboBox* control, QString* setting, const QString& controlName,
                        const QString& settingName, int step, int slot)
{
    add({controlName, settingName, Reading::Item, step, slot,
         [control, setting] {
             // When no item matches, ignoring letter case, the first item is selected; commit then
             // stores that item's text.
             int found = 0;
             for (int i = 0; i < control->count(); ++i) {
                 if (control->itemText(i).compare(*setting, Qt::CaseInsensitive) == 0) {
                     found = i;
                     break;
                 }
             }
             fw::setIndex(control, found);
         },
         [control, setting] { *setting = control->currentText(); }, [setting] { return *setting; }});
}

void BindingTable::styleItem(QComboBox* control, QString* setting, const QString& controlName,
                             const QString& settingName, int step, int slot,
                             std::function<int(const QString&)> position)
{
    // Load uses the caller's position function to pick the index. Commit stores the item's text,
    // not the position.
    add({controlName, settingName, Reading::StyleItem, step, slot,
         [control, setting, position] { fw::setIndex(control, position(*setting)); },
         [control, setting] { *setting = control->currentText(); }, [setting] { return *setting; }});
}

void BindingTable::special(const QString& controlName, const QString& settingName, Reading reading, int step,
                           int slot, std::function<void()> load, std::function<void()> commit,
                           std::function<QString()> value)
{
    add({controlName, settingName, reading, step, slot, std::move(load), std::move(commit), std::move(value)});
}

void BindingTable::loadAction(const QString& name, int step, std::function<void()> action)
{
    // Its commit slot is SlotNone, so commit() never runs it.
    add({name, QString(), Reading::Action, step, SlotNone, std::move(action), {}, {}});
}

void BindingTable::commitAction(const QString& name, int slot, std::function<void()> action)
{
    // A load step of 0 keeps load() from running it.
    add({name, QString(), Reading::Action, 0, slot, {}, std::move(action), {}});
}

void BindingTable::check(const QString& name, std::function<bool()> passes)
{
    checks_.emplace_back(name, std::move(passes));
}

void BindingTable::load() const
{
    std::vector<const Binding*> order;
    // Rows with step 0 or no load function are skipped.
    for (const Binding& b : rows_)
        if (b.loadStep > 0 && b.load)
            order.push_back(&b);
    std::stable_sort(order.begin(), order.end(),
                     [](const Binding* a, const Binding* b) { return a->loadStep < b->loadStep; });
    // All steps run are positive, so the hook fires before the first row too. For example, rows
    // with steps 2, 1, 2 run in the order 1, 2, 2, with hook(1) and hook(2).
    int step = 0;
    for (const Binding* b : order) {
        if (b->loadStep != step) {
            step = b->loadStep;
            if (faultHook())
                faultHook()(step);
        }
        b->load();
    }
}

bool BindingTable::checksPass() const
{
    // Checks after the first failing one are not run.
    for (const auto& [name, passes] : checks_)
        if (!passes())
            return false;
    return true;
}

void BindingTable::commit() const
{
    std::vector<const Binding*> order;
    for (const Binding& b : rows_)
        if (b.commitSlot != SlotNone && b.commit)
            order.push_back(&b);
    std::stable_sort(order.begin(), order.end(),
                     [](const Binding* a, const Binding* b) { return a->commitSlot < b->commitSlot; });
    for (const Binding* b : order)
        b->commit();
}

} // namespace prefs
