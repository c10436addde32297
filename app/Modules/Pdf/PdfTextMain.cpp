// Reads the page texts of one share of a PDF document's pages; see Modules/PdfTextProgram.h.
#include "Modules/PdfTextProgram.h"
#include "QtPdfEngineDocument.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {
// Reads in a loop because one read may return fewer bytes than asked, as a pipe hands data over in
// pieces. It returns false at end of input or on an error, so a short stream is refused rather
// than padded.
bool readExactly(QFile& in, char* into, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 got = in.read(into + done, size - done);
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return PdfTextProgram::exitUsage;
    bool firstOk = false;
    bool stepOk = false;
    // FIRST and STEP must both be decimal numbers. For example `tdl_pdftext 1 3` reads pages 1, 4,
    // 7 and so on. A step below 1 would never move the page loop forward, so it is refused.
    const int first = QByteArray(argv[1]).toInt(&firstOk);
    const int step = QByteArray(argv[2]).toInt(&stepOk);
    if (!firstOk || !stepOk || first < 0 || step < 1)
        return PdfTextProgram::exitUsage;
#ifdef _WIN32
    // Windows opens stdin and stdout in text mode, which would translate line ends inside the
    // binary document and the frames.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly))
        return PdfTextProgram::exitInput;
    quint64 length = 0;
    // The 8-byte length prefix is read in the machine's own byte order. A length of 0 or one above
    // maxDocumentBytes is refused before any memory is allocated for the document.
    if (!readExactly(in, reinterpret_cast<char*>(&length), sizeof length) || length == 0 ||
        length > PdfTextProgram::maxDocumentBytes)
        return PdfTextProgram::exitInput;
    QByteArray data(qsizetype(length), Qt::Uninitialized);
    if (!readExactly(in, data.data(), data.size()))
        return PdfTextProgram::exitInput;
    // The buffer and `data` live until main returns, so the device stays open for as long as the
    // document uses it, as load() requires.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QtPdfEngineDocument document;
    if (!document.load(&buffer))
        return PdfTextProgram::exitDocument;
    // When FIRST is at or past the page count, no frame is written and the program still exits
    // with 0.
    for (int page = first; page < document.pageCount(); page += step) {
        QString text = document.pageText(page);
        if (quint32(text.size()) > PdfTextProgram::maxPageChars)
            text.truncate(PdfTextProgram::maxPageChars);
        // Each frame is the page number, then the count of UTF-16 units, each 4 bytes, then the
        // text. For example page 4 with 10 units is an 8-byte header followed by 20 bytes.
        char header[PdfTextProgram::frameHeaderBytes];
        const quint32 number = quint32(page);
        const quint32 size = quint32(text.size());
        std::memcpy(header, &number, 4);
        std::memcpy(header + 4, &size, 4);
        // The flush after every frame hands each page to the reader as soon as it is read. A
        // failed write, for example when the reader has gone, ends the program with exitInput.
        if (out.write(header, sizeof header) != sizeof header ||
            out.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2) != text.size() * 2 ||
            !out.flush())
            return PdfTextProgram::exitInput;
    }
    return 0;
}
