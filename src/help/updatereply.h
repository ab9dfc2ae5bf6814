// Reading the maker's update reply: element values, and versions compared as
// numbers (major, minor, third, then alpha < beta < release, then the
// alpha or beta number).
#pragma once
#include <QString>

namespace update {

// Field k (from 1) of `text` cut at every `delimiter`, found without regard
// to letter case; a field past the last one is empty.
QString field(const QString& text, const QString& delimiter, int k);

// The value of element `name` in `page`: after its first opening tag, up to
// its closing tag (or the next opening tag of that name, or the page's end),
// trimmed. Empty when the page has no such element.
QString StripTags(const QString& page, const QString& name);

struct Version {
    enum Stage { Alpha = 0, Beta = 1, Release = 2 };
    bool valid = false; // three numbers were found
    int major = 0, minor = 0, third = 0;
    Stage stage = Release;
    int stageNumber = 0;

    // "5.2.1 ", "5.2.1  Beta 3", "5.2.1 Alpha 2", "5.2.1beta4", "5.2.10".
    static Version parse(const QString& text);
    // Compares stage by stage; both must be valid.
    bool operator<(const Version& other) const;
};

// True when `offered` is a later version than `running`; a text that is not
// a version is never newer.
bool isNewer(const QString& offered, const QString& running);

// True for an absolute http or https address, the only kind a reply may open.
bool isWebAddress(const QString& address);

} // namespace update
