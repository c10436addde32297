/*
 * Runs the built host program as a separate process and reads its binary. Tests copy the program
 * into bundles under one temporary folder, optionally with the stub application as data/app.so.
 * They start each bundle through start() with the offscreen Qt platform and a test home folder,
 * then compare exit codes, stderr messages and the key=value lines the stub prints. Other tests
 * read the program and the application library as ELF64 files through readElf to check sections,
 * exported symbols and constant strings. Every process runs with the temporary folder, not the
 * bundle, as its working directory.
 */
#include "BuildConfig.h"
#include "TdlAbi.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstddef>
#include <cstring>
#include <elf.h>
#include <vector>

// The built program as the user runs it: from any working directory, with the application
// library from data/ beside it, one framed window, exit code 0 after the window is closed and 1
// when no application can be started; and the exports that the application looks up in it.
class HostBundleTest : public QObject {
    Q_OBJECT

    QTemporaryDir workDir_;

    // A bundle of the built program (or another build of it) with the stub application in data/.
    static bool makeStubBundle(const QString& folder, bool withApp = true,
                               const QString& built = QStringLiteral(TDL_HOST_EXECUTABLE)) {
        // Makes the folder and its data/ subfolder in one call, even for a bundle without an
        // application.
        if (!QDir().mkpath(folder + "/data"))
            return false;
        const QString program = folder + "/tdl_updated";
        // QFile::copy does not overwrite an existing file, so every test and data row uses its own
        // bundle folder.
        if (!QFile::copy(built, program))
            return false;
        // Makes sure the owner may run the copy.
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeUser);
        // With withApp false, the bundle has no application library.
        return !withApp || QFile::copy(QStringLiteral(TDL_STUB_APP), folder + "/data/app.so");
    }

    QProcess* start(const QString& program, const QStringList& arguments,
                    const QStringList& extraEnvironment) {
        // Parented to the test object, so every process object lives until the test object is
        // deleted.
        auto* process = new QProcess(this);
        process->setProgram(program);
        process->setArguments(arguments);
        // The temporary root rather than the bundle, so the program has to find data/ without
        // relying on the current folder.
        process->setWorkingDirectory(workDir_.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets windows be made without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", TestEnvironment::home());
        for (const QString& entry : extraEnvironment)
            environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
        process->setProcessEnvironment(environment);
        process->start();
        return process;
    }

    // Where a section sits in memory (address) and in the file (offset), and its length; a
    // symbol's address becomes a file position through both.
    struct Section {
        quint64 address = 0;
        quint64 offset = 0;
        quint64 size = 0;
    };

    // Copies a T from the file at an offset; false when the file is too short.
    template <typename T> static bool readAt(const std::vector<char>& file, quint64 offset, T* value) {
        // Tests offset > size first and then compares the bytes left with sizeof(T), so a huge
        // offset read from the file cannot wrap around as offset + sizeof(T) could.
        if (offset > file.size() || file.size() - offset < sizeof(T))
            return false;
        std::memcpy(value, file.data() + offset, sizeof(T));
        return true;
    }

    static const char* textAt(const std::vector<char>& file, quint64 offset) {
        // An offset outside the file gives an empty string, so a name comparison simply fails to
        // match.
        return offset < file.size() ? file.data() + offset : "";
    }

    // Finds a section by name and the value of a dynamic symbol in an ELF64 file.
    static bool readElf(const std::vector<char>& file, const char* sectionName, Section* section,
                        const char* symbol, quint64* symbolValue, bool* symbolVisible) {
        Elf64_Ehdr header;
        // Rejects a file shorter than a header or one without the ELF magic bytes.
        if (!readAt(file, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
            return false;
        const auto sectionAt = [&](quint64 index, Elf64_Shdr* entry) {
            // Section headers start e_shoff bytes into the file, each sizeof(Elf64_Shdr) = 64
            // bytes long; with e_shoff 1000, index 3 is read at 1000 + 3 * 64 = 1192.
            return readAt(file, header.e_shoff + index * sizeof(Elf64_Shdr), entry);
        };
        Elf64_Shdr names;
        // The string table of section names; each sh_name is an offset into it.
        if (!sectionAt(header.e_shstrndx, &names))
            return false;
        bool foundSection = false;
        bool foundSymbol = false;
        // Every section is compared with the name, and every dynamic symbol table is searched for
        // the symbol; a later match overwrites an earlier one.
        for (quint64 i = 0; i < header.e_shnum; ++i) {
            Elf64_Shdr entry;
            if (!sectionAt(i, &entry))
                return false;
            if (std::strcmp(textAt(file, names.sh_offset + entry.sh_name), sectionName) == 0) {
                *section = {entry.sh_addr, entry.sh_offset, entry.sh_size};
                foundSection = true;
            }
            Elf64_Shdr strings;
            // Only SHT_DYNSYM tables are searched, so a symbol that exists only in the static
            // table is not found. sh_link gives the string table that holds the symbol names.
            if (entry.sh_type != SHT_DYNSYM || !sectionAt(entry.sh_link, &strings))
                continue;
            // Steps by whole entries, so a trailing partial entry is ignored.
            for (quint64 at = 0; at + sizeof(Elf64_Sym) <= entry.sh_size; at += sizeof(Elf64_Sym)) {
                Elf64_Sym sym;
                if (!readAt(file, entry.sh_offset + at, &sym))
                    return false;
                // Undefined entries are imports rather than definitions, so they are skipped.
                if (sym.st_shndx != SHN_UNDEF &&
                    std::strcmp(textAt(file, strings.sh_offset + sym.st_name), symbol) == 0) {
                    *symbolValue = sym.st_value;
                    *symbolVisible = ELF64_ST_BIND(sym.st_info) == STB_GLOBAL &&
                                     ELF64_ST_VISIBILITY(sym.st_other) == STV_DEFAULT;
                    foundSymbol = true;
                }
            }
        }
        // Both have to be found; either one missing makes the result false.
        return foundSection && foundSymbol;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(workDir_.isValid()); }

    void bundleRunsFromAnotherWorkingDirectory() {
        // Runs the program from the build tree, not a bundle. TDL_HOST_AUTOCLOSE_MS closes the
        // window after 3000 ms, so no user is needed; the timeout allows 120 s.
        QProcess* process = start(QStringLiteral(TDL_HOST_EXECUTABLE), {}, {"TDL_HOST_AUTOCLOSE_MS=3000"});
        QVERIFY(process->waitForFinished(120000));
        const QByteArray errors = process->readAllStandardError();
        QVERIFY2(!errors.contains("Failed to create view controller."), errors.constData());
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    void oneFramedWindowAndCleanExit() {
        const QString bundle = workDir_.path() + "/stub-bundle";
        QVERIFY(makeStubBundle(bundle));
        // An empty argument and a non-ASCII one check that each reaches the application unchanged
        // and in its place.
        QProcess* process =
            start(bundle + "/tdl_updated", {"one", "", QStringLiteral("tr\u00e8s")}, {"TDL_STUB_REPORT=1"});
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        // Lines are checked by membership, so their order and any extra lines do not matter.
        const QStringList lines = QString::fromUtf8(process->readAllStandardOutput()).split('\n');
        const QStringList expected = {
            "windows=1",
            "title=Tamsel Digital Library",
            "minimum=1058x668",
            "maximized=1",
            "icon=1",
            "fills=1",
            "argc=3",
            "arg0=one",
            "arg1=",
            QStringLiteral("arg2=tr\u00e8s"),
            "version=3.1.40+101",
            "numeric=3.1.40.101",
            QStringLiteral("company=") + BuildConfig::companyName,
            "product=tdl_updated",
            "original=tdl_updated.exe",
        };
        for (const QString& line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line + " not in\n" + lines.join('\n')));
    }

    void autoCloseCountsFromTheFirstFrame() {
        const QString bundle = workDir_.path() + "/first-frame-bundle";
        QVERIFY(makeStubBundle(bundle));
        // Closing at once after the first frame: the frame is still drawn, and reported once.
        QProcess* process = start(bundle + "/tdl_updated", {},
                                  {"TDL_HOST_AUTOCLOSE_MS=0", "QT_LOGGING_RULES=tdl.host.frame.debug=true"});
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        const QByteArray errors = process->readAllStandardError();
        // Exactly one line: the first frame is reported once, even when the close follows at once.
        QCOMPARE(errors.count("tdl.host.frame: first frame\n"), 1);
    }

    // Closing the window after its first frame is a hook of the developer build: the program of
    // a release build leaves the window to the user (here the stub, which closes it after it has
    // reported what it sees).
    void autoCloseOnlyInADeveloperBuild_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("closedByTheHook");
#ifdef TDL_DEVELOPER_BUILD
        QTest::newRow("developer build") << QStringLiteral(TDL_HOST_EXECUTABLE) << true;
#endif
        QTest::newRow("release build") << QStringLiteral(TDL_RELEASE_HOST_EXECUTABLE) << false;
    }
    void autoCloseOnlyInADeveloperBuild() {
        QFETCH(QString, program);
        QFETCH(bool, closedByTheHook);
        const QString bundle =
            workDir_.path() + "/autoclose-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        QVERIFY(makeStubBundle(bundle, true, program));
        QProcess* process =
            start(bundle + "/tdl_updated", {}, {"TDL_HOST_AUTOCLOSE_MS=0", "TDL_STUB_REPORT=1"});
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 0);
        // When the hook closes the window first, the stub's report never runs and windows=1 is
        // absent; in a release build the stub reports and then closes the window itself.
        QCOMPARE(process->readAllStandardOutput().contains("windows=1"), !closedByTheHook);
    }

    // The shipped application library holds no folder of the build machine, so it never looks in
    // the source tree for pictures or fonts: a bundle without data/assets draws none.
    void applicationLibraryNamesNoSourceFolder() {
        QFile library(QStringLiteral(TDL_APP_LIBRARY));
        QVERIFY(library.open(QIODevice::ReadOnly));
        const QByteArray bytes = library.readAll();
        const std::vector<char> file(bytes.cbegin(), bytes.cend());
        Section rodata;
        quint64 entry = 0;
        bool visible = false;
        // tdl_app_main has to be found as well or readElf fails, though its value is not used
        // here.
        QVERIFY(readElf(file, ".rodata", &rodata, "tdl_app_main", &entry, &visible));
        // The .rodata bytes as they lie in the file, taken from the offset readElf found.
        const QByteArray constants = bytes.mid(qsizetype(rodata.offset), qsizetype(rodata.size));
        const QString source = QStringLiteral(TDL_SOURCE_DIR);
        // The folder path as UTF-16 code units in memory order, size() * 2 bytes long.
        const QByteArray utf16(reinterpret_cast<const char*>(source.utf16()), source.size() * 2);
        // Matched together with its terminating zero (one byte for UTF-8, two for UTF-16), so only
        // a string that ends with the folder path is found.
        QVERIFY(!constants.contains(source.toUtf8() + '\0'));
        QVERIFY(!constants.contains(utf16 + QByteArray(2, '\0')));
    }

    void exitCodeOneWithoutApplication_data() {
        QTest::addColumn<bool>("withApp");
        QTest::addColumn<QString>("environment");
        QTest::newRow("no data folder") << false << QString();
        // With TDL_STUB_FAIL set, the stub's entry returns 1.
        QTest::newRow("entry fails") << true << QStringLiteral("TDL_STUB_FAIL=1");
    }

    void exitCodeOneWithoutApplication() {
        QFETCH(bool, withApp);
        QFETCH(QString, environment);
        const QString bundle =
            workDir_.path() + "/failing-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        QVERIFY(makeStubBundle(bundle, withApp));
        QProcess* process = start(bundle + "/tdl_updated", {},
                                  environment.isEmpty() ? QStringList() : QStringList{environment});
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 1);
        // Both rows print the same message, and stdout stays empty because the stub never reports.
        QVERIFY(process->readAllStandardError().contains("Failed to create view controller.\n"));
        QVERIFY(process->readAllStandardOutput().isEmpty());
    }

    void exportsAreNamedDynamicSymbols() {
        QFile program(QStringLiteral(TDL_HOST_EXECUTABLE));
        QVERIFY(program.open(QIODevice::ReadOnly));
        const QByteArray bytes = program.readAll();
        const std::vector<char> file(bytes.cbegin(), bytes.cend());

        Section section;
        quint64 versionAddress = 0;
        bool visible = false;
        // The version block must be exported as a global dynamic symbol with default visibility.
        QVERIFY(readElf(file, ".tdl_version", &section, "tdl_version_info", &versionAddress, &visible));
        QVERIFY(visible);
        // The version block lies in its own section, together with its texts.
        QVERIFY(versionAddress >= section.address &&
                versionAddress + sizeof(TdlVersionInfo) <= section.address + section.size);
        const QByteArray contents = bytes.mid(qsizetype(section.offset), qsizetype(section.size));
        for (const char* text :
             {"3.1.40+101", BuildConfig::companyName, "tdl_updated.exe", BuildConfig::legalCopyright})
            QVERIFY2(contents.contains(QByteArray(text) + '\0'), text);
        uint16_t numeric[4];
        // The symbol's address minus the section's address is the block's offset within contents;
        // adding offsetof(TdlVersionInfo, fileVersion) reaches the four 16-bit numbers. For a
        // block 0x40 into the section, the copy starts at 0x40 plus the field's offset.
        std::memcpy(numeric,
                    contents.constData() + (versionAddress - section.address) +
                        offsetof(TdlVersionInfo, fileVersion),
                    sizeof numeric);
        QCOMPARE(QList<uint16_t>(numeric, numeric + 4), (QList<uint16_t>{3, 1, 40, 101}));

        quint64 tableAddress = 0;
        // This call checks only that the frame table is exported and visible; its address is not
        // compared with the section.
        QVERIFY(readElf(file, ".tdl_version", &section, "tdl_window_frame_api", &tableAddress, &visible));
        QVERIFY(visible);
    }
};

TDL_TEST_GUILESS_MAIN(HostBundleTest)
#include "tst_HostBundle.moc"
