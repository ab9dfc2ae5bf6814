// Looking at a window as a reader does: every text whole, nothing covered,
// in every state its choices put it in. Each look can write a screenshot
// (PELLIVO_SCREENSHOTS set, as scripts/screenshots does).
#pragma once
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>

#include "framework/controls.h"
#include "framework/screenshot.h"
#include "framework/setvalue.h"
#include "framework/textfit.h"
#include "support/fixture.h"

class WindowLook : public PellivoTest {
protected:
    QStringList problems;

    void look(QWidget* window, const QString& name)
    {
        window->show();
        QCoreApplication::processEvents();
        for (const QString& p : fw::textFitProblems(window))
            problems << name + QStringLiteral(": ") + p;
        if (qEnvironmentVariableIsSet("PELLIVO_SCREENSHOTS"))
            fw::saveScreenshot(window, screenshotPath(name + QStringLiteral(".png")));
    }

    // The window as it opens, then each page of each of its page panels.
    void walk(QWidget* window, const QString& name)
    {
        look(window, name);
        for (QStackedWidget* s : window->findChildren<QStackedWidget*>()) {
            if (s->count() < 2 || (s->parent() && qobject_cast<QTabWidget*>(s->parent())))
                continue;
            const int shown = s->currentIndex();
            for (int i = 0; i < s->count(); ++i) {
                if (i == shown)
                    continue;
                s->setCurrentIndex(i);
                look(window, QStringLiteral("%1-%2-%3").arg(name, s->objectName()).arg(i));
            }
            s->setCurrentIndex(shown);
        }
        for (QTabWidget* t : window->findChildren<QTabWidget*>()) {
            const int shown = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (i == shown)
                    continue;
                t->setCurrentIndex(i);
                look(window, QStringLiteral("%1-tab%2").arg(name).arg(i));
            }
            t->setCurrentIndex(shown);
        }
    }

    // What a choice may change on `area`: which controls show, where they
    // stand, whether they are enabled, which pictures they show.
    static QString layoutOf(const QWidget* area)
    {
        QString state;
        for (const QWidget* w : area->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(area))
                continue;
            const QRect g = w->geometry();
            state += QStringLiteral("%1,%2,%3,%4,%5;")
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height())
                         .arg(w->isEnabled());
            if (auto* c = dynamic_cast<const fw::Canvas*>(w))
                state += QString::number(c->backdrop().cacheKey()) + QLatin1Char(';');
        }
        return state;
    }

    // Each choice on `area` in turn (each item of each pop-up, each check box
    // ticked and unticked, each radio button chosen), as code sets it, so its
    // handler runs; the window is looked at in each state that shows, hides,
    // moves, enables or redraws a control, and each choice goes back as it was.
    void walkChoices(QWidget* window, QWidget* area, const QString& name)
    {
        QSet<QString> seen{layoutOf(area)};
        int n = 0;
        auto lookIfNew = [&](const QWidget* choice, const QString& state) {
            const QString layout = layoutOf(area);
            if (seen.contains(layout))
                return;
            seen.insert(layout);
            const QString what = choice->objectName().isEmpty() ? QStringLiteral("choice") : choice->objectName();
            look(window, QStringLiteral("%1-%2-%3-%4").arg(name).arg(++n).arg(what, state));
        };
        auto popups = [&] {
            for (QComboBox* c : area->findChildren<QComboBox*>()) {
                if (!c->isVisibleTo(window) || !c->isEnabled())
                    continue;
                const int was = c->currentIndex();
                for (int i = 0; i < c->count(); ++i) {
                    fw::setIndex(c, i);
                    lookIfNew(c, QString::number(i));
                }
                fw::setIndex(c, was);
            }
        };
        QList<QAbstractButton*> boxes;
        for (QAbstractButton* b : area->findChildren<QAbstractButton*>())
            if (b->isCheckable() && b->isVisibleTo(window) && (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)))
                boxes << b;
        popups();
        for (QAbstractButton* b : boxes) {
            if (!b->isEnabled())
                continue;
            const bool was = b->isChecked();
            fw::setState(b, !was);
            lookIfNew(b, was ? QStringLiteral("off") : QStringLiteral("on"));
            fw::setState(b, was);
        }
        // The pop-ups a ticked box enables, with every box ticked.
        QList<QAbstractButton*> ticked;
        for (QAbstractButton* b : boxes)
            if (qobject_cast<QCheckBox*>(b) && b->isEnabled() && !b->isChecked()) {
                fw::setState(b, true);
                ticked << b;
            }
        popups();
        for (QAbstractButton* b : ticked)
            fw::setState(b, false);
    }

    // Each control with a hover text, the pointer over it.
    void hoverEach(QWidget* window, const QString& name)
    {
        QSet<QString> seen;
        int n = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(window))
                continue;
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(control, &enter);
            QCoreApplication::processEvents();
            const QString layout = layoutOf(window) + textsOf(window);
            if (!seen.contains(layout)) {
                seen.insert(layout);
                look(window, QStringLiteral("%1-hover%2").arg(name).arg(++n));
            }
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(control, &leave);
        }
    }

    void report()
    {
        problems.removeDuplicates();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }

private:
    static QString textsOf(const QWidget* window)
    {
        QString texts;
        for (const QLabel* l : window->findChildren<QLabel*>())
            if (l->isVisibleTo(window))
                texts += l->text() + QLatin1Char('\n');
        return texts;
    }
};
