#include "TestEnvironment.h"
#include "Utils/PictureCache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QImage gradient(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 7 % 256, y * 13 % 256, (x + y) % 256, 255));
    return image;
}

QStringList entries() {
    return QDir(PictureCache::directory()).entryList({QStringLiteral("*.pic")}, QDir::Files);
}
} // namespace

class PictureCacheTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        QDir(PictureCache::directory()).removeRecursively();
        QVERIFY(m_files.isValid());
    }

    // What was kept comes back pixel for pixel, for that file at that size only.
    void keptEntryComesBackForItsFileAndSize() {
        const QString path = picture(QStringLiteral("a.png"), "first");
        const QImage image = gradient(QSize(37, 21));
        PictureCache::store(path, QSize(40, 30), 1, {image, QSize(370, 210)});
        const std::optional<PictureCache::Entry> found = PictureCache::find(path, QSize(40, 30), 1);
        QVERIFY(found);
        QCOMPARE(found->image, image);
        QCOMPARE(found->sourceSize, QSize(370, 210));
        QVERIFY(!PictureCache::find(path, QSize(41, 30), 1));
        QVERIFY(!PictureCache::find(path, QSize(40, 30), 2));

        // A file changed since is a miss, not its old picture.
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("more");
        file.close();
        QVERIFY(!PictureCache::find(path, QSize(40, 30), 1));
    }

    // Entries are read as the untrusted files they are: anything malformed is a miss.
    void malformedEntryIsAMiss_data() {
        QTest::addColumn<int>("cut");          // bytes kept from the end (-1: all)
        QTest::addColumn<int>("offset");       // byte to overwrite (-1: none)
        QTest::addColumn<QByteArray>("bytes"); // written there
        QTest::newRow("truncated") << 100 << -1 << QByteArray();
        QTest::newRow("header only") << 24 << -1 << QByteArray();
        QTest::newRow("wrong magic") << -1 << 0 << QByteArray("XXXX");
        QTest::newRow("wrong version") << -1 << 4 << QByteArray("\x02\x00\x00\x00", 4);
        QTest::newRow("huge width") << -1 << 8 << QByteArray("\xff\xff\xff\x7f", 4);
        QTest::newRow("zero height") << -1 << 12 << QByteArray("\x00\x00\x00\x00", 4);
        QTest::newRow("zero source") << -1 << 16 << QByteArray("\x00\x00\x00\x00", 4);
    }
    void malformedEntryIsAMiss() {
        QFETCH(int, cut);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        // A file of its own per row: a process keeps only the first readings of each file.
        const QString path =
            picture(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"), "second");
        PictureCache::store(path, QSize(16, 16), 1, {gradient(QSize(16, 16)), QSize(64, 64)});
        QCOMPARE(entries().size(), 1);
        QFile entry(PictureCache::directory() + QLatin1Char('/') + entries().constFirst());
        QVERIFY(entry.open(QIODevice::ReadWrite));
        QByteArray data = entry.readAll();
        if (cut >= 0)
            data.truncate(cut);
        if (offset >= 0)
            data.replace(offset, bytes.size(), bytes);
        entry.resize(0);
        entry.write(data);
        entry.close();
        QVERIFY(!PictureCache::find(path, QSize(16, 16), 1));
    }

    // A process keeps the first readings of a file only, and the folder keeps the newest entries.
    void storesAreBounded() {
        const QString path = picture(QStringLiteral("c.png"), "third");
        for (int i = 0; i < 5; ++i)
            PictureCache::store(path, QSize(10 + i, 10), 1, {gradient(QSize(10 + i, 10)), QSize(100, 100)});
        QCOMPARE(entries().size(), PictureCache::readingsKeptPerFile);

        for (int i = 0; i < PictureCache::maxEntries + 4; ++i) {
            const QString other = picture(QStringLiteral("d%1.png").arg(i), "other");
            PictureCache::store(other, QSize(8, 8), 1, {gradient(QSize(8, 8)), QSize(80, 80)});
        }
        QCOMPARE(entries().size(), PictureCache::maxEntries);

        // Large pictures: the folder keeps what fits in its bytes, the newest first.
        const QSize large(2048, 2048); // 16 MB each
        for (int i = 0; i < 5; ++i) {
            const QString big = picture(QStringLiteral("e%1.png").arg(i), "large");
            PictureCache::store(big, large, 1, {QImage(large, QImage::Format_ARGB32_Premultiplied), large});
        }
        qint64 bytes = 0;
        for (const QString& name : entries())
            bytes += QFileInfo(PictureCache::directory() + QLatin1Char('/') + name).size();
        QVERIFY(bytes <= PictureCache::maxBytes);
        QVERIFY(PictureCache::find(m_files.filePath(QStringLiteral("e4.png")), large, 1));
    }

    // A picture that is not a file of its own (gone, or a folder) is never kept.
    void noFileNoEntry() {
        const QString gone = m_files.filePath(QStringLiteral("gone.png"));
        PictureCache::store(gone, QSize(8, 8), 1, {gradient(QSize(8, 8)), QSize(8, 8)});
        PictureCache::store(m_files.path(), QSize(8, 8), 1, {gradient(QSize(8, 8)), QSize(8, 8)});
        QVERIFY(entries().isEmpty());
        QVERIFY(!PictureCache::find(gone, QSize(8, 8), 1));
    }

private:
    QString picture(const QString& name, const QByteArray& contents) {
        const QString path = m_files.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
        return path;
    }

    QTemporaryDir m_files;
};

TDL_TEST_MAIN(PictureCacheTest)
#include "tst_PictureCache.moc"
