#pragma once

#include "Model/Stored/DocumentBytes.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QProcess;

// Reads the page texts of one document in helper processes (Modules/PdfTextProgram.h), each over
// its own copy of the document and each taking every n-th page: the PDF library serialises all
// calls of one process, so this is how texts are read on several cores. The texts go out in page
// order, as soon as the pages before them are known. Lives in a thread with an event loop.
class PdfTextProcesses : public QObject {
    Q_OBJECT
public:
    // How many processes to use for a document (0: read it in the viewer's own process): enough
    // pages for each to pay for its start, no more than the processors this process may use, a
    // document small enough to be copied to each.
    static int countFor(int pageCount, std::size_t documentBytes);
    // The helper program, or an empty text when it is not there.
    static QString program();
    // For tests and benchmarks: the program run from now on (an empty text puts back the one beside
    // the modules; a file that is not there reads every document in the viewer's process).
    static void setProgramForTesting(const QString& file);

    PdfTextProcesses(DocumentBytes::Shared bytes, int pageCount, int processes, QObject* parent = nullptr);
    ~PdfTextProcesses() override;

    // Starts the processes; call it in the thread this object lives in.
    void start();

Q_SIGNALS:
    // Pages [first, first + texts.size()) have their text now.
    void textsRead(int first, const QStringList& texts);
    // A process failed or answered out of turn: pages from `nextPage` on were not delivered and
    // nothing more comes.
    void failed(int nextPage);

private:
    struct Helper {
        QProcess* process = nullptr;
        int nextPage = 0;    // the page its next frame must carry
        qint64 written = 0;  // bytes of the input written so far
        QByteArray received; // frames not read yet
    };

    void feed(Helper& helper);
    void read(Helper& helper);
    void ended(Helper& helper, int exitCode, bool crashed);
    void fail();
    void deliver();

    DocumentBytes::Shared m_bytes;
    QByteArray m_header; // the document's length, before the document
    int m_pageCount;
    int m_step;
    std::vector<Helper> m_helpers;
    std::vector<std::optional<QString>> m_waiting; // texts read ahead of an earlier page
    int m_next = 0;                                // the next page to deliver
    bool m_failed = false;
};
