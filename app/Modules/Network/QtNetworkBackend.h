#pragma once

#include "Modules/NetworkBackend.h"

class QNetworkAccessManager;

// HTTP through one QNetworkAccessManager of the run, which neither stores nor attaches cookies.
class QtNetworkBackend : public NetworkBackend {
public:
    QCoro::Task<Answer> send(Request request) override;
    QCoro::Task<Document> download(DocumentRequest request) override;
    std::optional<Cookie> parseCookie(const QByteArray& line) const override;
    bool isAddress(const QString& host) const override;
    bool isLoopbackAddress(const QString& host) const override;

private:
    static QNetworkAccessManager* network();
};
