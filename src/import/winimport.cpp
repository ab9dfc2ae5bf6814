#include "import/winimport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>

#include "framework/locks.h"
#include "import/importform.h"

winImport::winImport()
    : fw::Window(QStringLiteral("importing..."), 229, 64)
{
    // A dialog frame without a close box, and application-modal while it is
    // up, so nothing else starts while a load or a scan holds the album.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(229, 64);

    auto make = [this](const QString& text, bool small, int l, int t, int w) {
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        label->setFont(small ? importform::smallFont() : importform::font(0));
        fw::place(label, this, l, t, w, 20);
        return label;
    };
    HeadingText = make(QStringLiteral("importing folder...."), false, 16, 2, 197);
    FirmText = make(QStringLiteral("ZRV Design"), true, 151, 42, 74);
    FirmText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fileText = make(QString(), true, 82, 22, 131);
    ProcessingCaption = make(QStringLiteral("Processing:"), true, 16, 22, 64);
    FileTypeText = make(QString(), true, 16, 42, 135);
    HeadingText->setObjectName(QStringLiteral("HeadingText"));
    fileText->setObjectName(QStringLiteral("fileText"));
    FileTypeText->setObjectName(QStringLiteral("FileTypeText"));
    show();
}

winImport& winImport::Show()
{
    winImport& w = instance();
    w.show();
    // Let the window appear before its driver holds the event loop, so the
    // immediate repaints of its labels reach the screen. Input waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return w;
}

void winImport::write(QLabel* label, const QString& text)
{
    label->setText(text);
    label->repaint();
}

void winImport::Close()
{
    if (exists())
        destroyInstance();
}

void winImport::closeEvent(QCloseEvent* event)
{
    // Only its drivers close it.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}
