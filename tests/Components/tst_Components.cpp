#include "Components/BackAndThemeAppBar.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomBookShelfAppBar.h"
#include "Components/CustomButton.h"
#include "Components/CustomButtonDesktop.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomTextField.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Components/IconTap.h"
#include "Components/NetworkImageLoader.h"
#include "Components/ShowBooksWidget.h"
#include "Components/ThemeIcon.h"
#include "Components/ThemeSwitch.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/Providers.h"
#include "Routes/Navigator.h"
#include "ShellDouble.h"
#include "TestEnvironment.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/Styles.h"

#include <QBuffer>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A window of a known size with the frame's holders around the components.
struct Frame {
    QWidget window;
    Providers providers;
    explicit Frame(QSize size = QSize(1000, 800)) {
        providers.attach(&window);
        window.resize(size);
    }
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
};

TDL_TEST_MAIN(ComponentsTest)
#include "tst_Components.moc"
