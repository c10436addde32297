#include "NoticeChannel.h"

#include "Logging.h"

NoticeChannel* NoticeChannel::instance() {
    static NoticeChannel channel;
    return &channel;
}

void NoticeChannel::post(const QString& text) {
    // Notice texts are messages of our own, never secrets: the line lets tests see them.
    qCDebug(lcShell) << "Toast:" << text;
    Q_EMIT instance()->posted(text);
}
