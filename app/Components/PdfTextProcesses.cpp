/*
 * Reads the text of a document's pages in helper processes. Helper i of n gets arguments i and n
 * and the whole document on standard input (its length as a native 8-byte integer, then the bytes
 * in 1 MiB pieces), and answers with frames for pages i, i+n, i+2n and so on, each a header with
 * page number and character count followed by UTF-16 text. read() checks each frame is in turn and
 * parks it in m_waiting; deliver() emits the longest run of ready pages in page order. A failed
 * start, crash, non-zero exit, short output or bad frame calls fail() once, which kills every
 * helper and reports the first undelivered page.
 */
#include "PdfTextProcesses.h"

#include "Modules/PdfTextProgram.h"
#include "Utils/ModuleLibrary.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {
// Below this many pages for each process, starting it costs more than it saves. A page costs the
// viewer's own process about 10 ms, and there page images and hit outlines come before texts; a
// helper starts in 20-90 ms, so two pay off from about 24 pages, even with every processor busy.
constexpr int kPagesPerProcess = 12;
// Upper bound on helpers, whatever the processor count.
constexpr int kMostProcesses = 4;
// Each process gets a copy: larger documents are read in the viewer's own process.
constexpr std::size_t kLargestDocument = std::size_t(64) << 20;
// The input goes out in pieces, so that no process holds a second copy in its pipe buffer.
constexpr qint64 kPiece = qint64(1) << 20;

// The test override is read and written only under this mutex.
QMutex g_programMutex;
QString g_programForTesting;
} // namespace

// E.g. 100 pages on 8 processors gives min(8, 4, 8) = 4 helpers; 30 pages gives 2; 20 pages gives
// 1, which becomes 0, meaning read in the viewer's process.
int PdfTextProcesses::countFor(int pageCount, std::size_t documentBytes) {
    if (documentBytes > kLargestDocument || program().isEmpty())
        return 0;
    const int count = std::min({QThread::idealThreadCount(), kMostProcesses, pageCount / kPagesPerProcess});
    return count >= 2 ? count : 0;
}

// The test override wins; otherwise the helper sits in the module directory. Empty unless an
// executable file exists there.
QString PdfTextProcesses::program() {
    QString file;
    {
        QMutexLocker lock(&g_programMutex);
        file = g_programForTesting;
    }
    if (file.isEmpty()) {
#ifdef Q_OS_WIN
        file = ModuleLibrary::directory() + QLatin1Char('/') + QLatin1String(PdfTextProgram::name) +
               QStringLiteral(".exe");
#else
        file = ModuleLibrary::directory() + QLatin1Char('/') + QLatin1String(PdfTextProgram::name);
#endif
    }
    const QFileInfo info(file);
    return info.isFile() && info.isExecutable() ? file : QString();
}

void PdfTextProcesses::setProgramForTesting(const QString& file) {
    QMutexLocker lock(&g_programMutex);
    g_programForTesting = file;
}

// m_step is at least 1 so a helper's page always advances; m_helpers has one slot per helper and
// m_waiting one per page, none for a negative count.
PdfTextProcesses::PdfTextProcesses(DocumentBytes::Shared bytes, int pageCount, int processes, QObject* parent)
    : QObject(parent), m_bytes(std::move(bytes)), m_pageCount(pageCount), m_step(std::max(processes, 1)),
      m_helpers(std::size_t(m_step)), m_waiting(std::size_t(std::max(pageCount, 0))) {
    const quint64 length = m_bytes ? quint64(m_bytes->size()) : 0;
    m_header = QByteArray(reinterpret_cast<const char*>(&length), sizeof length);
}

// Disconnecting first keeps the kill's signals away from fail() and ended() while this object is
// being destroyed; each helper gets up to 2 s to finish.
PdfTextProcesses::~PdfTextProcesses() {
    for (Helper& helper : m_helpers) {
        if (!helper.process)
            continue;
        helper.process->disconnect(this);
        helper.process->kill();
        helper.process->waitForFinished(2000);
    }
}

