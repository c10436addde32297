/*
 * Builds and sends the backend's requests over HttpTransport under process-wide limits: a transfer
 * timeout, a deadline that grows with the announced body length up to a cap, and a body size
 * limit. Each send checks the address first; prepare then attaches a redirect rule and the limits,
 * and exchange turns any transport failure into a BackendError through raise. The helpers encode
 * query values and path segments, compare origins, and render exceptions as log lines without
 * quoting input or queries.
 */
#include "BackendFrame.h"

#include "BackendError.h"
#include "BuildConfig.h"
#include "Utils/BackendAddress.h"

#include <QHostAddress>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {
// Process-wide limits read by each later prepare; the setters below change them for every request
// prepared afterwards.
int g_timeoutMs = 30000;
qint64 g_deadlineMs = qint64(BuildConfig::requestDeadlineSeconds) * 1000;
qint64 g_minBytesPerSecond = BuildConfig::requestMinBytesPerSecond;
qint64 g_deadlineCapMs = qint64(BuildConfig::requestDeadlineCapSeconds) * 1000;
qint64 g_maxBody = 32ll * 1024 * 1024;
// The backend writes some answers, an AI summary for one, before it sends anything: minutes.
int g_workingAnswerMs = 10 * 60 * 1000;

int defaultPort(const QUrl& url) {
    return url.scheme() == QLatin1String("https") ? 443 : 80;
}

// Headers that hold credentials: they are meant for the origin of the request only.
bool carriesCredentials(const BackendFrame::Headers& headers) {
    for (const auto& entry : headers) {
        const QByteArray name = entry.first.toLower();
        if (name == "cookie" || name == "authorization" || name == "proxy-authorization")
            return true;
    }
    return false;
}

// Whether the client may follow a redirect of a request to url on to a target: asked hop by hop,
// with the method that the next hop will use.
HttpTransport::RedirectCheck redirectRule(const QUrl& url, const QByteArray& method,
                                          BackendFrame::Redirects redirects, bool credentials) {
    // The method is shared across calls of the returned check, because the check is asked once per
    // hop and a method turned into GET stays GET for the later hops.
    auto nextMethod = std::make_shared<QByteArray>(method);
    return [url, nextMethod, redirects, credentials](const QUrl& target, int status) {
        try {
            // Every hop must pass the same address rule as the first request: https, or http to a
            // loopback host.
            BackendFrame::checkAddress(target);
        } catch (const BackendError&) {
            return false;
        }
        // 307 and 308 repeat the method and its body; the client turns every other redirect into a GET.
        if (status != 307 && status != 308 && *nextMethod != "HEAD")
            *nextMethod = "GET";
        const bool carriesBody = *nextMethod != "GET" && *nextMethod != "HEAD";
        // A body or credential headers never go on to another origin than the one they were meant for.
        return BackendFrame::sameOrigin(url, target) ||
               (redirects != BackendFrame::Redirects::SameOrigin && !carriesBody && !credentials);
    };
}

HttpTransport::Request prepare(QByteArray method, QUrl url, BackendFrame::Headers headers,
                               BackendFrame::Redirects redirects) {
    HttpTransport::Request request;
    // The rule is built before method and url are moved into the request, since it copies both.
    request.mayRedirect = redirectRule(url, method, redirects, carriesCredentials(headers));
    request.method = std::move(method);
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.followRedirects = redirects != BackendFrame::Redirects::Manual;
    request.transferTimeoutMs = BackendFrame::transferTimeoutMs();
    // The deadline is computed only once a length is announced, from the limits as they stand at
    // that moment.
    request.deadlineMs = [](qint64 announcedBytes) { return BackendFrame::deadlineMs(announcedBytes); };
    request.maxBodyBytes = BackendFrame::maxBodyBytes();
    return request;
}

// Runs one request to its end under the time limits, the size limit and the redirect rules.
QCoro::Task<BackendReply> exchange(HttpTransport::Request request) {
    HttpTransport::Answer answer = co_await HttpTransport::send(std::move(request));
    // Any failure throws here, so a reply is built only for an answer that arrived; its status,
    // 200 or not, is left to the caller.
    BackendFrame::raise(answer.failure, answer.message);
    BackendReply reply;
    reply.status = answer.status;
    reply.url = std::move(answer.url);
    reply.body = std::move(answer.body);
    reply.headers = std::move(answer.headers);
    co_return reply;
}
} // namespace

