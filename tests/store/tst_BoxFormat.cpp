// Bytes of box files: golden frames, every type code both ways, damaged frames, reader limits.
#include "StoreTestFiles.h"
#include "TestEnvironment.h"
#include "TestRecord.h"
#include "store/BinaryReaderImpl.h"
#include "store/BinaryWriterImpl.h"
#include "store/Crc32.h"
#include "store/VornError.h"
#include "store/VornImpl.h"
#include "store/VornListImpl.h"

#include <QCoreApplication>
#include <QtTest>

#include <zlib.h>

#include <cmath>
#include <limits>

using namespace vorn;
using StoreTestFiles::bytes;

namespace {
// A record of one byte list.
class BytesRecord : public Record {
public:
    explicit BytesRecord(Value::Bytes b = {}) : bytes(std::move(b)) {}
    Value::Bytes bytes;
};
// Adapter for BytesRecord; the number passed to the base is the adapter's id. Record frames in
// these tests carry type byte 0x20 plus that id: 0x25 for this adapter and 0x22 for
// TestRecordAdapter(2).
class BytesRecordAdapter : public TypeAdapter<BytesRecord> {
public:
    BytesRecordAdapter() : TypeAdapter<BytesRecord>(5) {}
    std::shared_ptr<const BytesRecord> read(BinaryReader& reader) const override {
        // Reads exactly what write below writes: a byte list without its own type byte. A record
        // therefore round-trips only if both sides keep this order.
        return std::make_shared<BytesRecord>(reader.readByteList());
    }
    void write(BinaryWriter& writer, const BytesRecord& record) const override {
        writer.writeByteList(record.bytes);
    }
};
} // namespace

Q_DECLARE_METATYPE(vorn::Value)

namespace {

// Little-endian encoding of a 32-bit value. For example, 17 becomes 11 00 00 00, the form the
// frame length and CRC fields take.
QByteArray le32(std::uint32_t v) {
    QByteArray out(4, 0);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// The CRC covers the whole body, length field included, and is appended as four little-endian
// bytes after it.
QByteArray withCrc(const QByteArray& body) {
    return body + le32(Crc32::compute(reinterpret_cast<const std::uint8_t*>(body.constData()), 0,
                                      static_cast<std::size_t>(body.size())));
}

// A whole frame around key-and-value bytes, with a correct length and CRC.
QByteArray frameAround(const QByteArray& keyAndValue) {
    // The length field counts the whole frame: four bytes of length, the key and value, and four
    // bytes of CRC. For the key-and-value bytes 010161 040100000062 (9 bytes), the length is 9 + 8
    // = 17 = 0x11, as in the golden row.
    return withCrc(le32(static_cast<std::uint32_t>(keyAndValue.size() + 8)) + keyAndValue);
}

// Reads one frame from the start of data. The reader points into data's buffer, which lives for
// the whole call. Damaged frames come back empty, and undecodable good frames throw.
std::optional<Frame> readOne(const QByteArray& data, const TypeRegistry& registry) {
    BinaryReaderImpl reader(reinterpret_cast<const std::uint8_t*>(data.constData()),
                            static_cast<std::size_t>(data.size()), registry);
    return reader.readFrame(0);
}

} // namespace

// Every test shares m_store. Its adapters are registered once in initTestCase, before any test
// writes records or asks for an adapter.
class BoxFormatTest : public QObject {
    Q_OBJECT

    VornImpl m_store{FileSystem::platform()};

private Q_SLOTS:
    void initTestCase() {
        m_store.setDebugLog({});
        // Both record adapters must be registered before the record, date-time-adapter and large
        // byte list tests run. Otherwise the writer reports an unknown type.
        m_store.registerAdapter(TestRecordAdapter(2));
        m_store.registerAdapter(BytesRecordAdapter());
    }

