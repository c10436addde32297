// The text rules of the reader: the read-aloud clean-up and chunking, and whole-word matching.
#include "TestEnvironment.h"
#include "Utils/ReadAloudText.h"
#include "Utils/WholeWordSearch.h"

#include <QtTest>

class ReaderTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows fix the clean-up rule: Latin letters (accented ones too), digits and underscore stay;
    // full stops become spaces; other punctuation and hyphens vanish without a space, so
    // "well-known" becomes "wellknown"; blanks fold to one space and the ends are trimmed.
    void sanitize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("full stops become spaces") << "One. Two.Three"
                                                  << "One Two Three";
        QTest::newRow("accented letters stay") << "L'élève a vu l'été à Noël."
                                               << "Lélève a vu lété à Noël";
        // The input is "e" plus a combining acute accent, followed by a precomposed "é"; the
        // expected "été" holds the accent on the first letter rather than dropping it.
        QTest::newRow("decomposed accents stay one letter")
            << QString::fromUtf8("e\xcc\x81t\xc3\xa9") << "été";
        QTest::newRow("Latin letters past Latin-1 stay") << "Łódź, Ærøskøbing, straße, Şişli"
                                                         << "Łódź Ærøskøbing straße Şişli";
        // Dropping a whole word of another script leaves no double or edge space: "Δέλτα and
        // Ωмега" comes back as just "and".
        QTest::newRow("other scripts go") << "Δέλτα and Ωмега"
                                          << "and";
        QTest::newRow("Arabic only") << "مرحبا بالعالم."
                                     << "";
        QTest::newRow("Chinese among Latin words") << "Tokyo 東京 2024"
                                                   << "Tokyo 2024";
        QTest::newRow("digits of other scripts go") << "page ٣ of ३"
                                                    << "page of";
        QTest::newRow("hyphen and punctuation go") << "well-known, (really)!"
                                                   << "wellknown really";
        QTest::newRow("line breaks, tabs and runs of blanks") << "a\r\n\n b\t\tc   d"
                                                              << "a b c d";
        QTest::newRow("control and format characters go")
            << QString::fromUtf8("in\x01vis\xe2\x80\x8bible") << "invisible";
        QTest::newRow("digits and underscore stay") << "page_12 of 300."
                                                    << "page_12 of 300";
        // The literal is split in two because "\xa0b" would be read as one hex escape that
        // swallows the "b".
        QTest::newRow("no-break spaces fold") << QString::fromUtf8("a\xc2\xa0\xc2\xa0"
                                                                   "b")
                                              << "a b";
        // Text with nothing readable cleans to an empty string rather than a single space.
        QTest::newRow("nothing readable") << "— … « » ?!"
                                          << "";
    }
    void sanitize() {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(ReadAloudText::sanitize(text), cleaned);
    }

    // Chunks hold at most 4000 characters. In the second row, 800 copies of "abcd " make 4000
    // characters, and the "x" makes 4001. The cut falls at the last space, so the chunks are 3999
    // and 1 and the space itself is dropped.
    void chunks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("lengths");
        const QString word = QStringLiteral("abcd ");
        QTest::newRow("exactly the limit is one chunk")
            << QString(4000, QLatin1Char('a')) << QList<int>{4000};
        QTest::newRow("one over: cut at the last space")
            << word.repeated(800) + QStringLiteral("x") << QList<int>{3999, 1};
        // Without a space to cut at, 8500 characters split at every 4000, which gives 4000, 4000
        // and 500.
        QTest::newRow("no break character: hard cut")
            << QString(8500, QLatin1Char('z')) << QList<int>{4000, 4000, 500};
        QTest::newRow("short text") << QStringLiteral("hello world") << QList<int>{11};
        // Empty text gives no chunk at all, not one empty chunk.
        QTest::newRow("empty") << QString() << QList<int>{};
    }
    // Only chunk lengths are compared, so the data rows state sizes instead of whole texts.
    void chunks() {
        QFETCH(QString, text);
        QFETCH(QList<int>, lengths);
        const QStringList chunks = ReadAloudText::chunks(text);
        QList<int> found;
        for (const QString& chunk : chunks)
            found << int(chunk.size());
        QCOMPARE(found, lengths);
    }

    // Starts are QString offsets. In "les lesquels les" the second match starts at 4 + 8 + 1 = 13;
    // "lesquels" is skipped because a letter follows "les".
    void wholeWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QList<int>>("starts");
        QTest::newRow("whole words only") << "les lesquels les"
                                          << "les" << QList<int>{0, 13};
        QTest::newRow("any case") << "Les LES les"
                                  << "les" << QList<int>{0, 4, 8};
        QTest::newRow("accented neighbours are letters") << "été étés"
                                                         << "été" << QList<int>{0};
        QTest::newRow("accent inside the term") << "l'élève, élèves"
                                                << "élève" << QList<int>{2};
        // In "a1 a _a a", "a1" and "_a" are not matches, which leaves the standalone "a" at
        // offsets 3 and 8.
        QTest::newRow("digits and underscore join words") << "a1 a _a a"
                                                          << "a" << QList<int>{3, 8};
        // "\r\n" counts as two separators here, so "start" begins at offset 5.
        QTest::newRow("line ends separate") << "end\r\nstart"
                                            << "start" << QList<int>{5};
        QTest::newRow("empty term") << "text"
                                    << "" << QList<int>{};
    }
    void wholeWords() {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(QList<int>, starts);
        QCOMPARE(WholeWordSearch::find(text, term), starts);
    }
};

TDL_TEST_GUILESS_MAIN(ReaderTextTest)
#include "tst_ReaderText.moc"
