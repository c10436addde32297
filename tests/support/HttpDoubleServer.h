#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <utility>

class QTcpServer;
class QTcpSocket;

// One request as a double received it, byte for byte where it matters for assertions.
struct RecordedRequest {
    QString listener; // which double answered ("backend", "idp")
    QByteArray method;
    QByteArray target;                                // path and query as sent, still encoded
    QByteArray path;                                  // encoded path
    QByteArray query;                                 // encoded query, without "?"
    QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case, in order
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    QList<QByteArray> queryKeys() const;          // decoded keys in order
    QString queryValue(const QString& key) const; // decoded value of the first such key
    bool hasQueryKey(const QString& key) const;
    QStringList pathSegments() const; // decoded segments of the path
};

// What a double answers; beside a normal answer it can stall, drop or reset the connection, send
// less body than it announced, or send its body one byte at a time.
struct DoubleAnswer {
    enum class Mode { Normal, Stall, Drop, Reset, Truncate, Drip };
    Mode mode = Mode::Normal;
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int intervalMs = 0;    // Drip: the pause before each byte of the body
    int delayMs = 0;       // the pause before the answer starts
    qint64 announced = -1; // the Content-Length sent; -1: the body's own length

    static DoubleAnswer drip(const QByteArray& body, int intervalMs);
    static DoubleAnswer json(int status, const QByteArray& body);
    static DoubleAnswer text(int status, const QByteArray& contentType, const QByteArray& body);
    static DoubleAnswer redirect(int status, const QByteArray& location);
    static DoubleAnswer of(Mode mode);
    DoubleAnswer& withHeader(const QByteArray& name, const QByteArray& value);
    DoubleAnswer& after(int ms);
    // Announces a length of its own, whatever the body holds.
    DoubleAnswer& announcing(qint64 length);
};

// A minimal HTTP/1.1 server on 127.0.0.1 with a random port: one request per connection, every
// request recorded, the answer decided by a handler.
class HttpDoubleServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<DoubleAnswer(const RecordedRequest&)>;

    HttpDoubleServer(QString name, Handler handler, QObject* parent = nullptr);
    ~HttpDoubleServer() override;

    bool listen(quint16 port = 0);
    quint16 port() const;
    QUrl origin() const; // "http://127.0.0.1:<port>"

    const QList<RecordedRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    // While held, every answer (decided when its request arrives) waits until the hold ends;
    // ending it sends the waiting answers in the order of their requests.
    void holdAnswers(bool hold);
    int heldAnswers() const { return int(m_held.size()); }

Q_SIGNALS:
    void requestReceived(const RecordedRequest& request);

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const DoubleAnswer& answer);

    QString m_name;
    Handler m_handler;
    QTcpServer* m_server;
    QList<RecordedRequest> m_requests;
    bool m_holding = false;
    QList<std::pair<QPointer<QTcpSocket>, DoubleAnswer>> m_held;
};
