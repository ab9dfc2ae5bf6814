// The HTTP client of the windows that talk to the maker's site: posts a form
// as application/x-www-form-urlencoded and reports the reply on the event
// loop. One exchange at a time: a new post, closing or destroying the client
// drops the exchange under way, whose reply is then never reported.
#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace help {

using FormFields = QList<QPair<QString, QString>>;

// The body an HTML form sends: each name and value UTF-8 and percent-encoded
// (a blank as "+", a "+" as "%2B"), pairs written name=value and joined by "&",
// in the order given.
QByteArray formEncode(const FormFields& fields);

class WebPost : public QObject {
public:
    explicit WebPost(QObject* parent = nullptr);
    ~WebPost() override;

    // Starts the post and returns at once.
    void post(const QString& url, const FormFields& fields);
    // Drops the exchange under way, if any.
    void abort();
    bool pending() const { return !reply_.isNull(); }

    // A complete reply with a 2xx status.
    std::function<void(const QByteArray& content)> onReply;
    // No connection, a broken transfer, or a status other than 2xx (0 when
    // no status came).
    std::function<void(int status)> onFailure;

private:
    void finished(QNetworkReply* reply);

    QNetworkAccessManager* net_;
    QPointer<QNetworkReply> reply_;
};

} // namespace help