    void crcIsTheZlibCrc() {
        const std::uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
        // 0xCBF43926 is the standard CRC-32 check value for the nine ASCII digits 1 to 9.
        QCOMPARE(Crc32::compute(text, 0, 9), 0xCBF43926u);
        // Every length and alignment the eight-byte steps, the 16- and 64-byte folds and the
        // tails handle, and a CRC continued across a split, against zlib's own.
        std::vector<std::uint8_t> bytes(400);
        std::vector<std::uint8_t> large(100000);
        // A fixed-seed linear congruential generator gives the same pseudo-random bytes on every
        // run. x carries on from the first vector into the second, so the two contents differ.
        std::uint32_t x = 12345;
        for (auto* v : {&bytes, &large}) {
            for (auto& b : *v) {
                x = x * 1103515245u + 12345u;
                b = static_cast<std::uint8_t>(x >> 16);
            }
        }
        // crc32(0, nullptr, 0) is zlib's initial CRC value. The large buffer is long enough to
        // reach the bulk folding paths.
        QCOMPARE(Crc32::compute(large.data(), 0, large.size()),
                 static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), large.data(), 100000)));
        // update continues a CRC already computed over the first 50 bytes. It must give the same
        // result as one pass over all 100000.
        QCOMPARE(Crc32::update(Crc32::compute(large.data(), 0, 50), large.data() + 50, large.size() - 50),
                 static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), large.data(), 100000)));
        // Starting offsets 0 to 15 cover every alignment modulo 16. Every length up to the end of
        // the 400 bytes exercises each tail size.
        for (std::size_t start = 0; start < 16; ++start) {
            for (std::size_t length = 0; start + length <= bytes.size(); ++length) {
                const auto expected = static_cast<std::uint32_t>(
                    crc32(crc32(0, nullptr, 0), bytes.data() + start, static_cast<uInt>(length)));
                QCOMPARE(Crc32::compute(bytes.data(), start, length), expected);
                // Splitting at half the length checks that a continued CRC matches the one-pass
                // value, including for lengths 0 and 1.
                const std::size_t half = length / 2;
                QCOMPARE(Crc32::update(Crc32::compute(bytes.data(), start, half), bytes.data() + start + half,
                                       length - half),
                         expected);
            }
        }
    }

    void goldenFrames_data() {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("intKey");
        QTest::addColumn<QByteArray>("expectedWithoutCrc");
        // Layout: length 0x0d = 13, key type byte 00 for an integer key, then the key as four
        // little-endian bytes. A deletion has no value, and the four CRC bytes follow.
        QTest::newRow("deletion of integer key 5") << true << true
                                                   << QByteArray::fromHex("0d000000"
                                                                          "00"
                                                                          "05000000");
        // Key type byte 01 for a string key, a one-byte length 01, and the byte of a. Then the
        // value: type 04, a four-byte length 1, and the byte of b. That makes 17 bytes with the
        // CRC.
        QTest::newRow("string key a holding b") << false << false
                                                << QByteArray::fromHex("11000000"
                                                                       "010161"
                                                                       "040100000062");
    }
    void goldenFrames() {
        QFETCH(bool, deleted);
        QFETCH(bool, intKey);
        QFETCH(QByteArray, expectedWithoutCrc);
        BinaryWriterImpl writer(m_store);
        // intKey only matters for the deletion row. The value row always uses the string key a.
        const Frame frame = deleted ? Frame::deletion(intKey ? Key(std::int64_t{5}) : Key(std::string("a")))
                                    : Frame::withValue(Key(std::string("a")), Value("b"));
        const auto length = writer.writeFrame(frame);
        const QByteArray expected = withCrc(expectedWithoutCrc);
        QCOMPARE(bytes(writer.toBytes()), expected);
        // writeFrame returns the full frame size, which equals the stored length field. That is 13
        // bytes for the deletion, with the CRC counted.
        QCOMPARE(length, static_cast<std::uint32_t>(expected.size()));

        const auto back = readOne(expected, m_store);
        QVERIFY(back);
        QCOMPARE(back->deleted, deleted);
        // The reader fills length and offset, which the written Frame did not need.
        QCOMPARE(back->length.value(), length);
        QCOMPARE(back->offset, std::int64_t{0});
        QVERIFY(back->key == frame.key);
        QVERIFY(back->value == frame.value);
    }

    void shortestFrameHasEmptyStringKey() {
        BinaryWriterImpl writer(m_store);
        // The smallest possible frame: four length bytes, key type 01, key length byte 00, and
        // four CRC bytes give 10. An integer key alone would already make 13.
        QCOMPARE(writer.writeFrame(Frame::deletion(Key(std::string()))), 10u);
    }

    void emptyKeyListIsGolden() {
        BinaryWriterImpl writer(m_store);
        writer.write(
            Value(Value::VornListPtr(std::make_shared<VornListImpl>(&m_store, "Books", std::vector<Key>{}))));
        // Type code 0x0c for a key list, a four-byte key count of 0, then the box name behind a
        // one-byte length of 5.
        QCOMPARE(bytes(writer.toBytes()), QByteArray::fromHex("0c"
                                                              "00000000"
                                                              "05") +
                                              QByteArray("Books"));
    }

    // Codes 13 to 15 are not produced by any row. A Value::List stays code 10 even when all its
    // items are integers, so the writer does not narrow a list to a typed list.
    void everyTypeCodeBothWays_data() {
        QTest::addColumn<Value>("value");
        QTest::addColumn<int>("code");
        QTest::newRow("null") << Value() << 0;
        QTest::newRow("integer") << Value(std::int64_t{-42}) << 1;
        QTest::newRow("real") << Value(2.5) << 2;
        QTest::newRow("boolean") << Value(true) << 3;
        QTest::newRow("string") << Value(std::string("Bibliothèque ✓")) << 4;
        QTest::newRow("bytes") << Value(Value::Bytes{0, 1, 255}) << 5;
        QTest::newRow("integers") << Value(Value::IntList{1, 2}) << 6;
        QTest::newRow("reals") << Value(Value::DoubleList{0.5, -1e300}) << 7;
        QTest::newRow("booleans") << Value(Value::BoolList{true, false, true}) << 8;
        QTest::newRow("strings") << Value(Value::StringList{"", "x", "é"}) << 9;
        QTest::newRow("mixed with null") << Value(Value::List{Value(1), Value()}) << 10;
        QTest::newRow("mixed of integers only") << Value(Value::List{Value(1), Value(2)}) << 10;
        QTest::newRow("nested") << Value(Value::List{Value(Value::StringList{"a"}), Value(Value::Map{})})
                                << 10;
        QTest::newRow("map keeps order")
            << Value(Value::Map{{Value("z"), Value(1)}, {Value(3), Value("three")}, {Value("a"), Value()}})
            << 11;
        QTest::newRow("date-time without zone")
            << Value(DateTimeWithoutTZ::fromMilliseconds(1700000000123)) << 16;
        QTest::newRow("big integer") << Value(BigInt::parse("-123456789012345678901234567890")) << 17;
        QTest::newRow("date-time UTC") << Value(DateTime::fromMilliseconds(1700000000123, true)) << 18;
        QTest::newRow("date-time local") << Value(DateTime::fromMilliseconds(-5, false)) << 18;
    }
    void everyTypeCodeBothWays() {
        QFETCH(Value, value);
        QFETCH(int, code);
        BinaryWriterImpl writer(m_store);
        writer.write(value);
        const auto written = writer.toBytes();
        // The first written byte is the value's type code.
        QCOMPARE(static_cast<int>(written.front()), code);
        BinaryReaderImpl reader(written.data(), written.size(), m_store);
        const Value back = reader.read();
        // Zero bytes left proves the reader consumed exactly what the writer produced, no more and
        // no less.
        QCOMPARE(reader.availableBytes(), std::size_t{0});
        QVERIFY2(back == value, back.toString().c_str());
    }

    void recordGoesThroughItsAdapter() {
        BinaryWriterImpl writer(m_store);
        writer.write(Value(std::make_shared<const TestRecord>("hi")));
        // Type byte 0x22 (0x20 plus adapter id 2). Everything after it is what TestRecordAdapter
        // writes for the text hi.
        QCOMPARE(bytes(writer.toBytes()), QByteArray::fromHex("22"
                                                              "02000000") +
                                              QByteArray("hi"));
        const auto written = writer.toBytes();
        BinaryReaderImpl reader(written.data(), written.size(), m_store);
        const auto record = std::dynamic_pointer_cast<const TestRecord>(reader.read().record());
        QVERIFY(record);
        QCOMPARE(record->text, std::string("hi"));
    }

    void integerBeyondDoublePrecisionReadsBackRounded() {
        // Integers travel as doubles, as unrepresentableIntegerRaises shows with type 1 followed
        // by a double. 2^53 + 1 = 9007199254740993 has no exact double and rounds to
        // 9007199254740992.
        const std::int64_t big = (std::int64_t{1} << 53) + 1;
        BinaryWriterImpl writer(m_store);
        writer.writeInt(big);
        const auto written = writer.toBytes();
        BinaryReaderImpl reader(written.data(), written.size(), m_store);
        QCOMPARE(reader.readInt(), std::int64_t{1} << 53);
    }

    // Converting these to an integer would be undefined behaviour: they raise a range error.
    void unrepresentableIntegerRaises_data() {
        QTest::addColumn<double>("stored");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity();
        // 2^63 is one above the largest int64, 2^63 - 1, so it cannot be converted either.
        QTest::newRow("2^63") << 9223372036854775808.0;
        QTest::newRow("-1e30") << -1e30;
    }
    void unrepresentableIntegerRaises() {
        QFETCH(double, stored);
        BinaryWriterImpl writer(m_store);
        // Hand-built integer value: type code 1 followed by the double payload, bypassing the
        // writer's own integer path.
        writer.writeByte(1);
        writer.writeDouble(stored);
        const auto written = writer.toBytes();
        BinaryReaderImpl reader(written.data(), written.size(), m_store);
        QVERIFY_THROWS_EXCEPTION(std::range_error, reader.read());
    }

    void dateTimesKeepTheirKind() {
        // A finer part of a millisecond is cut toward zero.
        BinaryWriterImpl writer(m_store);
        // Trimming is toward zero, not floored: -1500 reads back as -1 (floor would give -2), and
        // 2999 as 2. The second constructor argument selects the UTC kind.
        writer.write(Value(DateTime{-1500, true}));
        writer.write(Value(DateTime{2999, false}));
        const auto written = writer.toBytes();
        BinaryReaderImpl reader(written.data(), written.size(), m_store);
        QVERIFY(reader.read() == Value(DateTime::fromMilliseconds(-1, true)));
        QVERIFY(reader.read() == Value(DateTime::fromMilliseconds(2, false)));
        // The two date-time kinds have separate adapters: 18 with a zone flag, 16 without.
        QCOMPARE(m_store.findAdapterForValue(Value(DateTime{}))->typeCode, 18);
        QCOMPARE(m_store.findAdapterForValue(Value(DateTimeWithoutTZ{}))->typeCode, 16);
    }

    void dateTimeOutOfRangeRaises() {
        BinaryWriterImpl writer(m_store);
        // A code 18 payload is the milliseconds as an integer followed by the UTC flag. Here the
        // milliseconds are one second past kMaxDateTimeMilliseconds, so reading must throw a range
        // error.
        writer.writeByte(18);
        writer.writeInt(kMaxDateTimeMilliseconds + 1000);
        writer.writeBool(true);
        const auto written = writer.toBytes();
        BinaryReaderImpl reader(written.data(), written.size(), m_store);
        QVERIFY_THROWS_EXCEPTION(std::range_error, reader.read());
    }

    void damagedFramesReadAsNone_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = frameAround(QByteArray::fromHex("010161"
                                                                "040100000062"));
        QByteArray badCrc = good;
        // Flipping the low bit of the last byte changes the CRC's most significant byte, so the
        // stored and computed CRCs disagree.
        badCrc[badCrc.size() - 1] = static_cast<char>(badCrc.at(badCrc.size() - 1) ^ 0x01);
        QByteArray lengthSeven = good;
        // A length of 7 is below the 8 bytes that the length and CRC fields alone need.
        lengthSeven[0] = 7;
        QByteArray pastEnd = good;
        // The good frame is under 256 bytes, so setting only the low length byte to size + 1
        // claims one byte more than the data holds.
        pastEnd[0] = static_cast<char>(good.size() + 1);
        QTest::newRow("last CRC byte changed") << badCrc;
        QTest::newRow("length 7") << lengthSeven;
        QTest::newRow("length one past the end") << pastEnd;
        // Three bytes cannot hold even the length field, and half the frame loses the CRC and part
        // of the value.
        QTest::newRow("three bytes") << good.left(3);
        QTest::newRow("cut in the middle") << good.left(good.size() / 2);
    }
    void damagedFramesReadAsNone() {
        QFETCH(QByteArray, data);
        // Each damaged frame is reported as no frame rather than an exception, so a reader can
        // treat it as the end of usable data.
        QVERIFY(!readOne(data, m_store));
    }

    // These frames have a correct length and CRC, so the damage lies in the content. Decoding must
    // raise an error rather than return no frame.
    void undecodableGoodFramesRaise_data() {
        QTest::addColumn<QByteArray>("keyAndValue");
        QTest::addColumn<QString>("message");
        // Key type 02 is neither the integer (00) nor the string (01) key form.
        QTest::newRow("key byte 2") << QByteArray::fromHex("02"
                                                           "05000000"
                                                           "00")
                                    << "Unsupported key type. Frame might be corrupted.";
        // Integer key 1, then value type 0x28 = 40, which no registered adapter uses.
        QTest::newRow("type code 40")
            << QByteArray::fromHex("00"
                                   "01000000"
                                   "28")
            << "Cannot read, unknown typeId: 40. Did you forget to register an adapter?";
        QTest::newRow("unused code 13")
            << QByteArray::fromHex("00"
                                   "01000000"
                                   "0d")
            << "Cannot read, unknown typeId: 13. Did you forget to register an adapter?";
        // The string claims 5 bytes, but only 2 remain before the CRC. The reader is bounded by
        // the frame, not by the CRC bytes after it.
        QTest::newRow("string past the frame") << QByteArray::fromHex("00"
                                                                      "01000000"
                                                                      "04"
                                                                      "05000000"
                                                                      "6162")
                                               << "Not enough bytes available.";
        // 0xc3 starts a two-byte sequence, but 0x28 is not a continuation byte.
        QTest::newRow("malformed UTF-8") << QByteArray::fromHex("00"
                                                                "01000000"
                                                                "04"
                                                                "02000000"
                                                                "c328")
                                         << "UTF-8";
        // Text is checked eight ASCII bytes at a time: a bad byte after such a run, and a bad
        // sequence cut by the end of the text, are still found.
        QTest::newRow("malformed UTF-8 after ASCII") << QByteArray::fromHex("00"
                                                                            "01000000"
                                                                            "04"
                                                                            "0b000000"
                                                                            "61626364656667686969ff")
                                                     << "UTF-8";
        // 10 bytes: nine below 0x80, then 0xe2, which starts a three-byte sequence that the end of
        // the text cuts off.
        QTest::newRow("cut UTF-8 sequence at the end") << QByteArray::fromHex("00"
                                                                              "01000000"
                                                                              "04"
                                                                              "0a000000"
                                                                              "616263646566676869e2")
                                                       << "UTF-8";
    }
    void undecodableGoodFramesRaise() {
        QFETCH(QByteArray, keyAndValue);
        QFETCH(QString, message);
        // Each error type reports its text differently. VornError's message() and
        // NotEnoughBytesError's what() must match exactly, while a FormatError only needs to
        // contain the expected text, such as UTF-8.
        try {
            readOne(frameAround(keyAndValue), m_store);
            QFAIL("no error");
        } catch (const VornError& e) {
            QCOMPARE(QString::fromStdString(e.message()), message);
        } catch (const NotEnoughBytesError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        } catch (const FormatError& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(message));
        }
    }

    void fixedSizeListsAreCheckedBeforeReading() {
        // Count 1,000,000 with 8 bytes behind it: refused before any allocation.
        const QByteArray data = QByteArray::fromHex("06"
                                                    "40420f00") +
                                QByteArray(8, 0);
        BinaryReaderImpl reader(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                static_cast<std::size_t>(data.size()), m_store);
        QVERIFY_THROWS_EXCEPTION(NotEnoughBytesError, reader.read());
    }

    void keysOutsideTheLimitsAreRefused_data() {
        QTest::addColumn<bool>("isInt");
        QTest::addColumn<qint64>("intKey");
        QTest::addColumn<int>("stringBytes");
        // Integer keys must fit four unsigned bytes, 0 to 4294967295. String keys must fit a
        // one-byte length, at most 255 bytes.
        QTest::newRow("-1") << true << qint64{-1} << 0;
        QTest::newRow("2^32") << true << qint64{4294967296} << 0;
        QTest::newRow("256 bytes") << false << qint64{0} << 256;
    }
    void keysOutsideTheLimitsAreRefused() {
        QFETCH(bool, isInt);
        QFETCH(qint64, intKey);
        QFETCH(int, stringBytes);
        const Key key =
            isInt ? Key(std::int64_t{intKey}) : Key(std::string(static_cast<std::size_t>(stringBytes), 'k'));
        BinaryWriterImpl writer(m_store);
        // The refused key throws from writeKey itself, before any frame is formed.
        QVERIFY_THROWS_EXCEPTION(VornError, writer.writeKey(key));
        // The largest keys that fit are written as they are.
        BinaryWriterImpl fits(m_store);
        fits.writeFrame(Frame::withValue(Key(std::int64_t{4294967295}), Value(1)));
        fits.writeFrame(Frame::withValue(Key(std::string(255, 'k')), Value(1)));
        const auto written = fits.toBytes();
        BinaryReaderImpl reader(written.data(), written.size(), m_store);
        // Successive readFrame(0) calls on one reader return successive frames.
        QVERIFY(reader.readFrame(0)->key == Key(std::int64_t{4294967295}));
        QVERIFY(reader.readFrame(0)->key == Key(std::string(255, 'k')));
    }

    void bigIntegersOfMoreThan255CharactersAreRefused() {
        BinaryWriterImpl writer(m_store);
        // A big integer is written as its decimal text behind a one-byte length, so 256 characters
        // cannot be written.
        QVERIFY_THROWS_EXCEPTION(VornError, writer.write(Value(BigInt::parse(std::string(256, '9')))));
        BinaryWriterImpl fits(m_store);
        fits.write(Value(BigInt::parse(std::string(255, '9'))));
        // 255 digits give 1 type byte + 1 length byte + 255 = 257 bytes.
        QCOMPARE(fits.size(), std::size_t{257});
    }

    void unknownTypeIsNamedInTheError() {
        // A Record subclass with no registered adapter, used to check the error text.
        class Stranger : public Record {};
        BinaryWriterImpl writer(m_store);
        try {
            writer.write(Value(std::make_shared<const Stranger>()));
            QFAIL("no error");
        } catch (const VornError& e) {
            QCOMPARE(QString::fromStdString(e.message()),
                     QStringLiteral(
                         "Cannot write, unknown type: Stranger. Did you forget to register an adapter?"));
            // what() prefixes the message with the error's class name and a colon.
            QCOMPARE(QString::fromUtf8(e.what()).left(11), QStringLiteral("VornError: "));
        }
    }

    void bufferGrowsToAPowerOfTwoOfTwiceTheNeed() {
        BinaryWriterImpl writer(m_store);
        // A fresh writer starts with 4096 bytes of capacity.
        QCOMPARE(writer.capacity(), std::size_t{4096});
        writer.writeByteList(Value::Bytes(5000, 7));
        // 2 × (0 + 5004) = 10008 → 16384
        QCOMPARE(writer.capacity(), std::size_t{16384});
        // The byte list is written as a four-byte count plus 5000 bytes, giving 5004.
        QCOMPARE(writer.size(), std::size_t{5004});
    }

    // A record's large byte lists are referenced, not copied: the frame's bytes and CRC are the
    // same as for bytes written in place.
    void largeByteListFrameIsExact() {
        // i * 7 truncated to a byte gives a repeating but non-constant pattern, so a misplaced
        // slice changes the CRC.
        Value::Bytes document(200000);
        for (std::size_t i = 0; i < document.size(); ++i)
            document[i] = static_cast<std::uint8_t>(i * 7);
        BinaryWriterImpl writer(m_store);
        writer.writeFrame(Frame::withValue(Key(std::int64_t{1}), Value(std::string("before"))));
        const auto length = writer.writeFrame(
            Frame::withValue(Key(std::int64_t{2}), Value(std::make_shared<const BytesRecord>(document))));
        writer.writeFrame(Frame::deletion(Key(std::int64_t{3})));
        // The referenced document stays a separate piece, with the bytes written before and after
        // it in pieces of their own.
        QVERIFY(writer.pieces().size() >= 3);
        const auto flat = writer.toBytes();
        QCOMPARE(flat.size(), writer.size());

        // The last frame, a deletion with an integer key, is 13 bytes. Removing it and the big
        // frame's length leaves exactly the first frame's bytes.
        QByteArray expected = bytes(flat).left(static_cast<qsizetype>(flat.size() - length - 13));
        // The frame is rebuilt by hand: length, integer key 2, record type 0x25, the adapter's
        // byte list (count then bytes), and a CRC over all of it. This shows that referencing does
        // not change the bytes.
        expected += withCrc(le32(length) +
                            QByteArray::fromHex("00"
                                                "02000000"
                                                "25") +
                            le32(static_cast<std::uint32_t>(document.size())) + bytes(document));
        // Only the prefix up to the big frame is compared byte by byte. The trailing deletion is
        // checked by reading it back below.
        QCOMPARE(bytes(flat).left(expected.size()), expected);
        BinaryReaderImpl reader(flat.data(), flat.size(), m_store);
        QVERIFY(reader.readFrame(0));
        const auto big = reader.readFrame(0);
        QVERIFY(big);
        QVERIFY(std::dynamic_pointer_cast<const BytesRecord>(big->value->record())->bytes == document);
        QVERIFY(reader.readFrame(0)->deleted);

        // A plain byte array is copied in, so a temporary frame is safe.
        BinaryWriterImpl copied(m_store);
        copied.writeFrame(Frame::withValue(Key(std::int64_t{2}), Value(document)));
        // A Value holding plain bytes has no separate piece, so everything lands in one piece.
        QCOMPARE(copied.pieces().size(), std::size_t{1});
    }

    void frameTextAndEquality() {
        Frame a = Frame::withValue(Key(std::int64_t{1}), Value("x"));
        Frame b = a;
        b.offset = 99;
        // Equality and hash ignore offset, so the same frame found at two positions compares
        // equal.
        QVERIFY(a == b);
        QCOMPARE(a.hash(), b.hash());
        QCOMPARE(QString::fromStdString(a.toString()),
                 QStringLiteral("Frame(key: 1, value: x, length: null, offset: -1)"));
        Frame d = Frame::deletion(Key(std::string("k")));
        d.length = 10;
        // The deletion text omits the value and the offset but shows a set length.
        QCOMPARE(QString::fromStdString(d.toString()), QStringLiteral("Frame.deleted(key: k, length: 10)"));
    }
};

TDL_TEST_GUILESS_MAIN(BoxFormatTest)
#include "tst_BoxFormat.moc"
