#pragma once

#include <QObject>
#include <QString>

// Where code below the screens tells the user something (a toast): a state holder posts the
// text, already in the language of the current localisation, and the frame's toast overlay
// listens. Without a listener the text only reaches the debug log.
class NoticeChannel : public QObject {
    Q_OBJECT
public:
    static NoticeChannel* instance();
    // Writes the text to the debug log and hands it to the listeners.
    static void post(const QString& text);

Q_SIGNALS:
    void posted(const QString& text);

private:
    NoticeChannel() = default;
};