namespace {
// "localhost" or a loopback IP address.
bool loopbackHost(const QString& host) {
    // Only the exact name localhost counts; other names are not resolved, and text that is not an
    // IP address gives a null address and false.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

void BackendFrame::raise(HttpTransport::Failure failure, const QString& message) {
    using Failure = HttpTransport::Failure;
    // Network, Stopped and any value not listed all reach the Network kind after the switch.
    switch (failure) {
    case Failure::None:
        return;
    case Failure::Timeout:
    case Failure::PastDeadline:
        throw BackendError(BackendError::Kind::Timeout, message);
    case Failure::Tls:
        throw BackendError(BackendError::Kind::Tls, message);
    case Failure::TooLarge:
        throw BackendError(BackendError::Kind::TooLarge, message);
    case Failure::RefusedRedirect:
        throw BackendError(BackendError::Kind::InsecureAddress, message);
    case Failure::Network:
    case Failure::Stopped:
        break;
    }
    throw BackendError(BackendError::Kind::Network, message);
}

QUrl BackendFrame::apiRoot() {
    return BackendAddress::apiRoot();
}

void BackendFrame::setApiRoot(const QUrl& root) {
    BackendAddress::setApiRoot(root);
}

QUrl BackendFrame::backendOrigin() {
    return BackendAddress::origin();
}

int BackendFrame::transferTimeoutMs() {
    return g_timeoutMs;
}
void BackendFrame::setTransferTimeoutMs(int ms) {
    g_timeoutMs = ms;
}
qint64 BackendFrame::deadlineMs(qint64 announcedBytes, qint64 extraMs) {
    // A length beyond the body limit is refused anyway; it buys no more time than the limit.
    const qint64 bytes = std::clamp<qint64>(announcedBytes, 0, g_maxBody);
    // A rate of 0 or less drops the length term. Example: with a base of 60 s, 10,000 bytes per
    // second and 1,000,000 bytes announced, perLength is 100,000 ms and the total 160,000 ms,
    // unless the cap is lower.
    const qint64 perLength = g_minBytesPerSecond > 0 ? bytes * 1000 / g_minBytesPerSecond : 0;
    return std::min(g_deadlineMs + extraMs + perLength, g_deadlineCapMs);
}
void BackendFrame::setDeadline(qint64 baseMs, qint64 minBytesPerSecond, qint64 capMs) {
    g_deadlineMs = baseMs;
    g_minBytesPerSecond = minBytesPerSecond;
    g_deadlineCapMs = capMs;
}
int BackendFrame::workingAnswerMs() {
    return g_workingAnswerMs;
}
void BackendFrame::setWorkingAnswerMs(int ms) {
    g_workingAnswerMs = ms;
}
qint64 BackendFrame::maxBodyBytes() {
    return g_maxBody;
}
void BackendFrame::setMaxBodyBytes(qint64 bytes) {
    g_maxBody = bytes;
}

QString BackendFrame::encodeQueryValue(const QString& value) {
    // Every byte except the unreserved characters is escaped, so "a&b=c" becomes "a%26b%3Dc" and
    // cannot end the value early.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

namespace {
// "", "." and ".." would make the address name another path: the collection, or a parent.
void refuseDotSegment(const QByteArray& segment) {
    if (segment.isEmpty() || segment == "." || segment == "..")
        throw BackendError(BackendError::Kind::BadAddress,
                           QStringLiteral("an empty path value or one of dots cannot be sent"));
}
} // namespace

QString BackendFrame::encodePathSegment(const QString& value) {
    // Checked before encoding, since percent-encoding leaves dots unchanged and ".." would stay
    // "..".
    refuseDotSegment(value.toUtf8());
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString BackendFrame::encodePathSegmentKeepingEscapes(const QString& value) {
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // What a path segment holds as written: unreserved letters, the sub-delimiters, ":" and "@".
    static const QByteArray plain = QByteArrayLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                      "0123456789-._~!$&'()*+,;=:@");
    const QByteArray bytes = value.toUtf8();
    QByteArray encoded;
    encoded.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // An escape already written, "%" and two hex digits, is kept as it is: "a%20b" stays,
        // while "%zz" becomes "%25zz".
        if (c == '%' && i + 2 < bytes.size() && isHex(bytes[i + 1]) && isHex(bytes[i + 2])) {
            encoded += bytes.mid(i, 3);
            i += 2;
        } else if (plain.contains(c)) {
            encoded += c;
        } else {
            // Anything else, "/" and a stray "%" included, is escaped byte by byte, so "a/b"
            // becomes "a%2Fb" and "é" (C3 A9 in UTF-8) becomes "%C3%A9".
            encoded += '%';
            encoded += QByteArray(1, c).toHex().toUpper();
        }
    }
    // The dot check runs on the decoded form, so "%2E%2E" is refused like "..".
    refuseDotSegment(QByteArray::fromPercentEncoding(encoded));
    return QString::fromLatin1(encoded);
}

QUrl BackendFrame::apiUrl(const QString& encodedPathAndQuery) {
    // The path and query are appended as already encoded text; StrictMode rejects text that does
    // not form a valid address.
    const QByteArray text = BackendAddress::apiRoot().toEncoded() + encodedPathAndQuery.toLatin1();
    QUrl url = QUrl::fromEncoded(text, QUrl::StrictMode);
    if (!url.isValid())
        throw BackendError(BackendError::Kind::BadAddress, QStringLiteral("invalid request address"));
    return url;
}

void BackendFrame::checkAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        throw BackendError(BackendError::Kind::BadAddress, QStringLiteral("invalid address"));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return;
    // Plain http passes only for a loopback host; the message names the host, never the path or
    // query.
    if (scheme == QLatin1String("http")) {
        if (loopbackHost(url.host()))
            return;
        throw BackendError(BackendError::Kind::InsecureAddress,
                           QStringLiteral("plain http refused for %1").arg(url.host()));
    }
    throw BackendError(BackendError::Kind::BadAddress, QStringLiteral("unsupported address scheme"));
}

bool BackendFrame::isLoopbackHost(const QString& host) {
    return loopbackHost(host);
}

bool BackendFrame::sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

QCoro::Task<BackendReply> BackendFrame::send(QByteArray method, QUrl url, Headers headers, QByteArray body,
                                             Redirects redirects) {
    // The address check throws before any transfer, so a refused address never reaches the
    // network.
    checkAddress(url);
    HttpTransport::Request request =
        prepare(std::move(method), std::move(url), std::move(headers), redirects);
    request.body = std::move(body);
    co_return co_await exchange(std::move(request));
}

QCoro::Task<BackendReply> BackendFrame::sendAwaitingWork(QByteArray method, QUrl url) {
    checkAddress(url);
    HttpTransport::Request request = prepare(std::move(method), std::move(url), {}, Redirects::Follow);
    const int waitMs = g_workingAnswerMs;
    // The working time raises the transfer timeout to at least that value and is added to the
    // deadline: with the defaults, 30,000 ms becomes 600,000 ms, and the deadline cap still bounds
    // the total.
    request.transferTimeoutMs = std::max(request.transferTimeoutMs, waitMs);
    request.deadlineMs = [waitMs](qint64 announcedBytes) { return deadlineMs(announcedBytes, waitMs); };
    co_return co_await exchange(std::move(request));
}

QCoro::Task<BackendReply> BackendFrame::sendForm(QUrl url, Headers headers,
                                                 QList<std::pair<QByteArray, QByteArray>> fields,
                                                 Redirects redirects) {
    checkAddress(url);
    HttpTransport::Request request = prepare("POST", std::move(url), std::move(headers), redirects);
    request.formFields = std::move(fields);
    co_return co_await exchange(std::move(request));
}

QString BackendFrame::describe(const std::exception& error) {
    if (const auto* backend = dynamic_cast<const BackendError*>(&error))
        return backend->message();
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error))
        return QStringLiteral("malformed JSON at byte %1").arg(parse->byte);
    // The reader's texts may quote the input; its error number says enough.
    if (const auto* json = dynamic_cast<const nlohmann::json::exception*>(&error))
        return QStringLiteral("unexpected JSON (error %1)").arg(json->id);
    return QString::fromUtf8(error.what());
}

QString BackendFrame::clip(const QByteArray& body) {
    const QString text = QString::fromUtf8(body);
    // The limit counts UTF-16 units of the decoded text, not bytes.
    return text.size() > 500 ? text.left(500) + QStringLiteral("…") : text;
}

bool BackendFrame::isNetworkFailure(const std::exception& error) {
    const auto* backend = dynamic_cast<const BackendError*>(&error);
    // Only the transport kinds count; an exception of another type, or a bad address or answer,
    // does not.
    return backend &&
           (backend->kind() == BackendError::Kind::Network ||
            backend->kind() == BackendError::Kind::Timeout || backend->kind() == BackendError::Kind::Tls);
}

BackendFrame::Headers BackendFrame::jsonHeaders() {
    return {{QByteArray("Content-Type"), QByteArray("application/json")}};
}
