#include "AwaitTask.h"
#include "Components/Analytics/CustomTotalUserContainer.h"
#include "Components/MarkdownView.h"
#include "Components/PdfBookmarkView.h"
#include "Components/SpeechEngine.h"
#include "Components/ToastOverlay.h"
#include "Desktop/Accounts/ProfileScreenDesktop.h"
#include "Desktop/Analytics/KeywordPane.h"
#include "Desktop/Analytics/PopularBooksPane.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Desktop/Book/ReadReviewScreenDesktop.h"
#include "Desktop/Book/WriteReviewScreenDesktop.h"
#include "Desktop/Shell/VersionUpdateModal.h"
#include "Desktop/Summary/SummaryScreenDesktop.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Model/Stored/SummaryInfo.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/UserDataProvider.h"
#include "ScreenFixture.h"
#include "Screens/Book/BookPageComponents.h"
#include "Shared/Collections/CustomReadingListDesktopDrawer.h"
#include "Shared/Collections/OfflineSummaryDesktop.h"
#include "Shared/Collections/SelectedReadingListDesktopScreen.h"
#include "Shared/Home/BookPageWidgetDesktop.h"
#include "Shared/Home/SearchViewBookDesktop.h"
#include "TestEnvironment.h"
#include "Utils/TextUtils.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QTextDocument>
#include <QtTest>

#include <functional>

namespace {
// Markup that Qt reads as rich text, naming a picture on the disk: as written, and once more
// escaped, as a catalogue record may hold it (the clean-up of titles turns it back into markup).
const QString kMarkup =
    QStringLiteral("<img src=\"/tmp/tdl-hostile\">&lt;img src=&quot;/tmp/tdl-hostile&quot;&gt;"
                   "<b>Chapter</b> 1");
const QString kPicture = QStringLiteral("<img");

// A text of about a megabyte, in words.
QString longText() {
    return QStringLiteral("Very thorough and long. ").repeated(44 * 1024);
}

// Speech that says nothing: the summary screen asks for an engine.
class SilentSpeech : public SpeechEngine {
public:
    bool setLanguage(const QString&) override { return true; }
    bool setSpeechRate(double) override { return true; }
    bool setVolume(double) override { return true; }
    bool setPitch(double) override { return true; }
    bool speak(const QString&) override { return true; }
    void stop() override {}
    QString errorString() const override { return QString(); }
};

// A book's fields with the text in those that every page and card shows.
template <class Fields> Fields withText(Fields fields, const QString& text) {
    fields.bookId = QStringLiteral("101");
    fields.authorName = text;
    fields.descriptions = text;
    fields.bookSubjects = text;
    return fields;
}

// Every text that a widget under the root shows, with how Qt reads it and where it is.
struct Shown {
    QString where;
    QString text;
    bool rich;
};

bool readAsRich(const QString& text, Qt::TextFormat format) {
    return format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
}

QList<Shown> shownTexts(QWidget* root) {
    QList<Shown> shown;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        const QString name =
            QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
        if (auto* label = qobject_cast<QLabel*>(widget))
            shown.append({name, label->text(), readAsRich(label->text(), label->textFormat())});
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            shown.append({name, button->text(), false});
        // A tooltip is read as rich text whenever it looks like markup.
        shown.append({name + QStringLiteral(" tooltip"), widget->toolTip(),
                      readAsRich(widget->toolTip(), Qt::AutoText)});
        shown.append({name + QStringLiteral(" accessible name"), widget->accessibleName(), false});
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            QList<QModelIndex> pending{QModelIndex()};
            while (!pending.isEmpty()) {
                const QModelIndex parent = pending.takeLast();
                const QAbstractItemModel* model = view->model();
                for (int row = 0; row < model->rowCount(parent); ++row) {
                    for (int column = 0; column < model->columnCount(parent); ++column) {
                        const QModelIndex index = model->index(row, column, parent);
                        shown.append({name + QStringLiteral(" item"), index.data().toString(), false});
                        const QString tip = index.data(Qt::ToolTipRole).toString();
                        shown.append(
                            {name + QStringLiteral(" item tooltip"), tip, readAsRich(tip, Qt::AutoText)});
                    }
                    pending.append(model->index(row, 0, parent));
                }
            }
        }
    }
    return shown;
}
} // namespace

