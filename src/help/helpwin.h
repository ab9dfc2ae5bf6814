// The help window: the topic names on the left, the chosen topic on the
// right, Close, and a line that starts an e-mail to the maker's support.
#pragma once
#include <QLabel>
#include <QStringList>

#include "framework/single.h"
#include "framework/window.h"

class QPushButton;
class QTextEdit;
namespace fw {
class Canvas;
class ListBox;
}

// A one-pixel line between two points, in its parent's coordinates.
class HelpLine : public QWidget {
public:
    explicit HelpLine(QWidget* parent = nullptr);
    void setEnds(int x, int y1, int y2);
    int X1 = 0, Y1 = 0, Y2 = 0;

protected:
    void paintEvent(QPaintEvent*) override;
};

class HelpWin : public fw::Window, public fw::Single<HelpWin> {
public:
    HelpWin();

    // One hidden label per topic, made with its index.
    class TopicTextLabel : public QLabel {
    public:
        TopicTextLabel(int index, const QString& text);
        const int index;
    };

    QStringList topics; // row texts: each topic's name with its carriage return

    fw::Canvas* SupportLinkCanvas = nullptr;
    QLabel* SupportAddressText = nullptr; // the support address, on SupportLinkCanvas
    HelpLine* DividerLine = nullptr;
    fw::ListBox* TopicsBox = nullptr;
    QTextEdit* ContentField = nullptr;
    QLabel* TitleText = nullptr;
    QLabel* AdditionalHelpText = nullptr;
    QPushButton* CloseButton = nullptr;
    QList<TopicTextLabel*> TopicText;

    void Event_Open();
    void Event_Resized();
    void LoadTopicNames();
    void LoadTopicInfo(int index);
    void TopicsBox_Change();
    void CloseButton_Action();
    bool SupportLinkCanvas_MouseDown();

    // The shown text of the content field, with carriage returns.
    QString contentText() const;
    // The maker's support address, "" while no web address is configured.
    static QString supportAddress();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool opened_ = false;
};
