// The program's named pictures: one accessor per picture, loading its file on
// first use and caching it for the rest of the run. Transparent pictures drop
// their white pixels; masked pictures take their alpha from a partner picture.
#pragma once
#include <QImage>
#include <QList>
#include <QString>

namespace res {

enum class Mode { Plain, Transparent, Masked };

struct Entry {
    const char* name;    // accessor name, e.g. "Barfolder"
    const char* file;    // file in the picture folder, e.g. "Barfolder.pct"
    Mode mode;
    const char* partner; // mask partner's accessor name (masked pictures only)
};

// X(name, file, mode, partner) for every picture, in catalogue order.
#define PELLIVO_PICTURES(X) \
    X(l350a, "1.gif", Transparent, nullptr) \
    X(l350b, "5.gif", Transparent, nullptr) \
    X(l350c, "2.gif", Transparent, nullptr) \
    X(l350d, "6.gif", Transparent, nullptr) \
    X(l350e, "3.gif", Transparent, nullptr) \
    X(l350f, "7.gif", Transparent, nullptr) \
    X(l350g, "4.gif", Transparent, nullptr) \
    X(l350h, "8.gif", Transparent, nullptr) \
    X(l350at, "1t.gif", Transparent, nullptr) \
    X(l350bt, "5t.gif", Transparent, nullptr) \
    X(l350ct, "2t.gif", Transparent, nullptr) \
    X(l350dt, "6t.gif", Transparent, nullptr) \
    X(l350et, "3t.gif", Transparent, nullptr) \
    X(l350ft, "7t.gif", Transparent, nullptr) \
    X(l350gt, "4t.gif", Transparent, nullptr) \
    X(l350ht, "8t.gif", Transparent, nullptr) \
    X(number1Pict, "number1.pct", Transparent, nullptr) \
    X(number2Pict, "number2.pct", Transparent, nullptr) \
    X(number3Pict, "number3.pct", Transparent, nullptr) \
    X(BvlDelete, "delete.pct", Plain, nullptr) \
    X(BvlUp, "up.pct", Plain, nullptr) \
    X(Bvldown, "down.pct", Plain, nullptr) \
    X(BvlLeft, "left.pct", Plain, nullptr) \
    X(BvlRight, "right.pct", Plain, nullptr) \
    X(BvlRefresh, "refresh.pct", Plain, nullptr) \
    X(newupPict, "newupPict.pct", Plain, nullptr) \
    X(newdownPict, "newdownPict.pct", Plain, nullptr) \
    X(check, "check.pct", Transparent, nullptr) \
    X(film, "film.pict", Transparent, nullptr) \
    X(Barpage, "Barpage.pct", Masked, "Barpage1") \
    X(Barsave, "Barsave.pct", Masked, "Barsave1") \
    X(Barfolder, "Barfolder.pct", Masked, "BarfolderMask") \
    X(Baradvanced, "Baradvanced.pct", Masked, "Baradvanced1") \
    X(Barhelp, "Barhelp.pct", Masked, "Barhelp1") \
    X(Barpage1, "Barpage1.pict", Plain, nullptr) \
    X(Barsave1, "Barsave1.pct", Plain, nullptr) \
    X(BarfolderMask, "Barfolder1.pict", Plain, nullptr) \
    X(Baradvanced1, "Baradvanced1.pict", Plain, nullptr) \
    X(Barhelp1, "Barhelp1.pict", Plain, nullptr) \
    X(Aleft, "aleft.jpg", Plain, nullptr) \
    X(Aup, "aup.jpg", Plain, nullptr) \
    X(Aright, "aright.jpg", Plain, nullptr) \
    X(arrow1left, "arrow1left.jpg", Plain, nullptr) \
    X(arrow1up, "arrow1up.jpg", Plain, nullptr) \
    X(arrow1right, "arrow1right.jpg", Plain, nullptr) \
    X(arrow2left, "arrow2left.jpg", Plain, nullptr) \
    X(arrow2up, "arrow2up.jpg", Plain, nullptr) \
    X(arrow2right, "arrow2right.jpg", Plain, nullptr) \
    X(arrow3left, "arrow3left.jpg", Plain, nullptr) \
    X(arrow3up, "arrow3up.jpg", Plain, nullptr) \
    X(arrow3right, "arrow3right.jpg", Plain, nullptr) \
    X(arrow4left, "arrow4left.jpg", Plain, nullptr) \
    X(arrow4up, "arrow4up.jpg", Plain, nullptr) \
    X(arrow4right, "arrow4right.jpg", Plain, nullptr) \
    X(arrow5left, "arrow5left.jpg", Plain, nullptr) \
    X(arrow5up, "arrow5up.jpg", Plain, nullptr) \
    X(arrow5right, "arrow5right.jpg", Plain, nullptr) \
    X(arrow6left, "arrow6left.jpg", Plain, nullptr) \
    X(arrow6up, "arrow6up.jpg", Plain, nullptr) \
    X(arrow6right, "arrow6right.jpg", Plain, nullptr) \
    X(arrow7left, "arrow7left.jpg", Plain, nullptr) \
    X(arrow7up, "arrow7up.jpg", Plain, nullptr) \
    X(arrow7right, "arrow7right.jpg", Plain, nullptr) \
    X(arrow8left, "arrow8left.jpg", Plain, nullptr) \
    X(arrow8up, "arrow8up.jpg", Plain, nullptr) \
    X(arrow8right, "arrow8right.jpg", Plain, nullptr) \
    X(arrow9left, "arrow9left.jpg", Plain, nullptr) \
    X(arrow9up, "arrow9up.jpg", Plain, nullptr) \
    X(arrow9right, "arrow9right.jpg", Plain, nullptr) \
    X(arrow10left, "arrow10left.jpg", Plain, nullptr) \
    X(arrow10up, "arrow10up.jpg", Plain, nullptr) \
    X(arrow10right, "arrow10right.jpg", Plain, nullptr) \
    X(SSiconPic, "film.pct", Transparent, nullptr) \
    X(pellivocreated, "pellivo_created.gif", Plain, nullptr) \
    X(regular, "regular.gif", Plain, nullptr) \
    X(horz, "horz.gif", Plain, nullptr) \
    X(vert, "vert.gif", Plain, nullptr) \
    X(normal, "normal.gif", Plain, nullptr) \
    X(img001, "img001.gif", Plain, nullptr) \
    X(img002, "img002.gif", Plain, nullptr) \
    X(img003, "img003.gif", Plain, nullptr) \
    X(img011, "img011.gif", Plain, nullptr) \
    X(img012, "img012.gif", Plain, nullptr) \
    X(img013, "img013.gif", Plain, nullptr) \
    X(img101, "img101.gif", Plain, nullptr) \
    X(img102, "img102.gif", Plain, nullptr) \
    X(img103, "img103.gif", Plain, nullptr) \
    X(img111, "img111.gif", Plain, nullptr) \
    X(img112, "img112.gif", Plain, nullptr) \
    X(img113, "img113.gif", Plain, nullptr) \
    X(twtitle, "title.pct", Transparent, nullptr) \
    X(twhead, "head.pct", Transparent, nullptr) \
    X(twbody, "body.pct", Transparent, nullptr) \
    X(twheader, "header.pct", Transparent, nullptr) \
    X(twtable, "table.pct", Transparent, nullptr) \
    X(twfooter, "footer.pct", Transparent, nullptr) \
    X(leftAssit, "leftAssit.pict", Plain, nullptr) \
    X(rightAssit, "rightAssit.pict", Plain, nullptr) \
    X(assit, "assit.pict", Plain, nullptr) \
    X(film2, "film2.pict", Transparent, nullptr) \
    X(picFile, "picFile.pct", Plain, nullptr) \
    X(picFolder, "picFolder.pct", Plain, nullptr) \
    X(pellivonew, "pellivo_new.pct", Transparent, nullptr)

// One accessor per picture: the cached picture, or a null QImage when its file
// is missing or unreadable (the next call then tries again).
#define PELLIVO_PICTURE_ACCESSOR(name, file, mode, partner) QImage name();
PELLIVO_PICTURES(PELLIVO_PICTURE_ACCESSOR)
#undef PELLIVO_PICTURE_ACCESSOR

// The whole catalogue, in order.
const QList<Entry>& catalogue();
// The picture of an accessor name (letter case ignored); null when unknown.
QImage byName(const QString& name);

// The folder the picture files are read from: the compiled-in pictures unless
// set otherwise. An empty folder means there is none: nothing loads.
QString folder();
void setFolder(const QString& dir);
// Empties every cache slot and restores the compiled-in folder (tests).
void resetForTests();
// How often a picture's file has been read this run (tests).
int readCount(const QString& name);

} // namespace res