// Text from a server, a document or another user, where the screens show it: never read as
// markup (a picture it names would be read from the disk on the UI thread), and never laid out
// at any length.
class HostileTextTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;

    QWidget* pushed(QWidget* page) {
        f->tab->push(page, {});
        QCoreApplication::processEvents();
        return page;
    }

    QWidget* shownAlone(QWidget* widget) {
        auto* holder = new QWidget();
        holder->resize(1280, 800);
        widget->setParent(holder);
        widget->resize(1000, 600);
        f->tab->push(holder, {});
        QCoreApplication::processEvents();
        return holder;
    }

    // The place with the text in every field it shows that comes from outside.
    QWidget* place(const QString& name, const QString& text) {
        if (name == QLatin1String("book page")) {
            BookPageFields fields = withText(BookPageFields(), text);
            fields.bookTitle = text;
            fields.thumbnail = QStringLiteral("assets/images/article.png");
            fields.publicationType = text;
            return pushed(new BookPageScreenDesktop(fields));
        }
        if (name == QLatin1String("compact book page")) {
            BookPageComponents::Fields fields = withText(BookPageComponents::Fields(), text);
            fields.bookTitle = text;
            fields.thumbnail = QStringLiteral("assets/images/article.png");
            fields.publicationType = text;
            auto* page = new BookPageComponents(fields);
            pushed(page);
            return QTest::qWaitFor([page] { return page->shownState() == 2; }) ? page : nullptr;
        }
        if (name == QLatin1String("catalogue card")) {
            BookPageWidgetDesktop::Fields fields = withText(BookPageWidgetDesktop::Fields(), text);
            fields.bookName = text;
            fields.bookImage = QStringLiteral("assets/images/article.png");
            return shownAlone(new BookPageWidgetDesktop(fields));
        }
        if (name == QLatin1String("search result")) {
            SearchViewBookDesktop::Fields fields = withText(SearchViewBookDesktop::Fields(), text);
            fields.bookTitle = text;
            fields.thumbnail = QStringLiteral("assets/images/article.png");
            return shownAlone(new SearchViewBookDesktop(fields));
        }
        if (name == QLatin1String("reviews")) {
            f->backend.addAnnotation(4, QStringLiteral("commenting"), text, QString(), {101});
            f->backend.addAnnotation(4, QStringLiteral("assessing"), QStringLiteral("4"), QString(), {101});
            auto* page = new ReadReviewScreenDesktop(
                {text, text, QStringLiteral("assets/images/article.png"), QStringLiteral("101")});
            pushed(page);
            if (!QTest::qWaitFor([page] { return page->shownState() == 3; }))
                return nullptr;
            return page;
        }
        if (name == QLatin1String("review form"))
            return pushed(new WriteReviewScreenDesktop(
                {text, text, QStringLiteral("assets/images/article.png"), QStringLiteral("101")}));
        if (name == QLatin1String("reading list")) {
            auto* page = new SelectedReadingListDesktopScreen(text);
            pushed(page);
            return QTest::qWaitFor([page] { return !page->isLoading(); }) ? page : nullptr;
        }
        if (name == QLatin1String("reading lists drawer")) {
            f->backend.addAnnotation(BackendDouble::demoAccount().id, QStringLiteral("describing"),
                                     QStringLiteral("1"), text, {101});
            f->backend.userById(BackendDouble::demoAccount().id)->readingListNames.append(text);
            awaitTask(f->providers.get<ReadingListProvider>()->getReadingListData());
            auto* page = pushed(new QWidget());
            page->resize(f->window.size());
            auto* drawer = new CustomReadingListDesktopDrawer(page);
            drawer->open();
            QCoreApplication::processEvents();
            return page;
        }
        if (name == QLatin1String("offline summary tile")) {
            auto summary = std::make_shared<SummaryInfo>();
            summary->id = "101";
            summary->title = text.toStdString();
            summary->author = text.toStdString();
            summary->description = text.toStdString();
            summary->subject = text.toStdString();
            summary->summary = "# Summary";
            return shownAlone(new OfflineSummaryDesktop(summary));
        }
        if (name == QLatin1String("bookmarks")) {
            auto* view = new PdfBookmarkView();
            view->setOutline({PdfOutlineEntry{text, 0, 0, {}}, PdfOutlineEntry{text, 1, 1, {}}});
            return shownAlone(view);
        }
        if (name == QLatin1String("statistics user row"))
            return shownAlone(new CustomTotalUserContainer(text, text, true));
        if (name == QLatin1String("statistics keywords")) {
            auto* pane = new KeywordPane(QStringLiteral("None"));
            pane->refresh({text, QStringLiteral("health")}, false, false);
            return shownAlone(pane);
        }
        if (name == QLatin1String("statistics popular books")) {
            auto* pane = new PopularBooksPane(QStringLiteral("Popular"), 0.3);
            pane->refresh({{text, text}}, false, false);
            return shownAlone(pane);
        }
        if (name == QLatin1String("profile")) {
            auto& user = f->providers.get<UserDataProvider>()->userDataModel;
            user->oName = text.toStdString();
            user->oEmail = text.toStdString();
            return pushed(new ProfileScreenDesktop());
        }
        if (name == QLatin1String("update dialog"))
            return shownAlone(new VersionUpdateModal(QStringLiteral("3.1.40"), text));
        if (name == QLatin1String("toast")) {
            ToastOverlay* overlay = ToastOverlay::instance();
            overlay->install(&f->window);
            overlay->showToast(QStringLiteral("Could not launch ") + text);
            QCoreApplication::processEvents();
            return overlay;
        }
        return nullptr;
    }

    // The places, each with the bound of the longest text it shows (a review's or a
    // description's, or a title's) and the least of the text that it shows: the bound where a
    // label cuts the text there, a line where the labels elide it to their room.
    static void addPlaces() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<qsizetype>("bound");
        QTest::addColumn<qsizetype>("least");
        const qsizetype shortText = TextUtils::shortTextChars;
        const qsizetype longText = TextUtils::longTextChars;
        const qsizetype line = 60;
        const std::tuple<const char*, qsizetype, qsizetype> places[] = {
            {"book page", longText, longText},
            {"compact book page", longText, longText},
            {"catalogue card", longText, line},
            {"search result", longText, line},
            {"reviews", longText, longText},
            {"review form", shortText, shortText},
            {"reading list", shortText, shortText},
            {"reading lists drawer", shortText, shortText},
            {"offline summary tile", longText, line},
            {"bookmarks", shortText, shortText},
            {"statistics user row", shortText, line},
            {"statistics keywords", shortText, shortText},
            {"statistics popular books", shortText, line},
            {"profile", shortText, shortText},
            {"update dialog", shortText, shortText},
            {"toast", shortText, shortText},
        };
        for (const auto& [name, bound, least] : places)
            QTest::newRow(name) << QString::fromLatin1(name) << bound << least;
    }

