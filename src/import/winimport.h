// The import progress window: labels only, written by the folder loader and
// by the batch window's scan, which show it, write it and close it at every
// end of their work. The user cannot close it.
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QLabel;

class winImport : public fw::Window, public fw::Single<winImport> {
public:
    winImport();

    QLabel* HeadingText = nullptr;       // heading
    QLabel* FirmText = nullptr;          // firm name
    QLabel* fileText = nullptr;          // item being processed
    QLabel* ProcessingCaption = nullptr; // "Processing:"
    QLabel* FileTypeText = nullptr;      // its type, or the step being done

    // Shows the window without waiting for it.
    static winImport& Show();
    // Sets a label's text and repaints it at once: the drivers hold the event
    // loop while they work.
    static void write(QLabel* label, const QString& text);
    // Closes the window when one is open.
    static void Close();

protected:
    void closeEvent(QCloseEvent* event) override;
};
