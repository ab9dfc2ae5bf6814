#include "imagelist/previewaside.h"

#include <QCoreApplication>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>

#include "platform/picture.h"

namespace previewaside {

struct Lane::State {
    std::atomic<int> turn{0};
    std::shared_ptr<std::atomic<bool>> stop; // the decode in work's, when one is
};

namespace {

// The lanes alive, told to stop their decodes as the application ends.
QList<Lane*>& lanes()
{
    static QList<Lane*> list;
    return list;
}

} // namespace

bool decodedAside(const QString& path, QSize size)
{
    if (!size.isValid())
        return false;
    const qint64 pixels = qint64(size.width()) * size.height();
    const qint64 bound = picture::pixelBound(path);
    return pixels > kInlineWholeDecodePixels && bound != picture::kMaxPixels && pixels <= bound;
}

QImage read(const QString& path, QSize atLeast, bool anyFormat, const std::atomic<bool>& stop)
{
    picture::Decode how;
    how.atLeast = [atLeast](QSize) { return atLeast; };
    how.stop = &stop;
    const QImage pic = anyFormat ? picture::read(path, how) : picture::readJpeg(path, how);
    return stop.load() ? QImage() : pic;
}

QSize fitted(QSize own, QSize room)
{
    if (!own.isValid() || own.isEmpty())
        return {};
    if (own.width() <= room.width() && own.height() <= room.height())
        return own;
    return own.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

namespace {

// The picture at `path` read at least at `shown` and drawn at exactly that
// size (with a painter, as Qt's own scaling would wait for its global pool).
QImage readAtSize(const QString& path, QSize shown, bool anyFormat, const std::atomic<bool>& stop)
{
    const QImage pic = read(path, shown, anyFormat, stop);
    if (pic.isNull() || stop.load() || pic.size() == shown)
        return pic;
    QImage drawn(shown, QImage::Format_ARGB32);
    if (drawn.isNull())
        return {};
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), shown), pic);
    p.end();
    return drawn;
}

} // namespace

void showAt(Lane& lane, QObject* window, const QString& path, QSize own, QSize shown, bool anyFormat,
            std::function<void(const QImage&)> show)
{
    // Whatever this file gives, a picture on its way for the one before is not shown.
    lane.moveOn();
    if (!decodedAside(path, own) || !shown.isValid() || shown.isEmpty()) {
        const std::atomic<bool> never{false};
        show(shown.isValid() && !shown.isEmpty() ? readAtSize(path, shown, anyFormat, never) : QImage());
        return;
    }
    QImage standIn(shown, QImage::Format_RGB32);
    standIn.fill(Qt::white);
    show(standIn);
    lane.start(
        window,
        [path, shown, anyFormat](const std::atomic<bool>& stop) { return readAtSize(path, shown, anyFormat, stop); },
        std::move(show));
}

bool readWhole(Lane& lane, QObject* window, const QString& path, QSize own, std::function<void(const QImage&)> take)
{
    lane.moveOn();
    if (!decodedAside(path, own)) {
        take(picture::read(path));
        return true;
    }
    lane.start(
        window,
        [path](const std::atomic<bool>& stop) {
            picture::Decode how;
            how.stop = &stop;
            const QImage pic = picture::read(path, how);
            return stop.load() ? QImage() : pic;
        },
        std::move(take));
    return false;
}

QThreadPool& workers()
{
    static QThreadPool* pool = [] {
        // Ends with the application, which waits for the decodes in work,
        // told to stop first.
        QCoreApplication* app = QCoreApplication::instance();
        auto* p = new QThreadPool(app);
        p->setMaxThreadCount(2);
        QObject::connect(app, &QObject::destroyed, [] {
            for (Lane* lane : lanes())
                lane->moveOn();
        });
        return p;
    }();
    return *pool;
}

Lane::Lane() : state_(std::make_shared<State>())
{
    lanes().append(this);
}

Lane::~Lane()
{
    moveOn();
    lanes().removeOne(this);
}

void Lane::moveOn()
{
    ++state_->turn;
    if (state_->stop)
        *state_->stop = true;
    state_->stop.reset();
}

int Lane::turn() const
{
    return state_->turn.load();
}

bool Lane::at(int turn) const
{
    return turn == state_->turn.load();
}

void Lane::start(QObject* window, std::function<QImage(const std::atomic<bool>& stop)> make,
                 std::function<void(const QImage&)> show)
{
    const int turn = state_->turn.load();
    state_->stop = std::make_shared<std::atomic<bool>>(false);
    const QPointer<QObject> shownIn(window);
    workers().start([state = state_, stop = state_->stop, turn, shownIn, make = std::move(make),
                     show = std::move(show)] {
        if (turn != state->turn.load() || stop->load())
            return; // another file was shown before this decode began
        const QImage picture = make(*stop);
        if (stop->load())
            return;
        // Handed to the interface thread, where the window is looked at.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state, turn, picture, show, shownIn] {
                if (shownIn && turn == state->turn.load())
                    show(picture);
            },
            Qt::QueuedConnection);
    });
}

} // namespace previewaside
