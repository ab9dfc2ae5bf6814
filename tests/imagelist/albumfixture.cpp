#include "albumfixture.h"

#include <QPainter>

#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/vars.h"

namespace albumfixture {

QString rotationOf(const QString& name)
{
    return QString::number(name.isEmpty() ? 0 : name.at(0).unicode() % 4);
}

void load(Main& m, const QStringList& names)
{
    Vars::ArraysRedim();
    for (const QString& n : names) {
        m.contents << n;
        m.desc << QStringLiteral("long ") + n;
        m.sdesc << QStringLiteral("short ") + n;
        m.paths << QStringLiteral("Pellivo:pics:") + n;
        m.options << QStringLiteral("N") + n;
        vars.rotation << rotationOf(n);
    }
    m.ReBuildOrderBox();
}

QString order(const Main& m)
{
    return m.contents.join(QString());
}

QString outOfStep(const Main& m)
{
    const int n = m.contents.size();
    if (m.desc.size() != n || m.sdesc.size() != n || m.paths.size() != n || m.options.size() != n ||
        vars.rotation.size() != n)
        return QStringLiteral("array lengths differ");
    if (m.OrderBox->ListCount() != n)
        return QStringLiteral("row count differs");
    for (int i = 0; i < n; ++i) {
        const QString& c = m.contents[i];
        const QStringList want = {c, QStringLiteral("long ") + c, QStringLiteral("Pellivo:pics:") + c,
                                  QStringLiteral("N") + c, rotationOf(c), QStringLiteral("short ") + c};
        const QStringList have = {m.contents[i], m.desc[i], m.paths[i], m.options[i], vars.rotation[i], m.sdesc[i]};
        if (have != want)
            return QStringLiteral("position %1: %2").arg(i).arg(have.join(QLatin1Char('|')));
        for (int cell = 0; cell < 6; ++cell)
            if (m.OrderBox->Cell(i, cell) != want[cell])
                return QStringLiteral("row %1 cell %2: %3").arg(i).arg(cell).arg(m.OrderBox->Cell(i, cell));
    }
    return {};
}

bool writeQuadrants(const QString& path, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
    p.end();
    return picture::writeJpeg(img, path, 95).ok;
}

} // namespace albumfixture
