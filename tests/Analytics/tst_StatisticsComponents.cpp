// The building blocks of the statistics screens: the weekday chart, the range buttons, the tiles
// and the user list rows.
#include "Components/Analytics/CustomBarChart.h"
#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/CustomKeywordButtonText.h"
#include "Components/Analytics/CustomLoggedInContainer.h"
#include "Components/Analytics/CustomTotalUserContainer.h"
#include "Components/Analytics/DateRangeCustomButtons.h"
#include "Components/Analytics/DisplayBookCard.h"
#include "Components/Analytics/IndividualDateRangeCustomButtons.h"
#include "Components/Analytics/KeywordGrid.h"
#include "Components/Analytics/UserList.h"
#include "Components/Analytics/UserListPane.h"
#include "Components/ElidedLabel.h"
#include "Components/Styles.h"
#include "Desktop/Analytics/AverageSessionPane.h"
#include "Desktop/Analytics/PopularBooksPane.h"
#include "LogCapture.h"
#include "Modules/BarChartView.h"
#include "Providers/AnalyticsProvider.h"
#include "StatisticsFrame.h"
#include "TestEnvironment.h"
#include "Utils/ModuleLibrary.h"
#include "l10n/AppLocalizations.h"

#include <QApplication>
#include <QBarSeries>
#include <QChartView>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {
// A desktop keyword band of 560 x 180 holding the terms, in a window being shown.
KeywordGrid* showBand(QWidget& window, const QStringList& terms) {
    // The grid is given a fixed size so chip widths and wrapping depend only on the terms, not on
    // the window.
    auto* grid = new KeywordGrid(true, QString(), &window);
    grid->setKeywords(terms, false);
    grid->setFixedSize(560, 180);
    window.resize(1400, 900);
    window.show();
    return grid;
}
} // namespace

// Tests for the statistics components; init and cleanup reset the system language, the interface
// language and the charts module path around every test, so each test starts from English and a
// loadable module.
class StatisticsComponentsTest : public QObject {
    Q_OBJECT

    static QString startDateOf(const RecordedRequest& request) {
        // Reads the first date range's startDate from a recorded request's JSON body, which must
        // hold dateRanges[0].startDate as a string.
        return QString::fromStdString(
            Json::parse(request.body.toStdString())["dateRanges"][0]["startDate"].get<std::string>());
    }

private Q_SLOTS:
    // English is the default for tests that set no language.
    void init() { setSystemLanguages({QStringLiteral("en-US")}); }
    // Restores the system's own languages and the default charts module file, which
    // chartWithoutModule and rangeLabels change.
    void cleanup() {
        setSystemLanguages({});
        ModuleLibrary::setFileForTesting(kChartsModule, QString());
    }

