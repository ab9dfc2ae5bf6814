// "Check for updates": asks the maker's update script for the current
// release and beta, shows both with their change notes beside the running
// version, says when either is newer and opens their pages.
#pragma once
#include "framework/single.h"
#include "framework/window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace help {
class WebPost;
}

class UpdateProjectWin : public fw::Window, public fw::Single<UpdateProjectWin> {
public:
    UpdateProjectWin();

    // Reply values, empty until a reply is read.
    QString UpdateData, VersionData, ChangesData, httpURL, DownloadURL;
    QString bVersionData, bChangesData, bhttpURL, bDownloadURL;

    QTabWidget* VersionTabs = nullptr;
    QLabel* VersionLabel = nullptr;
    QPushButton* CheckForUpdatesButton = nullptr; // hidden: sends the request
    QLabel* VersionText = nullptr;
    QLabel* ChangeLabel = nullptr;
    QPlainTextEdit* ChangeField = nullptr;
    QPushButton* DownloadButton = nullptr;
    QPushButton* GoButton = nullptr;
    QLabel* bVersionLabel = nullptr;
    QLabel* bVersionText = nullptr;
    QLabel* bChangeLabel = nullptr;
    QPlainTextEdit* bChangeField = nullptr;
    QPushButton* bDownloadButton = nullptr;
    QPushButton* bGoButton = nullptr;
    QLabel* CurrentVersionLabel = nullptr;
    QLabel* CurrentVersionText = nullptr;
    QLabel* IntroText = nullptr;
    help::WebPost* UpdatePost = nullptr;
    QPushButton* CloseButton1 = nullptr;

    // The controls of each tab (window children, shown with their tab).
    QList<QWidget*> releaseTab, betaTab;

    void CheckForUpdatesButton_Action();
    void UpdatePost_PageReceived(const QByteArray& content);
    void UpdatePost_Error();
    void ParseUpdateData();
    void DownloadButton_Action();
    void GoButton_Action();
    void bDownloadButton_Action();
    void bGoButton_Action();
    void CloseButton1_Action();

    // The request's five fields, taken now.
    static QList<QPair<QString, QString>> requestFields();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTab(int index);
};
