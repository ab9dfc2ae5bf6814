/*
 * Builds and sends the form post and reports its reply. formEncode builds the body by running
 * encodeOne over each name and value. post sends that body with the form content type and records
 * the reply in reply_. finished turns that reply into one onReply or onFailure call. reply_ is the
 * shared state: post and abort clear it before a new exchange, and finished ignores any reply that
 * is no longer reply_, so only the latest exchange is ever reported.
 */
#include "help/webpost.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace help {

namespace {

QByteArray encodeOne(const QString& text)
{
    // Unreserved characters stay; a blank becomes "+"; everything else,
    // "+" included, becomes %XX of its UTF-8 bytes. QUrlQuery would leave
    // "+" alone, which a form decoder then reads as a blank.
    QByteArray out;
    const QByteArray bytes = text.toUtf8();
    // Three output bytes per input byte is the worst case, every byte as %XX; "é" is two UTF-8
    // bytes and becomes the six characters "%C3%A9".
    out.reserve(bytes.size() * 3);
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High nibble first, then low: the byte 0x2B, a "+", gives "%2B".
            out += hex[u >> 4];
            out += hex[u & 0x0F];
        }
    }
    return out;
}

} // namespace

QByteArray formEncode(const FormFields& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        // No separator goes before the first pair, so two pairs give "a=1&b=2" and an empty list
        // gives an empty body.
        if (!body.isEmpty())
            body += '&';
        body += encodeOne(name) + '=' + encodeOne(value);
    }
    return body;
}

WebPost::WebPost(QObject* parent) : QObject(parent), net_(new QNetworkAccessManager(this)) {}

WebPost::~WebPost()
{
    abort();
}

void WebPost::post(const QString& url, const FormFields& fields)
{
    abort();
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = net_->post(request, formEncode(fields));
    // reply_ is a QPointer, so it reads null once the reply object is deleted, and pending() then
    // turns false.
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

void WebPost::abort()
{
    if (QNetworkReply* reply = reply_.data()) {
        reply_.clear();
        // Aborting reports "finished" at once; nobody may hear it.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void WebPost::finished(QNetworkReply* reply)
{
    // A reply from an exchange that post or abort already dropped is not reported.
    if (reply != reply_.data())
        return;
    reply_.clear();
    // deleteLater only deletes once control is back in the event loop, so the reply can still be
    // read below.
    reply->deleteLater();
    // A reply with no HTTP status gives 0 here; that fails the 2xx test and is what onFailure
    // receives.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (ok) {
        const QByteArray content = reply->readAll();
        if (onReply)
            onReply(content);
    } else if (onFailure) {
        onFailure(status);
    }
}

} // namespace help