    // The digits after the point are minutes, not a decimal fraction: "0.30" is 30 minutes, or a
    // bar 0.5 high, and "1.5" is 1 h 5 min, 1 + 5/60 ≈ 1.083. An empty text gives a zero bar, and
    // a text without a point counts whole hours.
    void chartBars_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("empty") << "" << 0.0 << "0 h 0 min";
        QTest::newRow("two hours") << "2.0" << 2.0 << "2 h 0 min";
        QTest::newRow("thirty minutes") << "0.30" << 0.5 << "0 h 30 min";
        QTest::newRow("1 h 5 min") << "1.5" << 1.0 + 5.0 / 60 << "1 h 5 min";
        QTest::newRow("no point") << "3" << 3.0 << "3 h 0 min";
    }
    void chartBars() {
        QFETCH(QString, text);
        QFETCH(double, height);
        QFETCH(QString, tooltip);
        // Seven equal texts, one per weekday, so every bar must have the same height.
        CustomBarChart chart({text, text, text, text, text, text, text}, 2.2);
        QCOMPARE(chart.barGroups().size(), 7);
        for (qreal bar : chart.barGroups())
            QVERIFY(qFuzzyCompare(1.0 + bar, 1.0 + height));
        QCOMPARE(chart.tooltipText(0), tooltip);
        // The tooltip HTML carries both colours checked here.
        QVERIFY(chart.tooltipHtml(0).contains(QStringLiteral("#2196f3")));
        QVERIFY(chart.tooltipHtml(0).contains(QStringLiteral("#9e9e9e")));
    }

    void chartLabels() {
        QStringList labels;
        // Indices 0 to 6 name the weekdays from Monday, and the values just outside that range, -1
        // and 7, give an empty title.
        for (int i = -1; i <= 7; ++i)
            labels << CustomBarChart::getTitles(i);
        QCOMPARE(labels, (QStringList{"", "M", "T", "W", "Th", "F", "S", "Su", ""}));
        // With no texts the chart still has seven bars, all zero.
        CustomBarChart chart({}, 1.6);
        QCOMPARE(chart.barGroups(), (QList<qreal>{0, 0, 0, 0, 0, 0, 0}));
        // chartWithoutModule finds the same height of 200 for a width of 440.
        QCOMPARE(chart.heightForWidth(320), 200);
    }

    // In the layout of a pane, under texts that wrap and above a stretch, the chart is as high as
    // its width asks, and its view fills it.
    void chartTakesItsHeightInAPane() {
        QWidget window;
        auto* pane = new AverageSessionPane(&window);
        pane->refresh(QStringLiteral("0 h 47 m"), QStringLiteral("0 h : 47 min"), {"1.0", "2.0", "0.30"},
                      false, false);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(pane);
        window.resize(560, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* chart = pane->findChild<CustomBarChart*>();
        QVERIFY(chart);
        QTRY_VERIFY(chart->width() > 0);
        QCOMPARE(chart->height(), chart->heightForWidth(chart->width()));
        QVERIFY(chart->chartView());
        // The chart view fills the chart widget exactly once laid out.
        QCOMPARE(chart->chartView()->geometry(), chart->rect());
    }

    // Resting the pointer on a bar shows its hours and minutes; off the bars nothing.
    void chartTooltipOnHover() {
        QWidget window;
        auto* chart = new CustomBarChart({"1.0", "2.0", "0.30", "3.15", "", "1.5"}, 2.2, &window);
        chart->resize(660, 300);
        window.resize(700, 320);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Active, as the application's window is: only then does the system ask for tooltips.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Positions are read only after the growth animation has had time to run, so they match
        // the final bar heights.
        QTest::qWait(300); // the bars grow in
        auto* view = qobject_cast<QChartView*>(chart->chartView());
        QVERIFY(view);
        auto* series = qobject_cast<QBarSeries*>(view->chart()->series().value(0));
        QVERIFY(series);
        // Bar 3 is "3.15", 3 h 15 min, 3.25 high; the point at half that height, 1.625, lies
        // inside the bar, and chart coordinates are mapped through the scene to view pixels.
        const QPointF top = view->chart()->mapToPosition(QPointF(3, 3.25 / 2), series);
        const QPoint onBar = view->mapFromScene(view->chart()->mapToScene(top));
        QCOMPARE(chart->barAt(onBar), 3);
        QTest::mouseMove(view->viewport(), onBar);
        QTRY_VERIFY(QToolTip::isVisible());
        // It stays while the pointer rests on the bar, past the system's own tooltip request.
        QTest::qWait(1500);
        QVERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QStringLiteral("3 h ")) &&
                QToolTip::text().contains(QStringLiteral("15 min")));
        // Just above bar 3's top, at 3.35, lies outside the bar.
        const QPointF above = view->chart()->mapToPosition(QPointF(3, 3.25 + 0.1), series);
        QCOMPARE(chart->barAt(view->mapFromScene(view->chart()->mapToScene(above))), -1);
        // Bar 4 is the empty text, 0 high, so even a point at 0.05 hits no bar.
        const QPointF empty = view->chart()->mapToPosition(QPointF(4, 0.05), series);
        QCOMPARE(chart->barAt(view->mapFromScene(view->chart()->mapToScene(empty))), -1);
    }

    // Without the charts module the chart area stays empty, with one warning; the bars' heights
    // still follow the texts, and the module comes back once it can be loaded.
    void chartWithoutModule() {
        // A path that cannot exist makes the module fail to load.
        ModuleLibrary::setFileForTesting(kChartsModule, QStringLiteral("/nonexistent/tdl_charts.so"));
        QWidget window;
        // The expected warning is declared before the chart is built, since building it is what
        // emits the warning.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("module charts could not be loaded")));
        auto* chart = new CustomBarChart({"1.30", "2.0"}, 2.2, &window);
        QVERIFY(!chart->chartView());
        // "1.30" gives 1.5 and "2.0" gives 2, and the five missing days are zero.
        QCOMPARE(chart->barGroups(), (QList<qreal>{1.5, 2, 0, 0, 0, 0, 0}));
        chart->setTexts({"3.15"});
        // "3.15" is 3 h 15 min, 3.25.
        QCOMPARE(chart->barGroups().value(0), 3.25);
        QCOMPARE(chart->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(chart->heightForWidth(440), 200);
        window.resize(500, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Without a view no point maps to a bar; the mouse move then checks that hovering does not
        // fail without one.
        QCOMPARE(chart->barAt(QPointF(10, 10)), -1);
        QTest::mouseMove(&window, QPoint(20, 20));

        // An empty path restores the default file, so a chart built afterwards loads the module
        // and gets a view.
        ModuleLibrary::setFileForTesting(kChartsModule, QString());
        CustomBarChart restored({"1.0"}, 2.2);
        QVERIFY(qobject_cast<QChartView*>(restored.chartView()));
    }

    // The labels follow the system's language, whatever the application's own.
    // The labels follow the first of the system's preferred languages, as every filter row reads
    // it, whatever the application's own localisation; both statistics rows alike.
    void rangeLabels_data() {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QStringList>("labels");
        const QStringList french{"Jour", "Semaine", "Mois", QStringLiteral("Quatrième"),
                                 QStringLiteral("Année")};
        const QStringList english{"Day", "Week", "Month", "Quarter", "Year"};
        QTest::newRow("fr") << QStringList{"fr"} << "en" << french;
        // The first preferred language decides the labels, even when the interface language
        // differs.
        QTest::newRow("fr-CA, English interface") << QStringList{"fr-CA", "en-US"} << "en" << french;
        // A POSIX locale string with region and encoding still resolves to French.
        QTest::newRow("fr_FR.UTF-8") << QStringList{"fr_FR.UTF-8"} << "fr" << french;
        QTest::newRow("en, French interface") << QStringList{"en-GB", "fr-FR"} << "fr" << english;
        // Only the first preferred language is considered: German is not French, and English is
        // used even though French comes second.
        QTest::newRow("de first") << QStringList{"de-DE", "fr-FR"} << "en" << english;
    }
    void rangeLabels() {
        QFETCH(QStringList, preferred);
        QFETCH(QString, interface);
        QFETCH(QStringList, labels);
        setSystemLanguages(preferred);
        AppLocalizations::setCurrent(lookupAppLocalizations(interface));
        // The guard restores English on leaving, including when a failed QCOMPARE returns early,
        // so later tests keep English texts.
        const auto english =
            qScopeGuard([] { AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en"))); });
        QCOMPARE(RangeButtonRow::filterList(), labels);
        DateRangeCustomButtons row(true);
        QCOMPARE(row.labels(), labels);
        // A fresh row starts on its first range, Day or Jour.
        QCOMPARE(row.selectedIndex(), 0);
        StatisticsFrame frame;
        auto* individual = new IndividualDateRangeCustomButtons(
            true, [] { return QString(); }, &frame.window);
        individual->show();
        QCOMPARE(individual->labels(), labels);
        // Showing the individual row stores its first label in the provider.
        QCOMPARE(frame.analytics()->individualDateRangeValue, labels.first());
    }

    // Compact range buttons and the fixed chip size their text from the window's width; in a wide
    // window the text still fits their height, while a phone-shaped one keeps the width's share.
    void compactLabelsFitTheirBoxes_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("pixelSize"); // 0: only the fit is checked
        // A phone-shaped window's label size is 3% of the width: 0.03 × 400 = 12 pixels.
        QTest::newRow("phone-shaped") << QSize(400, 850) << qRound(0.03 * 400);
        QTest::newRow("desktop window") << QSize(1280, 720) << 0;
        QTest::newRow("wide and short") << QSize(1600, 668) << 0;
    }
    void compactLabelsFitTheirBoxes() {
        QFETCH(QSize, window);
        QFETCH(int, pixelSize);
        QWidget frame;
        frame.resize(window);
        auto* column = new QVBoxLayout(&frame);
        auto* row = new DateRangeCustomButtons(false, &frame);
        auto* chip = new CustomKeywordButtonText(QStringLiteral("Individual Statistic"), QColor(Qt::white),
                                                 true, false, false, &frame);
        column->addWidget(row);
        column->addWidget(chip);
        column->addStretch(1);
        frame.show();
        // Lets the layout give the boxes their sizes before they are measured.
        QApplication::processEvents();
        QList<QWidget*> boxes{chip};
        for (int i = 0; i < row->labels().size(); ++i)
            boxes << row->button(i);
        for (QWidget* box : boxes) {
            // The box's accessible name is printed when the check fails.
            QVERIFY2(box->fontMetrics().height() <= box->height(), qPrintable(box->accessibleName()));
            if (pixelSize)
                QCOMPARE(box->font().pixelSize(), pixelSize);
        }
    }

    // A tap stores the label and reloads for its period, in either language.
    void rangeTapReloads_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("sessionsWord");
        // Each row gives the interface language, the tapped index, the label the provider must
        // store, the startDate that every report request must carry, and the filter word the
        // sessions request must send; the words are compared as they stand.
        QTest::newRow("Quarter") << "en" << 3 << "Quarter"
                                 << "90daysAgo"
                                 << "quater";
        QTest::newRow("Semaine") << "fr" << 1 << "Semaine"
                                 << "7daysAgo"
                                 << "week";
        QTest::newRow("Année") << "fr" << 4 << QStringLiteral("Année") << "360daysAgo"
                               << "year";
        QTest::newRow("Day again") << "en" << 0 << "Day"
                                   << "yesterday"
                                   << "day";
    }
    void rangeTapReloads() {
        QFETCH(QString, language);
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(QString, startDate);
        QFETCH(QString, sessionsWord);
        setSystemLanguages({language});
        StatisticsFrame frame;
        // start() must succeed so the holder has a token and requests go to the doubles.
        QVERIFY(frame.start());
        auto* row = new DateRangeCustomButtons(true, &frame.window);
        row->show();
        QTest::mouseClick(row->button(index), Qt::LeftButton);
        QCOMPARE(row->selectedIndex(), index);
        QCOMPARE(frame.analytics()->selectDateRangeValue, label);
        // One tap sends three report requests, all for the same period.
        QTRY_COMPARE(frame.doubles.reports.requests().size(), 3);
        for (const RecordedRequest& r : frame.doubles.reports.requests())
            QCOMPARE(startDateOf(r), startDate);
        QTRY_VERIFY(frame.analytics()->loggedInUserSessionModel.has_value());
        // The last backend request is the sessions request, whose filter must name the period.
        const RecordedRequest sessions = frame.doubles.backend.lastRequest();
        QCOMPARE(
            QString::fromStdString(Json::parse(sessions.body.toStdString())["filter"].get<std::string>()),
            sessionsWord);
    }

    void individualRangeButtons() {
        StatisticsFrame frame;
        QVERIFY(frame.start());
        // Showing the row below resets this preset to Day.
        frame.analytics()->individualDateRangeValue = QStringLiteral("Year");
        QString studentId;
        auto* row = new IndividualDateRangeCustomButtons(
            true, [&studentId] { return studentId; }, &frame.window);
        row->show();
        QCOMPARE(frame.analytics()->individualDateRangeValue, QStringLiteral("Day"));
        LogCapture log;
        // Month, index 2, with no student id only logs a prompt: the selection and stored value
        // stay on Day.
        QTest::mouseClick(row->button(2), Qt::LeftButton);
        QVERIFY(log.contains(QStringLiteral("Enter Student ID")));
        QCOMPARE(row->selectedIndex(), 0);
        QCOMPARE(frame.analytics()->individualDateRangeValue, QStringLiteral("Day"));
        // Gives a wrongly sent request time to arrive before none is asserted.
        QTest::qWait(50);
        QCOMPARE(frame.doubles.reports.requests().size(), 0);
        studentId = QStringLiteral("12");
        // With an id the same tap selects Month and reloads for 30 days.
        QTest::mouseClick(row->button(2), Qt::LeftButton);
        QCOMPARE(row->selectedIndex(), 2);
        QCOMPARE(frame.analytics()->individualDateRangeValue, QStringLiteral("Month"));
        QTRY_COMPARE(frame.doubles.reports.requests().size(), 3);
        for (const RecordedRequest& r : frame.doubles.reports.requests())
            QCOMPARE(startDateOf(r), QStringLiteral("30daysAgo"));
        // Loading ends with the loader cleared and the last login model filled.
        QTRY_VERIFY(!frame.analytics()->individualFilterLoader && frame.analytics()->lastLoginModel);
    }

    void tileMarks() {
        bool hovered = false;
        int titleTaps = 0, trailingTaps = 0;
        CustomFilterIconTextRow::Options options;
        options.title = QStringLiteral("Total Users");
        options.titleTap = [&titleTaps] { ++titleTaps; };
        options.trailingTap = [&trailingTaps] { ++trailingTaps; };
        options.hover = [&hovered](bool in) { hovered = in; };
        options.valueBeforeTrailing = true;
        options.value = QStringLiteral("12");
        CustomFilterIconTextRow tile(options);
        tile.show();
        tile.setDark(true);
        // Dark and light modes give different title colours, and a hover colour then replaces the
        // light one.
        QCOMPARE(tile.titleColor(), QColor(0xFFFFFBF6));
        tile.setDark(false);
        QCOMPARE(tile.titleColor(), QColor(0xFF222227));
        tile.setHoverColor(QColor(Styles::orange));
        QCOMPARE(tile.titleColor(), QColor(Styles::orange));
        // Selection takes precedence over the hover colour, turning title and icon to the accent
        // and the title bold.
        tile.setSelected(true);
        QCOMPARE(tile.titleColor(), QColor(Styles::accent));
        QCOMPARE(tile.currentIconColor(), QColor(Styles::accent));
        QCOMPARE(tile.titleLabel()->font().weight(), QFont::Bold);
        QCOMPARE(tile.valueLabel()->text(), QStringLiteral("12"));
        tile.tapTitle();
        tile.tapTrailing();
        QCOMPARE(titleTaps, 1);
        QCOMPARE(trailingTaps, 1);
        // Entering and leaving the tile report true and then false to the hover callback.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&tile, &enter);
        QVERIFY(hovered);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&tile, &leave);
        QVERIFY(!hovered);
    }

    // The value before a tile's trailing box takes two lines at most, cut with an ellipsis, in the
    // room between the title and the box; a short one stays whole on one line.
    void valueBeforeTheBoxTakesTwoLinesAtMost_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("cut");
        // A long value of many words must wrap and still be cut.
        QTest::newRow("long") << QStringLiteral(" 2026-12-22  ") + QStringLiteral("10:15:00 ").repeated(60)
                              << true;
        // A single unbroken word of 400 characters has no break point, yet must also be cut rather
        // than overflow.
        QTest::newRow("one long word") << QStringLiteral("x").repeated(400) << true;
        QTest::newRow("short") << QStringLiteral(" 2026-12-22  10:15:00") << false;
    }
    void valueBeforeTheBoxTakesTwoLinesAtMost() {
        QFETCH(QString, value);
        QFETCH(bool, cut);
        QWidget frame;
        frame.resize(1400, 900);
        auto* column = new QVBoxLayout(&frame);
        CustomFilterIconTextRow::Options options;
        options.title = QStringLiteral("Last Login");
        options.valueBeforeTrailing = true;
        options.trailingCircle = true;
        options.plainCircle = true;
        options.value = value;
        auto* tile = new CustomFilterIconTextRow(options, &frame);
        tile->setFixedWidth(520);
        column->addWidget(tile);
        column->addStretch(1);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QLabel* shown = tile->valueLabel();
        const QFontMetrics metrics(shown->font());
        QTRY_VERIFY(shown->isVisible() && !shown->text().isEmpty());
        QCOMPARE(shown->text().endsWith(QChar(0x2026)), cut);
        if (!cut)
            QCOMPARE(shown->text(), value);
        // Allows 4 pixels over two line spacings for the label's margins.
        QVERIFY2(
            shown->height() <= 2 * metrics.lineSpacing() + 4,
            qPrintable(
                QStringLiteral("%1 high for lines of %2").arg(shown->height()).arg(metrics.lineSpacing())));
        // Laid out as the label draws it: two lines at most.
        const int drawn =
            metrics.boundingRect(QRect(0, 0, shown->width(), 1 << 20), Qt::TextWordWrap, shown->text())
                .height();
        QVERIFY2(drawn <= 2 * metrics.lineSpacing() + 2, qPrintable(QString::number(drawn)));
        // The value must lie between the end of the title and the start of the trailing box.
        const int titleEnd = tile->titleLabel()->mapTo(tile, QPoint(tile->titleLabel()->width(), 0)).x();
        const QRect valueBox(shown->mapTo(tile, QPoint(0, 0)), shown->size());
        QVERIFY(valueBox.left() >= titleEnd);
        QVERIFY(valueBox.right() < tile->trailingBox()->mapTo(tile, QPoint(0, 0)).x());
    }

    // A compact tile's value, sized from the window's width, shows whole in a wide, short window:
    // its box is at least the value's line high.
    void aCompactValueShowsWhole_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("wide and short") << QSize(1280, 720);
        QTest::newRow("wide") << QSize(1600, 900);
        QTest::newRow("narrow and tall") << QSize(600, 900);
    }
    void aCompactValueShowsWhole() {
        QFETCH(QSize, window);
        QWidget frame;
        CustomFilterIconTextRow::Options options;
        options.desktopSizing = false;
        options.title = QStringLiteral("Average Session Duration");
        options.valueAtRight = true;
        options.value = QStringLiteral("0 h 55 m");
        auto* tile = new CustomFilterIconTextRow(options, &frame);
        frame.resize(window);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QWidget* box = tile->trailingBox();
        // The box is at least 3.8% of the window's height: 27 pixels for 720 (27.36 rounded) and
        // 34 for 900.
        QTRY_VERIFY(box->height() >= qRound(0.038 * window.height()));
        QVERIFY2(
            box->height() >= QFontMetrics(box->font()).height(),
            qPrintable(QStringLiteral("%1 < %2").arg(box->height()).arg(QFontMetrics(box->font()).height())));
        QCOMPARE(tile->trailingText(), QStringLiteral("0 h 55 m"));
    }

    void longEmailIsOneLineWithEllipsis() {
        QWidget window;
        auto* row = new CustomTotalUserContainer(
            QStringLiteral("a.very.long.address.of.a.student.who.reads@university.example"),
            QStringLiteral("12"), true, &window);
        row->resize(260, 40);
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The text and the label width are printed when the check fails.
        QTRY_VERIFY2(row->emailLabel()->text().endsWith(QChar(0x2026)),
                     qPrintable(row->emailLabel()->text() + QString::number(row->emailLabel()->width())));
        QVERIFY(!row->emailLabel()->text().contains(QLatin1Char('\n')));
        // Plain text keeps the address from being read as rich text.
        QCOMPARE(row->emailLabel()->textFormat(), Qt::PlainText);
    }

    // In a wide, short window a compact list's heads and rows stand as high as their text, sized
    // from the window's width, and each row keeps to its cell of the list.
    void compactListTextShowsWhole_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("wide and short") << QSize(1280, 720);
        QTest::newRow("narrow and tall") << QSize(600, 900);
    }
    void compactListTextShowsWhole() {
        QFETCH(QSize, window);
        QWidget frame;
        auto* heads = new CustomLoggedInContainer(false, &frame);
        auto* list = new UserList(QStringLiteral("No Total User Found"), false, 0.5, &frame);
        list->setEntries({{QStringLiteral("jean.mbaye@university.example"), QStringLiteral("13")},
                          {QStringLiteral("paul.ndiaye@university.example"), QStringLiteral("15")}},
                         false);
        auto* column = new QVBoxLayout(&frame);
        column->addWidget(heads);
        column->addWidget(list);
        frame.resize(window);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_COMPARE(list->findChildren<CustomTotalUserContainer*>().size(), 2);
        // Also lets each row take its final height before the checks.
        QCoreApplication::processEvents(); // the layouts' pending requests
        for (QLabel* head : heads->findChildren<QLabel*>())
            QVERIFY2(head->height() >= QFontMetrics(head->font()).height(), qPrintable(head->text()));
        const QList<CustomTotalUserContainer*> rows = list->findChildren<CustomTotalUserContainer*>();
        for (CustomTotalUserContainer* row : rows) {
            QLabel* email = row->emailLabel();
            QVERIFY2(email->height() >= QFontMetrics(email->font()).height(),
                     qPrintable(QStringLiteral("%1 < %2")
                                    .arg(email->height())
                                    .arg(QFontMetrics(email->font()).height())));
        }
        // Puts each row in the list's coordinates so the two can be compared.
        const auto inList = [list](QWidget* row) {
            return QRect(row->mapTo(list, QPoint(0, 0)), row->size());
        };
        // The rows must not overlap, in either order.
        QVERIFY(inList(rows[0]).bottom() < inList(rows[1]).top() ||
                inList(rows[1]).bottom() < inList(rows[0]).top());
    }

    // A user without an e-mail keeps a row with the id and an empty place for the address, in
    // every list.
    void userWithoutEmailKeepsItsRow_data() {
        QTest::addColumn<int>("list");
        QTest::newRow("all users") << int(StatisticsExport::List::TotalUsers);
        QTest::newRow("logged-in users") << int(StatisticsExport::List::LoggedInUsers);
        QTest::newRow("non-logged-in users") << int(StatisticsExport::List::NonLoggedInUsers);
    }
    void userWithoutEmailKeepsItsRow() {
        QFETCH(int, list);
        // Maps user ids to e-mail addresses; user 7 has an empty address.
        const Model::Json users = Model::Json::parse(R"({"7": "", "8": "ada@university.example"})");
        AnalyticsProvider analytics(nullptr);
        // Four users counted, two of them signed in: two did not.
        analytics.totalUsers = 4;
        analytics.emailListModel = Model::EmailListModel::fromJson(users);
        analytics.loggedInUserSessionModel = Model::LoggedInUserSessionModel::fromJson(users);
        // The comparison result shares the list's entries, so each list type has the same two
        // users.
        analytics.userComparisonResult = Model::UserComparisonResult{analytics.emailListModel->entries};
        QWidget window;
        auto* pane = new UserListPane(StatisticsExport::List(list), &window);
        pane->refresh(analytics, false);
        pane->setGeometry(0, 0, 700, 800);
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(pane->body()->rowCount(), 2);
        QTRY_COMPARE(pane->body()->findChildren<CustomTotalUserContainer*>().size(), 2);
        QStringList shown;
        for (const CustomTotalUserContainer* row : pane->body()->findChildren<CustomTotalUserContainer*>())
            shown << row->emailLabel()->text() + QLatin1Char('|') + row->userIdLabel()->text();
        // Sorting makes the comparison independent of child order; "|7" comes last because '|'
        // sorts after 'a'.
        shown.sort();
        QCOMPARE(shown, (QStringList{"ada@university.example|8", "|7"}));
    }

    // A group of thousands of users: the list counts them all but makes rows only for those in
    // view, which keeps opening the pane immediate.
    void longUserListBuildsTheRowsInView() {
        QWidget window;
        auto* list = new UserList(QStringLiteral("No Total User Found"), true, 0.54, &window);
        QList<UserList::Entry> entries;
        // Ids run from 100000 to 102999.
        for (int i = 0; i < 3000; ++i)
            entries.append(
                {QStringLiteral("student%1@university.example").arg(i), QString::number(100000 + i)});
        list->setEntries(entries, false);
        list->setGeometry(0, 0, 700, 600);
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(list->state(), QStringLiteral("list"));
        QCOMPARE(list->rowCount(), 3000);
        // A 600-pixel list shows only a few rows: at least 5 built but fewer than 60 out of 3000.
        QTRY_VERIFY(list->findChildren<CustomTotalUserContainer*>().size() >= 5);
        QVERIFY(list->findChildren<CustomTotalUserContainer*>().size() < 60);
        const auto* first = list->findChild<CustomTotalUserContainer*>();
        // The first row built is entry 0, at the top of the list.
        QCOMPARE(first->emailLabel()->text(), QStringLiteral("student0@university.example"));
    }

    // A report of hundreds of terms in a band of fixed height: the chips keep their height and
    // scroll, none drawn over another.
    void manyKeywordsScrollInTheBand() {
        QWidget window;
        QStringList terms;
        for (int i = 0; i < 300; ++i)
            terms << QStringLiteral("term %1").arg(i);
        KeywordGrid* grid = showBand(window, terms);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<CustomKeywordButtonText*> chips = grid->findChildren<CustomKeywordButtonText*>();
        QCOMPARE(chips.size(), 300);
        // Three chips share a line, so chip 3 starts the second line below chip 0; the last chip,
        // 299, likewise sits below chip 296.
        QTRY_VERIFY(chips[3]->geometry().top() >= chips[0]->geometry().bottom());
        QVERIFY(chips[299]->geometry().top() >= chips[296]->geometry().bottom());
        auto* scroll = grid->findChild<QScrollArea*>();
        // A positive scroll maximum shows the chips overflow the 180-pixel band and scroll.
        QVERIFY(scroll && scroll->verticalScrollBar()->maximum() > 0);
    }

    // A term far longer than the band takes its third of the line, cut with an ellipsis; the
    // terms beside it stay in sight.
    void longKeywordLeavesRoomForTheOthers() {
        QWidget window;
        KeywordGrid* grid =
            showBand(window, {QStringLiteral("biologie moléculaire et cellulaire avancée ").repeated(6),
                              QStringLiteral("x"), QStringLiteral("law")});
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<CustomKeywordButtonText*> chips = grid->findChildren<CustomKeywordButtonText*>();
        QCOMPARE(chips.size(), 3);
        // The third chip still ends inside the 560-pixel band.
        QTRY_VERIFY(chips[2]->geometry().right() <= 560);
        for (CustomKeywordButtonText* chip : chips) {
            QVERIFY(chip->isVisible());
            // Each chip takes a third of the band, 560 / 3 = 186 pixels, within 15.
            QVERIFY2(qAbs(chip->width() - 560 / 3) <= 15, qPrintable(QString::number(chip->width())));
        }
    }

    // Books that arrive while the pane has never been shown get cards of ten wide to seven high,
    // with the cover of the card's height, once the pane shows.
    void bookCardsKeepTheirShapeInAPaneShownLater() {
        QWidget window;
        auto* stack = new QStackedWidget(&window);
        // A blank first page keeps the pane hidden until it is made current below.
        stack->addWidget(new QWidget(stack));
        auto* pane = new PopularBooksPane(QStringLiteral("Popular Books by Institution"), 0.6, stack);
        stack->addWidget(pane);
        stack->setGeometry(0, 0, 640, 800);
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The books arrive while the pane has never been shown.
        pane->refresh({{QStringLiteral("Introduction to Economics"), QStringLiteral("Fatou Sarr")},
                       {QStringLiteral("Principles of Molecular Biology"), QStringLiteral("Amina Diallo")}},
                      false, false);
        stack->setCurrentWidget(pane);
        const QList<DisplayBookCard*> cards = pane->findChildren<DisplayBookCard*>();
        QCOMPARE(cards.size(), 2);
        for (DisplayBookCard* card : cards) {
            // Ten wide to seven high: a card 300 wide must be about 210 high, within 2.
            QTRY_VERIFY2(card->width() > 200 && qAbs(card->height() - card->width() * 7 / 10) <= 2,
                         qPrintable(QStringLiteral("%1 x %2").arg(card->width()).arg(card->height())));
            const QLabel* cover = card->findChild<QLabel*>();
            // The cover is the card's height less 8 pixels, within 2.
            QTRY_VERIFY(qAbs(cover->pixmap().deviceIndependentSize().height() - (card->height() - 8)) <= 2);
        }
    }
};

TDL_TEST_MAIN(StatisticsComponentsTest)
#include "tst_StatisticsComponents.moc"
