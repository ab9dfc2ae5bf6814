// Fonts and plain labels of the help windows. Every named font of these
// forms (Geneva, Arial) is the application font at the size given.
#pragma once
#include <QFont>
#include <QLabel>

namespace helpfonts {

// The application font at a designed size: the forms were laid out for
// text `size` pixels high, as the main window's form is.
inline QFont system(int size)
{
    QFont f;
    f.setPixelSize(size);
    return f;
}

// The application font one point smaller.
inline QFont smallSystem()
{
    QFont f;
    if (f.pointSizeF() > 1)
        f.setPointSizeF(f.pointSizeF() - 1);
    return f;
}

// A label that shows its text as it stands, never as markup.
inline QLabel* label(const QString& text, const QFont& font)
{
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: black"));
    return l;
}

} // namespace helpfonts
