// The remaining text of an album document being read, consumed from the
// front. Positions count from 1 as in the format's description; 0 means not
// found. Searches ignore the letter case of A to Z, which is all the format's
// tags use.
//
// The reader searches for tags that may be far away or missing, again and
// again; a plain search from the front would make a text that is not an album
// cost the square of its length. The cursor indexes every "<...>" of the text
// once, so each search costs about the length of what it finds. The index
// holds one small record per "<" and is built in a few passes over the text,
// so a text of little but "<" costs no more than any other.
#pragma once
#include <QString>
#include <vector>

namespace albumdoc {

class Cursor {
public:
    explicit Cursor(const QString& text);

    // Position of the first `t` in the remaining text, from 1; 0 when none.
    qsizetype find(const QString& t) const;
    // The first n characters of the remaining text ("" for n <= 0).
    QString take(qsizetype n) const { return n <= 0 ? QString() : text_.mid(pos_, n); }
    // Drops the first n characters (nothing for n <= 0).
    void drop(qsizetype n)
    {
        if (n > 0)
            pos_ = std::min(text_.size(), pos_ + n);
    }
    void trimFront();
    // True when the text up to and including the first ">" ends with `tag`.
    bool nextTagIs(const QString& tag) const;
    // One image field: the text between the next ">" and `closeTag`.
    QString field(const QString& openTag, const QString& closeTag);

    // Characters examined so far (index, searches, comparisons): the reader's
    // work, which stays within a small multiple of the text's length.
    qint64 work() const { return work_; }

private:
    qsizetype findChar(QChar c) const;
    qsizetype findTag(const QString& folded) const;
    // The key of a tag whose text between "<" and ">" is folded[from, from + length).
    quint32 keyOf(const QString& folded, qsizetype from, qsizetype length) const;
    void index();

    // Eight bytes for each "<". Tags of one key are compared with the text
    // before one is taken, so a key shared by chance costs a comparison.
    struct Tag {
        quint32 key; // hash and length of the text between the "<" and the next ">"
        quint32 at;  // position of the "<"
    };
    // A text too long for the index's positions (never an album) is searched
    // from the front.
    bool indexed_ = false;

    const QString& text_;
    const QString folded_; // text_ with A-Z folded, same length
    qsizetype pos_ = 0;
    quint64 base_ = 0;
    // Every "<" followed by a ">", ordered by key and then by position.
    std::vector<Tag> tags_;
    // Next "<" and ">" found at or after some earlier position; -1 none left.
    mutable qsizetype nextLt_ = -2, nextGt_ = -2;
    mutable qint64 work_ = 0;
};

// The work() of the cursor of the last document read (tests and benchmarks).
qint64 lastReadWork();
void setLastReadWork(qint64 work);

} // namespace albumdoc