private Q_SLOTS:
    void initTestCase() { registerStoredRecordAdapters(); }
    void init() {
        f = std::make_unique<ScreenFixture>();
        QVERIFY(f->startScreens());
        SpeechEngine::setFactory([] { return std::make_unique<SilentSpeech>(); });
    }
    void cleanup() {
        ToastOverlay::instance()->install(nullptr);
        f.reset();
        SpeechEngine::setFactory({});
    }

    void recordTextIsShownAsWritten_data() { addPlaces(); }
    void recordTextIsShownAsWritten() {
        QFETCH(QString, place);
        QWidget* root = this->place(place, kMarkup);
        QVERIFY(root);
        bool seen = false;
        for (const Shown& shown : shownTexts(root)) {
            seen = seen || shown.text.contains(QStringLiteral("Chapter"));
            QVERIFY2(!(shown.rich && shown.text.contains(kPicture)),
                     qPrintable(shown.where + QStringLiteral(" reads as markup: ") + shown.text));
        }
        QVERIFY2(seen, "the text is shown somewhere");
    }

    // A text of a megabyte is cut where it is shown: a review or a description to longTextChars,
    // anything else to shortTextChars. It is still shown: a label that cuts it at the bound shows
    // that much of it, one that elides it to its room at least a line.
    void longRecordTextIsCut_data() { addPlaces(); }
    void longRecordTextIsCut() {
        QFETCH(QString, place);
        QFETCH(qsizetype, bound);
        QFETCH(qsizetype, least);
        QWidget* root = this->place(place, longText());
        QVERIFY(root);
        qsizetype longest = 0;
        for (const Shown& shown : shownTexts(root)) {
            // A label's own words come beside the text; the marks of where a line may break are
            // no characters.
            const QString text = QString(shown.text).remove(QChar(0x200B));
            QVERIFY2(text.size() <= bound + 128,
                     qPrintable(QStringLiteral("%1 shows %2 characters").arg(shown.where).arg(text.size())));
            if (text.contains(QStringLiteral("Very thorough and long. Very")))
                longest = qMax(longest, text.size());
        }
        QVERIFY2(longest >= least,
                 qPrintable(QStringLiteral("at most %1 characters of the text shown").arg(longest)));
    }

    // A summary kept in the offline store opens in the same view as one that just arrived: its
    // HTML is text and the pictures it names are not there.
    void anOfflineSummaryIsShownAsText() {
        auto summary = std::make_shared<SummaryInfo>();
        summary->id = "101";
        summary->title = "Anatomy";
        summary->author = "Amina";
        summary->summary =
            "# Kept\n\n<table><tr><td>cell</td></tr></table>\n\n![pipe](/tmp/tdl-no-such-picture.png) after";
        auto* tile = new OfflineSummaryDesktop(summary);
        shownAlone(tile);
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(10, 10));
        SummaryScreenDesktop* screen = nullptr;
        QTRY_VERIFY((screen = f->top<SummaryScreenDesktop>(f->tab)) != nullptr);
        QTRY_VERIFY(!screen->markdown()->isPreparing());
        const QString text = screen->markdown()->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("<table><tr><td>cell</td></tr></table>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("pipe after")), qPrintable(text));
    }
};

TDL_TEST_MAIN(HostileTextTest)
#include "tst_HostileText.moc"
