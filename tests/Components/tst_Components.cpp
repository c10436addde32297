#include "Components/AppFonts.h"
#include "Components/BackAndThemeAppBar.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomBookShelfAppBar.h"
#include "Components/CustomButton.h"
#include "Components/CustomButtonDesktop.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomTextField.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Components/ElidedLabel.h"
#include "Components/IconTap.h"
#include "Components/LazyGrid.h"
#include "Components/NetworkImageLoader.h"
#include "Components/ScaledPicture.h"
#include "Components/ShowBooksWidget.h"
#include "Components/SizedWidget.h"
#include "Components/Styles.h"
#include "Components/ThemeIcon.h"
#include "Components/ThemeSwitch.h"
#include "FocusWalk.h"
#include "LabelFit.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/Providers.h"
#include "Shared/Navigator.h"
#include "ShellDouble.h"
#include "TestData.h"
#include "TestEnvironment.h"
#include "Utils/AppPaths.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/FontLoader.h"
#include "Utils/WoffFont.h"

#include <QBuffer>
#include <QCoroTask>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QTextLayout>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtEndian>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Notes the window size it is given each time its sizes are put on, from its construction on.
class SizeProbe : public SizedWidget {
public:
    explicit SizeProbe(QWidget* parent = nullptr) : SizedWidget(parent) { windowResized(); }
    QList<QSize> seen;

protected:
    void windowResized() override { seen << windowSize(); }
};
// A window of a known size with the frame's holders around the components.
struct Frame {
    QWidget window;
    Providers providers;
    explicit Frame(QSize size = QSize(1000, 800)) {
        providers.attach(&window);
        window.resize(size);
    }
};

// A paint device that keeps what was drawn on it: each picture's target and source sizes, and
// whether a clip path was set.
class DrawRecorder : public QPaintDevice {
public:
    struct Picture {
        QSizeF target;
        QSizeF source;
    };
    DrawRecorder() : m_engine(this) {}
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&m_engine); }
    QList<Picture> pictures;
    bool clipPathSet = false;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 400;
        case PdmWidthMM:
        case PdmHeightMM:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(DrawRecorder* recorder) : m_recorder(recorder) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& changed) override {
            if (changed.state() & DirtyClipPath)
                m_recorder->clipPathSet = true;
        }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPixmap(const QRectF& target, const QPixmap&, const QRectF& source) override {
            m_recorder->pictures.append({target.size(), source.size()});
        }
        void drawImage(const QRectF& target, const QImage&, const QRectF& source,
                       Qt::ImageConversionFlags) override {
            m_recorder->pictures.append({target.size(), source.size()});
        }

    private:
        DrawRecorder* m_recorder;
    };
    Engine m_engine;
};

QByteArray pngBytes() {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A red 400 x 200 picture file in a temporary folder, drawn through a ScaledPicture.
struct PictureFixture {
    QTemporaryDir dir;
    ScaledPicture picture;
    QSignalSpy ready{&picture, &ScaledPicture::ready};
    explicit PictureFixture(Qt::AspectRatioMode mode) : picture(file(dir), mode) {}
    static QString file(const QTemporaryDir& dir) {
        QImage image(400, 200, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        return image.save(path, "PNG") ? path : QString();
    }
};

// True when the picture has had exactly this many readings and asks for no more.
bool settlesAt(QSignalSpy& ready, int readings) {
    if (!QTest::qWaitFor([&] { return ready.size() >= readings; }))
        return false;
    QTest::qWait(50);
    return ready.size() == readings;
}

// The tables of an SFNT font: tag, checksum and data.
struct SfntTable {
    quint32 tag;
    quint32 checksum;
    QByteArray data;
};

QList<SfntTable> sfntTables(const QByteArray& sfnt) {
    QList<SfntTable> tables;
    const quint16 count = qFromBigEndian<quint16>(sfnt.constData() + 4);
    for (quint16 i = 0; i < count; ++i) {
        const char* record = sfnt.constData() + 12 + i * 16;
        tables.append({qFromBigEndian<quint32>(record), qFromBigEndian<quint32>(record + 4),
                       sfnt.mid(qFromBigEndian<quint32>(record + 8), qFromBigEndian<quint32>(record + 12))});
    }
    return tables;
}

// A WOFF 1.0 file of the SFNT font's tables, each packed with zlib where that makes it smaller.
QByteArray woffOf(const QByteArray& sfnt) {
    const QList<SfntTable> tables = sfntTables(sfnt);
    QByteArray header(44 + tables.size() * 20, '\0');
    QByteArray data;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const QByteArray packed = qCompress(tables[i].data).mid(4);
        const QByteArray& stored = packed.size() < tables[i].data.size() ? packed : tables[i].data;
        char* entry = header.data() + 44 + i * 20;
        qToBigEndian<quint32>(tables[i].tag, entry);
        qToBigEndian<quint32>(quint32(header.size() + data.size()), entry + 4);
        qToBigEndian<quint32>(quint32(stored.size()), entry + 8);
        qToBigEndian<quint32>(quint32(tables[i].data.size()), entry + 12);
        qToBigEndian<quint32>(tables[i].checksum, entry + 16);
        data += stored;
        data.append((4 - data.size() % 4) % 4, '\0');
    }
    qToBigEndian<quint32>(0x774F4646, header.data());
    qToBigEndian<quint32>(qFromBigEndian<quint32>(sfnt.constData()), header.data() + 4);
    qToBigEndian<quint32>(quint32(header.size() + data.size()), header.data() + 8);
    qToBigEndian<quint16>(quint16(tables.size()), header.data() + 12);
    qToBigEndian<quint32>(quint32(sfnt.size()), header.data() + 16);
    return header + data;
}

QByteArray dejaVuSans() {
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Paints the picture into a transparent canvas of the given size.
QImage painted(ScaledPicture& picture, QSize canvas) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.paint(painter, image.rect());
    return image;
}
} // namespace

class ComponentsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void buttonTextColour_data() {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("text");
        QTest::newRow("transparent fill") << QColor(Qt::transparent) << QColor(Styles::accent);
        QTest::newRow("accent fill") << QColor(Styles::accent) << QColor(0xFFF5F5F5);
        QTest::newRow("white fill") << QColor(Qt::white) << QColor(0xFFF5F5F5);
    }
    void buttonTextColour() {
        QFETCH(QColor, fill);
        QFETCH(QColor, text);
        CustomButton button(fill, QColor(Styles::accent), false, QStringLiteral("Go"), {});
        QCOMPARE(button.textColor(), text);
    }

    void buttonsFollowTheWindowAndRunTheirActionOnce() {
        Frame frame;
        int taps = 0;
        auto* compact = new CustomButton(
            QColor(Styles::accent), QColor(Styles::accent), true, QStringLiteral("Go"), [&] { ++taps; },
            false, true, &frame.window);
        auto* desktop = new CustomButtonDesktop(false, QStringLiteral("Try now"), {}, &frame.window);
        frame.window.show();
        QApplication::processEvents();
        QCOMPARE(compact->size(), QSize(600, qRound(0.073 * 800)));
        QCOMPARE(desktop->size(), QSize(200, qRound(0.053 * 800)));
        frame.window.resize(2000, 1000);
        QApplication::processEvents();
        QCOMPARE(compact->size(), QSize(1200, qRound(0.073 * 1000)));
        QCOMPARE(desktop->size(), QSize(400, qRound(0.053 * 1000)));
        QTest::mouseClick(compact, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    // The text follows the window's width, but in a wide window its line stays inside the button.
    void buttonTextFitsItsHeight_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("pixelSize"); // 0: only the fit is checked
        QTest::newRow("phone-shaped") << QSize(400, 850) << qRound(0.038 * 400);
        QTest::newRow("desktop window") << QSize(1280, 720) << 0;
        QTest::newRow("wide and short") << QSize(2000, 700) << 0;
    }
    void buttonTextFitsItsHeight() {
        QFETCH(QSize, window);
        QFETCH(int, pixelSize);
        Frame frame(window);
        auto* button = new CustomButton(QColor(Styles::accent), QColor(Styles::accent), false,
                                        QStringLiteral("View Top Picks"), {}, false, true, &frame.window);
        frame.window.show();
        QApplication::processEvents();
        QCOMPARE(button->height(), qRound(0.073 * window.height()));
        QVERIFY(QFontMetrics(button->textFont()).height() <= button->height());
        QVERIFY(QFontMetrics(button->textFont()).horizontalAdvance(button->text()) < button->width());
        if (pixelSize)
            QCOMPARE(button->textFont().pixelSize(), pixelSize);
    }

    void fieldBordersInError() {
        Frame frame;
        FieldOptions options;
        options.validator = [](const QString& text) -> std::optional<QString> {
            return text.isEmpty() ? std::optional<QString>(QStringLiteral("Required")) : std::nullopt;
        };
        auto* compact = new CustomTextField(options, &frame.window);
        auto* desktop = new CustomTextFieldDesktop(options, &frame.window);
        QVERIFY(!compact->validate());
        QVERIFY(!desktop->validate());
        QCOMPARE(compact->errorText(), QStringLiteral("Required"));
        // The compact field stays grey; the desktop field turns red.
        QVERIFY(compact->findChild<QWidget*>(QStringLiteral("fieldBox"))
                    ->styleSheet()
                    .contains(QStringLiteral("#a3a3ab")));
        QVERIFY(desktop->findChild<QWidget*>(QStringLiteral("fieldBox"))
                    ->styleSheet()
                    .contains(QStringLiteral("#ff0000")));
        desktop->lineEdit()->setText(QStringLiteral("x"));
        QVERIFY(desktop->validate());
        QVERIFY(desktop->findChild<QWidget*>(QStringLiteral("fieldBox"))
                    ->styleSheet()
                    .contains(QStringLiteral("#a3a3ab")));
    }

    // The text line of a field stays whole at every window height: the padding gives way.
    void fieldTextIsNeverClipped_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("tall");
        QTest::newRow("720 px") << 720 << false;
        QTest::newRow("600 px") << 600 << false;
        QTest::newRow("1000 px") << 1000 << false;
        QTest::newRow("720 px, tall field") << 720 << true;
        QTest::newRow("600 px, tall field") << 600 << true;
    }

    void fieldTextIsNeverClipped() {
        QFETCH(int, height);
        QFETCH(bool, tall);
        Frame frame;
        frame.window.resize(1280, height);
        FieldOptions options;
        options.tall = tall;
        options.hintText = QStringLiteral("Search in the Library (Title, Author, ISBN)");
        auto* field = new CustomTextFieldDesktop(options, &frame.window);
        frame.window.show();
        QApplication::processEvents();
        QLineEdit* edit = field->lineEdit();
        QVERIFY2(edit->height() >= edit->sizeHint().height(),
                 qPrintable(QStringLiteral("line edit %1 px, needs %2 px")
                                .arg(edit->height())
                                .arg(edit->sizeHint().height())));
    }

    void validationAtEveryChangeWhenAsked() {
        Frame frame;
        FieldOptions options;
        options.validationMode = FieldOptions::ValidationMode::OnUserInteraction;
        options.validator = [](const QString& text) -> std::optional<QString> {
            return text.size() < 3 ? std::optional<QString>(QStringLiteral("Too short")) : std::nullopt;
        };
        CustomTextFieldDesktop field(options, &frame.window);
        QTest::keyClicks(field.lineEdit(), QStringLiteral("ab"));
        QVERIFY(field.hasError());
        QTest::keyClicks(field.lineEdit(), QStringLiteral("c"));
        QVERIFY(!field.hasError());
    }

    void aTallFieldDoesNotMoveTheFormBelow() {
        Frame frame;
        FieldOptions options;
        options.tall = true;
        options.narrow = true;
        options.validator = [](const QString&) {
            return std::optional<QString>(QStringLiteral("Wrong value"));
        };
        auto* column = new QVBoxLayout(&frame.window);
        auto* field = new CustomTextFieldDesktop(options);
        auto* below = new QLabel(QStringLiteral("below"));
        column->addWidget(field);
        column->addWidget(below);
        column->addStretch(1);
        frame.window.show();
        QApplication::processEvents();
        const int before = below->y();
        field->validate();
        QApplication::processEvents();
        QVERIFY(field->messageLabel()->isVisible());
        QCOMPARE(below->y(), before);
        QCOMPARE(field->width(), qRound(0.25 * 1000));
    }

    void oneSwitchTurnsEveryBarAndIsStored() {
        Frame frame;
        auto* column = new QVBoxLayout(&frame.window);
        auto* compact = new CustomAppBar(QStringLiteral("Profile"));
        auto* shelf = new CustomBookShelfAppBar();
        auto* desktop = new BackAndThemeAppBar();
        column->addWidget(compact);
        column->addWidget(shelf);
        column->addWidget(desktop);
        frame.window.show();
        QVERIFY(!compact->themeSwitch()->isChecked());
        QCOMPARE(compact->themeIcon()->assetPath(), QStringLiteral("assets/icons/sun_icon.png"));
        QTest::mouseClick(shelf->themeSwitch(), Qt::LeftButton);
        auto* theme = frame.providers.get<DarkThemeProvider>();
        QVERIFY(theme->darkTheme());
        QVERIFY(compact->themeSwitch()->isChecked());
        QVERIFY(desktop->themeSwitch()->isChecked());
        QCOMPARE(compact->themeIcon()->assetPath(), QStringLiteral("assets/icons/moon_icon.png"));
        // The choice is kept for the next start.
        CustomSharedPreference preference;
        QTRY_COMPARE(QCoro::waitFor(preference.getTheme()).value_or(false), true);
        QTest::mouseClick(desktop->themeSwitch(), Qt::LeftButton);
        QVERIFY(!theme->darkTheme());
        QVERIFY(!compact->themeSwitch()->isChecked());
    }

    // The switches are tap targets: a walk of the window with Tab never stops on them, so Space
    // cannot turn the theme from a focus that nothing shows.
    void theThemeSwitchesTakeNoFocus_data() {
        QTest::addColumn<int>("bar");
        QTest::newRow("compact bar") << 0;
        QTest::newRow("bookshelf bar") << 1;
        QTest::newRow("desktop bar") << 2;
    }
    void theThemeSwitchesTakeNoFocus() {
        QFETCH(int, bar);
        Frame frame;
        auto* column = new QVBoxLayout(&frame.window);
        column->addWidget(new QLineEdit);
        QWidget* shown = bar == 0   ? static_cast<QWidget*>(new CustomAppBar(QStringLiteral("Profile")))
                         : bar == 1 ? static_cast<QWidget*>(new CustomBookShelfAppBar())
                                    : static_cast<QWidget*>(new BackAndThemeAppBar());
        column->addWidget(shown);
        column->addWidget(new QLineEdit);
        frame.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        auto* themeSwitch = shown->findChild<ThemeSwitch*>();
        QVERIFY(themeSwitch && themeSwitch->isVisible());
        const TabRound round = tabRoundPressingSpace(&frame.window);
        QVERIFY(round.closed);
        QVERIFY(onFocusChain(&frame.window, themeSwitch));
        QVERIFY(!round.stops.contains(themeSwitch));
        QVERIFY(!frame.providers.get<DarkThemeProvider>()->darkTheme());
        QVERIFY(!themeSwitch->isChecked());
        // A click still turns it.
        QTest::mouseClick(themeSwitch, Qt::LeftButton);
        QVERIFY(frame.providers.get<DarkThemeProvider>()->darkTheme());
        frame.providers.get<DarkThemeProvider>()->setDarkTheme(false);
    }

    void barsTakeTheThemeBackground_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("background");
        QTest::newRow("light") << false << QColor(Qt::white);
        QTest::newRow("dark") << true << QColor(Qt::black);
    }
    void barsTakeTheThemeBackground() {
        QFETCH(bool, dark);
        QFETCH(QColor, background);
        Styles::apply(Styles::themeData(dark));
        Frame frame;
        auto* column = new QVBoxLayout(&frame.window);
        const QList<QWidget*> bars{new CustomAppBar(QStringLiteral("T")), new CustomBookShelfAppBar(),
                                   new BackAndThemeAppBar()};
        for (QWidget* bar : bars)
            column->addWidget(bar);
        column->addStretch(1);
        // A page of another colour behind the bars, as the screens have.
        frame.window.setObjectName(QStringLiteral("page"));
        frame.window.setStyleSheet(QStringLiteral("QWidget#page { background: #ff0000; }"));
        frame.window.setAttribute(Qt::WA_StyledBackground);
        frame.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        const QImage page = frame.window.grab().toImage();
        for (QWidget* bar : bars) {
            // The middle of a bar is its flexible space: the bar's own background shows there.
            const QPoint middle = bar->geometry().center();
            QCOMPARE(page.pixelColor(middle), background);
        }
        Styles::apply(Styles::themeData(false));
    }

    // Every scroll bar is an orange thumb that runs the bar's whole length, with no arrows at its
    // ends, whether its scroll area has a style of its own (the screens' see-through ones) or none,
    // in either direction and theme.
    void scrollBarsAreOrangeThumbsWithoutArrows_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("seeThrough");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("plain, vertical") << false << false << true;
        QTest::newRow("plain, horizontal") << false << false << false;
        QTest::newRow("see-through, vertical") << false << true << true;
        QTest::newRow("see-through, vertical, dark") << true << true << true;
    }
    void scrollBarsAreOrangeThumbsWithoutArrows() {
        QFETCH(bool, dark);
        QFETCH(bool, seeThrough);
        QFETCH(bool, vertical);
        Styles::apply(Styles::themeData(dark));
        const auto light = qScopeGuard([] { Styles::apply(Styles::themeData(false)); });
        QScrollArea area;
        if (seeThrough)
            area.setStyleSheet(
                QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        auto* body = new QWidget;
        body->setMinimumSize(vertical ? QSize(100, 2000) : QSize(2000, 100));
        area.setWidget(body);
        area.resize(300, 300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar* bar = vertical ? area.verticalScrollBar() : area.horizontalScrollBar();
        QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
        // The thumb at one end of the bar, then at the other: orange up to 2 pixels from each end.
        const auto orangeAt = [bar, vertical](bool farEnd) {
            const QImage drawn = bar->grab().toImage();
            const int line = farEnd ? (vertical ? drawn.height() : drawn.width()) - 3 : 2;
            int orange = 0;
            for (int i = 0; i < (vertical ? drawn.width() : drawn.height()); ++i)
                orange +=
                    drawn.pixelColor(vertical ? QPoint(i, line) : QPoint(line, i)) == QColor(Styles::orange);
            return orange;
        };
        bar->setValue(bar->minimum());
        QVERIFY(orangeAt(false) > 0);
        // Away from the thumb the far end shows the bar's plain track, no arrow.
        const QImage drawn = bar->grab().toImage();
        QSet<QRgb> colours;
        const int length = vertical ? drawn.height() : drawn.width();
        for (int along = length - 14; along < length; ++along)
            for (int across = 0; across < (vertical ? drawn.width() : drawn.height()); ++across)
                colours.insert(drawn.pixel(vertical ? QPoint(across, along) : QPoint(along, across)));
        QCOMPARE(colours.size(), 1);
        bar->setValue(bar->maximum());
        QVERIFY(orangeAt(true) > 0);
    }

    void aScreenIsSizedForTheApplicationWindowWhileBuilt() {
        Frame frame(QSize(1000, 700));
        SizedWidget::setApplicationWindow(&frame.window);
        // Built without a parent, as the navigator builds its screens, then placed.
        auto* screen = new QWidget();
        auto* probe = new SizeProbe(screen);
        QCOMPARE(probe->seen, QList<QSize>{QSize(1000, 700)});
        auto* column = new QVBoxLayout(&frame.window);
        column->addWidget(screen);
        frame.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        QCOMPARE(probe->seen.last(), QSize(1000, 700));
        // A window of its own that was given a size keeps it.
        SizeProbe own;
        own.resize(500, 400);
        QCOMPARE(own.windowSize(), QSize(500, 400));
        SizedWidget::setApplicationWindow(nullptr);
    }

    void compactBarOptions() {
        Frame frame;
        CustomAppBar back(QStringLiteral("T"), CustomAppBar::Options{true, false, false}, &frame.window);
        QVERIFY(!back.titleLabel());
        QVERIFY(back.backButton());
        QVERIFY(back.menuButton());
        CustomAppBar shelf(QStringLiteral("T"), CustomAppBar::Options{false, true, true}, &frame.window);
        QVERIFY(!shelf.logoutButton());
        QVERIFY(!shelf.menuButton());
        QCOMPARE(shelf.titleLabel()->text(), QStringLiteral("T"));
        CustomAppBar logout(QStringLiteral("T"), CustomAppBar::Options{false, false, true}, &frame.window);
        QVERIFY(logout.logoutButton());
        QVERIFY(!logout.menuButton());
    }

    // The desktop bar's "Log out" text and its icon stand a hundredth of the window's width apart.
    void logOutLinkGapFollowsTheWindow_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1000 wide") << QSize(1000, 800);
        QTest::newRow("2000 wide") << QSize(2000, 1000);
    }
    void logOutLinkGapFollowsTheWindow() {
        QFETCH(QSize, window);
        Frame frame(window);
        auto* bar = new BackAndThemeAppBar(&frame.window);
        bar->resize(window.width(), 60);
        frame.window.show();
        QApplication::processEvents();
        const QList<QLabel*> parts =
            bar->logoutLink()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0]->text(), QStringLiteral("Log out"));
        QCOMPARE(parts[1]->geometry().left() - parts[0]->geometry().right() - 1,
                 qRound(0.01 * window.width()));
    }

    void theBackArrowClosesTheTopRoute() {
        Frame frame;
        auto* navigator = new Navigator(Navigator::generatorOnly([](const RouteSettings&) {
                                            return Navigator::placeholder(QStringLiteral("Root"));
                                        }),
                                        &frame.window);
        navigator->pushNamed(QStringLiteral("/"));
        auto* page = new QWidget();
        auto* bar = new CustomBookShelfAppBar(page);
        navigator->push(page);
        bar->backButton()->click();
        QCOMPARE(navigator->depth(), 1);
    }

    void coversFollowTheCoverAddressConvention() {
        ShellDouble backend;
        backend.setReply(QStringLiteral("/images/not-an-image.png"),
                         {200, QByteArray("<html>no</html>"), "text/html"});
        backend.setReply(QStringLiteral("/images/cover.png"), {200, pngBytes(), "image/png"});
        Frame frame;
        const int before = NetworkImageLoader::requestCount();
        ShowBooksWidget placeholder(QStringLiteral("Title"), QStringLiteral("Author"),
                                    QStringLiteral("assets/images/article.png"), false, false, &frame.window);
        QVERIFY(qobject_cast<QLabel*>(placeholder.coverWidget()));
        QVERIFY(!qobject_cast<QLabel*>(placeholder.coverWidget())->pixmap().isNull());
        QTest::qWait(50);
        QCOMPARE(NetworkImageLoader::requestCount(), before);
        QCOMPARE(backend.requests().size(), 0);

        ShowBooksWidget broken(QStringLiteral("Title"), QStringLiteral("Author"),
                               backend.url(QStringLiteral("/images/not-an-image.png")).toString(), false,
                               false, &frame.window);
        auto* brokenImage = qobject_cast<CustomNetworkImage*>(broken.coverWidget());
        QVERIFY(brokenImage);
        QTRY_COMPARE(brokenImage->state(), CustomNetworkImage::State::Failed);

        CustomNetworkImage image(backend.url(QStringLiteral("/images/cover.png")).toString(), &frame.window);
        QCOMPARE(image.state(), CustomNetworkImage::State::Loading);
        QTRY_COMPARE(image.state(), CustomNetworkImage::State::Loaded);
        // A second image of the same address comes from the cache.
        const int requests = backend.requests(QStringLiteral("/images/cover.png")).size();
        CustomNetworkImage again(backend.url(QStringLiteral("/images/cover.png")).toString(), &frame.window);
        QTRY_COMPARE(again.state(), CustomNetworkImage::State::Loaded);
        QCOMPARE(backend.requests(QStringLiteral("/images/cover.png")).size(), requests);
    }

    // The same address asked again while the first answer is still being stored is not fetched
    // again: two cards of one book show their cover from one request.
    void aCoverBeingStoredIsNotFetchedTwice() {
        ShellDouble backend;
        backend.setReply(QStringLiteral("/images/cover.png"), {200, pngBytes(), "image/png"});
        Frame frame;
        QSemaphore storing;
        QSemaphore release;
        NetworkImageLoader::setCache(
            {[](const QString&) -> std::optional<QByteArray> { return std::nullopt; },
             [&](const QString&, const QByteArray&) {
                 storing.release();
                 release.acquire();
             }});
        // Whatever the outcome, the store is let go and the default cache comes back.
        const auto restore = qScopeGuard([&release] {
            release.release(8);
            NetworkImageLoader::waitForStores();
            NetworkImageLoader::setCache({});
        });
        const QString address = backend.url(QStringLiteral("/images/cover.png")).toString();
        CustomNetworkImage first(address, &frame.window);
        QTRY_COMPARE(first.state(), CustomNetworkImage::State::Loaded);
        QVERIFY(storing.tryAcquire(1, 5000));
        CustomNetworkImage second(address, &frame.window);
        QTRY_COMPARE(second.state(), CustomNetworkImage::State::Loaded);
        QCOMPARE(backend.requests(QStringLiteral("/images/cover.png")).size(), 1);
        release.release();
        NetworkImageLoader::waitForStores();
        // Once stored, the entry is the cache's alone; this cache keeps nothing, so it is fetched.
        NetworkImageLoader::setCache(
            {[](const QString&) -> std::optional<QByteArray> { return std::nullopt; },
             [](const QString&, const QByteArray&) {}});
        CustomNetworkImage third(address, &frame.window);
        QTRY_COMPARE(third.state(), CustomNetworkImage::State::Loaded);
        QCOMPARE(backend.requests(QStringLiteral("/images/cover.png")).size(), 2);
    }

    // Covers whose storing is slow (a busy disk) are still decoded and shown: the stores wait in a
    // queue of their own, never in front of the decoding, and the UI thread hands them over without
    // waiting on the decoders' queue.
    void aSlowStoreHoldsUpNoCover() {
        ShellDouble backend;
        backend.setReply(QStringLiteral("/images/cover.png"), {200, pngBytes(), "image/png"});
        Frame frame;
        QSemaphore release;
        NetworkImageLoader::setCache(
            {[](const QString&) -> std::optional<QByteArray> { return std::nullopt; },
             [&](const QString&, const QByteArray&) { release.acquire(); }});
        const int covers = QThreadPool::globalInstance()->maxThreadCount() + 1;
        const auto restore = qScopeGuard([&] {
            release.release(covers);
            NetworkImageLoader::waitForStores();
            QThreadPool::globalInstance()->waitForDone();
            NetworkImageLoader::setCache({});
        });
        std::vector<std::unique_ptr<CustomNetworkImage>> images;
        for (int i = 0; i < covers; ++i)
            images.push_back(std::make_unique<CustomNetworkImage>(
                backend.url(QStringLiteral("/images/cover.png")).toString() + QStringLiteral("?n=%1").arg(i),
                &frame.window));
        for (const auto& image : images)
            QTRY_COMPARE(image->state(), CustomNetworkImage::State::Loaded);
    }

    // A cover that could not be loaded is not asked for again for a minute (a storm of retries);
    // a component built after that asks again, and shows the picture if it comes now. The
    // failures are also forgotten when the connection comes back.
    void aFailedCoverIsAskedAgainAfterAMinute_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("answersLater");
        QTest::newRow("not found, then found") << QStringLiteral("/images/not-an-image.png") << true;
        QTest::newRow("nothing listens") << QStringLiteral("http://127.0.0.1:9/cover.png") << false;
    }
    void aFailedCoverIsAskedAgainAfterAMinute() {
        QFETCH(QString, address);
        QFETCH(bool, answersLater);
        ShellDouble backend;
        Frame frame;
        const QString path = address;
        if (address.startsWith(QLatin1Char('/')))
            address = backend.url(address).toString();
        qint64 clock = 1'000'000;
        CustomNetworkImage::setClockForTesting([&clock] { return clock; });
        const auto restore = qScopeGuard([] { CustomNetworkImage::setClockForTesting({}); });
        const int before = NetworkImageLoader::requestCount();
        {
            CustomNetworkImage first(address, &frame.window);
            QTRY_COMPARE(first.state(), CustomNetworkImage::State::Failed);
        }
        if (answersLater)
            backend.setReply(path, {200, pngBytes(), "image/png"});
        clock += 59'000;
        {
            CustomNetworkImage again(address, &frame.window);
            QTRY_COMPARE(again.state(), CustomNetworkImage::State::Failed);
            QCOMPARE(NetworkImageLoader::requestCount(), before + 1);
        }
        clock += 2'000;
        const CustomNetworkImage::State expected =
            answersLater ? CustomNetworkImage::State::Loaded : CustomNetworkImage::State::Failed;
        {
            CustomNetworkImage later(address, &frame.window);
            QTRY_COMPARE(later.state(), expected);
            QCOMPARE(NetworkImageLoader::requestCount(), before + 2);
        }
        if (answersLater)
            return;
        // Failed again: a minute's memory once more, unless the connection comes back.
        CustomNetworkImage soon(address, &frame.window);
        QTRY_COMPARE(soon.state(), CustomNetworkImage::State::Failed);
        QCOMPARE(NetworkImageLoader::requestCount(), before + 2);
        CustomNetworkImage::forgetFailures();
        CustomNetworkImage afterwards(address, &frame.window);
        QTRY_COMPARE(afterwards.state(), CustomNetworkImage::State::Failed);
        QCOMPARE(NetworkImageLoader::requestCount(), before + 3);
    }

    // A loaded cover is drawn as it was prepared for its box when it was decoded, pixel for pixel
    // and without a clip (a scaled or clipped picture is drawn with helper threads that the frame
    // waits for); it still covers the box, centred, with rounded corners. A box that changed size
    // since is drawn to its new size.
    void aLoadedCoverIsDrawnAsPreparedForItsBox() {
        QImage halves(200, 400, QImage::Format_RGB32);
        halves.fill(Qt::red);
        QPainter(&halves).fillRect(0, 200, 200, 200, Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        halves.save(&buffer, "PNG");
        ShellDouble backend;
        backend.setReply(QStringLiteral("/images/cover.png"), {200, bytes, "image/png"});
        Frame frame;
        CustomNetworkImage image(backend.url(QStringLiteral("/images/cover.png")).toString(), &frame.window);
        image.setGeometry(0, 0, 100, 150);
        frame.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        QTRY_COMPARE(image.state(), CustomNetworkImage::State::Loaded);

        DrawRecorder recorder;
        image.render(&recorder);
        QCOMPARE(recorder.pictures.size(), 1);
        QCOMPARE(recorder.pictures.first().target, QSizeF(100, 150));
        QCOMPARE(recorder.pictures.first().source, QSizeF(100, 150));
        QVERIFY(!recorder.clipPathSet);

        // Scaled to cover the box (100 x 200), centred: the upper 75 rows red, the rest blue.
        const QImage shown = image.grab().toImage();
        QCOMPARE(shown.size(), QSize(100, 150));
        QCOMPARE(QColor(shown.pixel(50, 5)), QColor(Qt::red));
        QCOMPARE(QColor(shown.pixel(50, 72)), QColor(Qt::red));
        QCOMPARE(QColor(shown.pixel(50, 78)), QColor(Qt::blue));
        QCOMPARE(QColor(shown.pixel(50, 145)), QColor(Qt::blue));
        QVERIFY(QColor(shown.pixel(0, 0)) != QColor(Qt::red));
        QVERIFY(QColor(shown.pixel(99, 149)) != QColor(Qt::blue));

        image.resize(80, 150);
        const QImage resized = image.grab().toImage();
        QCOMPARE(resized.size(), QSize(80, 150));
        QCOMPARE(QColor(resized.pixel(40, 5)), QColor(Qt::red));
        QCOMPARE(QColor(resized.pixel(40, 145)), QColor(Qt::blue));
        QVERIFY(QColor(resized.pixel(79, 149)) != QColor(Qt::blue));
    }

    // A grid adds at most a row of new cells in a turn of the event loop, however often it is
    // laid out in that turn; the next rows come in the next turns, each after a paint.
    void aGridAddsOneRowOfCellsATurn() {
        Frame frame(QSize(900, 700));
        LazyGrid grid(3, 0.5, &frame.window);
        grid.setSpacing(10, 10);
        grid.setPadding(16, 16);
        grid.resize(900, 700);
        grid.setBuilder([](int, QWidget* parent) { return new QWidget(parent); });
        frame.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        grid.setCount(60);
        grid.refresh();
        grid.resize(880, 700);
        QCOMPARE(grid.builtCount(), 3);
        QCoreApplication::processEvents();
        QCOMPARE(grid.builtCount(), 6);
        QTRY_VERIFY(grid.builtCount() > 6);
        // The padding comes before the first row and after the last.
        QCOMPARE(grid.cellRect(0).top(), 16);
        QCOMPARE(grid.cellAt(0)->mapTo(grid.viewport(), QPoint(0, 0)), grid.cellRect(0).topLeft());
        const int rows = 20;
        const int content = 16 + rows * grid.cellRect(0).height() + (rows - 1) * 10 + 16;
        QCOMPARE(grid.verticalScrollBar()->maximum(), content - grid.viewport()->height());
    }

    // A cell that the grid drops from inside its own handler (its holder notifies at once)
    // outlives the handler and goes once control is back in the event loop.
    void aCellDroppedByItsOwnTapOutlivesTheTap() {
        Frame frame;
        LazyGrid grid(1, 0.2, &frame.window);
        grid.resize(400, 400);
        int generation = 0;
        bool aliveAfterRefresh = false;
        grid.setKeyOf([&generation](int index) { return QString::number(generation * 100 + index); });
        grid.setBuilder([&](int, QWidget* parent) {
            auto self = std::make_shared<QPointer<QWidget>>();
            auto* button = new CustomButton(
                QColor(Styles::accent), QColor(Styles::accent), false, QStringLiteral("Drop"),
                [&grid, &generation, &aliveAfterRefresh, self] {
                    ++generation;
                    grid.refresh();
                    aliveAfterRefresh = !self->isNull() && (*self)->isHidden();
                },
                true, false, parent);
            *self = button;
            return button;
        });
        frame.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        grid.setCount(1);
        QPointer<QWidget> first = grid.cellAt(0);
        QVERIFY(first);
        QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
        QVERIFY(aliveAfterRefresh);
        QTRY_VERIFY(first.isNull());
        QVERIFY(grid.cellAt(0) && grid.cellAt(0)->isVisible());
    }

    void bookCardTexts() {
        Frame frame;
        ShowBooksWidget card(QStringLiteral("<b>Title</b>"), QStringLiteral("Author"),
                             QStringLiteral("assets/images/article.png"), true, true, &frame.window);
        // Server text is plain text.
        QCOMPARE(card.titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(card.width(), qRound(0.27 * 1000));
        ShowBooksWidget spaced(QStringLiteral("T"), QStringLiteral("A"),
                               QStringLiteral("assets/images/article.png"), false, false, &frame.window);
        QCOMPARE(spaced.width(), qRound(0.27 * 1000) + 20);
    }

    // Given the room, a title shows six lines, a long title eight; the rest ends in an ellipsis.
    void bookCardTitleLines_data() {
        QTest::addColumn<bool>("longTitle");
        QTest::addColumn<int>("lines");
        QTest::newRow("title") << false << 6;
        QTest::newRow("long title") << true << 8;
    }
    void bookCardTitleLines() {
        QFETCH(bool, longTitle);
        QFETCH(int, lines);
        Frame frame(QSize(430, 900));
        ShowBooksWidget card(QStringLiteral("Anatomy and physiology ").repeated(30), QStringLiteral("Author"),
                             QStringLiteral("assets/images/article.png"), longTitle, true, &frame.window);
        card.resize(card.width(), 3000); // far more room than the lines take
        frame.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        QTRY_COMPARE(shownLineCount(card.titleLabel()), lines);
        QVERIFY(card.titleLabel()->text().endsWith(QChar(0x2026)));
    }

    // A word longer than the label (an address, a title without spaces) is broken inside it or cut
    // with an ellipsis: no line is wider than the label and no line is lost past the last one.
    void elidedLabelBreaksOrCutsALongWord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        const QString word = QStringLiteral("Supercalifragilisticexpialidocious").repeated(4);
        QTest::newRow("one line") << word << 1;
        QTest::newRow("three lines") << word << 3;
        QTest::newRow("after a short word") << QStringLiteral("On ") + word << 3;
        QTest::newRow("address") << QStringLiteral("averyveryverylongname.").repeated(10) +
                                        QStringLiteral("@x.example")
                                 << 1;
    }
    void elidedLabelBreaksOrCutsALongWord() {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        ElidedLabel label(text);
        label.setMaxLines(maxLines);
        label.resize(150, 200);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        // Laid out as the label lays out its text: breaks only between words and at line ends.
        QString shown = label.text();
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(shown, label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(150);
            ++lines;
            QVERIFY2(line.naturalTextWidth() <= 150,
                     qPrintable(shown.mid(line.textStart(), line.textLength())));
        }
        layout.endLayout();
        QVERIFY(lines <= maxLines);
        QVERIFY(label.text().endsWith(QChar(0x2026)));
    }

    // In a column that narrows, a word that stood on one line takes the lines it needs at the new
    // width: the column asks the label for the height of its whole text, not of the lines it last
    // showed, so the word is not cut to one line with an ellipsis.
    void elidedLabelTakesItsLinesAgainWhenItsColumnNarrows() {
        const QString word = QStringLiteral("Supercalifragilisticexpialidocious").repeated(2);
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new ElidedLabel(word, &column);
        label->setMaxLines(6);
        layout->addWidget(label);
        layout->addStretch(1);
        const int wide = label->fontMetrics().horizontalAdvance(word) + 40;
        column.resize(wide, 400);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QCOMPARE(label->text(), word);
        column.resize(wide / 3, 400);
        for (int pass = 0; pass < 8; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(QString(label->text()).remove(QLatin1Char('\n')), word);
        QVERIFY2(label->text().count(QLatin1Char('\n')) >= 2, qPrintable(label->text()));
        QVERIFY(label->height() >= 3 * label->fontMetrics().lineSpacing());
    }

    void picturesAreReadAtTheSizeShown_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("read");
        QTest::addColumn<QPoint>("uncovered");
        // A 2:1 picture in a square of 100: fitted it leaves bands above and below, covering it
        // fills the square and is cut at the sides.
        QTest::newRow("fit") << int(Qt::KeepAspectRatio) << QSize(100, 50) << QPoint(50, 10);
        QTest::newRow("cover") << int(Qt::KeepAspectRatioByExpanding) << QSize(200, 100) << QPoint(-1, -1);
    }

    void picturesAreReadAtTheSizeShown() {
        QFETCH(int, mode);
        QFETCH(QSize, read);
        QFETCH(QPoint, uncovered);
        PictureFixture f{Qt::AspectRatioMode(mode)};
        ScaledPicture& picture = f.picture;
        QSignalSpy& ready = f.ready;
        // Nothing is drawn until the reading arrives.
        QCOMPARE(painted(picture, QSize(100, 100)).pixelColor(50, 50).alpha(), 0);
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(picture.readSize(), read);
        QCOMPARE(picture.sourceSize(), QSize(400, 200));
        const QImage image = painted(picture, QSize(100, 100));
        QCOMPARE(image.pixelColor(50, 50), QColor(Qt::red));
        if (uncovered.x() >= 0)
            QCOMPARE(image.pixelColor(uncovered).alpha(), 0);
        // The same size again is drawn from the reading at hand.
        QVERIFY(settlesAt(ready, 1));
        // So is the same picture of a screen built again at that size.
        ScaledPicture again(f.dir.filePath(QStringLiteral("picture.png")), Qt::AspectRatioMode(mode));
        QCOMPARE(painted(again, QSize(100, 100)).pixelColor(50, 50), QColor(Qt::red));
    }

    void aRunOfResizesReadsTheFirstAndTheLastSize() {
        PictureFixture f(Qt::KeepAspectRatio);
        ScaledPicture& picture = f.picture;
        QSignalSpy& ready = f.ready;
        // The first reading is under way while the window goes through two more sizes.
        painted(picture, QSize(100, 100));
        painted(picture, QSize(120, 120));
        painted(picture, QSize(140, 140));
        QVERIFY(settlesAt(ready, 2));
        QCOMPARE(picture.readSize(), QSize(140, 70));
        // Meanwhile the earlier reading is drawn stretched to the new size.
        painted(picture, QSize(200, 200));
        QCOMPARE(painted(picture, QSize(200, 200)).pixelColor(100, 100), QColor(Qt::red));
        QVERIFY(settlesAt(ready, 3));
        QCOMPARE(picture.readSize(), QSize(200, 100));
    }

    void aPreparedPictureIsReadOnceAtTheLastSize() {
        PictureFixture f(Qt::KeepAspectRatio);
        ScaledPicture& picture = f.picture;
        QSignalSpy& ready = f.ready;
        picture.prepare(QSize(640, 480), 1.0);
        picture.prepare(QSize(100, 100), 2.0);
        QVERIFY(settlesAt(ready, 1));
        QCOMPARE(picture.readSize(), QSize(200, 100));
    }

    void aPictureGoneBeforeItsReadingArrives() {
        QTemporaryDir dir;
        auto* picture = new ScaledPicture(PictureFixture::file(dir), Qt::KeepAspectRatioByExpanding);
        painted(*picture, QSize(300, 300));
        delete picture;
        // The reading's answer finds nothing to deliver to.
        QTest::qWait(200);
        ScaledPicture again(PictureFixture::file(dir), Qt::KeepAspectRatioByExpanding);
        QSignalSpy ready(&again, &ScaledPicture::ready);
        painted(again, QSize(300, 300));
        QVERIFY(settlesAt(ready, 1));
    }

    void anUnreadablePictureDrawsNothingAndIsNotReadAgain() {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("broken.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        ScaledPicture picture(file.fileName(), Qt::KeepAspectRatio);
        QSignalSpy ready(&picture, &ScaledPicture::ready);
        painted(picture, QSize(100, 100));
        QTRY_COMPARE(ready.size(), 1);
        QVERIFY(picture.readSize().isEmpty());
        QCOMPARE(painted(picture, QSize(100, 100)).pixelColor(50, 50).alpha(), 0);
        QVERIFY(settlesAt(ready, 1));
    }

    void woffFontsUnpackToTheirTables() {
        const QByteArray sfnt = dejaVuSans();
        if (sfnt.isEmpty())
            QSKIP("no DejaVu font on this machine");
        const QByteArray woff = woffOf(sfnt);
        QVERIFY(WoffFont::isWoff(woff));
        QVERIFY(woff.size() < sfnt.size());
        const QByteArray unpacked = WoffFont::toSfnt(woff);
        QVERIFY(!unpacked.isEmpty());
        const QList<SfntTable> original = sfntTables(sfnt);
        const QList<SfntTable> tables = sfntTables(unpacked);
        QCOMPARE(tables.size(), original.size());
        for (qsizetype i = 0; i < tables.size(); ++i) {
            QCOMPARE(tables[i].tag, original[i].tag);
            QCOMPARE(tables[i].checksum, original[i].checksum);
            QCOMPARE(tables[i].data, original[i].data);
        }
        const int id = QFontDatabase::addApplicationFontFromData(unpacked);
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("DejaVu Sans")});
        QFontDatabase::removeApplicationFont(id);
    }

    void malformedWoffGivesNothing_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("truncateTo");
        // Offsets: 8 the file length, 12 the table count, 44 + 4/8/12 the first table's offset,
        // packed length and unpacked length.
        QTest::newRow("not WOFF") << 0 << QByteArray("OTTO") << -1;
        QTest::newRow("length not the file's") << 8 << QByteArray("\x00\x00\x00\x10", 4) << -1;
        QTest::newRow("no tables") << 12 << QByteArray("\x00\x00", 2) << -1;
        QTest::newRow("more tables than the file holds") << 12 << QByteArray("\x00\xff", 2) << -1;
        QTest::newRow("table past the end") << 48 << QByteArray("\x7f\x00\x00\x00", 4) << -1;
        QTest::newRow("packed larger than unpacked") << 52 << QByteArray("\x7f\x00\x00\x00", 4) << -1;
        QTest::newRow("unpacks to more than allowed") << 56 << QByteArray("\x7f\x00\x00\x00", 4) << -1;
        QTest::newRow("cut short") << 0 << QByteArray() << 40;
    }

    void malformedWoffGivesNothing() {
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(int, truncateTo);
        const QByteArray sfnt = dejaVuSans();
        if (sfnt.isEmpty())
            QSKIP("no DejaVu font on this machine");
        QByteArray woff = woffOf(sfnt);
        woff.replace(offset, bytes.size(), bytes);
        if (truncateTo >= 0)
            woff.truncate(truncateTo);
        QVERIFY(WoffFont::toSfnt(woff).isEmpty());
    }

    void aDamagedPackedTableGivesNothing() {
        const QByteArray sfnt = dejaVuSans();
        if (sfnt.isEmpty())
            QSKIP("no DejaVu font on this machine");
        QByteArray woff = woffOf(sfnt);
        // Garbage in place of the first table's zlib data.
        const quint32 at = qFromBigEndian<quint32>(woff.constData() + 48);
        const quint32 packed = qFromBigEndian<quint32>(woff.constData() + 52);
        const quint32 unpacked = qFromBigEndian<quint32>(woff.constData() + 56);
        QVERIFY(packed < unpacked);
        woff.replace(at, packed, QByteArray(packed, '\x55'));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("qUncompress"));
        QVERIFY(WoffFont::toSfnt(woff).isEmpty());
    }

    void fontFilesLoadOnceAndByWholeFamilies() {
        const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (!QFile::exists(font))
            QSKIP("no DejaVu font on this machine");
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("assets/fonts"))));
        const QString fonts = dir.filePath(QStringLiteral("assets/fonts/"));
        // Files as the build leaves them: unpacked ".ttf" files, and WOFF files from an older build
        // that have their unpacked twin; a WOFF file without one is read as WOFF.
        for (const char* name : {"outfit-latin-400-normal.ttf", "outfit-latin-600-normal.ttf",
                                 "outfit-latin-600-normal.woff", "notes.txt"})
            QVERIFY(QFile::copy(font, fonts + QLatin1String(name)));
        QFile sfnt(font);
        QVERIFY(sfnt.open(QIODevice::ReadOnly));
        QFile woff(fonts + QLatin1String("murecho-latin-700-normal.woff"));
        QVERIFY(woff.open(QIODevice::WriteOnly));
        woff.write(woffOf(sfnt.readAll()));
        woff.close();
        AppPaths::setDataDirForTesting(dir.path());
        QSignalSpy changes(qApp, &QGuiApplication::fontDatabaseChanged);

        // A family comes with all its weights, once, and a file with its twin only once.
        QVERIFY(FontLoader::loadFamily(QStringLiteral("Outfit")));
        QVERIFY(FontLoader::loadFamily(QStringLiteral("Outfit")));
        QVERIFY(!FontLoader::loadFamily(QStringLiteral("DM Sans")));
        QTRY_COMPARE(changes.size(), 2);
        // The rest of the files: only what is left is loaded.
        QCOMPARE(FontLoader::loadBundledFonts(), 3);
        QTRY_COMPARE(changes.size(), 3);
        QTest::qWait(20);
        QCOMPARE(changes.size(), 3);
        AppPaths::setDataDirForTesting(QString());
    }

    // The splash keeps the room of its "Loading" line before any font is loaded: that room must be
    // the height the line takes once it is drawn in the bundled Outfit.
    void outfitLineHeightIsTheFontsOwn() {
        const QString data = TestData::bundleDataDir();
        if (!QFile::exists(data + QStringLiteral("/assets/fonts/outfit-latin-400-normal.ttf")))
            QSKIP("the build has no Outfit font (the npm registry was not reached)");
        AppPaths::setDataDirForTesting(data);
        const auto restore = qScopeGuard([] { AppPaths::setDataDirForTesting(QString()); });
        for (qreal size = 4; size <= 96; size += 0.5) {
            const QFont font = AppFonts::outfit(size);
            QCOMPARE(QFontInfo(font).family(), QStringLiteral("Outfit"));
            const int drawn = QFontMetrics(font).height();
            QVERIFY2(AppFonts::outfitLineHeight(size) == drawn,
                     qPrintable(QStringLiteral("size %1: %2 kept, %3 drawn")
                                    .arg(size)
                                    .arg(AppFonts::outfitLineHeight(size))
                                    .arg(drawn)));
        }
    }
};

TDL_TEST_MAIN(ComponentsTest)
#include "tst_Components.moc"
