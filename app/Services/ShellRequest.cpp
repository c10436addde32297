/*
 * Wraps BackendFrame for calls that need no key pair: the API root is the frame's own, get and
 * postJson resolve the path with apiUrl and return the status and body without judging the status,
 * and decodeObject turns a body into a JSON object or throws Error.
 */
#include "ShellRequest.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"

QUrl ShellRequest::apiRoot() {
    return BackendFrame::apiRoot();
}

void ShellRequest::setApiRoot(const QUrl& root) {
    BackendFrame::setApiRoot(root);
}

QCoro::Task<ShellRequest::Reply> ShellRequest::get(QString path) {
    const BackendReply reply = co_await BackendFrame::send("GET", BackendFrame::apiUrl(path));
    co_return Reply{reply.status, reply.body};
}

QCoro::Task<ShellRequest::Reply> ShellRequest::postJson(QString path, nlohmann::ordered_json body) {
    // dump() gives compact JSON text, sent as the POST body under the JSON content type.
    const QByteArray text = QByteArray::fromStdString(body.dump());
    BackendFrame::Headers headers;
    headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    const BackendReply reply = co_await BackendFrame::send("POST", BackendFrame::apiUrl(path), headers, text);
    co_return Reply{reply.status, reply.body};
}

nlohmann::ordered_json ShellRequest::decodeObject(const QByteArray& body) {
    nlohmann::ordered_json json;
    // A parse error and a value that is not an object, e.g. "[1,2]" or "null", end in the same
    // Error text, so callers cannot tell them apart.
    try {
        json = Model::AnswerParser::parse(std::string_view(body.constData(), std::size_t(body.size())));
    } catch (const Model::ModelError&) {
        throw Error("the answer is not a JSON object");
    }
    if (!json.is_object())
        throw Error("the answer is not a JSON object");
    return json;
}
