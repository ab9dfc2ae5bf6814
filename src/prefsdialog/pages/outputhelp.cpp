/*
 * Holds the hover-help sentences and tooltips of the output-option pages as two static tables,
 * keyed by page number and control object name, and installs them on request. `installHelp` finds
 * each named control among the root's children. Each sentence row gets an event filter that writes
 * its sentence into a label when the pointer enters the control and clears that label when it
 * leaves. Each tooltip row sets the control's tooltip. Both tables are built on the first call of
 * their function and shared after that.
 */
#include "prefsdialog/pages/outputhelp.h"

#include "framework/textfit.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace prefs {
namespace {

// Each filter is created with its control as QObject parent, so it is deleted along with that
// control.
class HelpFilter : public QObject {
public:
    HelpFilter(QWidget* control, QLabel* line, QString sentence)
        : QObject(control), line_(line), sentence_(std::move(sentence))
    {
    }

protected:
    // It returns false in every case, so the control still receives its own enter and leave events
    // and anything else it is sent.
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The label may have been destroyed before the control, and the QPointer is then null.
        if (!line_)
            return false;
        if (e->type() == QEvent::Enter)
            line_->setText(sentence_);
        else if (e->type() == QEvent::Leave)
            line_->clear();
        return false;
    }

private:
    // QPointer clears itself when the label is deleted, which is what the check in `eventFilter`
    // relies on.
    QPointer<QLabel> line_;
    QString sentence_;
};

} // namespace

// Page 10 rows write into the page's own help label, and the rows of pages 12 and 13 write into
// the dialog's bottom line. The "Canvas" rows of page 13 repeat the sentences of the matching
// radio buttons, so each radio button and its canvas show the same text.
const std::vector<HelpSentence>& helpSentences()
{
    static const std::vector<HelpSentence> table = {
        {10, "SaveOptionBox", true, "This allows you to set the number of images per index page"},
        {10, "CountField", true, "Enter the number of rows to show per page. The images per row is set on the images tab"},
        {10, "NumImages", true, "This is the number of rows entered above times the images per row (set on the images tab)"},
        {10, "SpanningPop", true, "If spanning is selected then choose where to show the spanning links"},
        {10, "PNPop", true, "Select to show Next/ previous in the spanning links"},
        {12, "IndexNameField", false,
         "Enter a name for index pages. If you have to use a separator use an underscore (_)."},
        {12, "IndexSuffix", false, "Select the suffix for the index page to use"},
        {12, "IndexType", false,
         "Select the file type for the index page to use, this is also what you will preview using if a web browser."},
        {13, "fRadioBasic", false,
         "This is the basic type.  When you click on an image, a new page with that image is shown. The navigation "
         "bar shows three arrows for the previous image, index page, and next image."},
        {13, "CanvasBasic", false,
         "This is the basic type.  When you click on an image, a new page with that image is shown. The navigation "
         "bar shows three arrows for the previous image, index page, and next image."},
        {13, "fRadioHorz", false,
         "This is the horizontal type. It includes a frameset. When you click on an image in the bottom part, that "
         "image will be shown above. The navigation bar shows two arrows for the previous image and next image."},
        {13, "CanvasHorz", false,
         "This is the horizontal type. It includes a frameset. When you click on an image in the bottom part, that "
         "image will be shown above. The navigation bar shows two arrows for the previous image and next image."},
        {13, "fRadioVert", false,
         "This is the Vertical type. It includes a frameset. When you click on an image in the side area, that image "
         "will be shown to the right. The navigation bar shows two arrows for the previous image and next image."},
        {13, "CanvasVert", false,
         "This is the Vertical type. It includes a frameset. When you click on an image in the side area, that image "
         "will be shown to the right. The navigation bar shows two arrows for the previous image and next image."},
        {13, "fFBorderBox", false, "The frame border is a line that breaks the thumbnails from the individual pages."},
        {13, "FScrollPop", false,
         "Scrolling allows you the option of showing scrolling bars on the side of each frame. NO shows no Scroll "
         "Bars, YES shows Vertical and Horizontal Scroll Bar, and AUTO show either the Vertical and/or Horizontal "
         "scroll bars when needed."},
        {13, "fFBottomField", false,
         "Bottom Height allows you to specify the height for the bottom frame. You can enter the number (8) to set "
         "the height as in pixels or in % (8%) to set the height as a percent. Only available for horizontal frames."},
        {13, "fFLeftField", false,
         "Left Width allows you to specify the Width for the left frame. You can enter the number (8) to set the "
         "height as in pixels or in % (8%) to set the height as a percent. Only Avialable for Vertical Frames."},
        {13, "fFMaxBox", false,
         "Maximum will look at all the images, get the max height (or width) and then it will set the image frame "
         "dimensions for an exact fit."},
    };
    return table;
}

// Tooltip rows are independent of the sentence rows: a control listed in both tables gets a hover
// sentence and a tooltip.
const std::vector<HelpTag>& helpTags()
{
    static const std::vector<HelpTag> table = {
        {13, "fRadioBasic", "Use a regular album"},
        {13, "fRadioHorz", "Use horizontal frames album"},
        {13, "fFBorderBox", "Show a frame border and if so what size border?"},
        {13, "FScrollPop", "Show a scroll bar  in the frames?"},
        {13, "fFBottomField", "Dimensions for the frames"},
        {13, "fFLeftField", "Dimensions for the frames"},
        {13, "fFMaxBox", "Let Pellivo figure out the frame dimensions"},
        {14, "fHeaderField", "Header text"},
        {14, "fFooterField", "Footer Text"},
        {15, "fRowPop", "Select the number of thumbnails to go on a row."},
        {15, "fTbBdrPop", "Select the border for the image tables."},
        {15, "fImgBdrPop", "Select the border for each image. This will be shown like a frame around each image."},
        {15, "fImgQualPop", "Select the image quality for each image"},
        {15, "fImgHtWdMax", "Which side to scale off of?"},
        {15, "CreateThumbnailsButton", "Create only the thumbnails, not any of the html files"},
    };
    return table;
}

// Rows of other pages are skipped. A row whose control is not found, or whose chosen label is
// null, installs nothing. For example, page 12 is installed with a null `pageLine`, and that works
// only because every page 12 row has `pageLine` false.
void installHelp(QWidget* root, int page, QLabel* pageLine, QLabel* bottomLine)
{
    for (const HelpSentence& h : helpSentences()) {
        if (h.page != page)
            continue;
        // `findChild` searches all descendants of `root` recursively and takes the first widget
        // with that object name.
        auto* control = root->findChild<QWidget*>(QString::fromLatin1(h.control));
        QLabel* line = h.pageLine ? pageLine : bottomLine;
        if (!control || !line)
            continue;
        // A control with several rows would get one filter per row.
        control->installEventFilter(new HelpFilter(control, line, QString::fromLatin1(h.sentence)));
        // The line has room for each of its sentences, whole.
        fw::makeRoomFor(line, {QString::fromLatin1(h.sentence)});
    }
    // Tooltips are set even when both labels are null, because this loop does not look at them.
    for (const HelpTag& t : helpTags())
        if (t.page == page)
            if (auto* control = root->findChild<QWidget*>(QString::fromLatin1(t.control)))
                control->setToolTip(QString::fromLatin1(t.tooltip));
}

} // namespace prefs