// The lambdas hold references into m_helpers, which stay valid because it is sized once in the
// constructor. A helper whose first page is past the end gets no process: 3 pages with 4 helpers
// leaves helper 3 idle.
void PdfTextProcesses::start() {
    const QString file = program();
    if (file.isEmpty() || !m_bytes || m_bytes->empty() || m_pageCount <= 0) {
        fail();
        return;
    }
    for (int i = 0; i < m_step && !m_failed; ++i) {
        Helper& helper = m_helpers[std::size_t(i)];
        helper.nextPage = i;
        if (i >= m_pageCount)
            continue; // nothing for it
        auto* process = new QProcess(this);
        helper.process = process;
        process->setStandardErrorFile(QProcess::nullDevice());
        connect(process, &QProcess::bytesWritten, this, [this, &helper] { feed(helper); });
        connect(process, &QProcess::readyReadStandardOutput, this, [this, &helper] { read(helper); });
        connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart || error == QProcess::Crashed)
                fail();
        });
        connect(process, &QProcess::finished, this, [this, &helper](int code, QProcess::ExitStatus status) {
            ended(helper, code, status == QProcess::CrashExit);
        });
        process->start(file, {QString::number(i), QString::number(m_step)});
        // The first piece goes out now; later pieces follow each bytesWritten.
        feed(helper);
    }
}

// Writes only once the previous piece has left, so at most one piece waits in the pipe. A 2.5 MiB
// document goes out as header plus 1 MiB, then 1 MiB, then 0.5 MiB, then the write channel closes
// so the helper sees end of input.
void PdfTextProcesses::feed(Helper& helper) {
    QProcess* process = helper.process;
    if (m_failed || !process || process->bytesToWrite() > 0)
        return;
    const qint64 total = qint64(m_header.size()) + qint64(m_bytes->size());
    if (helper.written >= total)
        return;
    if (helper.written == 0) {
        process->write(m_header);
        helper.written = m_header.size();
    }
    const qint64 offset = helper.written - m_header.size();
    const qint64 piece = std::min(kPiece, qint64(m_bytes->size()) - offset);
    process->write(reinterpret_cast<const char*>(m_bytes->data()) + offset, piece);
    helper.written += piece;
    if (helper.written >= total)
        process->closeWriteChannel();
}

// Consumes whole frames; a partial one stays in received until more output arrives. Helper i must
// send exactly i, i+step, ... in order.
void PdfTextProcesses::read(Helper& helper) {
    if (m_failed)
        return;
    helper.received += helper.process->readAllStandardOutput();
    qsizetype at = 0;
    const qsizetype size = helper.received.size();
    while (size - at >= PdfTextProgram::frameHeaderBytes) {
        const char* head = helper.received.constData() + at;
        const quint32 page = qFromUnaligned<quint32>(head);
        const quint32 length = qFromUnaligned<quint32>(head + 4);
        if (page != quint32(helper.nextPage) || page >= quint32(m_pageCount) ||
            length > PdfTextProgram::maxPageChars) {
            // Out of turn or out of bounds: what came before stands, nothing after is taken.
            helper.received.clear();
            deliver();
            fail();
            return;
        }
        // E.g. 100 characters make a frame of the header plus 200 bytes.
        const qsizetype frame = PdfTextProgram::frameHeaderBytes + qsizetype(length) * 2;
        if (size - at < frame)
            break;
        QString text(qsizetype(length), Qt::Uninitialized);
        std::memcpy(text.data(), helper.received.constData() + at + PdfTextProgram::frameHeaderBytes,
                    std::size_t(length) * 2);
        m_waiting[page] = std::move(text);
        helper.nextPage += m_step;
        at += frame;
    }
    helper.received.remove(0, at);
    deliver();
}

// Collects the last output, then fails if the helper crashed, exited non-zero, stopped before its
// last page or left a partial frame.
void PdfTextProcesses::ended(Helper& helper, int exitCode, bool crashed) {
    if (m_failed)
        return;
    read(helper); // what it wrote before it ended
    if (m_failed)
        return;
    if (crashed || exitCode != 0 || helper.nextPage < m_pageCount || !helper.received.isEmpty())
        fail();
}

// Runs once; m_next is the first page not delivered, so the caller can read from there on by other
// means.
void PdfTextProcesses::fail() {
    if (m_failed)
        return;
    m_failed = true;
    for (Helper& helper : m_helpers)
        if (helper.process)
            helper.process->kill();
    Q_EMIT failed(m_next);
}

// With two helpers holding pages 0, 1, 2 and 4, one signal carries 0 to 2 and page 4 waits for
// page 3.
void PdfTextProcesses::deliver() {
    QStringList texts;
    const int first = m_next;
    while (m_next < m_pageCount && m_waiting[std::size_t(m_next)]) {
        texts.append(std::move(*m_waiting[std::size_t(m_next)]));
        m_waiting[std::size_t(m_next)].reset();
        ++m_next;
    }
    if (!texts.isEmpty())
        Q_EMIT textsRead(first, texts);
}
